/*
 * Edits and queries a layout's arrangement, a flat vector of 16-bit words that mixes field codes
 * with markers for groups, lines, zones and hidden fields. Lookups decode the words into a Scan
 * and answer from it. Edits scan too, then insert or erase words at the indices found, so those
 * indices go stale with the first change and a later stage scans again. Code that inserts words
 * runs normalise first, because it relies on closed lines and five zone ends. The larger moves are
 * a removal followed by an insertion, and m_zoneLines is recounted afterwards.
 */
#include "wlayout.h"

#include "wlayoutlist.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

// The arrangement kind can be read straight from a word: 0x01D08000 masked with CS_KIND_MASK is
// 0x01C00000, and shifted right by CS_KIND_SHIFT that gives 7, CS_KIND_ENCLOSE.
const std::array<std::uint32_t, 63> CONNECT_STYLES{
    0x00108111, 0x40108114, 0x00908111, 0x00508111, 0x40508114, 0x01108111, 0x00D08111, 0x01908111,
    0x01508111, 0x00108103, 0x00908103, 0x00508103, 0x01108103, 0x00D08103, 0x01908103, 0x01508103,
    0x00108003, 0x00908003, 0x00508003, 0x01108003, 0x00D08003, 0x01908003, 0x01508003, 0x00508610,
    0x01108610, 0x00D08610, 0x00D08410, 0x01908610, 0x01508610, 0x01508510, 0x00908001, 0x01D08000,
    0x20108122, 0x20908122, 0x20D08122, 0x21508122, 0x210E8122, 0x218A8122, 0x200C8222, 0x208C8222,
    0x20CC8222, 0x214C8222, 0x200C8322, 0x208C8322, 0x214C8322, 0x20CC8322, 0x21D08000, 0x61108852,
    0x60108852, 0x60508852, 0x60908852, 0x60908002, 0x60108003, 0x60508003, 0x60908003, 0x81108752,
    0x80108752, 0x80508752, 0x80908752, 0x80908002, 0x80108003, 0x80508003, 0x80908003,
};

namespace {

// A position past every field of a group: inserts at the group's end.
constexpr int AT_GROUP_END = std::numeric_limits<int>::max();

// The automatic codes stop at -4 and the markers begin at -21, so one test tells them apart. A
// word in neither range, such as -10, is passed over by Scan.
bool isFieldCode(int w)
{
    return w >= 0 || (w >= -AUTO_FIELD_COUNT && w <= -1);
}

// Codes are stored as std::int16_t, so a larger one would wrap when written: 65512 would become
// -24, which is AR_LINE_END.
bool isValidCode(int code)
{
    return isFieldCode(code) && code <= std::numeric_limits<std::int16_t>::max();
}

// One physical line of the arrangement: words [begin, end), end being its AR_LINE_END.
struct Line {
    int zone = 0;
    int ordinal = 0; // physical position within the zone, counting every line
    // Only counted lines advance this number. In a zone whose three lines hold a visible field,
    // only a hidden field, and a visible field, the ordinals are 0, 1, 2 and the numbers 0, 1, 1.
    int number = 0;  // counted lines (with a visible field) before it in the zone
    std::size_t begin = 0;
    std::size_t end = 0;
    int visible = 0;
    bool closed = true; // ended by AR_LINE_END; an open line (damaged data) is never counted
};

struct Field {
    int code = 0;
    std::size_t index = 0; // of the code word
    bool hidden = false;
    std::size_t line = 0; // into Scan::lines
    int group = 0;
    int position = 0; // visible fields before it in its group
};

// The arrangement read as zones, lines, groups and fields. Expects a normalised arrangement
// (every line closed, five zone ends); words after the fifth zone end are ignored.
struct Scan {
    std::vector<Line> lines;
    std::vector<Field> fields;
    // Index of each zone's AR_ZONE_END, which is where a line appended to the zone is inserted. It
    // stays at words.size() when that marker is absent.
    std::array<std::size_t, ZONE_COUNT> zoneEnd{};
    std::array<int, ZONE_COUNT> countedLines{};

