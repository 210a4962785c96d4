#pragma once
#include "model/geometry.h"
#include "model/wlayout.h"

#include <string>
#include <vector>

// Which layout the form edits: a box layout (Edit Layout) or the chart border's (Edit Border
// Layout).
enum class LayoutFormKind { Box, Border };

// The colours a layout form offers, each with its own button.
enum class LayoutColor { Border, Fill, Shadow, Line };

// What the field controls show for the chosen field.
struct FieldControls {
    bool hidden = false;  // Hide ticked
    bool enabled = false; // Font, Options and the alignment group and lists (off while hidden)
    bool up = false;      // the move buttons
    bool down = false;
    bool left = false;
    bool right = false;
    int horizontal = -1; // entry of the Horizontal list, -1 none
    int vertical = -1;   // entry of the Vertical list, -1 none
    friend bool operator==(const FieldControls&, const FieldControls&) = default;
};

// Everything the layout forms decide, without widgets: the working copy of the layout, the Text
// Field list with its automatic entries and the chosen field, hiding and moving fields across
// zones, lines and groups, and the mapping between the list controls and the layout's words (shape,
// shadow, widths, transparency, connection style and child alignment, colours). Nothing reaches
// the target layout before applyTo().
class LayoutForm {
public:
    // Entries of the Vertical list of the border form, by zone: the border never keeps a field in
    // the Center zone.
    static constexpr int BORDER_ZONES[4] = {ZONE_ABOVE, ZONE_TOP, ZONE_BOTTOM, ZONE_BELOW};
    // Child-alignment pictures: one set for the families that stack subordinates in rows, one for
    // the others.
    static constexpr int CHILD_ALIGN_ROW_PICTURES = 110;
    static constexpr int CHILD_ALIGN_COLUMN_PICTURES = 111;
    static constexpr int CHILD_ALIGN_COUNT = 6;

    // fieldNames: the chart's text fields (box form) or the border's (border form).
    LayoutForm(LayoutFormKind kind, const WLayout& target, std::vector<std::string> fieldNames);

    LayoutFormKind kind() const { return m_kind; }
    const WLayout& copy() const { return m_copy; }
    // The working copy, for the forms that edit it in place (size, spacing, margins, text options).
    WLayout& copy() { return m_copy; }

    // Text Field list: the field names, then the automatic entries (box: "<number>" ..
    // "<outline number>", codes -4..-1; border: "<file name>" .. "<date / time>", codes -3..-1).
    std::vector<std::string> fieldEntries() const;
    int fieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    int autoCount() const { return m_kind == LayoutFormKind::Box ? 4 : 3; }
    // Entry e < n is field e; e >= n is code e - (n + k).
    int codeOf(int entry) const;
    bool isAutomatic(int entry) const { return entry >= fieldCount(); }

    int chosenEntry() const { return m_entry; }
    int chosenCode() const { return codeOf(m_entry); }
    // Out-of-range entries are ignored.
    void chooseEntry(int entry);
    FieldControls fieldControls() const;
    // The Horizontal list ("Left", "Center", "Right") and the Vertical list (zones; the border form
    // leaves out "Center").
    std::vector<std::string> horizontalEntries() const;
    std::vector<std::string> verticalEntries() const;

    // Hides or shows the chosen field where it stands; a field that is not placed at all is shown
    // on a new last line of the Center zone (box) or the Top zone (border), centred.
    void setHidden(bool hidden);
    // The move buttons and lists; false (unchanged) when the move is not possible there.
    bool move(Step step);
    bool moveToGroup(int entry);
    bool moveToZone(int entry);
    // The chosen field's placement and text style, created (hidden, on a line of its own) when the
    // layout has none for it yet.
    WTextLayout& chosenTextLayout();

    // Picture and width lists: -1 when the layout holds a value the list does not offer.
    std::vector<std::string> widthEntries() const;
    int shapeCount() const { return m_kind == LayoutFormKind::Box ? 3 : 2; }
    int shapeIndex() const;
    void setShapeIndex(int index);
    // Box: "Transparent" (the transparent bit). Border: "Fixed Background Color" (the bit clear).
    bool transparentTicked() const;
    void setTransparentTicked(bool ticked);
    // The box form's Fill button is disabled while the layout is transparent.
    bool fillEnabled() const;
    int shadowIndex() const;
    void setShadowIndex(int index);
    int borderWidthIndex() const;
    void setBorderWidthIndex(int index);
    int lineWidthIndex() const;
    void setLineWidthIndex(int index);
    // The style word without its child-alignment bits, as a position in CONNECT_STYLES.
    int connectStyleIndex() const;
    // Keeps the child alignment.
    void setConnectStyleIndex(int index);
    int childAlign() const;
    void setChildAlign(int entry);
    int childAlignPictures() const;

    WColor color(LayoutColor which) const;
    void setColor(LayoutColor which, WColor color);
    // The colour chooser's title (string id).
    int colorTitle(LayoutColor which) const;

    // Text Field Options was confirmed for the chosen field: automatic box fields need the chart's
    // numbering redone.
    void optionsConfirmed();
    bool renumberNeeded() const { return m_renumber; }

    // OK: the target takes the working copy. Its use count stays, since the boxes and slots that
    // refer to it are unchanged.
    void applyTo(WLayout& target) const;

private:
    int defaultZone() const { return m_kind == LayoutFormKind::Box ? ZONE_CENTER : ZONE_TOP; }
    CenterZone centerZone() const
    {
        return m_kind == LayoutFormKind::Box ? CenterZone::Allowed : CenterZone::Skipped;
    }

    LayoutFormKind m_kind;
    WLayout m_copy;
    std::vector<std::string> m_fieldNames;
    int m_entry = 0;
    bool m_renumber = false;
};
