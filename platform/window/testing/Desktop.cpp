#include "platform/window/testing/Desktop.h"
#include "platform/window/XManager.h"
#include "platform/window/XProperty.h"
#include "platform/window/XTree.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <thread>

namespace testkit {

namespace {

using platform::window::askManager;

// A connection of the test's own for one question. A window that is gone by the time it is asked
// about answers as nothing: its X errors are ignored while the connection lives.
class Connection {
public:
    Connection() : d_(XOpenDisplay(nullptr)), previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~Connection() {
        if (d_) XCloseDisplay(d_);
        XSetErrorHandler(previous_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return d_; }

private:
    Display* d_;
    XErrorHandler previous_;
};

std::vector<uint64_t> rootList(Display* d, const char* name, Atom type) {
    const auto items = platform::window::cardinals(d, DefaultRootWindow(d), XInternAtom(d, name, False), type);
    return {items.begin(), items.end()};
}

// The server's own stacking: the root's children from the bottom up, each frame standing for the
// window in it. (A manager's list of its clients in stacking order may not follow its layers:
// fluxbox lists them in the order it took them.)
std::vector<uint64_t> stackingOrderOn(Display* d) {
    std::vector<Window> children;
    std::vector<uint64_t> out;
    if (platform::window::queryTree(d, DefaultRootWindow(d), children))
        for (const Window child : children) out.push_back(platform::window::clientOf(d, child));
    return out;
}

// A text property of 8-bit characters as it stands, empty where the window has none.
std::string textProperty(Display* d, Window w, Atom property) {
    XTextProperty text{};
    std::string out;
    if (XGetTextProperty(d, w, &text, property) && text.value) {
        if (text.format == 8) out.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return out;
}

bool viewableOn(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

void movePointerOn(Display* d, int x, int y) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XSync(d, False);
}

// The first button pressed (down) or released where the pointer rests.
void buttonOn(Display* d, bool down) {
    XTestFakeButtonEvent(d, 1, down ? True : False, CurrentTime);
    XSync(d, False);
}

void clickOn(Display* d) {
    buttonOn(d, true);
    buttonOn(d, false);
}

// Clicks the first button at (x, y) on the screen, as the pointer does.
void click(Display* d, int x, int y) {
    movePointerOn(d, x, y);
    clickOn(d);
}

// Presses and releases Ctrl with `key` in the window, as the keyboard sends them there.
void pressCtrl(Display* d, Window w, KeySym key) {
    XEvent e{};
    e.xkey.display = d;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(d);
    e.xkey.state = ControlMask;
    e.xkey.keycode = XKeysymToKeycode(d, key);
    e.xkey.same_screen = True;
    for (const int type : {KeyPress, KeyRelease}) {
        e.xkey.type = type;
        XSendEvent(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    XSync(d, False);
}

// The clipboard's text as its owner gives it to the window `into`, once another window than
// `into` owns it; empty when that is not so by `until`.
std::string clipboardText(Display* d, Window into, std::chrono::steady_clock::time_point until) {
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), property = XInternAtom(d, "TESTKIT_CLIPBOARD", False);
    for (Window owner = None; owner == None || owner == into; owner = XGetSelectionOwner(d, clipboard)) {
        if (std::chrono::steady_clock::now() >= until) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XConvertSelection(d, clipboard, XInternAtom(d, "UTF8_STRING", False), property, into, CurrentTime);
    XEvent e;
    while (!XCheckTypedWindowEvent(d, into, SelectionNotify, &e)) {
        if (std::chrono::steady_clock::now() >= until) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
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

bool caughtUp(std::chrono::milliseconds bound) {
    Connection c;
    Display* d = c.get();
    if (!d) return false;
    // Without a manager the server has carried out every request it got before this one.
    if (rootList(d, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) {
        XSync(d, False);
        return true;
    }
    // The question: a move of a window of the test's own that is never shown. A manager carries
    // such a move out for the window's program, in the order of its work. (An estimate of a frame
    // would do too, but fluxbox, which claims to give one, never answers.)
    // Asked again each second: now and then on a busy machine pekwm left the one move unanswered
    // for the whole wait, idle while nothing else happened on the display, and went on once
    // something did.
    const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, probe, StructureNotifyMask);
    XEvent e{};
    const auto until = std::chrono::steady_clock::now() + bound;
    auto asked = std::chrono::steady_clock::time_point{};
    int moves = 0;
    bool answered = false;
    while (!(answered = XCheckTypedWindowEvent(d, probe, ConfigureNotify, &e)) &&
           std::chrono::steady_clock::now() < until) {
        if (std::chrono::steady_clock::now() - asked >= std::chrono::seconds(1)) {
            const int at = 1 + moves++ % 2;  // elsewhere each time, so that each ask is a move
            XMoveWindow(d, probe, at, at);
            XFlush(d);
            asked = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XDestroyWindow(d, probe);
    return answered;
}

std::string thisProgram() {
    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return {};
    return std::string(exe).substr(std::string(exe).rfind('/') + 1);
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

std::optional<ScreenRect> ownRect(uint64_t window) {
    Connection c;
    XWindowAttributes a{};
    const auto at = screenPlace(window);
    if (!at || !c.get() || !XGetWindowAttributes(c.get(), static_cast<Window>(window), &a)) return std::nullopt;
    return ScreenRect{at->x, at->y, a.width, a.height};
}

std::optional<ScreenRect> outerRect(uint64_t window) {
    Connection c;
    Display* d = c.get();
    const auto w = static_cast<Window>(window);
    XWindowAttributes a{};
    Window child = None;
    ScreenRect r;
    if (!d || !XGetWindowAttributes(d, w, &a) ||
        !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &r.x, &r.y, &child))
        return std::nullopt;
    auto frame = platform::window::cardinals(d, w, XInternAtom(d, "_NET_FRAME_EXTENTS", False), XA_CARDINAL);
    frame.resize(4, 0);  // left, right, top, bottom
    r.x -= static_cast<int>(frame[0]);
    r.y -= static_cast<int>(frame[2]);
    r.width = a.width + static_cast<int>(frame[0] + frame[1]);
    r.height = a.height + static_cast<int>(frame[2] + frame[3]);
    return r;
}

std::string copiedText(uint64_t window, std::chrono::milliseconds bound) {
    using Clock = std::chrono::steady_clock;
    Connection c;
    Display* d = c.get();
    XWindowAttributes a{};
    const auto at = screenPlace(window);
    if (!d || !at || !XGetWindowAttributes(d, static_cast<Window>(window), &a)) return {};
    // The test's own window holds the clipboard until the copy takes it.
    const Window into = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), into, CurrentTime);
    const auto until = Clock::now() + bound;
    std::string text;
    // Down the middle of the window's upper part until a click lands on text that copies; again
    // from the top when none did (a window just shown may not take clicks yet).
    while (text.empty() && Clock::now() < until)
        for (int y = 5; text.empty() && y <= std::max(5, a.height * 2 / 5) && Clock::now() < until; y += 10) {
            click(d, at->x + a.width / 2, at->y + y);
            pressCtrl(d, static_cast<Window>(window), XK_a);
            pressCtrl(d, static_cast<Window>(window), XK_c);
            text = clipboardText(d, into, std::min(until, Clock::now() + std::chrono::milliseconds(300)));
        }
    XDestroyWindow(d, into);
    return text;
}

bool hasNetWmState(uint64_t window, const char* state) {
    Connection c;
    Display* d = c.get();
    if (!d) return false;
    const auto states =
        platform::window::cardinals(d, static_cast<Window>(window), XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM);
    return std::find(states.begin(), states.end(), XInternAtom(d, state, False)) != states.end();
}

void movePointer(int x, int y) {
    Connection c;
    if (c.get()) movePointerOn(c.get(), x, y);
}

void warpPointer(int x, int y) {
    Connection c;
    if (!c.get()) return;
    XWarpPointer(c.get(), None, DefaultRootWindow(c.get()), 0, 0, 0, 0, x, y);
    XSync(c.get(), False);
}

void clickWhereThePointerRests() {
    Connection c;
    if (c.get()) clickOn(c.get());
}

void pressWhereThePointerRests() {
    Connection c;
    if (c.get()) buttonOn(c.get(), true);
}

void releaseWhereThePointerRests() {
    Connection c;
    if (c.get()) buttonOn(c.get(), false);
}

WindowNames windowNames(uint64_t window) {
    Connection c;
    Display* d = c.get();
    if (!d) return {};
    const auto w = static_cast<Window>(window);
    return {textProperty(d, w, XA_WM_NAME), textProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False))};
}

void moveFromOutside(uint64_t window, int x, int y) {
    Connection c;
    if (!c.get()) return;
    XMoveWindow(c.get(), static_cast<Window>(window), x, y);
    XSync(c.get(), False);
}

void moveAsPager(uint64_t window, int x, int y) {
    if (!managerSupports("_NET_MOVERESIZE_WINDOW")) {
        moveFromOutside(window, x, y);
        return;
    }
    Connection c;
    if (!c.get()) return;
    constexpr long kPlaceGiven = (1 << 8) | (1 << 9), kAPagerAsks = 2 << 12;
    askManager(c.get(), static_cast<Window>(window), "_NET_MOVERESIZE_WINDOW", {kPlaceGiven | kAPagerAsks, x, y, 0, 0});
    XSync(c.get(), False);
}

void minimiseFromOutside(uint64_t window) {
    Connection c;
    if (!c.get()) return;
    XIconifyWindow(c.get(), static_cast<Window>(window), DefaultScreen(c.get()));
    XSync(c.get(), False);
}

void restoreFromOutside(uint64_t window) {
    Connection c;
    if (!c.get()) return;
    askManager(c.get(), static_cast<Window>(window), "_NET_ACTIVE_WINDOW", {2 /* a pager asks */, CurrentTime});
    XSync(c.get(), False);
}

void showFromOutside(uint64_t window) {
    Connection c;
    if (!c.get()) return;
    XMapWindow(c.get(), static_cast<Window>(window));
    XSync(c.get(), False);
}

void activateFromOutside(uint64_t window) {
    Connection c;
    if (!c.get()) return;
    askManager(c.get(), static_cast<Window>(window), "_NET_ACTIVE_WINDOW", {2 /* a pager asks */, CurrentTime});
    XRaiseWindow(c.get(), static_cast<Window>(window));
    XSync(c.get(), False);
}

void closeFromOutside(uint64_t window) {
    Connection c;
    Display* d = c.get();
    if (!d) return;
    if (!rootList(d, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) {
        askManager(d, static_cast<Window>(window), "_NET_CLOSE_WINDOW", {CurrentTime, 2 /* a pager asks */});
    } else {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = static_cast<Window>(window);
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, static_cast<Window>(window), False, NoEventMask, &e);
    }
    XSync(d, False);
}

void killClientOf(uint64_t window) {
    Connection c;
    if (!c.get()) return;
    XKillClient(c.get(), static_cast<XID>(window));
    XSync(c.get(), False);
}

bool managerSupports(const char* hint) {
    Connection c;
    if (!c.get()) return false;
    const auto supported = rootList(c.get(), "_NET_SUPPORTED", XA_ATOM);
    return std::find(supported.begin(), supported.end(), XInternAtom(c.get(), hint, False)) != supported.end();
}

std::optional<uint64_t> activeWindow() {
    Connection c;
    if (!c.get()) return std::nullopt;
    const auto items = platform::window::cardinals(c.get(), DefaultRootWindow(c.get()),
                                                   XInternAtom(c.get(), "_NET_ACTIVE_WINDOW", False), XA_WINDOW);
    if (items.empty() || items[0] == None) return std::nullopt;
    return items[0];
}

std::vector<uint32_t> workspacesOf(uint64_t window) {
    Connection c;
    if (!c.get()) return {};
    const auto items = platform::window::cardinals(c.get(), static_cast<Window>(window),
                                                   XInternAtom(c.get(), "_NET_WM_DESKTOP", False), XA_CARDINAL);
    return {items.begin(), items.end()};
}

std::optional<uint32_t> workspaceOf(uint64_t window) {
    const auto all = workspacesOf(window);
    if (all.size() != 1) return std::nullopt;
    return all[0];
}

void toWorkspaceFromOutside(uint64_t window, uint32_t desktop) {
    Connection c;
    if (!c.get()) return;
    askManager(c.get(), static_cast<Window>(window), "_NET_WM_DESKTOP", {static_cast<long>(desktop), 2 /* a pager asks */});
    XSync(c.get(), False);
}

void changeStateFromOutside(uint64_t window, const char* state, bool add) {
    Connection c;
    if (!c.get()) return;
    askManager(c.get(), static_cast<Window>(window), "_NET_WM_STATE",
               {add ? 1 : 0, static_cast<long>(XInternAtom(c.get(), state, False)), 0, 2 /* a pager asks */});
    XSync(c.get(), False);
}

std::optional<uint32_t> shownWorkspace() {
    Connection c;
    if (!c.get()) return std::nullopt;
    const auto items = platform::window::cardinals(c.get(), DefaultRootWindow(c.get()),
                                                   XInternAtom(c.get(), "_NET_CURRENT_DESKTOP", False), XA_CARDINAL);
    if (items.empty()) return std::nullopt;
    return static_cast<uint32_t>(items[0]);
}

void showWorkspace(uint32_t desktop) {
    Connection c;
    if (!c.get()) return;
    askManager(c.get(), DefaultRootWindow(c.get()), "_NET_CURRENT_DESKTOP", {static_cast<long>(desktop), CurrentTime});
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
    XSelectInput(d, w, ButtonPressMask);
    XSync(d, False);
    id_ = w;
}

int StandInWindow::presses() {
    if (auto* d = static_cast<Display*>(display_)) {
        XSync(d, False);
        for (XEvent e; XCheckTypedWindowEvent(d, static_cast<Window>(id_), ButtonPress, &e);) ++presses_;
    }
    return presses_;
}

StandInWindow::~StandInWindow() {
    if (auto* d = static_cast<Display*>(display_)) {
        if (id_) XDestroyWindow(d, static_cast<Window>(id_));
        XCloseDisplay(d);
    }
}

ManagerRequests::ManagerRequests() : display_(XOpenDisplay(nullptr)) {
    auto* d = static_cast<Display*>(display_);
    if (!d) return;
    // Client messages sent to the root for its manager reach whoever watches the root's children.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
}

ManagerRequests::~ManagerRequests() {
    if (auto* d = static_cast<Display*>(display_)) XCloseDisplay(d);
}

bool ManagerRequests::take(const char* type, uint64_t window, const char* naming) {
    auto* d = static_cast<Display*>(display_);
    if (!d) return false;
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != ClientMessage) continue;
        char* name = XGetAtomName(d, e.xclient.message_type);
        Request heard{name ? name : "", e.xclient.window, {}};
        std::copy(std::begin(e.xclient.data.l), std::end(e.xclient.data.l), std::begin(heard.items));
        heard_.push_back(heard);
        if (name) XFree(name);
    }
    const long named = naming ? static_cast<long>(XInternAtom(d, naming, False)) : 0;
    const auto it = std::find_if(heard_.begin(), heard_.end(), [&](const Request& r) {
        return r.type == type && r.window == window && (!naming || r.items[1] == named || r.items[2] == named);
    });
    if (it == heard_.end()) return false;
    heard_.erase(it);
    return true;
}

bool viewable(uint64_t window) {
    Connection c;
    return c.get() && viewableOn(c.get(), static_cast<Window>(window));
}

}  // namespace testkit