    explicit Scan(const std::vector<std::int16_t>& words)
    {
        int zone = 0;
        int ordinal = 0;
        std::size_t lineStart = 0;
        int group = 0;
        std::vector<int> groupVisible(1, 0);
        int lineVisible = 0;
        zoneEnd.fill(words.size());
        // lines.size() is the index the current line will get once endLine pushes it, so a field
        // can refer to its line early. A hidden field takes the current count without raising it:
        // in {5, AR_HIDDEN, 6, 7} the positions are 0, 1 and 1.
        auto addField = [&](int code, std::size_t index, bool hidden) {
            fields.push_back({code, index, hidden, lines.size(), group, groupVisible[group]});
            if (!hidden) {
                ++groupVisible[group];
                ++lineVisible;
            }
        };
        auto endLine = [&](std::size_t end, bool closed) {
            Line l{zone, ordinal++, countedLines[zone], lineStart, end, lineVisible, closed};
            if (closed && lineVisible > 0)
                ++countedLines[zone];
            lines.push_back(l);
            lineStart = end + 1;
            group = 0;
            groupVisible.assign(1, 0);
            lineVisible = 0;
        };
        for (std::size_t i = 0; i < words.size() && zone < ZONE_COUNT; ++i) {
            const int w = words[i];
            if (w == AR_ZONE_END) {
                // Words left over since the last line end mean the line was never closed, so it is
                // recorded as open before the zone changes.
                if (i > lineStart)
                    endLine(i, false);
                zoneEnd[zone] = i;
                ++zone;
                ordinal = 0;
                lineStart = i + 1;
            } else if (w == AR_LINE_END) {
                endLine(i, true);
            } else if (w == AR_NEXT_GROUP) {
                ++group;
                groupVisible.push_back(0);
            } else if (w == AR_HIDDEN) {
                // The marker and its field are consumed together. A marker followed by anything
                // else is ignored, and the next word is then read in its own right.
                if (i + 1 < words.size() && isFieldCode(words[i + 1])) {
                    addField(words[i + 1], i + 1, true);
                    ++i;
                }
            } else if (isFieldCode(w)) {
                addField(w, i, false);
            }
        }
        // Fields already read from an unfinished last line carry the index of a line not pushed
        // yet; pushing it here keeps Field::line within lines.
        if (zone < ZONE_COUNT && words.size() > lineStart)
            endLine(words.size(), false);
    }

    // The first occurrence wins if a code appears twice. The pointer refers into this Scan, so it
    // outlives edits to the words, but its index then describes the old words.
    const Field* field(int code) const
    {
        auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.code == code; });
        return it == fields.end() ? nullptr : &*it;
    }
    // The visible test is needed besides the number, since a line without visible fields shares
    // its number with the next counted line.
    const Line* countedLine(int zone, int number) const
    {
        for (const Line& l : lines)
            if (l.zone == zone && l.closed && l.visible > 0 && l.number == number)
                return &l;
        return nullptr;
    }
    // Also finds lines that hold no visible field, which countedLine cannot.
    const Line* physicalLine(int zone, int ordinal) const
    {
        for (const Line& l : lines)
            if (l.zone == zone && l.ordinal == ordinal)
                return &l;
        return nullptr;
    }
};

// Closes every open line and supplies missing zone ends, so a damaged arrangement (from a file)
// can be edited without its words running into the neighbouring line or zone.
void normalise(std::vector<std::int16_t>& words)
{
    // For example {5, AR_ZONE_END} becomes {5, AR_LINE_END} followed by five AR_ZONE_END words. An
    // arrangement that is already complete comes out unchanged.
    std::vector<std::int16_t> out;
    out.reserve(words.size() + ZONE_COUNT);
    int zones = 0;
    bool open = false;
    for (std::int16_t w : words) {
        // Words after the fifth zone end are dropped here, as Scan would not read them.
        if (zones == ZONE_COUNT)
            break;
        if (w == AR_ZONE_END) {
            if (open)
                out.push_back(AR_LINE_END);
            open = false;
            ++zones;
        } else {
            // A lone group marker or hidden marker opens a line too, so that it gets closed like
            // one with fields.
            open = w != AR_LINE_END;
        }
        out.push_back(w);
    }
    if (open)
        out.push_back(AR_LINE_END);
    for (; zones < ZONE_COUNT; ++zones)
        out.push_back(AR_ZONE_END);
    words = std::move(out);
}

