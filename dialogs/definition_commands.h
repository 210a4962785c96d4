#pragma once
#include "editor/command_target.h"

#include <functional>

class ChartDocument;
class EditHost;
class QDialog;
class QWidget;
class UserPrompts;
class WLayout;

// The document's commands that define the chart's structure: 34048 Define Fields and 34049 Border
// Fields, 33794 Define Layouts, 33792 Default Layouts, 33793 Delete Unused Layouts (enabled while a
// layout is unused), 33798 Use Default (enabled while there is a current box) and 33799 Text Styles. Each
// marks the document modified when it changed anything and recalculates as the change needs (renumbering
// after Use Default).
class DefinitionCommands : public CommandTarget {
public:
    struct Host {
        UserPrompts& prompts;
        std::function<QWidget*()> parent;    // the window forms belong to
        std::function<void(QDialog&)> place; // where a form opens
        // Opens the layout editor on a layout (it marks and recalculates the chart itself). Unset:
        // Define Layouts' Edit does nothing.
        std::function<bool(WLayout&)> editLayout;
    };
    DefinitionCommands(ChartDocument& document, EditHost& edits, Host host);

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    void defineFields(bool border);
    void defineLayouts();
    void textStyles();
    void changed(bool recalculate, bool renumber);

    ChartDocument& m_document;
    EditHost& m_edits;
    Host m_host;
};
