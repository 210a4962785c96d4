#pragma once
// The proof harness of incremental recalculation: two copies of one generated chart take the same
// edits. After each edit the first is recalculated as the document does it, with the sizes and the
// placement kept from its last run and the change noted as the edit's command notes it; the second, which never
// notes anything, is recalculated in full. Every visible box's rectangles and computed fields, the
// chart extent and metrics, and every parent's connection segments must then be equal.
//
// Edits address boxes by their position among the visible ones, so both copies make the same
// choice. The randomized test and the fuzzer drive it with their own streams of numbers.
#include "tests/positioning/generated_chart.h"

#include "editor/chart_find.h"
#include "editor/clipboard_commands.h"
#include "editor/command_ids.h"
#include "editor/outline.h"
#include "editor/selection.h"
#include "editor/tree_edits.h"
#include "model/box_insertion.h"
#include "model/corvanelledoc.h"
#include "model/field_definitions.h"
#include "model/layout_management.h"
#include "model/wtemplate.h"
#include "persist/text_import.h"
#include "positioning/connection_segments.h"
#include "positioning/kept_placement.h"
#include "positioning/kept_sizes.h"
#include "positioning/recalculate.h"
#include "surface/fixed_metrics_surface.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

enum class Edit : std::uint8_t {
    InsertAbove,
    InsertBelow,
    InsertLeft,
    InsertRight,
    Delete,
    Swap,
    Undo,
    Text,
    BoxLayout,
    SharedLayout,
    Collapse,
    Expand,
    Focus,
    MatchRule,
    Paste,
    Marks,
    UseLayout,
    UseDefault,
    TextStyle,
    Fields,
    Reveal,
    Count
};

class EditSequence {
public:
    static constexpr int LPI = 96;

    explicit EditSequence(const ChartShape& shape)
    {
        for (Copy& c : m_copies) {
            c.doc.newDocument();
            GenerateChartInto(*c.doc.m_tree, c.doc.m_template->layouts(), shape);
            c.doc.m_current = c.doc.m_tree->firstVisible();
            recalculate(c, false);
        }
    }
    EditSequence(const EditSequence&) = delete;
    EditSequence& operator=(const EditSequence&) = delete;

    // Applies the edit to both copies (`a` and `b` choose boxes, fields, layouts and values) and
    // recalculates them. Returns the name of the edit for traces.
    std::string apply(Edit edit, std::uint32_t a, std::uint32_t b)
    {
        std::string name;
        for (Copy& c : m_copies)
            name = applyTo(c, edit, a, b);
        return name;
    }

    // Empty when both copies came out the same; else the first difference.
    std::string difference()
    {
        const COrvanelleDoc& x = m_copies[0].doc;
        const COrvanelleDoc& y = m_copies[1].doc;
        std::ostringstream out;
        if (x.m_chartRect != y.m_chartRect)
            return "chart extent";
        if (x.m_metrics.visibleBoxes != y.m_metrics.visibleBoxes ||
            x.m_metrics.layerCount != y.m_metrics.layerCount ||
            x.m_metrics.maxDepth != y.m_metrics.maxDepth ||
            x.m_metrics.coManagerLinks != y.m_metrics.coManagerLinks ||
            x.m_metrics.backgroundFromBorder != y.m_metrics.backgroundFromBorder)
            return "metrics";
        if (x.m_chartBackground != y.m_chartBackground)
            return "background";
        const WTreeNode* p = x.m_tree->firstVisible();
        const WTreeNode* q = y.m_tree->firstVisible();
        ConnectionLines lp;
        ConnectionLines lq;
        for (int i = 0; p && q; p = WObNTree::nextVisible(p), q = WObNTree::nextVisible(q), ++i) {
            const WDiagElement& s = *p->object;
            const WDiagElement& t = *q->object;
            const char* field = s.m_bodyRect != t.m_bodyRect       ? "body"
                                : s.m_boxRect != t.m_boxRect       ? "box"
                                : s.m_treeRect != t.m_treeRect     ? "tree"
                                : s.m_linkRect != t.m_linkRect     ? "link area"
                                : s.m_shadowRect != t.m_shadowRect ? "shadow"
                                : s.m_layer != t.m_layer           ? "layer"
                                : s.m_placeFlags != t.m_placeFlags ? "placement flags"
                                : s.m_background != t.m_background ? "background"
                                : !s.m_coLeft != !t.m_coLeft       ? "left co-manager"
                                : !s.m_coRight != !t.m_coRight     ? "right co-manager"
                                                                   : nullptr;
            if (field) {
                out << field << " of box " << i << " (" << s.text(0) << ")";
                return out.str();
            }
            connectionSegments(*p, LPI, lp);
            connectionSegments(*q, LPI, lq);
            if (lp.segments != lq.segments) {
                out << "segments of box " << i;
                return out.str();
            }
        }
        return p || q ? "visible boxes" : "";
    }