// Visible fields of closed lines in a zone, optionally only in one line and group (ANY widens).
int visibleIn(const Scan& scan, int zone, int line, int group)
{
    return static_cast<int>(std::count_if(scan.fields.begin(), scan.fields.end(), [&](const Field& f) {
        const Line& l = scan.lines[f.line];
        return !f.hidden && l.closed && l.zone == zone && (line == WLayout::ANY || l.number == line) &&
               (group == WLayout::ANY || f.group == group);
    }));
}

// Inserts code into line l at `position` (among visible fields) of `group`, adding the group
// markers a shorter line lacks.
void insertIntoLine(std::vector<std::int16_t>& words, const Line& l, int group, int position, int code,
                    bool hidden)
{
    // Walks the line counting groups and visible fields until the wanted place turns up. The line
    // must come from a scan of these same words, unchanged since.
    int g = 0;
    int visible = 0;
    std::size_t at = l.end;
    for (std::size_t i = l.begin; i < l.end; ++i) {
        const int w = words[i];
        if (w == AR_NEXT_GROUP) {
            // The wanted group ends before the position was reached, so the field goes at the
            // group's end. This is how AT_GROUP_END works.
            if (g == group) {
                at = i;
                break;
            }
            ++g;
        } else if (w == AR_HIDDEN) {
            // Steps over the hidden field's code as well, so it is not counted as a visible
            // position.
            ++i;
        } else if (g == group && isFieldCode(w)) {
            if (visible == position) {
                at = i;
                break;
            }
            ++visible;
        }
    }
    std::vector<std::int16_t> insert;
    // The walk ran to the end of the line, which may have fewer groups than asked for. Putting 7
    // into group 2 of {3, AR_LINE_END} adds two markers: {3, AR_NEXT_GROUP, AR_NEXT_GROUP, 7,
    // AR_LINE_END}.
    if (at == l.end)
        insert.assign(static_cast<std::size_t>(std::max(0, group - g)), AR_NEXT_GROUP);
    if (hidden)
        insert.push_back(AR_HIDDEN);
    insert.push_back(static_cast<std::int16_t>(code));
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
}

void insertNewLine(std::vector<std::int16_t>& words, std::size_t at, int group, int code, bool hidden)
{
    // One marker for each group to the left: group 2 gives two markers, then the field and the
    // line end, while group 0 needs none.
    std::vector<std::int16_t> insert(static_cast<std::size_t>(group), AR_NEXT_GROUP);
    if (hidden)
        insert.push_back(AR_HIDDEN);
    insert.push_back(static_cast<std::int16_t>(code));
    insert.push_back(AR_LINE_END);
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
}

} // namespace

// Entries follow the order of the M_ indices, so entry 10, M_SUB_DISTANCE, is 1270.
std::array<WMeasurement, M_COUNT> WLayout::defaultMeasures()
{
    // Hundredths of a millimetre: 0.2 in = 508, 0.1 in = 254, 0.5 in = 1270, 0.25 in = 635.
    return {WMeasurement(508), WMeasurement(508), WMeasurement(254),  WMeasurement(254),
            WMeasurement(0),   WMeasurement(254), WMeasurement(254),  WMeasurement(0),
            WMeasurement(0),   WMeasurement(0),   WMeasurement(1270), WMeasurement(1270),
            WMeasurement(508), WMeasurement(635), WMeasurement(635),  WMeasurement(508)};
}

