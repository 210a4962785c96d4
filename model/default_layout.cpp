#include "default_layout.h"

#include "wdiagelement.h"
#include "wlayout.h"
#include "wlayoutlist.h"
#include "wtemplate.h"

#include <memory>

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
    for (unsigned long n = 1;; ++n) {
        std::string name = base + ":" + std::to_string(n);
        if (layouts.isNameFree(name))
            return name;
    }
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
