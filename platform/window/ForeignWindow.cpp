#include "platform/window/ForeignWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace platform::window {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

// One connection of our own per process, opened on first use; Qt keeps its own.
std::unique_ptr<Display, DisplayCloser>& connection() {
    static std::unique_ptr<Display, DisplayCloser> c;
    return c;
}

Display* display() {
    auto& c = connection();
    if (!c) c.reset(XOpenDisplay(nullptr));
    return c.get();
}

// Swallows the X errors of one call (a window that vanished in between) and tells whether any
// came. The handler is the process's only while the trap lives; the previous one comes back.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* d) : d_(d) {
        XSync(d_, False);
        failed_ = false;
        previous_ = XSetErrorHandler(&ErrorTrap::record);
    }
    ~ErrorTrap() {
        XSync(d_, False);
        XSetErrorHandler(previous_);
    }
    bool failed() {
        XSync(d_, False);
        return failed_;
    }

private:
    static int record(Display*, XErrorEvent*) {
        failed_ = true;
        return 0;
    }
    static inline bool failed_ = false;
    Display* d_;
    XErrorHandler previous_;
};

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The 32-bit items of a window property, empty when it is missing.
std::vector<unsigned long> cardinals(Display* d, Window w, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            out.assign(items, items + count);
        }
        XFree(data);
    }
    return out;
}

// The executable name of a local process, empty when it is unknown.
std::string processProgram(unsigned long pid) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (!ec) return exe.filename().string();
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

bool belongsTo(Display* d, Window w, std::string_view program) {
    XClassHint hint{};
    if (XGetClassHint(d, w, &hint)) {
        const bool match = (hint.res_name && sameName(hint.res_name, program)) ||
                           (hint.res_class && sameName(hint.res_class, program));
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (match) return true;
    }
    const auto pid = cardinals(d, w, atom(d, "_NET_WM_PID"), XA_CARDINAL);
    return !pid.empty() && pid[0] > 0 && sameName(processProgram(pid[0]), program);
}

bool windowManagerRuns(Display* d) {
    return !cardinals(d, DefaultRootWindow(d), atom(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW).empty();
}

bool isMapped(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state != IsUnmapped;
}

// Adds or removes the keep-above state: through the window manager when one runs and the window
// is shown, otherwise in the window's own state property, which a manager reads when it maps it.
void keepAbove(Display* d, Window w, bool above) {
    const Atom state = atom(d, "_NET_WM_STATE");
    const Atom aboveAtom = atom(d, "_NET_WM_STATE_ABOVE");
    if (windowManagerRuns(d) && isMapped(d, w)) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = state;
        e.xclient.format = 32;
        e.xclient.data.l[0] = above ? 1 : 0;  // add : remove
        e.xclient.data.l[1] = static_cast<long>(aboveAtom);
        e.xclient.data.l[3] = 1;  // a normal program asks
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        auto atoms = cardinals(d, w, state, XA_ATOM);
        std::erase(atoms, aboveAtom);
        if (above) atoms.push_back(aboveAtom);
        XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    }
    if (above) XRaiseWindow(d, w);
}

// Runs `action` on the window under an error trap; false when there is no display or X reported
// an error (the window is gone).
template <class Action>
bool guarded(uint64_t id, Action action) {
    Display* d = display();
    if (!d) return false;
    ErrorTrap trap(d);
    action(d, static_cast<Window>(id));
    return !trap.failed();
}

}  // namespace

bool displayAvailable() { return display() != nullptr; }

void closeDisplay() { connection().reset(); }

std::optional<ForeignWindow> ForeignWindow::find(int64_t id, std::string_view program) {
    if (id <= 0) return std::nullopt;
    bool owned = false;
    const bool alive = guarded(static_cast<uint64_t>(id), [&](Display* d, Window w) {
        XWindowAttributes a{};
        owned = XGetWindowAttributes(d, w, &a) && belongsTo(d, w, program);
    });
    if (!alive || !owned) return std::nullopt;
    return ForeignWindow(static_cast<uint64_t>(id));
}

bool ForeignWindow::move(int x, int y) {
    return guarded(id_, [&](Display* d, Window w) { XMoveWindow(d, w, x, y); });
}

bool ForeignWindow::moveResize(int x, int y, int width, int height) {
    return guarded(id_, [&](Display* d, Window w) {
        XMoveResizeWindow(d, w, x, y, static_cast<unsigned>(std::max(1, width)), static_cast<unsigned>(std::max(1, height)));
    });
}

bool ForeignWindow::show() {
    return guarded(id_, [](Display* d, Window w) { XMapWindow(d, w); });
}

bool ForeignWindow::hide() {
    return guarded(id_, [](Display* d, Window w) { XWithdrawWindow(d, w, DefaultScreen(d)); });
}

bool ForeignWindow::raise() {
    return guarded(id_, [](Display* d, Window w) { XRaiseWindow(d, w); });
}

bool ForeignWindow::close() {
    return guarded(id_, [](Display* d, Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom(d, "WM_PROTOCOLS");
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW"));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
    });
}

bool ForeignWindow::setKeepAbove(bool above) {
    return guarded(id_, [&](Display* d, Window w) { keepAbove(d, w, above); });
}

bool ForeignWindow::placeOnTop(int x, int y) {
    return guarded(id_, [&](Display* d, Window w) {
        keepAbove(d, w, true);
        XMoveWindow(d, w, x, y);
        XMapRaised(d, w);
    });
}

std::optional<Geometry> ForeignWindow::geometry() const {
    Geometry g;
    bool got = false;
    const bool alive = guarded(id_, [&](Display* d, Window w) {
        XWindowAttributes a{};
        Window child = None;
        if (XGetWindowAttributes(d, w, &a) &&
            XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &g.x, &g.y, &child)) {
            g.width = a.width;
            g.height = a.height;
            got = true;
        }
    });
    if (!alive || !got) return std::nullopt;
    return g;
}

bool ForeignWindow::mapped() const {
    bool shown = false;
    const bool alive = guarded(id_, [&](Display* d, Window w) { shown = isMapped(d, w); });
    return alive && shown;
}

bool setOwnKeepAbove(uint64_t id, bool above) {
    return id != 0 && guarded(id, [&](Display* d, Window w) { keepAbove(d, w, above); });
}

bool hasKeepAbove(uint64_t id) {
    bool above = false;
    guarded(id, [&](Display* d, Window w) {
        const auto atoms = cardinals(d, w, atom(d, "_NET_WM_STATE"), XA_ATOM);
        above = std::find(atoms.begin(), atoms.end(), atom(d, "_NET_WM_STATE_ABOVE")) != atoms.end();
    });
    return above;
}

}  // namespace platform::window
