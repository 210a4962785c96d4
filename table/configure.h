#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <memory>

namespace kstable {

struct TableBlock;
class TableHost;

// Checks a configuration against every rule, in order → TR_DONE or TR_INVALID. Beyond the stated
// rules, negative row numbers are refused, and a TCF_VIRTUAL table must offer 0 … maximum rows
// initial rows and a first row within them.
KSTABLE_EXPORT LRESULT TConfigValidate(const TABLECONFIG* config);

// Configures a table window whose block reference is `block` (null while unconfigured): validates,
// measures the font, creates the block and the row list, lays out the columns, and makes the first
// cell current. → TR_DONE; TR_INVALID for a null or broken configuration or an already configured
// table; TR_STOREFAILED when memory, the font or the screen cannot serve the table. On failure the
// window stays unconfigured and nothing is kept.
KSTABLE_EXPORT LRESULT TConfig(std::unique_ptr<TableBlock>& block, TableHost& host,
                               const TABLECONFIG* config);

// Releases the stores of a block (row list, row selection).
KSTABLE_EXPORT void TReleaseStores(TableBlock& t);

} // namespace kstable