void WLayout::releaseUse(WLayout* layout)
{
    if (!layout || layout->m_useCount == 0)
        return; // a count that is already 0 (a damaged file) is never wrapped
    WLayoutList* owner = layout->m_owner.list;
    // Without an owning list, or with copy-per-box off, a layout whose count reaches 0 stays
    // alive.
    if (--layout->m_useCount == 0 && owner && owner->copyPerBox())
        owner->destroy(layout);
}

std::vector<std::int16_t>& WLayout::arrangement()
{
    // Five zone ends and nothing else: an arrangement of five empty zones, which normalise leaves
    // as it is.
    if (!m_arrangement)
        m_arrangement.emplace(ZONE_COUNT, AR_ZONE_END);
    return *m_arrangement;
}

void WLayout::addFields(std::size_t count, std::uint8_t kind, int zone, int group, bool hidden)
{
    if (!m_fieldLayouts)
        m_fieldLayouts.emplace();
    arrangement();
    // The highest code that fits a word is 32767, so at most 32768 field layouts can be addressed.
    count = std::min<std::size_t>(count, std::numeric_limits<std::int16_t>::max() + std::size_t{1});
    const std::size_t first = m_fieldLayouts->size();
    if (first >= count)
        return;
    m_fieldLayouts->reserve(count);
    while (m_fieldLayouts->size() < count)
        m_fieldLayouts->emplace_back(kind);
    // With an invalid zone or group the new field layouts remain, but they are not placed in the
    // arrangement.
    if (zone < 0 || zone >= ZONE_COUNT || group < GROUP_LEFT || group > GROUP_RIGHT)
        return;
    // All lines in one insertion, each field on a new line at the zone's end in code order, as
    // placing them one by one would put them; a code the arrangement holds already is skipped.
    std::vector<std::int16_t>& words = arrangement();
    normalise(words);
    const Scan scan(words);
    // Hidden fields count as present too, so a code never gets a second place.
    std::vector<bool> present(count, false);
    for (const Field& f : scan.fields) {
        if (f.code >= 0 && static_cast<std::size_t>(f.code) < count)
            present[static_cast<std::size_t>(f.code)] = true;
    }
    std::vector<std::int16_t> lines;
    for (std::size_t n = first; n < count; ++n) {
        if (present[n])
            continue;
        lines.insert(lines.end(), static_cast<std::size_t>(group), AR_NEXT_GROUP);
        if (hidden)
            lines.push_back(AR_HIDDEN);
        lines.push_back(static_cast<std::int16_t>(n));
        lines.push_back(AR_LINE_END);
    }
    // A single insertion keeps scan.zoneEnd valid; inserting line by line would shift the zone's
    // end after each one.
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(scan.zoneEnd[static_cast<std::size_t>(zone)]),
                 lines.begin(), lines.end());
    if (!lines.empty())
        recountZoneLines();
}

void WLayout::addAutoFields(AutoFieldSet set)
{
    // A list that is set but empty also counts as present.
    if (m_autoLayouts)
        return;
    // Where one automatic field goes, and whether it starts hidden.
    struct AutoFieldPlace {
        std::uint8_t kind;
        int zone;
        int group;
        bool hidden;
    };
    static constexpr AutoFieldPlace s_box[] = {{FK_OUTLINE, ZONE_CENTER, GROUP_CENTER, true},
                                               {FK_COUNTER, ZONE_CENTER, GROUP_CENTER, true},
                                               {FK_COUNTER, ZONE_CENTER, GROUP_CENTER, true},
                                               {FK_COUNTER, ZONE_CENTER, GROUP_CENTER, true}};
    // Date and time, file title, file name.
    static constexpr AutoFieldPlace s_border[] = {{FK_DATE, ZONE_BELOW, GROUP_LEFT, false},
                                                  {FK_TEXT, ZONE_TOP, GROUP_CENTER, true},
                                                  {FK_TEXT, ZONE_ABOVE, GROUP_LEFT, false}};
    m_autoLayouts.emplace();
    // Generic because the two tables differ in length. Codes run downwards from -1 in step with
    // the list index, so entry 0 is code -1 and entry 1 is code -2, the mapping fieldLayout relies
    // on.
    auto add = [&](const auto& places) {
        int code = -1;
        for (const AutoFieldPlace& s : places) {
            m_autoLayouts->emplace_back(s.kind);
            // If the arrangement already holds the code, place refuses it and the field keeps its
            // present position and visibility.
            place(code--, s.zone, AR_LAST_LINE, s.group, 0, true, s.hidden);
        }
    };
    switch (set) {
    case AutoFieldSet::Box:
        add(s_box);
        break;
    case AutoFieldSet::Border:
        add(s_border);
        break;
    }
}

