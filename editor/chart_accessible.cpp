/*
 * Presents the chart to assistive technology as a tree, with the view as root and the shown boxes
 * as nested items. Qt gets the view's interface from the installed factory; box interfaces are
 * made on first request by a registry that hangs on the view and caches them by node. Structure,
 * names and positions are read from the document and the view's mapping at each query, so the
 * items store no copies. A full update must retire the items, since their node pointers may no
 * longer hold; validity is checked through the registry before a node is touched. The same update
 * call reports a new structure and a changed current box to listeners.
 */
#include "editor/chart_accessible.h"

#include "editor/cdiagramview.h"
#include "editor/chart_document.h"
#include "platform/text_codec.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <unordered_map>

namespace {

// The item interfaces of one view, a child object of the view: it goes with the view and retires
// its items then.
class ChartAccessRegistry : public QObject {
public:
    explicit ChartAccessRegistry(CDiagramView& view) : QObject(&view), m_view(view) { setObjectName(NAME); }
    // As a child object this is deleted by the QObject destructor of the view, when the
    // CDiagramView part is already gone. retire may therefore use the stored ids but not m_view.
    ~ChartAccessRegistry() override { retire(); }

    // Found by its name: without a meta-object of its own, findChild would take any child for it.
    static ChartAccessRegistry* find(CDiagramView& view)
    {
        // The cast relies on no other direct child of the view carrying this name.
        return static_cast<ChartAccessRegistry*>(view.findChild<QObject*>(NAME, Qt::FindDirectChildrenOnly));
    }
    // Creates the registry on first use and leaves it to the view to delete. Code that must not
    // start accessibility work by merely looking calls find instead.
    static ChartAccessRegistry& of(CDiagramView& view)
    {
        ChartAccessRegistry* found = find(view);
        return found ? *found : *new ChartAccessRegistry(view);
    }

    CDiagramView& view() { return m_view; }
    QAccessibleInterface* item(WTreeNode* node);
    // Deletes the interfaces through their Qt ids and never dereferences a node, so it works even
    // when the tree has already been replaced. The raised generation keeps an older item from
    // matching a new node that happens to get the same address.
    void retire()
    {
        for (const auto& [node, id] : m_items)
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
        ++m_generation;
    }
    // The node serves only as a key here, so asking about a deleted one is harmless.
    bool holds(const WTreeNode* node, unsigned generation) const
    {
        return generation == m_generation && m_items.contains(node);
    }
    unsigned generation() const { return m_generation; }
    // The current box last announced, to announce only changes.
    const WTreeNode* announced = nullptr;

private:
    static constexpr const char* NAME = "chartAccessRegistry";

    CDiagramView& m_view;
    std::unordered_map<const WTreeNode*, QAccessible::Id> m_items;
    unsigned m_generation = 0;
};

// The chart view: a tree whose children are the top-level shown boxes.
class ChartViewAccessible : public QAccessibleWidget {
public:
    explicit ChartViewAccessible(CDiagramView* view) : QAccessibleWidget(view, QAccessible::Tree) {}

    CDiagramView& view() const { return *static_cast<CDiagramView*>(widget()); }
    // Null while the document has no chart; the callers below then report no children.
    const WObNTree* tree() const { return view().document().doc().m_tree.get(); }

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return view().accessibleName().isEmpty() ? QStringLiteral("Chart") : view().accessibleName();
        return QAccessibleWidget::text(t);
    }
};

// One shown box.
class ChartBoxAccessible : public QAccessibleInterface {
public:
    ChartBoxAccessible(ChartAccessRegistry& registry, WTreeNode* node)
        : m_registry(&registry), m_node(node), m_generation(registry.generation())
    {
    }

    // The QPointer turns null when the registry goes with its view, so it is tested first. Each
    // method that reads m_node has to ask this before.
    bool isValid() const override { return m_registry && m_registry->holds(m_node, m_generation); }
    // A box has no QObject behind it, which is why its interface is registered with Qt by id and
    // its events are built from the interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return isValid() ? m_registry->view().window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;

    WTreeNode* node() const { return m_node; }

private:
    QPointer<ChartAccessRegistry> m_registry;
    WTreeNode* m_node;
    unsigned m_generation;
};

