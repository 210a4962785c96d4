#pragma once
#include "dialogs/file_names.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QPrinter;
class QWidget;

enum class MessageIcon { Stop, Exclamation, Question, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// A file chosen in a file dialog: a native path and the position of the chosen filter.
struct FileChoice {
    std::string path;
    int filter = 0;
};

// Everything the shell asks the user in a modal way: message boxes, the file dialogs, the
// Template File Settings dialog and the program's forms. The application holds one; tests replace
// it with a scripted one, so no test ever waits for a modal window.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // The CenterDialogs preference for the forms built here; the application keeps it current.
    bool centerDialogs = true;
    // text: the program's Windows-1252 text, possibly holding a native path.
    virtual MessageAnswer message(QWidget* parent, MessageIcon icon, const std::string& text,
                                  MessageButtons buttons, MessageAnswer defaultAnswer) = 0;
    // The plain file dialog: returns the chosen name as typed, before the name checks.
    virtual std::optional<FileChoice> fileDialog(QWidget* parent, bool save, const std::string& title,
                                                 const std::vector<FileFilter>& filters,
                                                 const std::string& initial, int initialFilter) = 0;
    // The Template File Settings dialog: direction 1 left, 2 right, 4 below; nullopt on Cancel.
    virtual std::optional<std::uint8_t> templateSettings(QWidget* parent, std::uint8_t direction) = 0;
    // The print dialog on the printer, offering the pages minPage..maxPage (maxPage 0: no upper
    // limit yet); false when cancelled. The printer keeps every choice.
    virtual bool printDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage) = 0;
    // Print Setup: the printer's paper, orientation and margins; false when cancelled.
    virtual bool printSetup(QWidget* parent, QPrinter& printer) = 0;
    // Runs one of the program's forms, already placed, until it closes → its result
    // (QDialog::Accepted when it closed with OK).
    virtual int runForm(QDialog& form) = 0;
};

// The real windows: QMessageBox, QFileDialog and a small settings dialog.
class WidgetPrompts : public UserPrompts {
public:
    MessageAnswer message(QWidget* parent, MessageIcon icon, const std::string& text, MessageButtons buttons,
                          MessageAnswer defaultAnswer) override;
    std::optional<FileChoice> fileDialog(QWidget* parent, bool save, const std::string& title,
                                         const std::vector<FileFilter>& filters, const std::string& initial,
                                         int initialFilter) override;
    std::optional<std::uint8_t> templateSettings(QWidget* parent, std::uint8_t direction) override;
    bool printDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage) override;
    bool printSetup(QWidget* parent, QPrinter& printer) override;
    int runForm(QDialog& form) override;
};

// A program text for display: valid UTF-8 (native paths) is read as such, anything else as
// Windows-1252.
QString DisplayText(const std::string& text);
// Native path bytes and QString, without any other re-encoding.
QString FromNativePath(const std::string& path);
std::string ToNativePath(const QString& path);

// The file dialogs with the program's name checks: a typed name is completed with the filter's
// extension; the save dialog refuses a read-only file and asks before replacing an existing one
// (a No shows the dialog again), the open dialog refuses a missing file. nullopt when cancelled.
std::optional<FileChoice> ChooseFile(UserPrompts& prompts, QWidget* parent, bool save,
                                     const std::string& title, const std::vector<FileFilter>& filters,
                                     std::string initial, int initialFilter);
