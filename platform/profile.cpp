/*
 * Reads, edits and rewrites an INI text kept as a list of lines, and turns window placements into
 * their stored form and back. Reading runs from ReadProfileFile through fromText to value, which
 * LoadPreferences hands to the preferences model as a lookup. Writing runs the other way: entries
 * are checked for line breaks, then UpdateProfileFile reads the file afresh, edits it with
 * setValue and replaces it whole. No profile is cached between calls, so each write starts from
 * what the file holds at that moment. StoredPlacement and StartupPlacement are counterparts: the
 * first makes the record that the second opens the window from.
 */
#include "profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, so it lives no longer than that text; an all-blank
// text gives an empty view.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b)
{
    // Only A to Z are folded, whatever the locale; bytes above 127 must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The size test must come first: std::equal takes its length from a alone and would read past
    // the end of a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The name of a section header line ("[name]", blanks allowed around it and the name, anything
// after "]" ignored), or nullopt when the line is no header.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trimmed(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // For "[ Window ]" the bracket is at 9, so the 8 characters from 1 on are trimmed to "Window".
    // "[]" is still a header, with an empty name.
    return Trimmed(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line; comments (";" first) and lines without "=" hold no key.
std::optional<KeyLine> ParseKeyLine(std::string_view line)
{
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return std::nullopt;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // The first "=" divides the line, so "a=b=c" has key "a" and value "b=c"; "a=" has an empty
    // value, which is not the same as a missing key.
    return KeyLine{Trimmed(trimmed.substr(0, equals)), Trimmed(trimmed.substr(equals + 1))};
}

std::string KeyLineText(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

} // namespace

ProfileFile ProfileFile::fromText(std::string_view text)
{
    ProfileFile profile;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool hasBreak = end != std::string_view::npos;
        if (!hasBreak)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // The list is empty only while the first line is read, so that line alone decides the
        // ending which toText gives to every line.
        if (!line.empty() && line.back() == '\r' && profile.m_lines.empty())
            profile.m_crlf = true;
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        profile.m_lines.emplace_back(line);
        // A last line without a break is still kept, while a break at the very end of the text
        // adds no empty line after it.
        start = hasBreak ? end + 1 : end;
    }
    return profile;
}

std::string ProfileFile::toText() const
{
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += m_crlf ? "\r\n" : "\n";
    }
    return text;
}

ProfileText ProfileFile::value(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (const std::string& line : m_lines) {
        // Headers are tested before keys, so "[a=b]" opens a section and is never read as a key
        // named "[a".
        if (const auto name = SectionName(line)) {
            if (inSection)
                return std::nullopt; // only the first section of the name counts
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto entry = ParseKeyLine(line); entry && SameName(entry->key, key))
            return entry->value;
    }
    return std::nullopt;
}

Preferences::Lookup ProfileFile::lookup() const
{
    return [this](std::string_view section, std::string_view key) { return value(section, key); };
}

// Works in two passes: the first finds the section's range of lines, the second replaces, deletes
// or inserts within it.
void ProfileFile::setValue(std::string_view section, std::string_view key,
                           std::optional<std::string_view> value)
{
    // The first section of the name: [begin, end) are its lines after the header; lastKey is one past
    // its last line that is neither blank nor a comment, where a new key goes (blank lines and
    // comments before the next header stay with that header).
    std::optional<std::size_t> begin;
    std::size_t end = m_lines.size();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto name = SectionName(m_lines[i])) {
            // Tested before the name, so that any next header ends the range, even one that
            // repeats the same name; value stops there too.
            if (begin) {
                end = i;
                break;
            }
            if (SameName(*name, section))
                begin = i + 1;
        }
    }
    if (!begin) {
        // Deleting from a section that does not exist changes nothing and must not create the
        // section.
        if (!value)
            return;
        if (!m_lines.empty() && !Trimmed(m_lines.back()).empty())
            m_lines.emplace_back();
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(KeyLineText(key, *value));
        return;
    }

    // Starts just below the header, where the key goes when the section holds only blanks and
    // comments. With "[W]", "a=1", "", "; note", "[X]" the range is 1 to 4 and lastKey ends at 2,
    // so a new key lands right under "a=1".
    std::size_t lastKey = *begin;
    for (std::size_t i = *begin; i < end;) {
        const auto entry = ParseKeyLine(m_lines[i]);
        if (entry && SameName(entry->key, key)) {
            if (value) {
                // The whole line is rewritten with the caller's spelling of the key. Later
                // duplicates may stay, since a lookup stops at this first match.
                m_lines[i] = KeyLineText(key, *value);
                return;
            }
            // The next line moves into position i, so i stays put and the end of the range shrinks
            // by one.
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
            continue;
        }
        if (const std::string_view t = Trimmed(m_lines[i]); !t.empty() && t.front() != ';')
            lastKey = i + 1;
        ++i;
    }
    if (value)
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(lastKey), KeyLineText(key, *value));
}

void ProfileFile::apply(const std::vector<ProfileEntry>& entries)
{
    // Entries are applied in order, so the later of two for the same key wins.
    for (const ProfileEntry& entry : entries)
        setValue(entry.section, entry.key, entry.value);
}

QString ProfilePath()
{
    const QString overridden = qEnvironmentVariable("ORVANELLE_INI");
    if (!overridden.isEmpty())
        return overridden;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG base directory rules tell programs to ignore a relative path here.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/orvanelle/ORVANELL.INI");
}

