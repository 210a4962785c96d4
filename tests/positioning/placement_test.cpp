// Worked cases of tree placement. Bodies are exact sizes; D1 = 10, D2 = 8, D3 = 6, D4 = 7, D5 = 4,
// D6 = 5 unless a case says otherwise. Expected values are worked by hand from the rules of each
// arrangement.
#include "tests/positioning/placement_fixture.h"

#include "tests/positioning/literal_profiles.h"

#include "positioning/comanagers.h"
#include "positioning/subtree_profiles.h"

TEST_F(PlacementTest, SingleBoxExtentIncludesItsShadow)
{
    WDiagElement* a = add(1, 40, 20);
    a->layout()->m_shadow = 0xC3; // down-right, 96 / 32 = 3 units
    const WRect extent = place();
    EXPECT_EQ(a->m_treeRect, (WRect{0, 0, 40, 20}));
    EXPECT_EQ(a->m_shadowRect, (WRect{3, 3, 43, 23}));
    EXPECT_EQ(extent, (WRect{0, 0, 43, 23}));
    EXPECT_EQ(metrics.visibleBoxes, 1u);
}

// A parent 40 × 20 over subordinates 30 × 10 and 50 × 10: the row starts D1 below the parent's box
// at y = 30; simple packing puts them at x = 0 and 30 + D2 = 38; the row spans 0..88, centre 44.
TEST_F(PlacementTest, RowArrangements)
{
    struct Case {
        const char* name;
        unsigned arrange;
        int subordinates;
        WRect parentBody;
    };
    const Case cases[] = {
        {"centredOverRow", 0, 2, {24, 0, 64, 20}},
        {"arrangement1WithTwoActsAs0", 1, 2, {24, 0, 64, 20}},
        // Three subordinates at 0, 38 and 96 (row 0..126, centre 63): the middle one's centre 63.
        {"arrangement1NearestCentre", 1, 3, {43, 0, 83, 20}},
        {"arrangement2Widens", 2, 2, {0, 0, 88, 20}},
        {"leftOfRow", 3, 2, {0, 0, 40, 20}}, // centre at -7, then the whole sub-tree shifts by 27
        {"overFirst", 4, 2, {0, 0, 40, 20}}, // centre 15; the parent's left reaches -5, shift 5
        {"overLast", 6, 2, {43, 0, 83, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.clear();
        WDiagElement* p = add(1, 40, 20, StyleWord(0, c.arrange, 0));
        WDiagElement* a = add(2, 30, 10);
        WDiagElement* b = add(2, 50, 10);
        WDiagElement* d = c.subordinates == 3 ? add(2, 30, 10) : nullptr;
        place();
        if (c.arrange == 3) {
            // Parent centre at row left - D4 = -7: body -27..13; everything moves right by 27.
            EXPECT_EQ(p->m_bodyRect, (WRect{0, 0, 40, 20}));
            EXPECT_EQ(a->m_bodyRect, (WRect{27, 30, 57, 40}));
            continue;
        }
        if (c.arrange == 4) {
            EXPECT_EQ(p->m_bodyRect, (WRect{0, 0, 40, 20}));
            EXPECT_EQ(a->m_bodyRect, (WRect{5, 30, 35, 40}));
            continue;
        }
        EXPECT_EQ(p->m_bodyRect, c.parentBody);
        EXPECT_EQ(a->m_bodyRect, (WRect{0, 30, 30, 40}));
        EXPECT_EQ(b->m_bodyRect, (WRect{38, 30, 88, 40}));
        if (d) {
            EXPECT_EQ(d->m_bodyRect, (WRect{96, 30, 126, 40}));
        }
        EXPECT_EQ(p->m_treeRect.topLeft(), (WPoint{0, 0}));
        EXPECT_EQ(p->m_linkRect,
                  unite(p->m_boxRect, unite(a->m_bodyRect, d ? d->m_bodyRect : b->m_bodyRect)));
    }
}

// Column below: the column starts at 20 + D1 = 30; the second subordinate at 30 + 10 + D3 = 46.
TEST_F(PlacementTest, ColumnBelowCentresOverColumn)
{
    WDiagElement* p = add(1, 40, 20, StyleWord(1, 0, 0, 1));
    WDiagElement* a = add(2, 30, 10);
    WDiagElement* b = add(2, 50, 10);
    place();
    EXPECT_EQ(a->m_bodyRect, (WRect{0, 30, 30, 40}));
    EXPECT_EQ(b->m_bodyRect, (WRect{0, 46, 50, 56}));
    EXPECT_EQ(p->m_bodyRect, (WRect{5, 0, 45, 20}));
    EXPECT_EQ(p->m_linkRect, (WRect{0, 0, 50, 56}));
    EXPECT_EQ(p->m_treeRect, (WRect{0, 0, 50, 56}));
}

// Side column to the right: the column at y = 0, the parent's right edge D1 left of it.
TEST_F(PlacementTest, SideColumnPutsParentBeside)
{
    WDiagElement* p = add(1, 40, 20, StyleWord(3, 0, 0, 3));
    WDiagElement* a = add(2, 30, 10);
    WDiagElement* b = add(2, 30, 10);
    place();
    // Parent centre x = 0 - 10 - 20 = -30, y = the column's centre (0..26) 13: body -50..-10, 3..23.
    // The sub-tree then moves right by 50.
    EXPECT_EQ(p->m_bodyRect, (WRect{0, 3, 40, 23}));
    EXPECT_EQ(a->m_bodyRect, (WRect{50, 0, 80, 10}));
    EXPECT_EQ(b->m_bodyRect, (WRect{50, 16, 80, 26}));
}

// Three leaves in family 2 stack into one column beside a stem at D6 + 0 = 5 from their left.
TEST_F(PlacementTest, LeafColumnStacksRun)
{
    WDiagElement* p = add(1, 40, 20, StyleWord(2, 0, 0, 1, 4));
    WDiagElement* a = add(2, 30, 10);
    WDiagElement* b = add(2, 30, 10);
    WDiagElement* c = add(2, 30, 10);
    place();
    EXPECT_EQ(a->m_bodyRect, (WRect{5, 30, 35, 40}));
    EXPECT_EQ(b->m_bodyRect, (WRect{5, 46, 35, 56}));
    EXPECT_EQ(c->m_bodyRect, (WRect{5, 62, 35, 72}));
    EXPECT_EQ(p->m_bodyRect, (WRect{0, 0, 40, 20}));
    EXPECT_EQ(p->m_linkRect, (WRect{0, 0, 40, 72}));
    EXPECT_TRUE(a->m_placeFlags & PF_LEAF);
}

// Two assistants, one placed left, under a parent with one ordinary subordinate: each hangs D6 from
// the stem, and the parent rises by the assistants' band (maxRef 0 + maxBelow 10).
TEST_F(PlacementTest, AssistantsLeftAndRightOfStem)
{
    WDiagElement* p = add(1, 40, 20, StyleWord(0, 0, 0));
    WDiagElement* left = add(2, 20, 10, StyleWord(0, 0, 0), MK_ASSISTANT | MK_PLACE_LEFT);
    WDiagElement* right = add(2, 20, 10, StyleWord(0, 0, 0), MK_ASSISTANT);
    WDiagElement* sub = add(2, 40, 10);
    place();
    const int stem = bodyCentre(p->m_bodyRect).x;
    EXPECT_EQ(left->m_bodyRect.right, stem - 5);
    EXPECT_EQ(right->m_bodyRect.left, stem + 5);
    EXPECT_EQ(left->m_bodyRect.top, right->m_bodyRect.top);
    // Without assistants the subordinate would stand D1 below the parent; now 10 more.
    EXPECT_EQ(sub->m_bodyRect.top - p->m_boxRect.bottom, 10 + 10);
    EXPECT_LE(p->m_linkRect.left, left->m_bodyRect.left);
    EXPECT_GE(p->m_linkRect.right, right->m_bodyRect.right);
}

TEST_F(PlacementTest, AllAssistantParentFormsNoRow)
{
    WDiagElement* p = add(1, 40, 20, StyleWord(0, 0, 0));
    WDiagElement* a = add(2, 20, 10, StyleWord(0, 0, 0), MK_ASSISTANT);
    place();
    // The stem stays at the parent's centre 20; the assistant starts D6 right of it.
    EXPECT_EQ(a->m_bodyRect.left - bodyCentre(p->m_bodyRect).x, 5);
    EXPECT_FALSE(a->m_placeFlags & PF_LEAF);
    EXPECT_EQ(p->m_treeRect.topLeft(), (WPoint{0, 0}));
    EXPECT_TRUE(p->m_treeRect.intersects(a->m_bodyRect));
}

TEST_F(PlacementTest, CoManagerLinks)
{
    // Root r; L with three subordinates; X co-manages both siblings; R with one subordinate; then a
    // box co-managing its left sibling R, and one whose left sibling has no subordinates.
    add(1, 40, 20);
    WDiagElement* l = add(2, 30, 10);
    WDiagElement* l1 = add(3, 20, 10);
    add(3, 20, 10);
    WDiagElement* l3 = add(3, 20, 10);
    add(2, 30, 10, StyleWord(0, 0, 0), MK_COMANAGE_BOTH);
    WDiagElement* x1 = add(3, 20, 10);
    add(3, 20, 10);
    WDiagElement* x3 = add(3, 20, 10);
    WDiagElement* r = add(2, 30, 10);
    WDiagElement* r1 = add(3, 20, 10);
    WDiagElement* cl = add(2, 30, 10, StyleWord(0, 0, 0), MK_COMANAGE_LEFT);
    WDiagElement* lonely = add(2, 30, 10, StyleWord(0, 0, 0), MK_COMANAGE_LEFT);
    place();
    EXPECT_EQ(x1->m_coLeft, l);
    EXPECT_TRUE(x1->m_placeFlags & PF_LEFT_FROM_SUPERIOR);
    EXPECT_EQ(x3->m_coRight, r);
    EXPECT_TRUE(x3->m_placeFlags & PF_RIGHT_FROM_SUPERIOR);
    EXPECT_EQ(r1->m_coRight, cl); // the last suitable subordinate of R
    EXPECT_EQ(l1->m_coLeft, nullptr);
    EXPECT_EQ(l3->m_coRight, nullptr);
    EXPECT_EQ(lonely->m_coLeft, nullptr); // its left sibling cl has no subordinates
    EXPECT_TRUE(metrics.coManagerLinks);
    // Left link: a = 1 + layer(x1) - layer(l) = 1, so L's sub-tree is drawn one layer up.
    EXPECT_EQ(l->m_layer, 1);
    EXPECT_EQ(l1->m_layer, 1);
    EXPECT_EQ(l->m_placeFlags & PF_SHADOW_LAYER, 1);
    EXPECT_EQ(r->m_layer, 0);
    EXPECT_EQ(metrics.layerCount, 1);
}

TEST_F(PlacementTest, CoManagingContainerLinksUpOnlyWhenItEnclosesSubordinates)
{
    // Three rows of L, X, R, where X co-manages both and its layout encloses its subordinates: with
    // a visible subordinate, without any, and with its subordinate collapsed away.
    struct Case {
        const char* name;
        bool child;
        bool collapsed;
        bool linksUp;
    };
    const Case cases[] = {{"encloses a subordinate", true, false, true},
                          {"no subordinate", false, false, false},
                          {"subordinate collapsed", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.clear();
        add(1, 40, 20);
        add(2, 30, 10);
        WDiagElement* x = add(2, 30, 10, StyleWord(0, 7, 0), MK_COMANAGE_BOTH);
        if (c.child)
            add(3, 20, 10);
        add(2, 30, 10);
        tree.commitNew();
        for (WTreeNode* n = tree.head(); n && c.collapsed; n = n->next)
            if (n->object == x)
                tree.collapse(n);
        place();
        EXPECT_EQ((x->m_placeFlags & PF_LINKS_UP) != 0, c.linksUp);
        EXPECT_EQ((x->m_placeFlags & PF_ENCLOSES) != 0, c.linksUp);
        EXPECT_EQ(x->m_linkRect.isEmpty(), !c.linksUp);
    }
}

TEST_F(PlacementTest, TopLevelBoxesHalfAnInchApartTopsAligned)
{
    WDiagElement* a = add(1, 40, 20);
    add(2, 100, 10);
    WDiagElement* b = add(1, 30, 50);
    WDiagElement* c = add(1, 30, 10);
    const WRect extent = place();
    EXPECT_EQ(b->m_treeRect.left, a->m_treeRect.right + PLACE_LPI / 2);
    EXPECT_EQ(c->m_treeRect.left, b->m_treeRect.right + PLACE_LPI / 2);
    EXPECT_EQ(a->m_treeRect.top, 0);
    EXPECT_EQ(b->m_treeRect.top, 0);
    EXPECT_EQ(c->m_treeRect.top, 0);
    EXPECT_EQ(extent, (WRect{0, 0, c->m_treeRect.right, 50}));
}

TEST_F(PlacementTest, ContainerEnclosesItsSubordinates)
{
    WDiagElement* p = add(1, 10, 10, StyleWord(0, 7, 0));
    WDiagElement* a = add(2, 30, 10);
    WDiagElement* b = add(2, 30, 10);
    place();
    EXPECT_TRUE(p->m_placeFlags & PF_ENCLOSES);
    EXPECT_EQ(a->m_layer, 1);
    const WRect inner = unite(a->m_treeRect, b->m_treeRect);
    EXPECT_LE(p->m_bodyRect.left, inner.left - 2);
    EXPECT_LE(p->m_bodyRect.top, inner.top - 2);
    EXPECT_GE(p->m_bodyRect.right, inner.right + 2);
    EXPECT_GE(p->m_bodyRect.bottom, inner.bottom + 2);
    EXPECT_EQ(p->m_treeRect.topLeft(), (WPoint{0, 0}));
    EXPECT_FALSE(p->m_linkRect.isEmpty());
    EXPECT_EQ(metrics.layerCount, 1);
}

TEST_F(PlacementTest, LargeChartIsNotClamped)
{
    // 400 top-level boxes of 200 units: far beyond 32766 units in width.
    for (int i = 0; i < 400; ++i)
        add(1, 200, 20);
    const WRect extent = place();
    EXPECT_EQ(extent.right, 400 * 200 + 399 * (PLACE_LPI / 2));
}

// Column below and side columns with arrangement 2: the parent grows to the column's width (below)
// or height (beside) when it is smaller, and keeps its size otherwise. Subordinates a and b are
// 30 × 10 (b 50 × 10 in the column below), packed simply: the column below at y = 20 + D1 = 30 and
// 30 + 10 + D3 = 46 (extent 0..50 wide), the side columns at y = 0 and 16 (extent 26 high).
TEST_F(PlacementTest, Arrangement2WidensColumnParents)
{
    struct Case {
        const char* name;
        unsigned family;
        unsigned stemSide;
        int w, h; // the parent's own body
        WRect parent, a, b;
    };
    const Case cases[] = {
        // 20 < 50: the body becomes 50 wide, centred over the column (centre 25).
        {"belowNarrowerGrows", 1, 1, 20, 20, {0, 0, 50, 20}, {0, 30, 30, 40}, {0, 46, 50, 56}},
        // 60 ≥ 50: centred at 25 its body is -5..55, so the sub-tree moves right by 5.
        {"belowWiderKeeps", 1, 1, 60, 20, {0, 0, 60, 20}, {5, 30, 35, 40}, {5, 46, 55, 56}},
        // Column to the right: height 10 < 26 grows to 26; centre x = 0 - D1 - 20 = -30 and y = 13,
        // body -50..-10 × 0..26, then everything moves right by 50.
        {"rightColumnGrows", 3, 3, 40, 10, {0, 0, 40, 26}, {50, 0, 80, 10}, {50, 16, 80, 26}},
        // Height 30 ≥ 26 stays; centred at y = 13 its top is -2, so everything moves by (50, 2).
        {"rightColumnTallerKeeps", 3, 3, 40, 30, {0, 0, 40, 30}, {50, 2, 80, 12}, {50, 18, 80, 28}},
        // Column to the left: centre x = maxX 30 + D1 + 20 = 60, body 40..80 × 0..26.
        {"leftColumnGrows", 4, 2, 40, 10, {40, 0, 80, 26}, {0, 0, 30, 10}, {0, 16, 30, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.clear();
        WDiagElement* p = add(1, c.w, c.h, StyleWord(c.family, 2, 0, c.stemSide));
        WDiagElement* a = add(2, 30, 10);
        WDiagElement* b = add(2, c.family == 1 ? 50 : 30, 10);
        place();
        EXPECT_EQ(p->m_bodyRect, c.parent);
        EXPECT_EQ(a->m_bodyRect, c.a);
        EXPECT_EQ(b->m_bodyRect, c.b);
        EXPECT_EQ(p->m_treeRect.topLeft(), (WPoint{0, 0}));
    }
}

// Compaction of a row of three: A and C are 20 × 10 over one 100 × 10 subordinate each, 30 below
// them (their own D1); B is a leaf 10 × 10. No lines (width code -1), so the contours are the boxes
// alone. The row's alignment line is y = 20 + D1 = 30 and each unit's own box reaches up to y = 0.
// Worked by hand with the fixture's metrics (bodies exactly as asked, D2 = 8, D3 = 6):
// - A at frame x 0: right contour y 0..40 at 60 and y 70..80 at 100, joined at y 55 by simplify.
// - B: its left 0 over y 0..40 (within D3 of y 0..55 only) must clear 60: frame x 60 + 8 = 68.
// - C: left contour 40 over y 0..55 and 0 over y 55..80. Against A's lower box 100 - 0 = 100, against
//   B 78 - 40 = 38: C's frame x 108 (body 148), bound by A. The slack 100 - 38 = 62 is shared:
//   B moves right by 62 / 2 = 31 to 99, so the bodies stand 39 apart: 60 | 99..109 | 148.
// - With B 72 wide (right 140) B binds C as hard as A (140 - 40 = 100, found first): nothing moves.
// The parent centres over the row of bodies 40..168: 84..124.
TEST_F(PlacementTest, CompactionSpreadsSlackOfAFarBindingNeighbour)
{
    struct Case {
        const char* name;
        int middleWidth;
        WRect middle;
    };
    const Case cases[] = {
        {"thirdBoundByFirst", 10, {99, 30, 109, 40}},
        {"tieWithNearestMovesNothing", 72, {68, 30, 140, 40}},
    };
    Gaps deep;
    deep.d1 = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.clear();
        WDiagElement* p = add(1, 40, 20, StyleWord(0, 0, 0), 0, {}, false);
        WDiagElement* a = add(2, 20, 10, StyleWord(0, 0, 0), 0, deep);
        WDiagElement* a1 = add(3, 100, 10);
        WDiagElement* b = add(2, c.middleWidth, 10);
        WDiagElement* d = add(2, 20, 10, StyleWord(0, 0, 0), 0, deep);
        WDiagElement* d1 = add(3, 100, 10);
        for (std::size_t i = 0; i < layouts.size(); ++i)
            layouts.at(i)->m_lineWidth = WIDTH_NONE;
        place();
        EXPECT_EQ(p->m_bodyRect, (WRect{84, 0, 124, 20}));
        EXPECT_EQ(a->m_bodyRect, (WRect{40, 30, 60, 40}));
        EXPECT_EQ(a1->m_bodyRect, (WRect{0, 70, 100, 80}));
        EXPECT_EQ(b->m_bodyRect, c.middle);
        EXPECT_EQ(d->m_bodyRect, (WRect{148, 30, 168, 40}));
        EXPECT_EQ(d1->m_bodyRect, (WRect{108, 70, 208, 80}));
        EXPECT_EQ(p->m_treeRect, (WRect{0, 0, 208, 80}));
    }
}

// A row R over a column C1 of three row parents G1..G3 and a row parent C2; every parent below R has
// two leaves. R's packing reads C1's right row contour and C2's left one; C1's packing reads G1's
// bottom column contour, both of G2's and G3's top one, and C1's right row contour is built from
// its subordinates' right ones. Nothing else is built: no column contour of a subordinate of the
// row, no left row contour of the row's first unit, no contour of the top-level box or of a leaf.
// The places are those of contours walked from every box.
TEST_F(PlacementTest, ContoursAreBuiltOnlyForTheSidesPackingReads)
{
    std::vector<WDiagElement*> boxes;
    boxes.push_back(add(1, 40, 20, StyleWord(FAMILY_ROW, 0, 0), 0, {}, false));
    boxes.push_back(add(2, 30, 10, StyleWord(FAMILY_COLUMN, 0, 0, 1), 0, {}, false));
    for (int g = 0; g < 3; ++g) {
        boxes.push_back(add(3, 24, 10, StyleWord(FAMILY_ROW, 0, 0), 0, {}, false));
        boxes.push_back(add(4, 16 + 8 * g, 10));
        boxes.push_back(add(4, 20, 10));
    }
    boxes.push_back(add(2, 30, 10, StyleWord(FAMILY_ROW, 0, 0), 0, {}, false));
    boxes.push_back(add(3, 50, 10));
    boxes.push_back(add(3, 20, 10));

    LiteralProfiles literal;
    const WRect walkedExtent = place(&literal);
    std::vector<WRect> walked;
    for (const WDiagElement* b : boxes)
        walked.push_back(b->m_treeRect);

    SubtreeProfiles engine;
    EXPECT_EQ(place(&engine), walkedExtent);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->m_treeRect, walked[i]) << "box " << i;
    EXPECT_EQ(engine.contoursBuilt(ProfileAxis::Rows, ProfileSide::Max), 4u);    // C1, G1, G2, G3
    EXPECT_EQ(engine.contoursBuilt(ProfileAxis::Rows, ProfileSide::Min), 1u);    // C2
    EXPECT_EQ(engine.contoursBuilt(ProfileAxis::Columns, ProfileSide::Max), 2u); // G1, G2
    EXPECT_EQ(engine.contoursBuilt(ProfileAxis::Columns, ProfileSide::Min), 2u); // G2, G3
}
