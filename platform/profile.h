#pragma once
#include "model/preferences.h"

#include <QRect>
#include <QString>
#include <Qt>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The private profile file ORVANELL.INI held as its lines. Lookups follow profile rules: section
// and key names compare without regard to ASCII case, blanks around names and values are dropped,
// the first matching key of the first matching section wins, and values are taken verbatim (no
// escapes, no quotes removed, commas are part of the value). Edits keep every other line as it
// stands: comments, blank lines, unknown sections and keys, and lines that are neither.
class ProfileFile {
public:
    ProfileFile() = default;
    // Any bytes: lines end at LF (CRs before it are dropped); nothing is ever refused.
    static ProfileFile fromText(std::string_view text);
    // The lines again, ended with CR LF when the text read had them, else LF.
    std::string toText() const;

    // The value, pointing into this profile (valid until the next edit), or nullopt when absent.
    ProfileText value(std::string_view section, std::string_view key) const;
    // A lookup over this profile for Preferences::read; borrows *this.
    Preferences::Lookup lookup() const;

    // Sets the first matching key, or adds the key at the end of the first matching section (a
    // new section at the end of the file when there is none). A null value deletes every matching
    // key of the section, so that a later lookup finds none. The value must hold no line break.
    void setValue(std::string_view section, std::string_view key, std::optional<std::string_view> value);
    void apply(const std::vector<ProfileEntry>& entries);

private:
    std::vector<std::string> m_lines;
    bool m_crlf = false;
};

// Where ORVANELL.INI lives: $ORVANELLE_INI when set, else $XDG_CONFIG_HOME/orvanelle/ORVANELL.INI
// ($XDG_CONFIG_HOME defaulting to ~/.config).
QString ProfilePath();

// The profile file's contents. A missing file is an empty profile; nullopt when the file exists but
// cannot be read (callers then use the defaults and must not write over it).
std::optional<ProfileFile> ReadProfileFile(const QString& path);

// Re-reads the file, applies the change and replaces the file only once the new text is completely
// written and flushed (a temporary file in the same folder, then renamed over it); the folder is
// made when missing. Returns false, leaving the file as it was, when the file cannot be read or
// written. A null value deletes the key.
bool WriteProfileString(const QString& path, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value);
bool WriteProfileEntries(const QString& path, const std::vector<ProfileEntry>& entries);

// The preferences from the profile with the model's range rules, and one more that needs the
// screens: a stored main window placement whose normal rectangle meets none of `screens` (or is
// empty) is dropped, so the window opens at its default place. With no screens known the
// placement is kept.
Preferences LoadPreferences(const ProfileFile& profile, int intlMeasure, const std::vector<QRect>& screens);

// Writes the "Preferences" keys: at close forced is false (SaveOnExit only, unless it is set), the
// dialog's Save passes true.
bool WritePreferences(const QString& path, const Preferences& preferences, bool forced);
// Writes the "Window" keys at close: placement (when known), bar visibility, and the chart window
// show state when it changed during the run.
bool WriteWindowEntries(const QString& path, const Preferences& preferences, bool childFrameChanged);

// Show commands as stored in the profile.
inline constexpr int SHOW_NORMAL = 1;
inline constexpr int SHOW_MINIMIZED = 2;
inline constexpr int SHOW_MAXIMIZED = 3;
// Placement flag: a minimised window comes back maximised.
inline constexpr int PLACE_RESTORE_TO_MAXIMIZED = 2;

// The placement to store for the main window on close: `normal` is its normal (restored) geometry;
// the flags are 2 when it is maximised, else 0. No minimised or maximised position is kept (-1).
WindowState StoredPlacement(const QRect& normal, Qt::WindowStates states);

// Where and how the main window opens. With a stored placement: its normal rectangle and show
// command, unless startShow (the show command the program was started with) is other than normal;
// a stored show command that would hide the window shows it normally, and an unusable rectangle
// gives the default one. Without a stored placement: `screen` less
// iconSpacing at the bottom, shown with startShow.
struct WindowPlacement {
    QRect normal;
    Qt::WindowStates states;
};
WindowPlacement StartupPlacement(const std::optional<WindowState>& stored, int startShow, const QRect& screen,
                                 int iconSpacing);
