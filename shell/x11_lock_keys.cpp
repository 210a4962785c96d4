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

    LockReading read() const override
    {
        std::array<std::optional<bool>, 3> on{};
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (m_names[i] == 0)
                continue;
            Bool state = False;
            XkbIndicatorMapRec map{};
            if (!XkbGetNamedIndicator(m_display, m_names[i], nullptr, &state, &map, nullptr))
                continue;
            // Many keymaps give Scroll Lock an indicator that nothing drives (no group, no control,
            // and a virtual modifier bound to no real one, so its mask is 0): it never lights, so
            // the key presses decide instead.
            const bool driven = (map.which_mods != 0 && map.mods.mask != 0) ||
                                (map.which_groups != 0 && map.groups != 0) || map.ctrls != 0;
            if (!driven)
                continue;
            on[i] = state != False;
        }
        return LockReading{on[0], on[1], on[2]};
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
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor))
        return nullptr;
    std::array<Atom, 3> names{};
    const std::array<const char*, 3> indicators{"Caps Lock", "Num Lock", "Scroll Lock"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Only existing names: a display without the indicator has no atom for it (0), and that
        // lock is then the program's own.
        names[i] = XInternAtom(display, indicators[i], True);
    }
    return std::make_unique<XkbIndicators>(display, names);
}
