#pragma once
#include "table/kstable_export.h"

#include <QString>

#include <string>
#include <string_view>

namespace kstable {

// Record and editor text is 8-bit Windows-1252; widgets show Unicode, one character per byte, so
// that positions in a line are the same on both sides. The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// have no character and become the control characters U+0081 … (and back).
KSTABLE_EXPORT QString TFromAnsi(std::string_view text);
// Characters outside Windows-1252 become "?".
KSTABLE_EXPORT std::string TToAnsi(const QString& text);

} // namespace kstable
