/*
 * Puts the program's questions to the user in modal Qt dialogs and turns the answers into plain
 * values. A cancelled dialog comes back as nullopt, false or a Cancel answer, depending on the
 * method. ChooseFile() works only through the UserPrompts interface and adds the name checks that
 * the file dialog is told to leave out. Paths and shown texts are converted by separate functions,
 * because a path must turn back into the bytes the file system uses.
 */
#include "dialogs/user_prompts.h"

#include "dialogs/dialog_placement.h"
#include "model/strings.h"

#include "platform/text_codec.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QStringDecoder>
#include <QVBoxLayout>

// Tries UTF-8 first and falls back to Windows-1252 when the bytes are not valid UTF-8. The single
// byte E9 fails and becomes "é" by the fallback, while C3 A9 decodes to "é" directly.
QString DisplayText(const std::string& text)
{
    // Stateless makes a sequence cut off at the end an error instead of holding it back for a
    // further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result in a QString is what runs the decoder, so hasError() means something only
    // after this line.
    QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return utf8.hasError() ? FromWindows1252(text) : decoded;
}

// Uses Qt's file name encoding instead of DisplayText(), whose fallback could yield a name that no
// longer leads to the file.
QString FromNativePath(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// The reverse of FromNativePath(), for paths that go back to the program.
std::string ToNativePath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

MessageAnswer WidgetPrompts::message(QWidget* parent, MessageIcon icon, const std::string& text,
                                     MessageButtons buttons, MessageAnswer defaultAnswer)
{
    QMessageBox box(parent);
    box.setWindowTitle(LoadString(str::APP_TITLE));
    box.setText(DisplayText(text));
    switch (icon) {
    case MessageIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Ok sets no default button and leaves that choice to QMessageBox.
    switch (defaultAnswer) {
    case MessageAnswer::Ok:
        break;
    case MessageAnswer::Yes:
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageAnswer::No:
        box.setDefaultButton(QMessageBox::No);
        break;
    case MessageAnswer::Cancel:
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // An Ok box answers Ok however it is closed. For the others, a result that is none of the
        // three buttons counts as Cancel, so it is never taken for a Yes.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

std::optional<FileChoice> WidgetPrompts::fileDialog(QWidget* parent, bool save, const std::string& title,
                                                    const std::vector<FileFilter>& filters,
                                                    const std::string& initial, int initialFilter)
{
    QFileDialog dialog(parent, DisplayText(title));
    // Qt's own dialog: its name filters match any case, and the program does its own name checks.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // ChooseFile() asks about replacing a file itself, after completing the name; without this
    // option the user could be asked twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Lets the user type a name that does not exist, for opening too, so that ChooseFile() can
    // complete it before looking for the file.
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList names;
    for (const FileFilter& filter : filters)
        names << DisplayText(filter.label);
    dialog.setNameFilters(names);
    // An index outside the list keeps the dialog's own first choice and never reaches names[].
    if (initialFilter >= 0 && initialFilter < names.size())
        dialog.selectNameFilter(names[initialFilter]);
    if (!initial.empty())
        dialog.selectFile(FromNativePath(initial));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The filter is found again by its label, so of two equal labels the first index is returned,
    // and -1 when the label is not in the list.
    return FileChoice{ToNativePath(dialog.selectedFiles().front()),
                      static_cast<int>(names.indexOf(dialog.selectedNameFilter()))};
}

// Returns 1 for Left, 2 for Right and 4 for Below, the same numbers that direction takes, or
// nullopt on Cancel.
std::optional<std::uint8_t> WidgetPrompts::templateSettings(QWidget* parent, std::uint8_t direction)
{
    QDialog dialog(parent);
    dialog.setWindowTitle("Template File Settings");
    // The widgets below are created without being deleted here: adding them to the layouts makes
    // them children of the dialog or the group, and they go when the dialog does.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("You are saving a Template File which contains boxes."));
    auto* explanation =
        new QLabel("If you use this Template when opening a text-format file, newly created boxes "
                   "will be inserted relative to what is NOW the Current Box.\n\nIf you do not "
                   "want to save boxes with the Template, choose Cancel, delete the boxes, then "
                   "save the Template again.");
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* group = new QGroupBox(&dialog);
    auto* groupLayout = new QVBoxLayout(group);
    QRadioButton* left = new QRadioButton("Left");
    QRadioButton* right = new QRadioButton("Right");
    QRadioButton* below = new QRadioButton("Below");
    // Sharing the group box as parent is what makes the three buttons exclude one another. A
    // direction other than 2 or 4 selects Left, so 3 would come back as 1.
    for (QRadioButton* button : {left, right, below})
        groupLayout->addWidget(button);
    (direction == 2 ? right : direction == 4 ? below : left)->setChecked(true);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The button box only emits signals; these connections are what let OK and Cancel end exec().
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    PlaceDialog(dialog, centerDialogs);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return static_cast<std::uint8_t>(right->isChecked() ? 2 : below->isChecked() ? 4 : 1);
}

// Asks again until the user gives a usable name or cancels. Saving over an existing file needs it
// to be writable and a Yes to the replace question; opening needs the file to exist.
std::optional<FileChoice> ChooseFile(UserPrompts& prompts, QWidget* parent, bool save,
                                     const std::string& title, const std::vector<FileFilter>& filters,
                                     std::string initial, int initialFilter)
{
    for (;;) {
        std::optional<FileChoice> choice =
            prompts.fileDialog(parent, save, title, filters, initial, initialFilter);
        if (!choice)
            return std::nullopt;
        // The name is completed before the checks, so that they, the messages and the returned
        // path all concern the same file.
        choice->path = CompleteFileName(choice->path, filters, choice->filter);
        const QFileInfo info(FromNativePath(choice->path));
        if (save && info.exists()) {
            if (!info.isWritable()) {
                prompts.message(parent, MessageIcon::Exclamation,
                                formatMessage(LoadString(str::FILE_READ_ONLY), choice->path),
                                MessageButtons::Ok, MessageAnswer::Ok);
            } else if (prompts.message(parent, MessageIcon::Exclamation,
                                       formatMessage(LoadString(str::FILE_REPLACE), choice->path),
                                       MessageButtons::YesNo, MessageAnswer::No) == MessageAnswer::Yes) {
                // A No falls through to the next round rather than cancelling the whole choice.
                return choice;
            }
        } else if (!save && !info.exists()) {
            prompts.message(parent, MessageIcon::Exclamation,
                            formatMessage(LoadString(str::FILE_NOT_FOUND), choice->path), MessageButtons::Ok,
                            MessageAnswer::Ok);
        } else {
            // Reached when saving under a new name or opening a file that exists.
            return choice;
        }
        // The next round starts from the completed name and the filter last chosen, so the user
        // corrects the entry instead of starting over.
        initial = choice->path;
        initialFilter = choice->filter;
    }
}

bool WidgetPrompts::printDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage)
{
    QPrintDialog dialog(&printer, parent);
    // Pages are the chart's own: a selection or a current page does not exist.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // With a single page, such as 1 to 1, there is no range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, maxPage != minPage);
    constexpr int NO_LIMIT = 9999;
    // A maxPage of 0 or less means no known last page. With minPage 1 the range is then offered as
    // 1 to 9999.
    dialog.setMinMax(minPage, maxPage > 0 ? maxPage : NO_LIMIT);
    return dialog.exec() == QDialog::Accepted;
}

// The dialog works on the caller's printer, so accepted settings are found there and only the
// outcome is returned.
bool WidgetPrompts::printSetup(QWidget* parent, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Blocks until the form closes and hands on its result code unchanged.
int WidgetPrompts::runForm(QDialog& form)
{
    return form.exec();
}
