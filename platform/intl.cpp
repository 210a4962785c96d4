/*
 * Gathers the number, date, time and measurement settings from the system locale, lets the
 * profile's own section override them key by key, and reports when either source changes.
 * ReadIntlSettings runs these two steps in that order, and ReadDisplaySettings adds the
 * preferences, whose units default comes from the result. IntlNotifier holds no settings itself:
 * it watches the profile and the application's locale event and emits a signal, after which the
 * receiver reads everything again.
 */
#include "intl.h"

#include "profile.h"
#include "text_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocale>

namespace {

// A locale format pattern without its quoted literal texts ('…', with '' for a quote).
QString WithoutLiterals(const QString& pattern)
{
    // Each quote flips the state and is itself dropped, so a doubled quote flips twice and adds
    // nothing: HH'h'mm becomes HHmm.
    QString out;
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted)
            out += c;
    }
    return out;
}

// A Qt time pattern such as "h:mm AP" or "HH.mm": the clock is twelve-hour exactly when an AM/PM
// letter occurs; the hour has a leading zero when its letter is doubled; the separator is the
// first character after the hour that is neither a letter nor a blank.
void ApplyTimePattern(const QString& pattern, WIntlSettings& intl)
{
    const QString plain = WithoutLiterals(pattern);
    // Quoted text must be gone by now, or an "a" in a literal word would turn the clock to twelve
    // hours.
    intl.twentyFourHour = !plain.contains(u'a', Qt::CaseInsensitive);
    qsizetype i = 0;
    while (i < plain.size() && plain[i] != u'h' && plain[i] != u'H')
        ++i;
    // Without an hour letter the leading zero and the separator keep the values they had.
    if (i == plain.size())
        return;
    const QChar hourLetter = plain[i];
    qsizetype run = 0;
    while (i < plain.size() && plain[i] == hourLetter) {
        ++i;
        ++run;
    }
    intl.hourLeadingZero = run >= 2;
    // For "HH.mm" the run is 2 and the search stops at the dot. For "HHmm" it passes the minutes
    // too and reaches the end, so the separator stays as it was.
    while (i < plain.size() && (plain[i].isLetter() || plain[i].isSpace()))
        ++i;
    if (i < plain.size())
        intl.timeSeparator = ToWindows1252(QString(plain[i]));
}

} // namespace

SystemIntl IntlFromLocale(const QLocale& locale)
{
    SystemIntl intl;
    WIntlSettings& s = intl.settings;
    s.decimal = ToWindows1252(locale.decimalPoint());
    // Numbers need some decimal separator, so an empty conversion falls back to a point.
    if (s.decimal.empty())
        s.decimal = ".";
    s.leadingZero = true; // the locale's own number formatting always writes "0.5"
    ApplyTimePattern(locale.timeFormat(QLocale::ShortFormat), s);
    s.amMark = ToWindows1252(locale.amText());
    s.pmMark = ToWindows1252(locale.pmText());
    ApplyShortDatePattern(ToWindows1252(WithoutLiterals(locale.dateFormat(QLocale::ShortFormat))), s);
    intl.measure = locale.measurementSystem() == QLocale::MetricSystem ? 0 : 1;
    return intl;
}

void ApplyIntlSection(const ProfileFile& profile, SystemIntl& intl)
{
    static constexpr std::string_view SECTION = "intl";
    WIntlSettings& s = intl.settings;
    // A missing key leaves the field alone, so the locale's value survives; a present one sets it
    // for any number other than 0.
    const auto flag = [&](std::string_view key, bool& field) {
        if (const ProfileText text = profile.value(SECTION, key))
            field = ProfileInt(text, 0) != 0;
    };
    const auto text = [&](std::string_view key, std::string& field, bool mayBeEmpty) {
        if (const ProfileText t = profile.value(SECTION, key); t && (mayBeEmpty || !t->empty()))
            field = std::string(*t);
    };

    if (const ProfileText t = profile.value(SECTION, "iDigits")) {
        // The current count is handed over as the fallback, and a number such as 12 is ignored
        // rather than clamped to 9.
        const int digits = ProfileInt(t, s.digits);
        if (digits >= 0 && digits <= 9)
            s.digits = digits;
    }
    flag("iLZero", s.leadingZero);
    text("sDecimal", s.decimal, false);
    flag("iTime", s.twentyFourHour);
    flag("iTLZero", s.hourLeadingZero);
    if (const ProfileText t = profile.value(SECTION, "sShortDate"))
        ApplyShortDatePattern(*t, s);
    text("s1159", s.amMark, true);
    text("s2359", s.pmMark, true);
    text("sTime", s.timeSeparator, false);
    if (const ProfileText t = profile.value(SECTION, "iMeasure"))
        intl.measure = ProfileInt(t, intl.measure) == 0 ? 0 : 1;
}

SystemIntl ReadIntlSettings()
{
    // The locale has to come first, since the section only replaces the keys it contains. Without
    // a readable profile the locale's values stand.
    SystemIntl intl = IntlFromLocale(QLocale::system());
    if (const std::optional<ProfileFile> profile = ReadProfileFile(ProfilePath()))
        ApplyIntlSection(*profile, intl);
    return intl;
}

DisplaySettings ReadDisplaySettings()
{
    const SystemIntl intl = ReadIntlSettings();
    // A missing profile becomes an empty one, so the preferences are still loaded, with the
    // measurement setting as their default for units.
    const ProfileFile profile = ReadProfileFile(ProfilePath()).value_or(ProfileFile{});
    return {intl, LoadPreferences(profile, intl.measure, {})};
}

IntlNotifier::IntlNotifier(const QString& profilePath, QObject* parent)
    : QObject(parent), m_path(profilePath), m_watcher(new QFileSystemWatcher(this))
{
    // The watch is renewed before the signal, because the watcher drops a file that was removed or
    // replaced. It also records the new state, so the folder's notice of the same change does not
    // emit again.
    const auto onChange = [this] {
        rewatch();
        emit changed();
    };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, onChange);
    // A change in the folder matters only when it concerns the file: it appeared or was replaced.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this, onChange] {
        const QFileInfo info(m_path);
        const bool present = info.exists();
        const QDateTime modified = present ? info.lastModified() : QDateTime();
        if (present != m_present || modified != m_modified)
            onChange();
    });
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    rewatch();
}

bool IntlNotifier::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees the events of other objects too; comparing the
    // receiver gives one signal for the application's own event instead of one per object.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
        emit changed();
    return QObject::eventFilter(watched, event);
}

void IntlNotifier::rewatch()
{
    const QFileInfo info(m_path);
    m_present = info.exists();
    m_modified = m_present ? info.lastModified() : QDateTime();
    // Removing and adding the path again ties the watch to the file now under that name, not to
    // the one it replaced.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (m_present)
        m_watcher->addPath(m_path);
    // The folder is added once and stays watched. If it does not exist yet, the next call tries
    // again.
    if (m_watcher->directories().isEmpty() && info.absoluteDir().exists())
        m_watcher->addPath(info.absolutePath());
}
