#pragma once
#include "editor/chart_find.h"

#include <QWidget>

#include <functional>

class ChartDocument;
class CDiagramView;
class QLabel;
class QLineEdit;

// The find bar's control ids (its objectName is the Find command's id).
inline constexpr int IDC_FIND_TEXT = 1;
inline constexpr int IDC_FIND_COUNT = 2;
inline constexpr int IDC_FIND_PREVIOUS = 3;
inline constexpr int IDC_FIND_NEXT = 4;
inline constexpr int IDC_FIND_CLOSE = 5;

// Asked (Yes / No) before a match outside the focused sub-tree is shown.
inline constexpr const char* MSG_FIND_LEAVE_FOCUS =
    "The box found lies outside the focused sub-tree. Show the whole chart to go to it?";

// The bar Edit > Find opens over the top right of a chart view; it is not modal, so the chart can
// be worked on while it is open. Typing counts the matches (ChartFind decides), Enter and
// Shift+Enter (or the two buttons) go to the next and previous match, which becomes the current box
// once RevealBox has shown it; Escape closes the bar and gives the view the keys again.
class CFindBar : public QWidget {
    Q_OBJECT
public:
    CFindBar(ChartDocument& document, CDiagramView& view);

    // Shows the bar (keeping its text, selected) and gives it the keys.
    void open();
    void close();
    // Goes to the next or previous match from the current box, as Enter and Shift+Enter do.
    void step(FindDirection direction);

    // Asked before a match outside the focused sub-tree is shown: true ends the focus. Unset: never.
    std::function<bool()> confirmLeaveFocus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    void place();

    ChartDocument& m_document;
    CDiagramView& m_view;
    ChartFind m_find;
    QLineEdit* m_text;
    QLabel* m_count;
};
