#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A profile value as text: what the profile file holds for a key, or nullopt when the key is absent.
using ProfileText = std::optional<std::string_view>;

// Reads an integer the way profile integers are read: leading blanks skipped, an optional '-', then
// decimal digits up to the first other character (held at the int range when longer); text without
// digits reads as 0, an absent key as `fallback`.
int ProfileInt(ProfileText text, int fallback);

// The main window placement kept under "Window"/"State": placement flags, show command, minimised
// position, maximised position and normal rectangle, as ten comma-separated decimal numbers.
struct WindowState {
    int flags = 0;
    int showCommand = 0;
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Null unless the text holds all ten numbers (and nothing else but blanks).
    static std::optional<WindowState> parse(ProfileText text);
    std::string toText() const;
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

// One key to write: section, key, value text.
struct ProfileEntry {
    std::string_view section; // points at static texts
    std::string_view key;
    std::string value;
    friend bool operator==(const ProfileEntry&, const ProfileEntry&) = default;
};

// The program's settings as plain values with their defaults. Reading the profile file is the
// platform's; this type rules the raw texts (range rules, defaults) and says what to write, so the
// layers below take the values they need as arguments.
struct Preferences {
    static constexpr const char* SECTION = "Preferences";
    static constexpr const char* WINDOW_SECTION = "Window";

    // Section "Preferences".
    bool saveOnExit = true;
    bool autoEdit = false;
    int initialLayout = 0; // 0 level dependent, 1 same as current box
    bool copyText = false;
    bool copyMetaFile = true;
    bool centerDialogs = true;
    std::string templateFile;
    int dragInsertThreshold = 10; // pixels; a value below 1 reads as 10
    bool trueShadow = true;
    bool dialogs3D = true;
    bool posterOverlap = false;
    bool deleteAbsentFields = false;
    bool printerBadClip = false;
    bool printerBadPreview = false;
    int dateFormat = 1;       // 1..26
    int outlineFormat = 1;    // 1..4
    int counterFormat = 1;    // 1..4
    int defaultHours = 8;     // 0..23
    int defaultMinutes = 0;   // 0..59
    bool centimetres = false; // Units 0; Units 1 (or anything else) is inches

    // Section "Window".
    std::optional<WindowState> windowState;
    bool showToolbar = true;
    bool showStatusbar = true;
    int childFrame = 3; // show command of new chart windows: 3 maximised, 1 normal; others read as 3

    // Looks a key up in a section; returns its text or nullopt when absent.
    using Lookup = std::function<ProfileText(std::string_view section, std::string_view key)>;
    // Every key with its default and range rule. intlMeasure is the system's measurement setting
    // (0 metric, 1 imperial; 1 when unknown), the default of Units.
    static Preferences read(const Lookup& lookup, int intlMeasure);

    // The keys of "Preferences" written at close (forced false) or by the dialog's Save (forced
    // true): always SaveOnExit; the others only when forced or when saveOnExit is set.
    std::vector<ProfileEntry> entriesToWrite(bool forced) const;
    // The keys of "Window" written at close: State (when known), ShowToolbar, ShowStatusbar, and
    // ChildFrame only when it changed during the run.
    std::vector<ProfileEntry> windowEntries(bool childFrameChanged) const;
};