    // Boxes the incremental copy measured in its last recalculation, the boxes whose subordinates it
    // arranged, and the boxes it shows.
    std::size_t measured() const { return m_copies[0].kept.measured(); }
    std::size_t arranged() const { return m_copies[0].placement.arranged(); }
    // The incremental copy, to choose boxes by what they are.
    const COrvanelleDoc& chart() const { return m_copies[0].doc; }
    std::uint32_t visible() const { return m_copies[0].doc.m_metrics.visibleBoxes; }

private:
    struct Copy {
        bool noting = false;
        COrvanelleDoc doc;
        KeptSizes kept;
        KeptPlacement placement;
        FixedMetricsSurface surface{LPI};
        explicit Copy(bool noting) : noting(noting) {}
        ~Copy() { doc.deleteContents(); }
    };

    static void recalculate(Copy& c, bool renumber)
    {
        Recalculate(c.doc, c.surface,
                    RecalcOptions{LPI, nullptr, nullptr, renumber, c.noting ? &c.kept : nullptr,
                                  c.noting ? &c.placement : nullptr});
    }
    static void note(Copy& c, ChangeKind kind, WDiagElement* box = nullptr, const WLayout* layout = nullptr)
    {
        if (!c.noting)
            return;
        WDiagElement* boxes[] = {box};
        c.kept.note(kind, box ? std::span<WDiagElement* const>(boxes) : std::span<WDiagElement* const>(),
                    layout);
    }

    // As the many-box commands note it: the boxes worked on.
    static void noteWorkedOn(Copy& c, ChangeKind kind)
    {
        if (!c.noting)
            return;
        std::vector<WDiagElement*> boxes;
        for (const WTreeNode* n : BoxesWorkedOn(c.doc))
            boxes.push_back(n->object);
        c.kept.note(kind, boxes);
    }
    // The current box, and for one choice in three a second shown box, selected.
    static void selectSome(COrvanelleDoc& doc, WTreeNode* node, std::uint32_t b)
    {
        WObNTree& tree = *doc.m_tree;
        tree.clearSelection();
        if (node && b % 3 == 0) {
            tree.setSelected(node, true);
            tree.setSelected(visibleAt(tree, b / 3, doc.m_metrics.visibleBoxes), true);
        }
    }

    static WTreeNode* visibleAt(WObNTree& tree, std::uint32_t pick, std::uint32_t count)
    {
        if (count == 0)
            return nullptr;
        WTreeNode* n = tree.firstVisible();
        for (std::uint32_t i = pick % count; n && i > 0; --i)
            n = WObNTree::nextVisible(n);
        return n;
    }

