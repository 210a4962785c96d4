#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class COrvanelleDoc;
class WLayout;
class WTemplate;

// What a layout-list form changed, for its caller to mark the document modified and recalculate.
struct LayoutListChange {
    bool modified = false;
    bool recalculate = false;
    bool renumber = false;
};

// The Define Layouts form without widgets. It works on the document at once (its button that
// closes it is Close, not OK): New, Rename and Use change the chart as they are pressed. The list is
// refilled from the chart after every button, so that no button ever acts on a name whose layout
// is gone (Use under copy-per-box destroys layouts); a button whose layout is no longer found does
// nothing. Names are Windows-1252 bytes.
class DefineLayoutsForm {
public:
    static constexpr std::size_t MAX_NAME = 255;

    // Selects the current box's layout when there is one.
    explicit DefineLayoutsForm(COrvanelleDoc& doc);

    // The layout names, sorted as listed; the selected one, if any.
    const std::vector<std::string>& names() const { return m_names; }
    const std::optional<std::string>& selected() const { return m_selected; }
    void select(std::optional<std::string> name);
    const std::string& newName() const { return m_newName; }
    void setNewName(std::string name);

    bool canNew() const { return !m_newName.empty(); }
    bool canRename() const { return !m_newName.empty() && m_selected; }
    bool canUse() const;
    bool canEdit() const { return m_selected.has_value(); }
    bool canDelete() const;

    // New: a copy of the selected layout (or of the Default slot's) named New Name, unused, which
    // becomes the selection. Rename: the selected layout takes New Name. A duplicate name (exact case)
    // is refused with the message returned; nothing changes. Both clear New Name when done.
    std::optional<std::string> newLayout(LayoutListChange& change);
    std::optional<std::string> rename(LayoutListChange& change);
    // Use: the selected boxes (or the current box) get the selected layout.
    void use(LayoutListChange& change);
    // The layout Edit opens, looked up afresh; null when the selected name no longer exists.
    WLayout* selectedLayout() const;
    // Reads the chart's layouts again, keeping the selection when its name still exists.
    void refill();

private:
    std::optional<std::string> refusal() const;

    COrvanelleDoc& m_doc;
    std::vector<std::string> m_names;
    std::optional<std::string> m_selected;
    std::string m_newName;
};

// The Default Layouts form: slot 0 (Default) and the levels 1..8, each showing its layout's name or,
// for an empty level slot, "(default)"; OK sets every slot whose choice differs.
class DefaultLayoutsForm {
public:
    static constexpr const char* NO_LAYOUT = "(default)";

    explicit DefaultLayoutsForm(const WTemplate& settings);
    // What each slot shows; the choices every slot lists (the level slots also NO_LAYOUT).
    const std::array<std::string, 9>& shown() const { return m_shown; }
    const std::vector<std::string>& names() const { return m_names; }
    // Sets every slot whose choice differs from what it showed; true when any did.
    bool apply(WTemplate& settings, const std::array<std::string, 9>& choices) const;

private:
    std::array<std::string, 9> m_shown;
    std::vector<std::string> m_names;
};