std::optional<ProfileFile> ReadProfileFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return ProfileFile();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll can return part of the data when it fails; accepting that would let the next update
    // replace the full file with a shortened one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ProfileFile::fromText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

namespace {

bool UpdateProfileFile(const QString& path, const std::function<void(ProfileFile&)>& change)
{
    std::optional<ProfileFile> profile = ReadProfileFile(path);
    if (!profile)
        return false;
    change(*profile);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = profile->toText();
    // A short write counts as a failure. Without commit the old file stays as it is.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit(); // flushes and syncs the temporary file, then renames it over the old one
}

bool HoldsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

bool WriteProfileString(const QString& path, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value)
{
    if (HoldsLineBreak(section) || HoldsLineBreak(key) || (value && HoldsLineBreak(*value)))
        return false; // it would read back as other keys
    return UpdateProfileFile(path, [&](ProfileFile& profile) { profile.setValue(section, key, value); });
}

bool WriteProfileEntries(const QString& path, const std::vector<ProfileEntry>& entries)
{
    // All entries are checked before the file is touched, so one bad entry means that none is
    // written.
    for (const ProfileEntry& entry : entries) {
        if (HoldsLineBreak(entry.section) || HoldsLineBreak(entry.key) || HoldsLineBreak(entry.value))
            return false;
    }
    return UpdateProfileFile(path, [&](ProfileFile& profile) { profile.apply(entries); });
}

namespace {

// The stored normal rectangle, or nullopt when it is empty, inverted or too large for a QRect.
std::optional<QRect> NormalRect(const WindowState& s)
{
    // Computed in 64 bits, because the difference of two stored ints can overflow an int.
    const long long width = static_cast<long long>(s.right) - s.left;
    const long long height = static_cast<long long>(s.bottom) - s.top;
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    // This constructor takes inclusive corners while the stored edges are exclusive: left 10 and
    // right 110 give a last column of 109 and a width of 100.
    return QRect(QPoint(s.left, s.top), QPoint(s.right - 1, s.bottom - 1));
}

} // namespace

Preferences LoadPreferences(const ProfileFile& profile, int intlMeasure, const std::vector<QRect>& screens)
{
    Preferences preferences = Preferences::read(profile.lookup(), intlMeasure);
    if (preferences.windowState && !screens.empty()) {
        const std::optional<QRect> normal = NormalRect(*preferences.windowState);
        // Any overlap with one screen is enough; the window need not lie wholly inside it.
        const bool onScreen = normal && std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
                                  return screen.intersects(*normal);
                              });
        // Only the placement is dropped; the other preferences stay as read.
        if (!onScreen)
            preferences.windowState.reset();
    }
    return preferences;
}

bool WritePreferences(const QString& path, const Preferences& preferences, bool forced)
{
    return WriteProfileEntries(path, preferences.entriesToWrite(forced));
}

bool WriteWindowEntries(const QString& path, const Preferences& preferences, bool childFrameChanged)
{
    return WriteProfileEntries(path, preferences.windowEntries(childFrameChanged));
}

WindowState StoredPlacement(const QRect& normal, Qt::WindowStates states)
{
    WindowState s;
    s.flags = states.testFlag(Qt::WindowMaximized) ? PLACE_RESTORE_TO_MAXIMIZED : 0;
    // Minimised is tested first because Qt can report both states at once. Such a window is stored
    // as command 2 with flag 2, which StatesOfShowCommand turns back into both states.
    s.showCommand = states.testFlag(Qt::WindowMinimized)   ? SHOW_MINIMIZED
                    : states.testFlag(Qt::WindowMaximized) ? SHOW_MAXIMIZED
                                                           : SHOW_NORMAL;
    s.minX = s.minY = s.maxX = s.maxY = -1;
    // Stored rectangles exclude their right and bottom edges.
    s.left = normal.left();
    s.top = normal.top();
    // Left 100 and width 800 store 900, whereas QRect::right() would give 899. NormalRect takes
    // the one off again when reading.
    s.right = normal.left() + normal.width();
    s.bottom = normal.top() + normal.height();
    return s;
}

namespace {

Qt::WindowStates StatesOfShowCommand(int show, int flags)
{
    switch (show) {
    case SHOW_MAXIMIZED:
        return Qt::WindowMaximized;
    case SHOW_MINIMIZED:
    case 6: // minimise
    case 7: // show minimised without activating
        // Both states together make the window open minimised and return to maximised when
        // restored.
        if (flags & PLACE_RESTORE_TO_MAXIMIZED)
            return Qt::WindowMinimized | Qt::WindowMaximized;
        return Qt::WindowMinimized;
    default: // normal, restore, show, and hide (which would leave the program without a window)
        return Qt::WindowNoState;
    }
}

} // namespace

WindowPlacement StartupPlacement(const std::optional<WindowState>& stored, int startShow, const QRect& screen,
                                 int iconSpacing)
{
    const QRect defaultNormal(screen.left(), screen.top(), screen.width(), screen.height() - iconSpacing);
    if (!stored)
        return {defaultNormal, StatesOfShowCommand(startShow, 0)};
    const WindowState& s = *stored;
    // A start command other than normal replaces only the stored command. The stored flags still
    // apply, so a start as minimised can still restore to maximised.
    const int show = startShow != SHOW_NORMAL ? startShow : s.showCommand;
    // The rectangle is checked again here because LoadPreferences keeps a placement unchecked when
    // it knows no screens.
    return {NormalRect(s).value_or(defaultNormal), StatesOfShowCommand(show, s.flags)};
}
