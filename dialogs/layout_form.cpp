#include "dialogs/layout_form.h"

#include "model/strings.h"

#include <algorithm>
#include <iterator>

namespace {
template <typename List, typename Value>
int indexIn(const List& list, Value value)
{
    const auto it = std::find(std::begin(list), std::end(list), value);
    return it == std::end(list) ? -1 : static_cast<int>(it - std::begin(list));
}

bool inRange(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

std::vector<std::string> texts(int first, int count)
{
    std::vector<std::string> out;
    for (int id = first; id < first + count; ++id)
        out.emplace_back(LoadString(id));
    return out;
}
} // namespace

LayoutForm::LayoutForm(LayoutFormKind kind, const WLayout& target, std::vector<std::string> fieldNames)
    : m_kind(kind), m_copy(target), m_fieldNames(std::move(fieldNames))
{
}

std::vector<std::string> LayoutForm::fieldEntries() const
{
    std::vector<std::string> entries = m_fieldNames;
    const int first = m_kind == LayoutFormKind::Box ? str::BOX_AUTO_FIRST_TEXT : str::BORDER_AUTO_FIRST_TEXT;
    for (const std::string& text : texts(first, autoCount()))
        entries.push_back(text);
    return entries;
}

int LayoutForm::codeOf(int entry) const
{
    const int n = fieldCount();
    return entry < n ? entry : entry - (n + autoCount());
}

void LayoutForm::chooseEntry(int entry)
{
    if (entry >= 0 && entry < fieldCount() + autoCount())
        m_entry = entry;
}

FieldControls LayoutForm::fieldControls() const
{
    FieldControls c;
    const int code = chosenCode();
    const std::optional<FieldPlace> place = m_copy.locate(code);
    c.hidden = !place || place->hidden;
    if (c.hidden)
        return c;
    c.enabled = true;
    c.up = m_copy.canStep(code, Step::Up);
    c.down = m_copy.canStep(code, Step::Down);
    c.left = m_copy.canStep(code, Step::Left);
    c.right = m_copy.canStep(code, Step::Right);
    c.horizontal = std::clamp(place->group, GROUP_LEFT, GROUP_RIGHT);
    c.vertical = m_kind == LayoutFormKind::Box ? place->zone : indexIn(BORDER_ZONES, place->zone);
    return c;
}

std::vector<std::string> LayoutForm::horizontalEntries() const
{
    return texts(str::GROUP_LEFT_TEXT, 3);
}

std::vector<std::string> LayoutForm::verticalEntries() const
{
    if (m_kind == LayoutFormKind::Box)
        return texts(str::ZONE_ABOVE_TEXT, ZONE_COUNT);
    std::vector<std::string> entries;
    for (int zone : BORDER_ZONES)
        entries.emplace_back(LoadString(str::ZONE_ABOVE_TEXT + zone));
    return entries;
}

WTextLayout& LayoutForm::chosenTextLayout()
{
    const int code = chosenCode();
    if (!m_copy.fieldLayout(code)) {
        if (code >= 0)
            m_copy.addFields(static_cast<std::size_t>(code) + 1, FK_TEXT, defaultZone(), GROUP_CENTER, true);
        else
            m_copy.addAutoFields(m_kind == LayoutFormKind::Box ? AutoFieldSet::Box : AutoFieldSet::Border);
    }
    return *m_copy.fieldLayout(code);
}

void LayoutForm::setHidden(bool hidden)
{
    const int code = chosenCode();
    chosenTextLayout();
    if (!m_copy.locate(code))
        m_copy.place(code, defaultZone(), AR_LAST_LINE, GROUP_CENTER, 0, true, hidden);
    else
        m_copy.setHidden(code, hidden);
}

bool LayoutForm::move(Step step)
{
    return m_copy.step(chosenCode(), step, centerZone());
}

bool LayoutForm::moveToGroup(int entry)
{
    return m_copy.moveToGroup(chosenCode(), entry);
}

bool LayoutForm::moveToZone(int entry)
{
    int zone = entry;
    if (m_kind == LayoutFormKind::Border) {
        if (!inRange(entry, std::size(BORDER_ZONES)))
            return false;
        zone = BORDER_ZONES[entry];
    }
    return m_copy.moveToZone(chosenCode(), zone);
}

std::vector<std::string> LayoutForm::widthEntries() const
{
    return texts(str::WIDTH_FIRST_TEXT, static_cast<int>(WIDTH_CODES.size()));
}

int LayoutForm::shapeIndex() const
{
    const int shape = m_copy.m_shape & SH_SHAPE_MASK;
    return shape < shapeCount() ? shape : -1;
}

void LayoutForm::setShapeIndex(int index)
{
    if (index >= 0 && index < shapeCount())
        m_copy.m_shape = static_cast<std::uint16_t>((m_copy.m_shape & ~SH_SHAPE_MASK) | index);
}

bool LayoutForm::transparentTicked() const
{
    const bool transparent = m_copy.m_shape & SH_TRANSPARENT;
    return m_kind == LayoutFormKind::Box ? transparent : !transparent;
}

void LayoutForm::setTransparentTicked(bool ticked)
{
    const bool transparent = m_kind == LayoutFormKind::Box ? ticked : !ticked;
    if (transparent)
        m_copy.m_shape |= SH_TRANSPARENT;
    else
        m_copy.m_shape &= static_cast<std::uint16_t>(~SH_TRANSPARENT);
}

bool LayoutForm::fillEnabled() const
{
    return m_kind == LayoutFormKind::Border || !(m_copy.m_shape & SH_TRANSPARENT);
}

int LayoutForm::shadowIndex() const
{
    return indexIn(SHADOW_STYLES, m_copy.m_shadow);
}

void LayoutForm::setShadowIndex(int index)
{
    if (inRange(index, SHADOW_STYLES.size()))
        m_copy.m_shadow = SHADOW_STYLES[static_cast<std::size_t>(index)];
}

int LayoutForm::borderWidthIndex() const
{
    return indexIn(WIDTH_CODES, m_copy.m_borderWidth);
}

void LayoutForm::setBorderWidthIndex(int index)
{
    if (inRange(index, WIDTH_CODES.size()))
        m_copy.m_borderWidth = WIDTH_CODES[static_cast<std::size_t>(index)];
}

int LayoutForm::lineWidthIndex() const
{
    return indexIn(WIDTH_CODES, m_copy.m_lineWidth);
}

void LayoutForm::setLineWidthIndex(int index)
{
    if (inRange(index, WIDTH_CODES.size()))
        m_copy.m_lineWidth = WIDTH_CODES[static_cast<std::size_t>(index)];
}

int LayoutForm::connectStyleIndex() const
{
    return indexIn(CONNECT_STYLES, m_copy.m_connectStyle & ~CS_CHILD_ALIGN_MASK);
}

void LayoutForm::setConnectStyleIndex(int index)
{
    if (inRange(index, CONNECT_STYLES.size()))
        m_copy.m_connectStyle =
            CONNECT_STYLES[static_cast<std::size_t>(index)] | (m_copy.m_connectStyle & CS_CHILD_ALIGN_MASK);
}

int LayoutForm::childAlign() const
{
    return static_cast<int>((m_copy.m_connectStyle & CS_CHILD_ALIGN_MASK) >> CS_CHILD_ALIGN_SHIFT);
}

void LayoutForm::setChildAlign(int entry)
{
    if (entry < 0 || entry >= CHILD_ALIGN_COUNT)
        return;
    m_copy.m_connectStyle = (m_copy.m_connectStyle & ~CS_CHILD_ALIGN_MASK) |
                            (static_cast<std::uint32_t>(entry) << CS_CHILD_ALIGN_SHIFT);
}

int LayoutForm::childAlignPictures() const
{
    const std::uint32_t family = (m_copy.m_connectStyle & CS_FAMILY_MASK) >> CS_FAMILY_SHIFT;
    return family == 0 || family == 2 ? CHILD_ALIGN_ROW_PICTURES : CHILD_ALIGN_COLUMN_PICTURES;
}

namespace {
// The colour field a button edits, for a const or a mutable layout.
template <typename Layout>
auto& colorOf(Layout& layout, LayoutColor which)
{
    switch (which) {
    case LayoutColor::Border:
        return layout.m_borderColor;
    case LayoutColor::Fill:
        return layout.m_fillColor;
    case LayoutColor::Shadow:
        return layout.m_shadowColor;
    case LayoutColor::Line:
        break;
    }
    return layout.m_lineColor;
}
} // namespace

WColor LayoutForm::color(LayoutColor which) const
{
    return colorOf(m_copy, which);
}

void LayoutForm::setColor(LayoutColor which, WColor color)
{
    colorOf(m_copy, which) = color;
}

int LayoutForm::colorTitle(LayoutColor which) const
{
    const bool box = m_kind == LayoutFormKind::Box;
    switch (which) {
    case LayoutColor::Border:
        return box ? 339 : 342;
    case LayoutColor::Fill:
        return box ? 340 : 343;
    case LayoutColor::Shadow:
        return box ? 344 : 345;
    case LayoutColor::Line:
        break;
    }
    return 341;
}

void LayoutForm::optionsConfirmed()
{
    if (m_kind == LayoutFormKind::Box && chosenCode() < 0)
        m_renumber = true;
}

void LayoutForm::applyTo(WLayout& target) const
{
    const std::uint32_t uses = target.m_useCount;
    target = m_copy;
    target.m_useCount = uses;
}
