#include "platform/window/testing/Desktop.h"
#include "platform/window/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <thread>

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

// Clicks the first button `count` times at (x, y) on the screen, as the pointer does.
void click(Display* d, int x, int y, int count) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    }
    XSync(d, False);
}

// The primary selection's text as its owner gives it, asked for by the window `into`; empty when
// there is no owner or no answer by `until`.
std::string primarySelection(Display* d, Window into, std::chrono::steady_clock::time_point until) {
    const Atom property = XInternAtom(d, "TESTKIT_SELECTION", False);
    while (XGetSelectionOwner(d, XA_PRIMARY) == None) {
        if (std::chrono::steady_clock::now() >= until) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XConvertSelection(d, XA_PRIMARY, XInternAtom(d, "UTF8_STRING", False), property, into, CurrentTime);
    XEvent e;
    while (!XCheckTypedWindowEvent(d, into, SelectionNotify, &e)) {
        if (std::chrono::steady_clock::now() >= until) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (e.xselection.property == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, into, property, 0, 65536, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return text;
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

std::string selectedText(uint64_t window, std::chrono::milliseconds bound) {
    using Clock = std::chrono::steady_clock;
    Connection c;
    Display* d = c.get();
    XWindowAttributes a{};
    const auto at = screenPlace(window);
    if (!d || !at || !XGetWindowAttributes(d, static_cast<Window>(window), &a)) return {};
    const Window into = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const auto until = Clock::now() + bound;
    std::string text;
    // Again from the top when no click selected anything: a window just shown may not take
    // clicks yet, and clicks far apart in time are no triple click.
    while (text.empty() && Clock::now() < until) {
        for (int row = 1; text.empty() && row <= std::max(1, a.height / 8) && Clock::now() < until; ++row) {
            click(d, at->x + a.width / 2, at->y + 4 * row, 3);
            text = primarySelection(d, into, std::min(until, Clock::now() + std::chrono::milliseconds(300)));
        }
    }
    XDestroyWindow(d, into);
    return text;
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

}  // namespace testkit
