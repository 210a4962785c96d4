#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The output kinds of Save and Save As, numbered as the save dialog's filters.
enum class SaveKind : std::uint8_t {
    Chart = 1,
    Template = 2,
    OutlineText = 3,
    TextCommas = 4,
    TextTabs = 5,
    Metafile = 6,
    PdfPicture = 7,
    SvgPicture = 8,
    PngPicture = 9,
};

// What the chart document's file procedures need from the window side: message boxes, the status
// bar's message pane, the save file and template settings dialogs, the exports that live in higher
// layers, and the framework's document name and modified flag. The shell implements it with real
// windows; tests and the command-line tool script it.
class DocumentHost {
public:
    enum class Answer { Yes, No, Cancel };
    struct SaveChoice {
        std::string path;
        SaveKind kind;
    };

    virtual ~DocumentHost() = default;

    // An exclamation message box.
    virtual void showError(const std::string& text) = 0;
    // A question box with Yes, No and Cancel, preceded by the standard warning beep.
    virtual Answer askYesNoCancel(const std::string& question) = 0;
    // The status bar's message pane.
    virtual void setStatusText(const std::string& text) = 0;
    // The save file dialog, starting at initialName (empty for an untitled chart) with the filter of
    // initialKind selected; nullopt when cancelled.
    virtual std::optional<SaveChoice> chooseSaveFile(const std::string& initialName,
                                                     SaveKind initialKind) = 0;
    // The Template File Settings dialog, preset with an insertion direction (1 left, 2 right,
    // 4 below); the direction chosen, or nullopt when cancelled.
    virtual std::optional<std::uint8_t> askTemplateSettings(std::uint8_t direction) = 0;
    // Writes a text export or picture (kinds 3 to 9) of the chart to path; false when it failed
    // (the exporter has reported why).
    virtual bool exportChart(SaveKind kind, const std::string& path) = 0;

    // The framework's side of the document.
    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;
    virtual std::string pathName() const = 0; // empty while untitled
    virtual std::string title() const = 0;    // shown for an untitled chart
    virtual void setPathName(const std::string& path) = 0;
};
