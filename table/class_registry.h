#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

namespace kstable {

using WindowFactory = HWND (*)(HWND parent);

// The window classes of the library by name. Registering a name again with the same factory
// succeeds, so that a host may install again after a full uninstall; another factory is refused.
KSTABLE_EXPORT bool TRegisterClass(const char* name, WindowFactory factory);
KSTABLE_EXPORT WindowFactory TFindClass(const char* name); // null when not registered

// Registers "Kestrine-TableValidate" (previous 0 and not yet registered) → 0, or 3 on failure.
KSTABLE_EXPORT std::uint16_t TFvValidateInstall(HINSTANCE instance, HINSTANCE previous);

// The clipboard format of table rows ("Ks-Table-Row-Format" as a MIME type), registered by the first
// install; null before.
KSTABLE_EXPORT const char* TRowClipboardFormat();

// Whether installation has produced what a new table window needs.
KSTABLE_EXPORT bool TIsInstalled();

} // namespace kstable
