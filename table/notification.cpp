/*
 * Sends host callbacks through one gate: TNotify asks TCanNotify, then holds a BusyScope across
 * the call, and the destructor restores the counter on the way out, even when the callback leaves
 * by an exception.
 */
#include "table/notification.h"

#include "table/table_block.h"

namespace kstable {

bool TCanNotify(const TableBlock& t, std::uint16_t code)
{
    if (t.config.callback == nullptr)
        return false;
    return code == TN_FETCHREC || code == TN_FORMATCELL || code == TN_PARSECELL || t.busy == 0;
}

std::uint32_t TNotify(TableBlock& t, HWND window, std::uint16_t code, std::uintptr_t a, std::uintptr_t b,
                      std::uintptr_t c)
{
    if (!TCanNotify(t, code))
        return 0;
    BusyScope busy(t);
    return t.config.callback(window, code, a, b, c);
}

BusyScope::BusyScope(TableBlock& t) : m_table(t)
{
    ++m_table.busy;
}

BusyScope::~BusyScope()
{
    --m_table.busy;
}

} // namespace kstable
