#pragma once
#include "positioning/box_sizing.h"

#include "model/geometry.h"

#include <cstdint>
#include <span>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct RunMapping;
class Surface;
class WDiagElement;
class WLayout;
struct WTreeNode;

// What an edit changed, as a command tells the engine.
enum class ChangeKind : std::uint8_t {
    Texts,     // the texts of the boxes given changed
    BoxLayout, // the boxes given took other layouts or marks
    Structure, // boxes were inserted (the boxes given, or marked new), deleted, moved or restored
    View,      // collapse, expand or focus changed what is shown
    Rules,     // the size-matching rules changed
    Layout,    // the definition of the layout given changed: every box using it
    Full,      // anything else: everything is measured again
};

// The natural box sizes of the last recalculation, kept so that the next one measures only the boxes
// an edit reached. Between two recalculations the document notes what each edit changed; a
// recalculation that nothing was noted for measures every box.
//
// A kept size stays valid while its box's texts, automatic texts, layout (definition and choice)
// and enclosing state stay, and the measuring conditions (scale, surface, date settings) stay. A
// noted box drops its size and a noted layout the sizes of every box measured with it (renumbering
// notes the boxes whose shown automatic texts it rewrote); a box that took another layout or
// changed its enclosing state is measured again. Boxes are known by address only, so a command
// that makes boxes notes them (a box marked new is always measured, too), and a freed box's address
// taken by a new one never inherits a size.
//
// The sizes are held in the order the last run sized the boxes, which the next one mostly repeats:
// a lookup compares the box with the entry after the last one found, then with a few beyond it
// (boxes deleted or hidden since), and only then asks an index built for the run on first need
// (boxes moved). Entries of boxes a run does not size are dropped, so boxes shown again by an
// expand or the end of a focus are measured again.
class KeptSizes {
public:
    void note(ChangeKind kind, std::span<WDiagElement* const> boxes = {}, const WLayout* layout = nullptr);
    // Something was noted since the last recalculation.
    bool hasNotes() const { return m_noted; }

    // Starts a recalculation's sizing: everything is measured unless changes were noted and the
    // measuring conditions are those of the last one.
    void begin(const SizingContext& ctx, const Surface& surface);
    // The kept natural size of the box when it may be reused, kept for the next run too; each box
    // of a run is looked up once, in the run's order, and kept (when it was not found) right after.
    bool find(const WTreeNode& node, WSize& natural);
    void keep(const WDiagElement& box, WSize natural);
    // After begin: the changes noted reach only the boxes sizing finds measured again (no layout
    // definition changed, the measuring conditions stayed, nothing was noted in full), so that what
    // else a run keeps from the last one may be kept too.
    bool local() const { return m_local; }
    // Whether a change of that kind was noted since the last recalculation.
    bool noted(ChangeKind kind) const { return (m_kinds & (1u << static_cast<unsigned>(kind))) != 0; }
    // The kept sizes, one for each box the last run sized, in its order.
    std::size_t count() const { return m_sizes.size(); }

    // Instead of finding every box in order, a run that sizes only some boxes keeps the sizes where
    // they stand: in the order of its own boxes, which `mapping` maps to the last run's (null: the
    // same order). dropped() then lists, in that order, the boxes whose sizes the notes dropped or
    // that have none, and findAt and keepAt look up and keep one box's size.
    void keepInPlace(const RunMapping* mapping);
    std::span<const std::size_t> dropped() const { return m_dropped; }
    bool findAt(std::size_t entry, const WTreeNode& node, WSize& natural) const;
    void keepAt(std::size_t entry, const WDiagElement& box, WSize natural);
    // Ends the recalculation: the notes are used up.
    void end();

    // Boxes measured by the last recalculation (for the benchmark and tests).
    std::size_t measured() const { return m_measured; }

private:
    struct Conditions {
        int lpi = 0;
        int pixelsX = 0;
        int pixelsY = 0;
        const void* intl = nullptr;
        int dateFormat = 0;
        std::type_index surface = typeid(void);
        friend bool operator==(const Conditions&, const Conditions&) = default;
    };
    struct Entry {
        const WDiagElement* box = nullptr; // compared only: the box may be gone
        WSize natural;
        const WLayout* layout = nullptr; // the box's layout when it was measured
        bool encloses = false;
        bool valid = true; // false: noted, or its layout was, since it was measured
    };
    const Entry* seek(const WDiagElement* box);

    bool m_noted = false;
    bool m_full = true;
    bool m_local = false;
    unsigned m_kinds = 0;               // bit k: ChangeKind k was noted
    bool m_inPlace = false;             // this run keeps m_sizes where they stand
    std::vector<std::size_t> m_dropped; // positions of invalid entries (in place: in the run's order)
    Conditions m_conditions;
    std::unordered_set<const WDiagElement*> m_boxes;
    std::vector<const WLayout*> m_layouts;
    std::vector<Entry> m_sizes;                                   // the last run's, in its order
    std::vector<Entry> m_next;                                    // this run's
    std::size_t m_cursor = 0;                                     // into m_sizes: after the last entry found
    std::unordered_map<const WDiagElement*, std::size_t> m_index; // into m_sizes; empty until needed
    std::size_t m_measured = 0;
};
