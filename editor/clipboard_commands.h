#pragma once
#include "editor/command_target.h"

#include "model/box_insertion.h"

#include <QByteArray>

#include <optional>
#include <vector>

class ChartClipboard;
class ChartDocument;
class DocumentHost;
class EditCommands;
class WDiagElement;
class WObNTree;
struct TextImportResult;

// The text forms of a copy, chosen from the selected boxes in chart order (the current box alone
// when none is selected), each selected sub-tree keeping its shape: a box whose superior is chosen
// goes one level below it, any other box at level 1.
struct CopyTexts {
    QByteArray outline;              // outline text with header, Windows-1252, ended with a zero byte
    std::optional<QByteArray> plain; // tab-separated texts as displayed, UTF-8; with CopyText only
};
// Empty outline (no bytes at all) when there is neither a selection nor a current box. Nothing of the
// document changes.
CopyTexts ChooseCopyTexts(ChartDocument& document, bool withPlainText);

// The boxes an import made, in chart order (they follow each other from its first box, focused or
// not), for telling the recalculation what is new.
std::vector<WDiagElement*> ImportedBoxes(WObNTree& tree, const TextImportResult& result);

// The document's clipboard commands: 57634 Copy and 57635 Cut (enabled with a current box), 33024
// Paste Below, 33025 Paste Left and 33026 Paste Right (enabled while the clipboard holds outline or
// plain text, as the clipboard's change notices report it). Copy offers the outline text, plain text
// with CopyText, and with CopyMetaFile the picture of the whole chart, rendered only when a receiver
// asks for it and only while the chart is as it was copied. Cut is Copy, then Delete. A paste
// imports the outline text, else the plain text, next to the current box as one insertion that one
// Undo removes. A disabled command does nothing.
class ClipboardCommands : public CommandTarget {
public:
    ClipboardCommands(ChartDocument& document, DocumentHost& host, EditCommands& edits,
                      ChartClipboard& clipboard);
    // A picture of this chart still waiting on the clipboard is rendered now, before the chart goes.
    ~ClipboardCommands() override;
    ClipboardCommands(const ClipboardCommands&) = delete;
    ClipboardCommands& operator=(const ClipboardCommands&) = delete;

    // False, the clipboard untouched, without a current box.
    bool copy();
    // Inserts the clipboard's boxes (a header may also add fields); false when it held nothing to
    // paste or the paste changed nothing.
    bool paste(InsertDirection direction);

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    // Renders a picture of this chart still waiting on the clipboard, so it survives a change.
    void freezePicture();

    ChartDocument& m_document;
    DocumentHost& m_host;
    EditCommands& m_edits;
    ChartClipboard& m_clipboard;
};
