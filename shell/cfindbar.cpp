/*
 * Runs a small search bar laid over a chart view: typing counts the matches, and stepping moves
 * the view's current box to one of them. search stores the query in m_find, and step searches
 * again with it, reveals the box found and then selects it. The current box is handed to each
 * search, so a successful step also moves the starting point of the next. An event filter on the
 * view keeps the bar in its corner, and another on the text field takes Enter and Escape.
 */
#include "shell/cfindbar.h"

#include "editor/cdiagramview.h"
#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "platform/text_codec.h"

#include "model/wobntree.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* addButton(QWidget* bar, QHBoxLayout* row, int id, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::number(id));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // Clicking a button leaves the focus in the text field, so Enter and Escape keep working
    // there.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return button;
}

bool isBarKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

CFindBar::CFindBar(ChartDocument& document, CDiagramView& view)
    : QWidget(&view), m_document(document), m_view(view), m_text(new QLineEdit(this)),
      m_count(new QLabel(this))
{
    setObjectName(QString::number(cmd::FIND));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(2);
    m_text->setObjectName(QString::number(IDC_FIND_TEXT));
    m_text->setPlaceholderText("Find");
    m_text->setClearButtonEnabled(true);
    m_text->setMinimumWidth(160);
    m_text->installEventFilter(this);
    row->addWidget(m_text);
    m_count->setObjectName(QString::number(IDC_FIND_COUNT));
    m_count->setMinimumWidth(72);
    row->addWidget(m_count);
    connect(addButton(this, row, IDC_FIND_PREVIOUS, QString(QChar(0x25B2)), "Previous match (Shift+Enter)"),
            &QToolButton::clicked, this, [this] { step(FindDirection::Previous); });
    connect(addButton(this, row, IDC_FIND_NEXT, QString(QChar(0x25BC)), "Next match (Enter)"),
            &QToolButton::clicked, this, [this] { step(FindDirection::Next); });
    connect(addButton(this, row, IDC_FIND_CLOSE, QString(QChar(0x00D7)), "Close (Esc)"),
            &QToolButton::clicked, this, &CFindBar::close);
    connect(m_text, &QLineEdit::textChanged, this, &CFindBar::search);
    m_view.installEventFilter(this); // to stay at the view's top right
    // An explicit hide keeps the bar from appearing along with the view when the view is shown.
    hide();
}

void CFindBar::open()
{
    place();
    show();
    raise();
    m_text->setFocus();
    m_text->selectAll();
    // The text is kept from the last time, so textChanged does not fire; the count is refreshed
    // here for the chart as it is now.
    search();
}

void CFindBar::close()
{
    hide();
    m_view.setFocus();
}

void CFindBar::search()
{
    // The query is stored before the tree is checked, because step relies on m_find even when
    // nothing could be counted here.
    m_find.setQuery(ToWindows1252(m_text->text()));
    COrvanelleDoc& doc = m_document.doc();
    if (m_find.isEmpty() || !doc.m_tree) {
        m_count->clear();
        return;
    }
    const ChartFind::Matches matches = m_find.search(*doc.m_tree, doc.m_current);
    m_count->setText(QString::fromStdString(FindCountText(std::nullopt, matches.nodes.size())));
}

void CFindBar::step(FindDirection direction)
{
    COrvanelleDoc& doc = m_document.doc();
    if (m_find.isEmpty() || !doc.m_tree)
        return;
    WObNTree& tree = *doc.m_tree;
    // Searched again: the chart may have changed since the last keystroke.
    const ChartFind::Matches matches = m_find.search(tree, doc.m_current);
    const std::optional<FindStep> found = StepToMatch(matches, direction);
    if (!found) {
        m_count->setText(QString::fromStdString(FindCountText(std::nullopt, 0)));
        QApplication::beep();
        return;
    }
    const RevealNeed need = RevealNeeded(tree, found->node);
    // Without a callback, or when the answer is no, the step ends with the focus, the current box
    // and the count unchanged.
    if (need == RevealNeed::LeaveFocus && !(confirmLeaveFocus && confirmLeaveFocus()))
        return;
    // When revealing changed something, the view change is noted and the layout recalculated
    // before the box is made current.
    if (need != RevealNeed::None && RevealBox(tree, found->node)) {
        m_document.noteChange(ChangeKind::View);
        m_document.recalculate(false);
    }
    if (!WObNTree::isVisible(found->node))
        return; // an invisible box that hides itself along with its sub-tree: nothing to go to
    m_view.setCurrentBox(found->node);
    m_count->setText(QString::fromStdString(FindCountText(found->index, matches.nodes.size())));
}

void CFindBar::place()
{
    adjustSize();
    const QRect area = m_view.viewport()->geometry();
    // The bar sits 8 pixels in from the right: with a viewport from 0 to 799 and a bar 300 wide, x
    // is 799 - 300 - 8 = 491. In a viewport narrower than the bar, the left edge wins, so the text
    // field stays reachable.
    move(std::max(area.left(), area.right() - width() - 8), area.top() + 4);
}

bool CFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view) {
        // A hidden bar needs no moving, since open places it again. The resize itself is passed on
        // to the view.
        if (event->type() == QEvent::Resize && isVisible())
            place();
        return false;
    }
    if (watched != m_text)
        return false;
    // Enter and Escape belong to the bar while it has the keys, not to the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        if (isBarKey(static_cast<QKeyEvent*>(event)->key())) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which is
            // handled below.
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isBarKey(key->key()))
        return false;
    if (key->key() == Qt::Key_Escape)
        close();
    else
        step(key->modifiers() & Qt::ShiftModifier ? FindDirection::Previous : FindDirection::Next);
    return true;
}