WTextLayout* WLayout::fieldLayout(int code)
{
    return const_cast<WTextLayout*>(std::as_const(*this).fieldLayout(code));
}

// The pointer refers into the vector, so growing the list with addFields can invalidate it.
const WTextLayout* WLayout::fieldLayout(int code) const
{
    const auto& list = code >= 0 ? m_fieldLayouts : m_autoLayouts;
    // Automatic codes map -1 to index 0 and -4 to index 3.
    const std::size_t index =
        code >= 0 ? static_cast<std::size_t>(code) : static_cast<std::size_t>(-code - 1);
    if (!list || index >= list->size())
        return nullptr;
    return &(*list)[index];
}

bool WLayout::place(int code, int zone, int line, int group, int position, bool asNewLine, bool hidden)
{
    if (!isValidCode(code) || zone < 0 || zone >= ZONE_COUNT || group < GROUP_LEFT || group > GROUP_RIGHT)
        return false;
    std::vector<std::int16_t>& words = arrangement();
    normalise(words);
    const Scan scan(words);
    if (scan.field(code))
        return false;
    // Stays null for a negative line or one past the last counted line; the field then gets a new
    // line at the zone's end, even if asNewLine is false.
    const Line* target = line >= 0 ? scan.countedLine(zone, line) : nullptr;
    if (target && !asNewLine)
        insertIntoLine(words, *target, group, std::max(0, position), code, hidden);
    else
        insertNewLine(words, target ? target->begin : scan.zoneEnd[zone], group, code, hidden);
    recountZoneLines();
    return true;
}

bool WLayout::remove(int code, bool dropEmptyLine)
{
    if (!m_arrangement)
        return false;
    std::vector<std::int16_t>& words = *m_arrangement;
    // Positions in the scan refer to the words before the erase below. The line's begin stays
    // correct, because the erase happens at or after it, but its end does not.
    const Scan scan(words);
    const Field* f = scan.field(code);
    if (!f)
        return false;
    // A hidden field takes up two words, its marker and its code, and both must go.
    std::size_t at = f->hidden ? f->index - 1 : f->index;
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(at),
                words.begin() + static_cast<std::ptrdiff_t>(f->index + 1));
    const Line& l = scan.lines[f->line];
    // Markers are stripped only if nothing follows the field on its line. Taking 7 from {7,
    // AR_NEXT_GROUP, 3, AR_LINE_END} must leave the marker, or 3 would slip into group 0.
    if (at < words.size() && words[at] == AR_LINE_END) {
        while (at > l.begin && words[at - 1] == AR_NEXT_GROUP) {
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(at - 1));
            --at;
        }
        // Reached only when no word but the line end is left; a line that still holds a hidden
        // field is kept even with dropEmptyLine.
        if (at == l.begin && dropEmptyLine)
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(at));
    }
    recountZoneLines();
    return true;
}

std::optional<FieldPlace> WLayout::locate(int code) const
{
    if (!m_arrangement)
        return std::nullopt;
    const Scan scan(*m_arrangement);
    const Field* f = scan.field(code);
    if (!f)
        return std::nullopt;
    const Line& l = scan.lines[f->line];
    // A visible field is itself part of l.visible and is subtracted; a hidden one is not, so it is
    // alone when the line shows nothing.
    return FieldPlace{l.zone,      l.number,  f->group,
                      f->position, f->hidden, l.visible - (f->hidden ? 0 : 1) == 0};
}