QAccessibleInterface* ChartAccessRegistry::item(WTreeNode* node)
{
    // Accepting null lets callers pass the result of a sibling search or the current box straight
    // in. Hidden boxes get no item.
    if (!node || !WObNTree::isVisible(node))
        return nullptr;
    if (const auto found = m_items.find(node); found != m_items.end())
        return QAccessible::accessibleInterface(found->second);
    auto* item = new ChartBoxAccessible(*this, node);
    // Registering hands the interface to Qt's cache, which owns it from then on; retire frees it
    // through the id kept here.
    m_items.emplace(node, QAccessible::registerAccessibleInterface(item));
    return item;
}

// The n-th of the shown boxes that start at `first` and follow as siblings; the count with n < 0.
WTreeNode* nthSibling(WTreeNode* first, int n, int* count = nullptr)
{
    // A negative n matches no position, so the walk runs to the end: with three siblings i stops
    // at 3 and that is the count. The count is written only when no box was returned.
    int i = 0;
    for (WTreeNode* node = first; node; node = WObNTree::nextSibling(node), ++i) {
        if (i == n)
            return node;
    }
    if (count)
        *count = i;
    return nullptr;
}

int countSiblings(WTreeNode* first)
{
    int count = 0;
    nthSibling(first, -1, &count);
    return count;
}

int siblingIndex(WTreeNode* first, const QAccessibleInterface* child)
{
    // Qt may pass an interface of another kind, which the cast turns into null. A retired item is
    // refused too, before its old node pointer could be compared with a live one.
    const auto* box = dynamic_cast<const ChartBoxAccessible*>(child);
    if (!box || !box->isValid())
        return -1;
    int i = 0;
    for (WTreeNode* node = first; node; node = WObNTree::nextSibling(node), ++i) {
        if (node == box->node())
            return i;
    }
    return -1;
}

// The deepest shown box under a screen point among `first` and its siblings' sub-trees.
QAccessibleInterface* boxAt(ChartAccessRegistry& registry, WTreeNode* first, int x, int y)
{
    // A box is tested before its subordinates, and the first hit in that order wins. The search
    // goes down even when the point misses the box, because subordinates are drawn outside their
    // superior's rectangle. Each box visited gets its item created on the way.
    for (WTreeNode* node = first; node; node = WObNTree::nextSibling(node)) {
        QAccessibleInterface* item = registry.item(node);
        if (item && item->rect().contains(x, y))
            return item;
        if (QAccessibleInterface* below = boxAt(registry, WObNTree::firstChild(node), x, y))
            return below;
    }
    return nullptr;
}

int ChartViewAccessible::childCount() const
{
    return tree() ? countSiblings(tree()->firstVisible()) : 0;
}

QAccessibleInterface* ChartViewAccessible::child(int index) const
{
    if (!tree() || index < 0)
        return nullptr;
    // An index past the last box makes nthSibling return null, which item passes on as no child.
    return ChartAccessRegistry::of(view()).item(nthSibling(tree()->firstVisible(), index));
}

int ChartViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return tree() ? siblingIndex(tree()->firstVisible(), child) : -1;
}

QAccessibleInterface* ChartViewAccessible::focusChild() const
{
    // The current box, whether or not the view has the keyboard focus; the item's state tells the
    // two apart.
    return ChartAccessRegistry::of(view()).item(view().document().doc().m_current);
}

QAccessibleInterface* ChartViewAccessible::childAt(int x, int y) const
{
    return tree() ? boxAt(ChartAccessRegistry::of(view()), tree()->firstVisible(), x, y) : nullptr;
}

QAccessibleInterface* ChartBoxAccessible::parent() const
{
    if (!isValid())
        return nullptr;
    if (WTreeNode* superior = WObNTree::parent(m_node))
        return m_registry->item(superior);
    // A top-level box has no superior, so its parent is the view's own interface, which closes the
    // tree upwards.
    return QAccessible::queryAccessibleInterface(&m_registry->view());
}

QAccessibleInterface* ChartBoxAccessible::child(int index) const
{
    if (!isValid() || index < 0)
        return nullptr;
    return m_registry->item(nthSibling(WObNTree::firstChild(m_node), index));
}

int ChartBoxAccessible::childCount() const
{
    return isValid() ? countSiblings(WObNTree::firstChild(m_node)) : 0;
}

int ChartBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return isValid() ? siblingIndex(WObNTree::firstChild(m_node), child) : -1;
}

QAccessibleInterface* ChartBoxAccessible::childAt(int x, int y) const
{
    // Searches the subordinates only; the box itself is never the answer.
    return isValid() ? boxAt(*m_registry, WObNTree::firstChild(m_node), x, y) : nullptr;
}

