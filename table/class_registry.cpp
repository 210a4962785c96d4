/*
 * Holds the library-wide registry that maps window class names to factories, together with an
 * install counter and the flags that say whether windows may be created. A static object installs
 * the library when it is loaded and uninstalls it at exit; hosts may nest further installs between
 * the two. TableCreateWindow looks up a factory by name and runs it while the installed flags are
 * set. Registered classes stay in the list after an uninstall, so the flags decide whether
 * creation is allowed.
 */
#include "table/class_registry.h"

#include "table/kstable.h"
#include "table/validate_edit.h"

#include <cstring>
#include <string>
#include <vector>

namespace kstable {
namespace {

constexpr const char* kTableClass = "Kestrine-Table";
constexpr const char* kValidateClass = "Kestrine-TableValidate";
constexpr const char* kRowFormat = "application/x-kstable-row-format"; // "Ks-Table-Row-Format"

struct WindowClass {
    std::string name;
    WindowFactory factory;
};

// The library-wide state: one copy per loaded library, used on the GUI thread only.
struct LibraryState {
    std::vector<WindowClass> classes;
    std::int16_t installCount = 0;
    bool editSubclass = false; // stand for the subclass procedures of in-cell edits and drop lists
    bool listSubclass = false;
    bool greyBrush = false;
    const char* rowFormat = nullptr;
    int validateRegistered = 0;
};

// The state is built on first use, so it is ready when the static load object below installs the
// library during start-up. Being complete before that object's constructor ends, it is also
// destroyed after it, and the exit routine can still use it. A plain global would depend on the
// order of definition.
LibraryState& library()
{
    static LibraryState s_state;
    return s_state;
}

} // namespace

bool TRegisterClass(const char* name, WindowFactory factory)
{
    if (name == nullptr || factory == nullptr)
        return false;
    // Entries survive an uninstall, so a repeated install meets its own entry here and must
    // succeed without adding a second one.
    for (const WindowClass& c : library().classes)
        if (c.name == name)
            return c.factory == factory;
    library().classes.push_back(WindowClass{name, factory});
    return true;
}

WindowFactory TFindClass(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const WindowClass& c : library().classes)
        if (c.name == name)
            return c.factory;
    return nullptr;
}

std::uint16_t TFvValidateInstall(HINSTANCE instance, HINSTANCE previous)
{
    if (instance == nullptr)
        return 3;
    // With a previous instance, or once registered, there is nothing to do and the call still
    // reports success.
    if (previous == nullptr && library().validateRegistered == 0) {
        if (!TRegisterClass(kValidateClass, &TableValidateEdit::create))
            return 3;
        ++library().validateRegistered;
    }
    return 0;
}

const char* TRowClipboardFormat()
{
    return library().rowFormat;
}

bool TIsInstalled()
{
    const LibraryState& s = library();
    return s.editSubclass && s.listSubclass && s.greyBrush;
}

} // namespace kstable

using kstable::library;

std::uint16_t TABLEINSTALL(HINSTANCE instance, HINSTANCE previous)
{
    auto& s = library();
    bool ok = instance != nullptr && kstable::TFvValidateInstall(instance, previous) == 0;
    // The row format and the table class are set up when the counter is at 0, which is also the
    // case again after a full uninstall. Nested installs skip both steps.
    const bool first = ok && previous == nullptr && s.installCount == 0;
    if (first) {
        s.rowFormat = kstable::kRowFormat;
        ok = s.rowFormat != nullptr;
    }
    if (first && ok)
        ok = kstable::TRegisterClass(kstable::kTableClass, &TableWindow::create);
    s.greyBrush = true;
    if (ok) {
        s.editSubclass = true;
        s.listSubclass = true;
    }
    ++s.installCount;
    return ok ? 0 : 3;
}

void TABLEUNINSTALL()
{
    auto& s = library();
    // The flags fall with the last uninstall. Load and one host install count to 2, the host's
    // uninstall leaves 1 and changes nothing else, and the exit routine reaches 0 and clears them.
    // Surplus calls are held at 0, so a later install starts counting from there.
    if (--s.installCount <= 0) {
        s.installCount = 0;
        s.editSubclass = false;
        s.listSubclass = false;
    }
}

int WEP(std::int16_t /*exitType*/)
{
    TABLEUNINSTALL();
    return 1;
}

HWND TableCreateWindow(const char* className, HWND parent, int id)
{
    const kstable::WindowFactory factory = kstable::TFindClass(className);
    // Finding the class is not enough, because its entry outlives an uninstall; the installed
    // flags are checked as well.
    if (factory == nullptr || !kstable::TIsInstalled())
        return nullptr;
    HWND window = factory(parent);
    if (window != nullptr)
        window->setObjectName(QString::number(id));
    return window;
}

namespace {

// The library's load and exit routines: it installs itself once for its own instance.
struct LibraryLoad {
    // The address of the state serves as a non-null instance handle, which the install requires,
    // and the null previous instance makes this the registering install.
    LibraryLoad() { TABLEINSTALL(&library(), nullptr); }
    ~LibraryLoad() { WEP(0); }
};
const LibraryLoad s_load;

} // namespace
