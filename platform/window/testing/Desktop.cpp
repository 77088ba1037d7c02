#include "platform/window/testing/Desktop.h"
#include "platform/window/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace testkit {

namespace {

// A connection of the test's own for one question.
class Connection {
public:
    Connection() : d_(XOpenDisplay(nullptr)) {}
    ~Connection() {
        if (d_) XCloseDisplay(d_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return d_; }

private:
    Display* d_;
};

std::vector<uint64_t> rootList(Display* d, const char* name, Atom type) {
    const auto items = platform::window::cardinals(d, DefaultRootWindow(d), XInternAtom(d, name, False), type);
    return {items.begin(), items.end()};
}

std::vector<uint64_t> stackingOrderOn(Display* d) {
    if (!rootList(d, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty())
        return rootList(d, "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<uint64_t> out;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        out.assign(children, children + count);
        XFree(children);
    }
    return out;
}

bool viewableOn(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

}  // namespace

std::vector<uint64_t> stackingOrder() {
    Connection c;
    return c.get() ? stackingOrderOn(c.get()) : std::vector<uint64_t>{};
}

std::vector<uint64_t> shownWindowsOf(pid_t pid) {
    std::vector<uint64_t> out;
    Connection c;
    Display* d = c.get();
    if (!d) return out;
    for (const uint64_t w : stackingOrderOn(d)) {
        const auto owner = platform::window::cardinals(d, static_cast<Window>(w), XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL);
        if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid) && viewableOn(d, static_cast<Window>(w)))
            out.push_back(w);
    }
    return out;
}

bool stackedAbove(uint64_t upper, uint64_t lower) {
    const auto order = stackingOrder();
    const auto u = std::find(order.begin(), order.end(), upper), l = std::find(order.begin(), order.end(), lower);
    return u != order.end() && l != order.end() && u > l;
}

std::optional<ScreenPlace> screenPlace(uint64_t window) {
    Connection c;
    ScreenPlace at;
    Window child = None;
    XWindowAttributes a{};
    if (!c.get() || !XGetWindowAttributes(c.get(), static_cast<Window>(window), &a) ||
        !XTranslateCoordinates(c.get(), static_cast<Window>(window), DefaultRootWindow(c.get()), 0, 0, &at.x, &at.y,
                               &child))
        return std::nullopt;
    return at;
}

bool hasNetWmState(uint64_t window, const char* state) {
    Connection c;
    Display* d = c.get();
    if (!d) return false;
    const auto states =
        platform::window::cardinals(d, static_cast<Window>(window), XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM);
    return std::find(states.begin(), states.end(), XInternAtom(d, state, False)) != states.end();
}

void moveFromOutside(uint64_t window, int x, int y) {
    Connection c;
    if (!c.get()) return;
    XMoveWindow(c.get(), static_cast<Window>(window), x, y);
    XSync(c.get(), False);
}

StandInWindow::StandInWindow(const char* program, int width, int height) : display_(XOpenDisplay(nullptr)) {
    auto* d = static_cast<Display*>(display_);
    if (!d) return;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 0, 0, 0);
    XClassHint hint{const_cast<char*>(program), const_cast<char*>(program)};
    XSetClassHint(d, w, &hint);
    // No decorations, as a window manager reads them from the Motif hints: flags, functions,
    // decorations, input mode, status.
    const long motif[5] = {2, 0, 0, 0, 0};
    const Atom hints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, w, hints, hints, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
    XSync(d, False);
    id_ = w;
}

StandInWindow::~StandInWindow() {
    if (auto* d = static_cast<Display*>(display_)) {
        if (id_) XDestroyWindow(d, static_cast<Window>(id_));
        XCloseDisplay(d);
    }
}

bool viewable(uint64_t window) {
    Connection c;
    return c.get() && viewableOn(c.get(), static_cast<Window>(window));
}

bool keptAbove(uint64_t window) {
    Connection c;
    if (!c.get()) return false;
    Display* d = c.get();
    const auto states = platform::window::cardinals(d, static_cast<Window>(window), XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM);
    return std::find(states.begin(), states.end(), XInternAtom(d, "_NET_WM_STATE_ABOVE", False)) != states.end();
}

}  // namespace testkit
