#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <cstdint>

namespace kstable {

struct TableBlock;

// Whether an operation reports what it does through notifications (the busy rule still applies).
enum class Notify { No, Yes };

// Calls the host's TABLECALLBACK with the busy rule: codes other than TN_FETCHREC, TN_FORMATCELL and
// TN_PARSECELL go out only while the busy counter is 0, so none is sent from inside a table message
// or another notification. The counter is raised while the host runs. → the host's answer, or 0
// when nothing was sent.
KSTABLE_EXPORT std::uint32_t TNotify(TableBlock& t, HWND window, std::uint16_t code, std::uintptr_t a,
                                     std::uintptr_t b, std::uintptr_t c);

// Whether TNotify would send `code` now.
KSTABLE_EXPORT bool TCanNotify(const TableBlock& t, std::uint16_t code);

// Raises the busy counter for a scope.
class BusyScope {
public:
    explicit BusyScope(TableBlock& t);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TableBlock& m_table;
};

} // namespace kstable