int WLayout::find(int zone, int line, int group, int position) const
{
    if (!m_arrangement)
        return AR_NONE;
    const Scan scan(*m_arrangement);
    for (const Field& f : scan.fields) {
        const Line& l = scan.lines[f.line];
        if (!f.hidden && l.closed && l.zone == zone && l.number == line && f.group == group &&
            f.position == position)
            return f.code;
    }
    return AR_NONE;
}

int WLayout::visibleCount(int zone, int line, int group) const
{
    if (!m_arrangement)
        return 0;
    return visibleIn(Scan(*m_arrangement), zone, line, group);
}

bool WLayout::isHidden(int code) const
{
    const std::optional<FieldPlace> place = locate(code);
    return !place || place->hidden;
}

void WLayout::recountZoneLines()
{
    // Cleared first, so a layout without an arrangement reports no lines.
    m_zoneLines.fill(0);
    if (!m_arrangement)
        return;
    const Scan scan(*m_arrangement);
    for (int z = 0; z < ZONE_COUNT; ++z)
        m_zoneLines[static_cast<std::size_t>(z)] =
            static_cast<std::uint16_t>(scan.countedLines[static_cast<std::size_t>(z)]);
}

bool WLayout::canStep(int code, Step step) const
{
    if (!m_arrangement)
        return false;
    // Judged on the arrangement as step() will see it, with any damage completed.
    std::vector<std::int16_t> words = *m_arrangement;
    normalise(words);
    const Scan scan(words);
    const Field* f = scan.field(code);
    if (!f || f->hidden)
        return false;
    const Line& l = scan.lines[f->line];
    // A field that shares its line can always move up or down, onto a line of its own; only one
    // that is alone can run out of room.
    const bool alone = l.visible == 1;
    switch (step) {
    case Step::Up:
        return !(alone && l.number == 0 && l.zone == ZONE_ABOVE);
    case Step::Down:
        return !(alone && l.number == scan.countedLines[static_cast<std::size_t>(l.zone)] - 1 &&
                 l.zone == ZONE_BELOW);
    case Step::Left:
        return !(f->position == 0 && f->group <= GROUP_LEFT);
    case Step::Right: {
        // The count includes the field itself: with three visible fields in the right group, the
        // one at position 2 is last and cannot go further.
        const int inGroup = visibleIn(scan, l.zone, l.number, f->group);
        return !(f->position == inGroup - 1 && f->group >= GROUP_RIGHT);
    }
    }
    return false;
}