    static std::string applyTo(Copy& c, Edit edit, std::uint32_t a, std::uint32_t b)
    {
        COrvanelleDoc& doc = c.doc;
        WObNTree& tree = *doc.m_tree;
        WTemplate& t = *doc.m_template;
        WTreeNode* node = visibleAt(tree, a, doc.m_metrics.visibleBoxes);
        if (node)
            doc.m_current = node;
        switch (edit) {
        case Edit::InsertAbove:
        case Edit::InsertBelow:
        case Edit::InsertLeft:
        case Edit::InsertRight: {
            static constexpr InsertDirection directions[] = {InsertDirection::Above, InsertDirection::Below,
                                                             InsertDirection::Left, InsertDirection::Right};
            const InsertDirection direction = directions[static_cast<int>(edit)];
            if (WTreeNode* added = InsertNewBox(
                    doc, direction, b % 2 ? NewBoxLayout::SameAsCurrent : NewBoxLayout::LevelDefault)) {
                added->object->setText(0, "New");
                note(c, ChangeKind::Structure, added->object);
            }
            recalculate(c, true);
            return "insert " + std::to_string(static_cast<int>(direction));
        }
        case Edit::Delete:
            if (node && b % 3 == 0)
                tree.setSelected(visibleAt(tree, b / 3, doc.m_metrics.visibleBoxes), true);
            if (DeleteBoxes(doc))
                note(c, ChangeKind::Structure);
            tree.clearSelection();
            recalculate(c, true);
            return "delete";
        case Edit::Swap:
            tree.clearSelection();
            if (node) {
                // The next sibling after node's sub-tree, if any.
                WTreeNode* other = WObNTree::nextVisible(node);
                while (other && other->level > node->level)
                    other = WObNTree::nextVisible(other);
                if (other && other->level == node->level) {
                    tree.setSelected(node, true);
                    tree.setSelected(other, true);
                }
            }
            if (SwapSelected(doc))
                note(c, ChangeKind::Structure);
            tree.clearSelection();
            recalculate(c, true);
            return "swap";
        case Edit::Undo:
            if (UndoLast(doc))
                note(c, ChangeKind::Structure);
            recalculate(c, true);
            return "undo";
        case Edit::Text:
            if (node) {
                static const char* const texts[] = {"", "Al", "Bartholomew Quincy", "Zed", "Mid length"};
                node->object->setText(b % 2, texts[(b / 2) % 5]);
                note(c, ChangeKind::Texts, node->object);
            }
            recalculate(c, false);
            return "text";
        case Edit::BoxLayout:
            if (node) {
                node->object->setLayout(t.layouts().at(b % t.layouts().size()));
                note(c, ChangeKind::BoxLayout, node->object);
            }
            recalculate(c, false);
            return "box layout";
        case Edit::SharedLayout: {
            // The layout of the chosen box, which the generated charts share among many boxes.
            WLayout& layout = node && node->object->layout() ? *node->object->layout()
                                                             : *t.layouts().at(b % t.layouts().size());
            layout.m_connectStyle = csSet(layout.m_connectStyle, CS_ARRANGE, (b / 16) % 8);
            layout.m_sizeFlags ^= static_cast<std::uint8_t>((b / 128) % 2 ? SZ_NO_OVERLAP : 0);
            // Margins and minimum widths change every box's size; spacing and no-overlap only placement.
            static constexpr std::uint16_t margins[] = {0, 254, 508, 1270};
            layout.m_measures[M_LEFT] = WMeasurement(margins[(b / 256) % 4]);
            layout.m_measures[M_MIN_WIDTH] = WMeasurement(margins[(b / 1024) % 4]);
            layout.m_measures[M_SUB_HGAP] = WMeasurement(margins[(b / 4096) % 4]);
            // An automatic field shown as a line of its own: insertions and deletions renumber it.
            if ((b / 16384) % 4 == 0)
                layout.place(-1 - static_cast<int>((b / 65536) % AUTO_FIELD_COUNT), ZONE_CENTER, AR_LAST_LINE,
                             GROUP_CENTER, 0, true, false);
            note(c, ChangeKind::Layout, nullptr, &layout);
            recalculate(c, false);
            return "shared layout";
        }
        case Edit::Collapse:
        case Edit::Expand:
        case Edit::Focus: {
            const bool changed = edit == Edit::Collapse ? Collapse(doc)
                                 : edit == Edit::Expand ? (b % 4 == 0 ? ExpandAll(tree) : Expand(doc))
                                                        : ToggleFocus(doc);
            if (changed)
                note(c, ChangeKind::View);
            recalculate(c, false);
            return edit == Edit::Collapse ? "collapse" : edit == Edit::Expand ? "expand" : "focus";
        }
        case Edit::MatchRule:
            t.m_heightRule = static_cast<std::uint8_t>(b % (MATCH_LAYOUTS + 1));
            t.m_widthRule = static_cast<std::uint8_t>((b / 5) % (MATCH_LAYOUTS + 1));
            t.m_matchScope = static_cast<std::uint16_t>((b / 25) % 2);
            note(c, ChangeKind::Rules);
            recalculate(c, false);
            return "match rule";
        case Edit::Paste: {
            static const char* const outlines[] = {
                "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\tPosition\r\n"
                "1\t\t0\tPia\tLead\r\n2\t\t0\tQuinn\tAide\r\n2\t\t16\tRo\tHelp\r\n",
                "Sal\tOne\r\nTeo\tTwo\r\n"};
            static constexpr InsertDirection directions[] = {InsertDirection::Left, InsertDirection::Right,
                                                             InsertDirection::Below};
            const std::vector<std::string> fields = t.m_fieldNames;
            const TextImportResult r =
                ImportTextData(outlines[b % 2], std::nullopt, doc, directions[(b / 2) % 3], {});
            // As the paste command notes it: new fields reach every layout, so those run in full.
            if (r.boxes > 0 && t.m_fieldNames == fields && c.noting) {
                const std::vector<WDiagElement*> added = ImportedBoxes(tree, r);
                c.kept.note(ChangeKind::Structure, added);
            }
            recalculate(c, true);
            return "paste";
        }
        case Edit::Marks: {
            // A mark key, or the Mark Boxes form's free choice of bits to set and to clear.
            constexpr int keys = cmd::MARK_KEY_LAST - cmd::MARK_KEY_FIRST + 1;
            const MarkMasks masks =
                b % 2 ? *MarkKeyMasks(cmd::MARK_KEY_FIRST + static_cast<int>((b / 2) % keys))
                      : MarkMasks{static_cast<std::uint16_t>((b / 2) & MK_ALL),
                                  static_cast<std::uint16_t>((b / 2048) & MK_ALL)};
            selectSome(doc, node, b / 8192);
            if (SetMarks(doc, masks))
                noteWorkedOn(c, ChangeKind::BoxLayout);
            tree.clearSelection();
            recalculate(c, false);
            return "marks";
        }
        case Edit::UseLayout: {
            selectSome(doc, node, b / 64);
            const std::string name = t.layouts().at(b % t.layouts().size())->m_name;
            if (UseLayout(doc, name) > 0)
                noteWorkedOn(c, ChangeKind::BoxLayout);
            tree.clearSelection();
            recalculate(c, false);
            return "use layout";
        }
        case Edit::UseDefault: {
            // Under copy-per-box the boxes' own layouts go and fresh copies come, perhaps at the
            // addresses just freed.
            selectSome(doc, node, b / 2);
            const std::uint16_t perBox = t.m_copyLayoutPerBox;
            t.m_copyLayoutPerBox = b % 2;
            if (doc.m_current) {
                UseDefaultLayouts(doc);
                noteWorkedOn(c, ChangeKind::BoxLayout);
            }
            t.m_copyLayoutPerBox = perBox;
            tree.clearSelection();
            recalculate(c, true);
            return "use default";
        }
        case Edit::TextStyle:
            if (node && node->object->layout()) {
                WTextLayout* field = node->object->layout()->fieldLayout(static_cast<int>(b % 8) - 4);
                if (field && field->formatIfAny()) {
                    b & 8 ? field->format().enlarge() : field->format().reduce();
                    note(c, ChangeKind::Full);
                }
            }
            recalculate(c, false);
            return "text style";
        case Edit::Fields: {
            // A field added at the end, or one deleted.
            std::vector<FieldEntry> entries = FieldEntries(t, FieldList::Chart);
            if (b % 2 || entries.size() < 2)
                entries.push_back(FieldEntry{"Added", std::nullopt});
            else
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>((b / 2) % entries.size()));
            if (ApplyFieldEntries(t, tree, FieldList::Chart, entries))
                note(c, ChangeKind::Full);
            recalculate(c, false);
            return "fields";
        }
        case Edit::Reveal: {
            // Any box of the chart, also one hidden under a collapsed superior or outside the focus.
            std::uint32_t live = 0;
            for (const WTreeNode* n = tree.head(); n; n = WObNTree::nextLive(n))
                ++live;
            WTreeNode* found = tree.head();
            for (std::uint32_t i = live ? b % live : 0; found && i > 0; --i)
                found = WObNTree::nextLive(found);
            if (found && RevealNeeded(tree, found) != RevealNeed::None && RevealBox(tree, found))
                note(c, ChangeKind::View);
            recalculate(c, false);
            return "reveal";
        }
        case Edit::Count:
            break;
        }
        return "";
    }

    std::array<Copy, 2> m_copies{Copy(true), Copy(false)};
};
