#include "shell/x11_lock_keys.h"

#include <QGuiApplication>

// Xlib after Qt: its macros (None, Bool, KeyPress ...) would break Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>

namespace {
class XkbIndicators : public LockKeySource {
public:
    XkbIndicators(Display* display, std::array<Atom, 3> names) : m_display(display), m_names(names) {}

    std::optional<LockState> read() const override
    {
        std::array<bool, 3> on{};
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            Bool state = False;
            if (!XkbGetNamedIndicator(m_display, m_names[i], nullptr, &state, nullptr, nullptr))
                return std::nullopt;
            on[i] = state != False;
        }
        return LockState{on[0], on[1], on[2]};
    }

private:
    Display* m_display; // Qt's connection, borrowed for the run
    std::array<Atom, 3> m_names;
};
} // namespace

std::unique_ptr<LockKeySource> X11LockKeySource()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return nullptr;
    std::array<Atom, 3> names{};
    const std::array<const char*, 3> indicators{"Caps Lock", "Num Lock", "Scroll Lock"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Only existing names: a display without the indicator has no atom for it.
        names[i] = XInternAtom(display, indicators[i], True);
        if (names[i] == 0)
            return nullptr;
    }
    return std::make_unique<XkbIndicators>(display, names);
}
