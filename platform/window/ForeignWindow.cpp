#include "platform/window/ForeignWindow.h"
#include "platform/window/XManager.h"
#include "platform/window/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

std::function<void(int)>& connectionWatch() {
    static std::function<void(int)> watch;
    return watch;
}

// Windows shown on top whose raise waits for the window manager to take and show them.
std::vector<Window>& waitingRaise() {
    static std::vector<Window> windows;
    return windows;
}

using Clock = std::chrono::steady_clock;

// Windows hidden while a window manager had them, each with the time until which a show waits for
// the manager to let go of it (see awaitLetGo).
std::map<Window, Clock::time_point>& withdrawing() {
    static std::map<Window, Clock::time_point> windows;
    return windows;
}

Display* display() {
    auto& c = connection();
    if (!c) {
        c.reset(XOpenDisplay(nullptr));
        if (c && connectionWatch()) connectionWatch()(ConnectionNumber(c.get()));
    }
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

// Whether the running window manager follows the desktop rules (it names itself on the root): it
// is asked for what it decides (a restack, a state) by client messages.
bool followsDesktopRules(Display* d) {
    return !cardinals(d, DefaultRootWindow(d), atom(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW).empty();
}

bool isMapped(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state != IsUnmapped;
}

// The frame a window manager put around the window (none without a manager).
struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
};
Frame frameExtents(Display* d, Window w) {
    auto items = cardinals(d, w, atom(d, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
    items.resize(4, 0);
    return {static_cast<int>(items[0]), static_cast<int>(items[1]), static_cast<int>(items[2]), static_cast<int>(items[3])};
}

// Asks for (x, y) as the place of the window's top-left corner, its frame included, in a way
// window managers honour: a position in its size hints, which a manager keeps when it maps the
// window instead of placing it by rules of its own, and the gravity that puts the frame's corner
// there. The position is flagged as the user's (USPosition), not the program's (PPosition): a
// manager keeps a user's place as given, where it may move a program's place onto the screen
// (openbox puts a window asked for off the screen wholly in the screen's corner, as the
// oscilloscope's place is when the lower panel is closed). The program's other hints (sizes) stay.
void askPlace(Display* d, Window w, int x, int y) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    if (!XGetWMNormalHints(d, w, hints, &supplied)) hints->flags = 0;
    hints->flags |= USPosition | PWinGravity;
    hints->x = x;
    hints->y = y;
    hints->win_gravity = NorthWestGravity;
    XSetWMNormalHints(d, w, hints);
    XFree(hints);
}

// Tells a window manager not to give the window the focus when it maps it: a user time of 0, on
// the window that carries the program's user times (a window of its own that the program may
// name) or else on the window itself.
void notFocusedWhenShown(Display* d, Window w) {
    const auto timeWindow = cardinals(d, w, atom(d, "_NET_WM_USER_TIME_WINDOW"), XA_WINDOW);
    const Window carrier = timeWindow.empty() ? w : static_cast<Window>(timeWindow[0]);
    const long never = 0;
    XChangeProperty(d, carrier, atom(d, "_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&never), 1);
}

// Whether a window manager has taken the window (it sets WM_STATE, not withdrawn, on the windows
// it manages).
bool managed(Display* d, Window w) {
    const Atom wmState = atom(d, "WM_STATE");
    const auto items = cardinals(d, w, wmState, wmState);
    return !items.empty() && items[0] != WithdrawnState;
}

// Whether the window manager has taken the window and shown it (its frame too): from then on it
// answers a restack of the window, and keeps it.
bool shownByManager(Display* d, Window w) {
    XWindowAttributes a{};
    return managed(d, w) && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// What the server reports of a window whose raise waits for the manager: its map and its end, the
// manager's WM_STATE, and its becoming visible once the manager maps the frame around it.
constexpr long kRaiseWatch = StructureNotifyMask | PropertyChangeMask | VisibilityChangeMask;

void forgetRaise(Display* d, Window w) {
    auto& waiting = waitingRaise();
    if (std::find(waiting.begin(), waiting.end(), w) == waiting.end()) return;
    std::erase(waiting, w);
    XSelectInput(d, w, NoEventMask);
}

// Asks the manager to put the window above the others of its layer, as a pager asks: a manager may
// ignore a plain raise of a window that is not the active program's.
void restack(Display* d, Window w) {
    askManager(d, w, "_NET_RESTACK_WINDOW", {2 /* a pager asks */, static_cast<long>(None), Above});
}

// Puts a window just shown above the others of its layer. On a bare server a plain raise does it.
// A window manager maps a window later, and may map one that does not take the focus below the
// active window: it is asked once it has taken the window and shown it, now when it has, else when
// the server reports so (takeEvents). Nothing waits here.
void raiseShown(Display* d, Window w) {
    XRaiseWindow(d, w);
    if (!followsDesktopRules(d)) return;
    // Watched before the look, so that no report between the two is missed.
    XSelectInput(d, w, kRaiseWatch);
    if (std::find(waitingRaise().begin(), waitingRaise().end(), w) == waitingRaise().end())
        waitingRaise().push_back(w);
    if (shownByManager(d, w)) {
        forgetRaise(d, w);
        restack(d, w);
    }
}

// Whether the window manager has let go of a window withdrawn from it, as the rules for clients
// have it: it has marked the window withdrawn (or taken its state away) and, when it had put the
// window into a frame of its own, given it back to the root. A window that is gone is let go.
bool letGo(Display* d, Window w) {
    if (managed(d, w)) return false;
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return true;
    if (children) XFree(children);
    return parent == root;
}

// What the server reports of a window being withdrawn: the manager's WM_STATE, the window's
// return to the root, and its end.
constexpr long kWithdrawWatch = StructureNotifyMask | PropertyChangeMask;

// How long after a hide a show waits at most for the manager to let go of the window: a manager
// that never answers holds a show up no longer, and a show long after the hide does not wait.
constexpr auto kWithdrawBound = std::chrono::seconds(1);

void forgetWithdrawal(Display* d, Window w) {
    if (withdrawing().erase(w)) XSelectInput(d, w, NoEventMask);
}

// One report of the server: a withdrawal is over once the manager has let go of its window; a
// waiting raise goes out once the manager has shown its window, and is dropped when the window is
// gone.
void answer(Display* d, const XEvent& e) {
    const Window w = e.xany.window;
    if (withdrawing().contains(w) && (e.type == DestroyNotify || letGo(d, w))) forgetWithdrawal(d, w);
    auto& waiting = waitingRaise();
    if (std::find(waiting.begin(), waiting.end(), w) == waiting.end()) return;
    if (e.type == DestroyNotify) {
        std::erase(waiting, w);
    } else if (shownByManager(d, w)) {
        forgetRaise(d, w);
        restack(d, w);
    }
}

// Asks a window manager that follows the desktop rules to add the state `item` to the window or
// to take it away, as a normal program asks.
void askState(Display* d, Window w, Atom item, bool on) {
    // add : remove, the state, no second state, a normal program asks
    askManager(d, w, "_NET_WM_STATE", {on ? 1 : 0, static_cast<long>(item), 0, 1});
}

// The window layer of ordinary windows in the older layer hints.
constexpr long kNormalLayer = 4;

// Whether the running manager keeps the older layer hints (it lists them among its protocols).
bool keepsLayers(Display* d) {
    const auto protocols = cardinals(d, DefaultRootWindow(d), atom(d, "_WIN_PROTOCOLS"), XA_ATOM);
    return std::find(protocols.begin(), protocols.end(), atom(d, "_WIN_LAYER")) != protocols.end();
}

// Adds or removes the keep-above state. Without a window manager, or before one has taken the
// window, the window's own state property holds it: a manager reads it when it takes the window.
// A manager that has taken it, or takes it while this runs, answers the request that follows.
void keepAbove(Display* d, Window w, bool above) {
    const Atom state = atom(d, "_NET_WM_STATE");
    const Atom aboveAtom = atom(d, "_NET_WM_STATE_ABOVE");
    const bool manager = followsDesktopRules(d);
    if (!manager || !managed(d, w)) {
        auto atoms = cardinals(d, w, state, XA_ATOM);
        std::erase(atoms, aboveAtom);
        if (above) atoms.push_back(aboveAtom);
        XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    }
    if (manager) askState(d, w, aboveAtom, above);
    // A manager that keeps the older layer hints as well holds a window mapped with the state in
    // its upper layer whatever the state says later (icewm): it is told the normal layer too.
    if (manager && !above && keepsLayers(d)) askManager(d, w, "_WIN_LAYER", {kNormalLayer, CurrentTime});
    if (above) XRaiseWindow(d, w);
}

// Puts the window onto a workspace, as the desktop rules have it: the window carries the number,
// which a manager reads when it takes the window (hidden, or mapped a moment ago), and a manager
// that has taken it already is asked by a client message. Both, as whether it has taken the
// window can change meanwhile, and managers differ in what they leave on a window they let go.
void toWorkspace(Display* d, Window w, uint32_t desktop, bool beforeMap = false) {
    const long item = desktop;
    XChangeProperty(d, w, atom(d, "_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&item), 1);
    if (!beforeMap && followsDesktopRules(d))
        askManager(d, w, "_NET_WM_DESKTOP", {static_cast<long>(desktop), 1 /* a normal program asks */});
}

// Takes the reports the connection holds or can read now, under an error trap (a window may be
// gone by the time its report is looked at).
void takeQueued(Display* d) {
    // The trap's last look at the server may read further reports: those are taken too.
    while (XPending(d) > 0) {
        ErrorTrap trap(d);
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            answer(d, e);
        }
    }
}

// Runs `action` on the window under an error trap; false when there is no display or X reported
// an error (the window is gone). The reports that came before it are answered first, in their
// order (a raise that waited for the manager goes out before whatever this call asks); those read
// meanwhile are taken after it, so none waits unseen in the connection's queue, where the
// program's event loop cannot see it coming.
template <class Action>
bool guarded(uint64_t id, Action action) {
    Display* d = display();
    if (!d) return false;
    takeQueued(d);
    bool failed = false;
    {
        ErrorTrap trap(d);
        action(d, static_cast<Window>(id));
        failed = trap.failed();
    }
    takeQueued(d);
    return !failed;
}

// Withdraws the window. When a window manager has it, the window is watched until the manager has
// let go of it (see awaitLetGo).
void withdraw(Display* d, Window w) {
    forgetRaise(d, w);
    std::vector<Window> over;  // withdrawals that no show waits for any longer
    for (const auto& [window, until] : withdrawing())
        if (until <= Clock::now()) over.push_back(window);
    for (const Window window : over) forgetWithdrawal(d, window);
    if (managerTakesRequests(d) && managed(d, w)) {
        // Watched before the withdrawal, so that no report of it is missed.
        XSelectInput(d, w, kWithdrawWatch);
        withdrawing()[w] = Clock::now() + kWithdrawBound;
    }
    XWithdrawWindow(d, w, DefaultScreen(d));
}

// Waits until the window manager has let go of a window that this helper withdrew, so that a show
// that follows comes to the manager as a new window's. A manager still at the withdrawal when the
// show comes takes it as part of the withdrawal, and drops it (icewm leaves the window unmapped),
// or its place (openbox), or the keep-above state asked for meanwhile. The wait ends at the latest
// kWithdrawBound after the hide, and at once when the window is gone; it reads the server's
// reports (takeQueued answers them), so a manager that is done ends it at once.
void awaitLetGo(Window w) {
    Display* d = display();
    if (!d) return;
    takeQueued(d);
    const auto found = withdrawing().find(w);
    if (found == withdrawing().end()) return;
    const auto until = found->second;
    {
        ErrorTrap trap(d);
        if (letGo(d, w)) forgetWithdrawal(d, w);
    }
    while (withdrawing().contains(w)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) break;
        // Reports already read wait in the queue, where the descriptor no longer shows them.
        if (XPending(d) == 0) {
            pollfd readable{ConnectionNumber(d), POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left));
        }
        takeQueued(d);
    }
    ErrorTrap trap(d);
    forgetWithdrawal(d, w);
}

}  // namespace

bool displayAvailable() { return display() != nullptr; }

bool windowManagerRuns() {
    Display* d = display();
    return d && managerTakesRequests(d);
}

bool managerFollowsDesktopRules() {
    Display* d = display();
    return d && managerTakesRequests(d) && followsDesktopRules(d);
}

void closeDisplay() {
    waitingRaise().clear();
    withdrawing().clear();
    if (connection() && connectionWatch()) connectionWatch()(-1);
    connection().reset();
}

void watchConnection(std::function<void(int fd)> watch) {
    connectionWatch() = std::move(watch);
    if (connection() && connectionWatch()) connectionWatch()(ConnectionNumber(connection().get()));
}

void takeEvents() {
    if (Display* d = connection().get()) takeQueued(d);
}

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
    return guarded(id_, [&](Display* d, Window w) {
        askPlace(d, w, x, y);
        XMoveWindow(d, w, x, y);
    });
}

bool ForeignWindow::moveResize(int x, int y, int width, int height) {
    return guarded(id_, [&](Display* d, Window w) {
        askPlace(d, w, x, y);
        // The size asked for is the outer one: the window itself is smaller by its frame.
        const auto frame = frameExtents(d, w);
        XMoveResizeWindow(d, w, x, y, static_cast<unsigned>(std::max(1, width - frame.left - frame.right)),
                          static_cast<unsigned>(std::max(1, height - frame.top - frame.bottom)));
    });
}

bool ForeignWindow::show() {
    awaitLetGo(static_cast<Window>(id_));
    return guarded(id_, [](Display* d, Window w) { XMapWindow(d, w); });
}

bool ForeignWindow::hide() { return guarded(id_, withdraw); }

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
    awaitLetGo(static_cast<Window>(id_));
    return guarded(id_, [&](Display* d, Window w) {
        keepAbove(d, w, true);
        askPlace(d, w, x, y);
        XMoveWindow(d, w, x, y);
        notFocusedWhenShown(d, w);
        XMapWindow(d, w);
        raiseShown(d, w);
    });
}

bool ForeignWindow::setWorkspace(uint32_t desktop) {
    return guarded(id_, [&](Display* d, Window w) { toWorkspace(d, w, desktop); });
}

std::optional<Geometry> ForeignWindow::geometry() const {
    Geometry g;
    bool got = false;
    const bool alive = guarded(id_, [&](Display* d, Window w) {
        XWindowAttributes a{};
        Window child = None;
        if (XGetWindowAttributes(d, w, &a) &&
            XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &g.x, &g.y, &child)) {
            const auto frame = frameExtents(d, w);
            g.x -= frame.left;
            g.y -= frame.top;
            g.width = a.width + frame.left + frame.right;
            g.height = a.height + frame.top + frame.bottom;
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

void watchOwnWithdrawal(uint64_t id) {
    if (id == 0) return;
    guarded(id, [](Display* d, Window w) {
        if (!managerTakesRequests(d) || !managed(d, w)) return;
        XSelectInput(d, w, kWithdrawWatch);
        withdrawing()[w] = Clock::now() + kWithdrawBound;
    });
}

void awaitOwnWithdrawal(uint64_t id) {
    if (id != 0) awaitLetGo(static_cast<Window>(id));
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

std::optional<uint32_t> ownWorkspace(uint64_t id) {
    std::vector<unsigned long> items;
    guarded(id, [&](Display* d, Window w) { items = cardinals(d, w, atom(d, "_NET_WM_DESKTOP"), XA_CARDINAL); });
    if (items.empty()) return std::nullopt;
    return static_cast<uint32_t>(items[0]);
}

bool setOwnWorkspace(uint64_t id, uint32_t desktop, bool beforeMap) {
    return id != 0 && guarded(id, [&](Display* d, Window w) { toWorkspace(d, w, desktop, beforeMap); });
}

void askManagerForState(uint64_t id, const char* state, bool add) {
    if (id != 0) guarded(id, [&](Display* d, Window w) { askState(d, w, atom(d, state), add); });
}

}  // namespace platform::window
