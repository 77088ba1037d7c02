#include "platform/window/testing/Desktop.h"
#include "platform/window/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

}  // namespace

std::vector<uint64_t> stackingOrder() {
    Connection c;
    Display* d = c.get();
    if (!d) return {};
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

bool stackedAbove(uint64_t upper, uint64_t lower) {
    const auto order = stackingOrder();
    const auto u = std::find(order.begin(), order.end(), upper), l = std::find(order.begin(), order.end(), lower);
    return u != order.end() && l != order.end() && u > l;
}

bool viewable(uint64_t window) {
    Connection c;
    XWindowAttributes a{};
    return c.get() && XGetWindowAttributes(c.get(), static_cast<Window>(window), &a) && a.map_state == IsViewable;
}

}  // namespace testkit