QString ChartBoxAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        // Box texts are held as Windows-1252 bytes and have to be decoded for Qt.
        return FromWindows1252(AccessibleBoxName(*m_node->object));
    case QAccessible::Description:
        return QStringLiteral("Level %1").arg(m_node->level);
    default:
        return {};
    }
}

QRect ChartBoxAccessible::rect() const
{
    if (!isValid())
        return {};
    CDiagramView& view = m_registry->view();
    // Logical body rectangle to viewport pixels to screen, worked out on each call so that it
    // follows scrolling and zoom.
    const WRect r = view.viewGeometry().mapping().toDevice(m_node->object->m_bodyRect);
    // This constructor counts both corner points as inside: left 10 and right 50 give a width of
    // 41.
    const QRect local(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    return QRect(view.viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ChartBoxAccessible::state() const
{
    if (!isValid()) {
        // A retired item answers with the invalid flag alone, which tells the client to drop it.
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    CDiagramView& view = m_registry->view();
    return AccessibleBoxState(*m_node, view.document().doc().m_current == m_node, view.hasFocus());
}

QAccessibleInterface* ChartAccessibleFactory(const QString& className, QObject* object)
{
    // Qt asks with the class name and then those of its base classes, so null leaves the object to
    // other factories. The name match is what justifies the cast.
    if (className == QLatin1String("CDiagramView") && object && object->isWidgetType())
        return new ChartViewAccessible(static_cast<CDiagramView*>(object));
    return nullptr;
}

} // namespace

// Joins the non-empty texts: "Head", "" and "Sales" give "Head, Sales". A box without texts gives
// an empty name.
std::string AccessibleBoxName(const WDiagElement& box)
{
    std::string name;
    if (!box.m_texts)
        return name;
    for (const std::string& text : *box.m_texts) {
        if (text.empty())
            continue;
        if (!name.empty())
            name += ", ";
        name += text;
    }
    return name;
}

QAccessible::State AccessibleBoxState(const WTreeNode& node, bool current, bool viewHasFocus)
{
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.selected = (node.flags & NF_SELECTED) != 0;
    state.active = current;
    // Focus is reported only while the view itself has it; otherwise the current box is merely
    // active.
    state.focused = current && viewHasFocus;
    // Subordinates in the list (shown or hidden) make the box expandable.
    const WTreeNode* next = node.next;
    // Nodes that are not live are skipped, then the level decides: after a box at level 2, a next
    // node at level 3 is its subordinate, while one at level 2 or 1 means it has none. Since
    // hidden nodes count, a collapsed box still reports that it can be expanded.
    while (next && !WObNTree::isLive(next))
        next = next->next;
    if (next && next->level > node.level) {
        state.expandable = true;
        state.collapsed = (node.flags & NF_COLLAPSED) != 0;
        state.expanded = !state.collapsed;
    }
    return state;
}

void InstallChartAccessibility()
{
    // The static is initialised once, so repeated calls do not install the factory again.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(ChartAccessibleFactory);
        return true;
    }();
}

void ChartAccessibilityUpdate(CDiagramView& view, bool full)
{
    // Until someone has asked for an item there is nothing to retire and nobody listening.
    ChartAccessRegistry* existing = ChartAccessRegistry::find(view);
    if (!existing)
        return;
    ChartAccessRegistry& registry = *existing;
    if (full) {
        // Retired before the event goes out, so a client that reads the tree in response gets
        // fresh items.
        registry.retire();
        QAccessibleEvent reorder(&view, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    WTreeNode* current = view.document().doc().m_current;
    if (current == registry.announced)
        return;
    // Leaves announced unchanged, so a box that became current without focus is still announced by
    // the first update that finds the view focused.
    if (!view.hasFocus())
        return;
    // Recorded even when the box is null or hidden and has no item to announce, so the same state
    // is not tried again on each update.
    registry.announced = current;
    if (QAccessibleInterface* item = registry.item(current)) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

// Creates the registry if needed, and from then on ChartAccessibilityUpdate does its work for this
// view.
QAccessibleInterface* AccessibleBox(CDiagramView& view, WTreeNode* node)
{
    return ChartAccessRegistry::of(view).item(node);
}

// Only looks: without a registry nothing was announced, and none is created for the question.
const WTreeNode* AnnouncedBox(CDiagramView& view)
{
    const ChartAccessRegistry* registry = ChartAccessRegistry::find(view);
    return registry ? registry->announced : nullptr;
}
