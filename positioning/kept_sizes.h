#pragma once
#include "positioning/box_sizing.h"

#include "model/geometry.h"

#include <cstdint>
#include <span>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Surface;
class WDiagElement;
class WLayout;
class WLayoutList;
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
// noted box drops its size and a noted layout the sizes of every box measured with it, shown or
// hidden; renumbering drops those of every box whose layout shows an automatic field; a box that
// took another layout or changed its enclosing state is measured again. Boxes are known by address
// only, so a command that makes boxes notes them (a box marked new is always measured, too), and
// a freed box's address taken by a new one never inherits a size.
class KeptSizes {
public:
    void note(ChangeKind kind, std::span<WDiagElement* const> boxes = {}, const WLayout* layout = nullptr);
    // Something was noted since the last recalculation.
    bool hasNotes() const { return m_noted; }

    // Starts a recalculation's sizing: everything is measured unless changes were noted and the
    // measuring conditions are those of the last one. `renumbered`: the automatic texts were
    // recomputed.
    void begin(const SizingContext& ctx, const Surface& surface, bool renumbered, const WLayoutList& layouts);
    // The kept natural size of the box when it may be reused.
    bool find(const WTreeNode& node, WSize& natural) const;
    void keep(const WDiagElement& box, WSize natural);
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
        WSize natural;
        const WLayout* layout = nullptr; // the box's layout when it was measured
        bool encloses = false;
    };

    bool m_noted = false;
    bool m_full = true;
    Conditions m_conditions;
    std::unordered_set<const WDiagElement*> m_boxes;
    std::vector<const WLayout*> m_layouts;
    std::unordered_map<const WDiagElement*, Entry> m_sizes;
    std::size_t m_measured = 0;
};
