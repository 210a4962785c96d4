// ORVANELL.INI as anyone may have edited it: read any bytes as a profile, read the preferences and
// the [intl] section from it, and check that edits read back and leave other keys alone.
#include "platform/intl.h"
#include "platform/profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ProfileFile profile = ProfileFile::fromText(text);
    (void)LoadPreferences(profile, 1, {QRect(0, 0, 1024, 768)});
    SystemIntl intl;
    ApplyIntlSection(profile, intl);

    // The text written reads as the same profile.
    const std::string written = profile.toText();
    if (ProfileFile::fromText(written).toText() != written)
        std::abort();

    const ProfileText otherBefore = profile.value("Window", "State");
    const std::string other = otherBefore ? std::string(*otherBefore) : std::string();
    const bool hadOther = otherBefore.has_value();

    profile.setValue("Preferences", "TemplateFile", "/a, b \"c\".ovt");
    if (profile.value("preferences", "templatefile") != std::string_view("/a, b \"c\".ovt"))
        std::abort();
    profile.setValue("Preferences", "TemplateFile", std::nullopt);
    if (profile.value("Preferences", "TemplateFile"))
        std::abort();

    const ProfileText otherAfter = profile.value("Window", "State");
    if (otherAfter.has_value() != hadOther || (hadOther && *otherAfter != other))
        std::abort();
    return 0;
}
