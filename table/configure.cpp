/*
 * Checks a table configuration and builds the table's block from it. TConfig validates, works out
 * the sizes, measures the font, allocates the row list and fills the buffers and columns while the
 * block is still a local object. Only then does it hand the block to the caller's pointer and
 * start on the steps that use the host's children, scroll bars and cursor. No step after that
 * hand-over returns a failure, so a failure code leaves the caller's pointer null. TReleaseStores
 * gives back the row list and row selection, which are held by handle.
 */
#include "table/configure.h"

#include "table/cell_cursor.h"
#include "table/cell_editing.h"
#include "table/column_geometry.h"
#include "table/notification.h"
#include "table/record_list.h"
#include "table/table_block.h"
#include "table/table_host.h"
#include "table/vertical_scroll.h"

#include <algorithm>
#include <new>

namespace kstable {
namespace {

constexpr std::int32_t kMaxRows = 13107;
constexpr std::int32_t kMaxVirtualRows = 32767;
constexpr int kMaxColumns = 99;
constexpr std::size_t kMaxBlockBytes = 65535;

bool isValidType(std::uint16_t type)
{
    return (type >= 1 && type <= 7) || (type >= 10 && type <= 14) || type == 16 || type == 17 || type == 32 ||
           type == 33;
}

bool isValidColumn(const TABLECOLUMN& column, const TABLECONFIG& config)
{
    // The field must end inside the record: offset 10 with size 6 needs a record of at least 16
    // bytes.
    if (std::uint32_t(column.offset) + column.size > config.recordSize)
        return false;
    if (!isValidType(column.type))
        return false;
    // Relies on the date and time types having consecutive values. In an editable table they may
    // only be displayed, since TStr2ColData cannot store text into them.
    const bool dateOrTime = column.type >= TCT_DATE && column.type <= TCT_DATETIME;
    if (dateOrTime && (config.flags & TCF_EDITABLE) != 0 && column.kind != TCK_DISPLAY)
        return false;
    return column.kind >= TCK_DISPLAY && column.kind <= TCK_VALIDATE;
}

std::size_t textBufferBytes(const TABLECONFIG& config)
{
    std::size_t largest = 0;
    for (int c = 0; c < config.columnCount; ++c)
        largest =
            std::max({largest, std::size_t(config.columns[c].size), std::size_t(config.columns[c].width)});
    // The extra byte is for the terminator. A largest size or width of 60 gives 61 bytes, one of
    // 12 gives the minimum of 40.
    return std::max<std::size_t>(largest + 1, 40);
}

int decimalDigits(std::int32_t value)
{
    // Starts at 1, so that 0 counts as one digit; 1000 gives 4.
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

LRESULT TConfigValidate(const TABLECONFIG* config)
{
    if (config == nullptr)
        return TR_INVALID;
    const TABLECONFIG& c = *config;
    const bool isVirtual = (c.flags & TCF_VIRTUAL) != 0;
    const bool editable = (c.flags & TCF_EDITABLE) != 0;
    if (c.font == nullptr || c.reserved != 0 || c.dataSize <= 0 || c.callback == nullptr || c.recordSize == 0)
        return TR_INVALID;
    // The limits themselves are refused: the largest row maximum is 13106, or 32766 for a virtual
    // table.
    if (c.maxRows < 0 || c.maxRows >= (isVirtual ? kMaxVirtualRows : kMaxRows))
        return TR_INVALID;
    if (editable && !(c.maxRows >= c.initialRows && c.initialRows >= c.firstRow))
        return TR_INVALID;
    if (isVirtual &&
        (c.initialRows < 0 || c.initialRows > c.maxRows || c.firstRow < 0 || c.firstRow > c.initialRows))
        return TR_INVALID;
    // The count and the pointer are checked here because the loop below reads the array.
    if (c.columnCount < 1 || c.columnCount > kMaxColumns || c.columns == nullptr)
        return TR_INVALID;
    if (editable && (c.flags2 & TCF2_COLSPLITBOX) != 0 && (c.flags & TCF_COLUMNSCROLL) == 0)
        return TR_INVALID;
    if ((c.flags2 & TCF2_ROWSPLITBOX) != 0 && isVirtual)
        return TR_INVALID;
    for (int i = 0; i < c.columnCount; ++i)
        if (!isValidColumn(c.columns[i], c))
            return TR_INVALID;
    return TR_DONE;
}

void TReleaseStores(TableBlock& t)
{
    if (t.rowList != 0)
        MCFree(t.rowList);
    if (t.rowSelection != 0)
        MCFree(t.rowSelection);
    // Cleared handles make a second call do nothing.
    t.rowList = 0;
    t.rowSelection = 0;
}

LRESULT TConfig(std::unique_ptr<TableBlock>& block, TableHost& host, const TABLECONFIG* config)
{
    if (block != nullptr)
        return TR_INVALID;
    if (const LRESULT invalid = TConfigValidate(config); invalid != TR_DONE)
        return invalid;
    const TABLECONFIG& c = *config;
    const std::size_t textBytes = textBufferBytes(c);
    const std::size_t blockBytes =
        230 + 66 * std::size_t(c.columnCount) + 3 * (std::size_t(c.recordSize) + 32) + textBytes;
    // The sum only decides whether the configuration is accepted; nothing is allocated with this
    // size. With 2 columns, 100-byte records and 40 text bytes it is 230 + 132 + 396 + 40 = 798.
    if (blockBytes >= kMaxBlockBytes)
        return TR_STOREFAILED;
    std::unique_ptr<TableBlock> t(new (std::nothrow) TableBlock);
    if (t == nullptr)
        return TR_STOREFAILED;
    t->config = c;
    if (!host.measureFont(c.font, &t->charHeight, &t->avgCharWidth))
        return TR_STOREFAILED;
    t->rowHeight = t->charHeight + 4;
    const bool isVirtual = t->isVirtual();
    if (isVirtual) {
        // A virtual table holds a window of rows, as many as fit in dataSize: 64000 bytes of
        // 100-byte records give 640 rows.
        t->windowCapacity = std::min(c.dataSize / c.recordSize, kMaxRows);
        // The window must exceed two screens of rows. At a screen height of 1080 and a row height
        // of 20 a screen is 54 rows, so 108 rows are refused and 109 are enough.
        if (t->windowCapacity <= 2 * (host.screenHeight() / t->rowHeight))
            return TR_STOREFAILED;
    } else {
        t->windowCapacity = c.maxRows;
    }
    const auto growth = std::uint16_t(isVirtual ? 50 : std::min(c.maxRows, 40));
    // Allocated after the other steps that can return a failure, so none of those returns has a
    // row list to free.
    if (MCAlloc(0, std::uint16_t(t->itemBytes()), std::uint16_t(t->windowCapacity), growth, &t->rowList) != 0)
        return TR_STOREFAILED;

    // The block gets its own columns, so turning widths from characters into pixels leaves the
    // caller's array unchanged. textBufferBytes has already used the character widths.
    t->columns.assign(c.columns, c.columns + c.columnCount);
    for (TABLECOLUMN& column : t->columns)
        column.width = TWidthToPixels(column.width, t->avgCharWidth);
    t->columnBlocks.assign(t->columns.size(), TColumnBlock{});
    t->rowHeading = TABLECOLUMN{};
    t->rowHeading.type = TCT_ROWNUMBER;
    t->rowHeading.alignment = 1;
    t->rowHeading.kind = TCK_DISPLAY;
    t->rowHeading.visible = 1;
    // One character wider than the largest row number: a maximum of 1000 rows at 8 pixels per
    // character gives (4 + 1) × 8 = 40.
    t->rowHeading.width = std::uint16_t((decimalDigits(c.maxRows) + 1) * t->avgCharWidth);
    t->currentRowBuffer.assign(t->itemBytes(), std::byte{0});
    t->appendRowBuffer.assign(t->itemBytes(), std::byte{0});
    t->workBuffer.assign(t->itemBytes(), std::byte{0});
    t->text.assign(textBytes, '\0');
    TLayoutColumns(*t);

    // From here on t is null and the block is reached through table.
    block = std::move(t);
    TableBlock& table = *block;
    // Configuring is a table message: nothing but fetches goes to the host meanwhile.
    BusyScope busy(table);
    TCreateCellEditors(table, host, c);
    host.layoutChildren();
    if (isVirtual) {
        table.rowCount = c.initialRows;
        TSetVScrollRanges(table, host);
        // The first row is scrolled into place before TSetCurSel makes a cell in that row current;
        // neither call notifies the host.
        TProcessVScroll(table, host, TID_VSCROLL, SB_THUMBPOSITION, c.firstRow, Notify::No, CursorFollow::No);
    }
    TSetCurSel(table, host, isVirtual ? c.firstRow : 0, TFirstVisibleColumn(table), Scroll::Yes, Notify::No);
    host.enableSizeBox(table.hasFlag(TCF_SIZEBOX));
    // Laid out a second time, now that the scroll ranges and the size box are set.
    host.layoutChildren();
    host.invalidateAll();
    host.updateNow();
    return TR_DONE;
}

} // namespace kstable