bool WLayout::step(int code, Step step, CenterZone center)
{
    if (!canStep(code, step))
        return false;
    // canStep completed only its own copy, so the stored words are completed here before any
    // indices are taken.
    normalise(*m_arrangement);
    const FieldPlace at = *locate(code);
    const int zone = at.zone;
    const int line = at.line;
    // Damaged data can hold more than three groups. Without the limit place would refuse the group
    // after the field has been removed, and the field would be lost.
    const int group = std::min(at.group, GROUP_RIGHT);
    switch (step) {
    case Step::Up:
    case Step::Down: {
        const bool up = step == Step::Up;
        // This also refreshes m_zoneLines, which the test for a neighbour below reads.
        remove(code, at.alone);
        if (!at.alone) // a new line of its own: at the same number going up, just below going down
            place(code, zone, up ? line : line + 1, group, 0, true, false);
        else if (up ? line > 0 : line < m_zoneLines[static_cast<std::size_t>(zone)])
            // Join the neighbouring line (its own line is gone, so the next one now has its number).
            place(code, zone, up ? line - 1 : line, group, AT_GROUP_END, false, false);
        else
            place(code, up ? zone - 1 : zone + 1, up ? AR_LAST_LINE : 0, group, 0, true, false);
        // Repeats in the same direction until the field has left the Center zone. canStep refuses
        // vertical steps only in the Above and Below zones, so the repeat is not turned down.
        if (center == CenterZone::Skipped && locate(code)->zone == ZONE_CENTER)
            return WLayout::step(code, step, center);
        return true;
    }
    case Step::Left:
    case Step::Right: {
        // The line is found again by its physical place: removing a field that is alone on its line
        // leaves the line without a visible field, which changes the line numbers.
        const Scan before(*m_arrangement);
        const Line lineBefore = before.lines[before.field(code)->line];
        // Taken before the removal, so the count still includes the field, as the comparisons
        // below expect.
        const int inGroup = visibleCount(zone, line, at.group);
        remove(code, false);
        // The removal shifted the words and may have stripped group markers, so the line's bounds
        // have to be read afresh.
        const Scan scan(*m_arrangement);
        const Line* l = scan.physicalLine(lineBefore.zone, lineBefore.ordinal);
        assert(l && "removing without dropping keeps the line");
        int newGroup = at.group;
        int newPosition = 0;
        if (step == Step::Left) {
            newGroup = at.position > 0 ? at.group : at.group - 1;
            newPosition = at.position > 0 ? at.position - 1 : AT_GROUP_END;
        } else {
            // Positions apply to the line without the field. Moving A right in A B C leaves B C,
            // and inserting at 1 gives B A C. From the last position it goes to the start of the
            // next group.
            newGroup = at.position < inGroup - 1 ? at.group : at.group + 1;
            newPosition = at.position < inGroup - 1 ? at.position + 1 : 0;
        }
        // Inserts directly because place looks lines up by counted number and would miss a line
        // that has just been emptied. That also means the recount must be done here.
        insertIntoLine(*m_arrangement, *l, newGroup, newPosition, code, false);
        recountZoneLines();
        return true;
    }
    }
    return false;
}

bool WLayout::setHidden(int code, bool hidden)
{
    if (!m_arrangement)
        return false;
    normalise(*m_arrangement);
    std::vector<std::int16_t>& words = *m_arrangement;
    const Scan scan(words);
    const Field* f = scan.field(code);
    if (!f)
        return false;
    // Only the marker before the code changes, so the field keeps its line, group and order.
    // Asking for the state it already has still returns true.
    if (f->hidden != hidden) {
        if (hidden)
            words.insert(words.begin() + static_cast<std::ptrdiff_t>(f->index), AR_HIDDEN);
        else
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(f->index - 1));
    }
    // Hiding the last visible field of a line makes that line uncounted, and showing one can make
    // it counted again.
    recountZoneLines();
    return true;
}

bool WLayout::moveToGroup(int code, int group)
{
    if (!m_arrangement || group < GROUP_LEFT || group > GROUP_RIGHT)
        return false;
    normalise(*m_arrangement);
    const Scan before(*m_arrangement);
    const Field* f = before.field(code);
    if (!f || f->hidden)
        return false;
    // Found again by its physical place, as in step(): the emptied line is no longer counted.
    const Line lineBefore = before.lines[f->line];
    const int from = f->group;
    remove(code, false);
    const Scan scan(*m_arrangement);
    const Line* l = scan.physicalLine(lineBefore.zone, lineBefore.ordinal);
    assert(l && "removing without dropping keeps the line");
    // Choosing the field's present group moves it to the end of that group. Group markers that the
    // removal stripped are added again as needed.
    insertIntoLine(*m_arrangement, *l, group, group > from ? 0 : AT_GROUP_END, code, false);
    recountZoneLines();
    return true;
}

bool WLayout::moveToZone(int code, int zone)
{
    if (zone < 0 || zone >= ZONE_COUNT)
        return false;
    const std::optional<FieldPlace> at = locate(code);
    if (!at || at->hidden)
        return false;
    // Removal comes first because place refuses a code that is still in the arrangement.
    remove(code, at->alone);
    // The field enters on the side nearest its old zone. For its own zone the test is false, so it
    // becomes that zone's last line.
    place(code, zone, zone > at->zone ? 0 : AR_LAST_LINE, std::min(at->group, GROUP_RIGHT), 0, true, false);
    return true;
}
