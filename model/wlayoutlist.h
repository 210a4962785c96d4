#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class WLayout;

// The chart's box layouts in their order, owning them. Names are unique exactly (case-sensitive);
// a lookup by name prefers the exact name and ignores case only when there is none. Destroying a
// layout that a box or a default slot still refers to is the caller's responsibility to avoid
// (deleteUnused never does).
class WLayoutList {
public:
    WLayoutList() = default;
    WLayoutList(const WLayoutList&) = delete;
    WLayoutList& operator=(const WLayoutList&) = delete;
    ~WLayoutList();

    // Whether releasing a layout's last use destroys it: reads the flag of the chart settings that
    // own this list (null: never).
    void setCopyPerBoxFlag(const std::uint16_t* flag) { m_copyPerBox = flag; }
    bool copyPerBox() const { return m_copyPerBox && *m_copyPerBox != 0; }

    // Takes the layout and appends it; returns it.
    WLayout* append(std::unique_ptr<WLayout> layout);

    std::size_t size() const { return m_layouts.size(); }
    bool empty() const { return m_layouts.empty(); }
    WLayout* at(std::size_t index) const { return m_layouts[index].get(); }
    // Position of `layout` in the list, or size() when it is not a member.
    std::size_t indexOf(const WLayout* layout) const;

    // True when no layout has exactly this name.
    bool isNameFree(std::string_view name) const;
    // The layout with exactly this name; else the first whose name matches ignoring ASCII case;
    // else null.
    WLayout* find(std::string_view name) const;
    // Removes and destroys every layout with exactly this name; returns how many.
    std::size_t removeByName(std::string_view name);
    // Removes and destroys this layout (no effect when it is not a member).
    void destroy(WLayout* layout);

    // Index of the first layout after `index` with no uses (start with npos for the first), or
    // npos when there is none.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t nextUnused(std::size_t index) const;
    bool anyUnused() const { return nextUnused(npos) != npos; }
    // Removes and destroys every layout with no uses; returns how many.
    std::size_t deleteUnused();
    void deleteAll();

private:
    template <typename Pred>
    std::size_t eraseIf(Pred pred);

    std::vector<std::unique_ptr<WLayout>> m_layouts;
    const std::uint16_t* m_copyPerBox = nullptr;
};
