#include "default_layout.h"

#include "wdiagelement.h"
#include "wlayout.h"
#include "wlayoutlist.h"
#include "wtemplate.h"

#include <memory>
#include <vector>

WLayout* DefaultLayoutFor(const WTemplate& settings, int level)
{
    if (level >= 1 && level < static_cast<int>(DEFAULT_SLOT_COUNT)) {
        if (WLayout* slot = settings.defaultLayout(static_cast<std::size_t>(level)))
            return slot;
    }
    return settings.defaultLayout(DEFAULT_SLOT);
}

std::string FreeCopyName(const WLayoutList& layouts, const std::string& base)
{
    // One pass marks the numbers already taken; with k layouts one of 1..k+1 is always free. (Trying
    // n = 1, 2, ... against the whole list made inserting many copy-per-box boxes cubic.)
    const std::size_t k = layouts.size();
    std::vector<bool> taken(k + 2, false);
    const std::string prefix = base + ":";
    for (std::size_t i = 0; i < k; ++i) {
        const std::string& name = layouts.at(i)->m_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name[prefix.size()] == '0')
            continue;
        std::size_t n = 0;
        bool digits = true;
        for (std::size_t j = prefix.size(); j < name.size() && digits; ++j) {
            digits = name[j] >= '0' && name[j] <= '9';
            n = n * 10 + std::size_t(name[j] - '0');
            if (n > k + 1)
                digits = false; // too large to matter (or not a number at all)
        }
        if (digits)
            taken[n] = true;
    }
    std::size_t n = 1;
    while (taken[n])
        ++n;
    return prefix + std::to_string(n);
}

WLayout* AssignDefaultLayout(WTemplate& settings, WDiagElement& box, int level)
{
    // The slot holds the layout itself; it is used as it is rather than looked up again by name,
    // which could pick another layout whose name differs only in case.
    WLayout* layout = DefaultLayoutFor(settings, level);
    if (!layout)
        return nullptr;
    if (settings.m_copyLayoutPerBox) {
        auto copy = std::make_unique<WLayout>(*layout);
        copy->m_name = FreeCopyName(settings.layouts(), layout->m_name);
        copy->m_useCount = 0; // the box's assignment below makes it 1
        layout = settings.layouts().append(std::move(copy));
    }
    box.setLayout(layout);
    return layout;
}
