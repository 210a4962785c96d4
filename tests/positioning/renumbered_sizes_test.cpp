// A renumbering recalculation measures again the boxes whose shown automatic texts changed, and
// those alone: a box in front of ten siblings shifts their numbers, one behind them none.
#include "positioning/kept_sizes.h"
#include "positioning/recalculate.h"

#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wlayoutlist.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "surface/fixed_metrics_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr int SIBLINGS = 10;

// A head with ten subordinates, all in the new chart's one layout, numbered and measured once.
class RenumberedSizes {
public:
    // shownCode: the automatic field the layout shows, or 0 for none.
    explicit RenumberedSizes(int shownCode)
    {
        m_doc.newDocument();
        WLayout* layout = m_doc.m_template->layouts().at(0);
        if (shownCode != 0) {
            layout->remove(shownCode, true);
            layout->place(shownCode, ZONE_CENTER, AR_LAST_LINE, GROUP_CENTER, 0, true, false);
        }
        WObNTree& tree = *m_doc.m_tree;
        WTreeNode* head = tree.append(box(layout), 1);
        for (int i = 0; i < SIBLINGS; ++i)
            tree.addLastChild(head, box(layout));
        tree.commitNew();
        recalculate(true);
    }
    ~RenumberedSizes() { m_doc.deleteContents(); }

    // Inserts a sibling left of the first subordinate or right of the last, notes it as the insert
    // commands do unless told not to, and recalculates with renumbering; returns the boxes measured.
    std::size_t insert(bool inFront, bool noted = true)
    {
        WObNTree& tree = *m_doc.m_tree;
        WTreeNode* first = tree.firstVisible()->next;
        WDiagElement* added = box(first->object->layout());
        if (inFront)
            tree.insertLeft(first, added);
        else
            tree.insertRight(tree.lastVisible(), added);
        WDiagElement* boxes[] = {added};
        if (noted)
            m_kept.note(ChangeKind::Structure, boxes);
        return recalculate(true);
    }
    std::size_t recalculate(bool renumber)
    {
        Recalculate(m_doc, m_surface, RecalcOptions{m_surface.lpi(), nullptr, nullptr, renumber, &m_kept});
        return m_kept.measured();
    }
    KeptSizes& kept() { return m_kept; }

private:
    static WDiagElement* box(WLayout* layout)
    {
        auto* b = new WDiagElement;
        b->setLayout(layout);
        b->setText(0, "Box");
        return b;
    }

    COrvanelleDoc m_doc;
    KeptSizes m_kept;
    FixedMetricsSurface m_surface{96};
};

} // namespace

TEST(RenumberedSizes, OnlyBoxesShowingAChangedTextAreMeasuredAgain)
{
    struct Case {
        const char* name;
        int shownCode;
        bool inFront;
        std::size_t measured; // the new box, and the siblings whose shown text it changed
    };
    const Case cases[] = {
        {"numberInFront", -4, true, 1 + SIBLINGS},
        {"numberBehind", -4, false, 1},
        {"relativeInFront", -3, true, 1 + SIBLINGS},
        {"outlineInFront", -1, true, 1 + SIBLINGS},
        {"levelInFront", -2, true, 1},
        {"noneShownInFront", 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenumberedSizes chart(c.shownCode);
        EXPECT_EQ(chart.insert(c.inFront), c.measured);
    }
}

TEST(RenumberedSizes, ARunNotedForNothingStaysFull)
{
    RenumberedSizes chart(-4);
    EXPECT_EQ(chart.insert(true, false), 2u + SIBLINGS) << "nothing noted: every box, the head too";
    chart.kept().note(ChangeKind::Rules);
    EXPECT_EQ(chart.recalculate(true), 1u) << "no text changed: only the box still marked new";
}
