#include "platform/window/ForeignWindow.h"
#include "platform/window/XManager.h"
#include "platform/window/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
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

std::function<void()>& showWatch() {
    static std::function<void()> watch;
    return watch;
}

using Clock = std::chrono::steady_clock;

// What the helper does once the window manager has let go of a window that it is withdrawing:
// nothing; the show that came meanwhile (as show() or placeOnTop() make it), which was held; or,
// for a window of this program that Qt showed meanwhile, Qt's map made again if the manager
// dropped it.
enum class AfterWithdrawal { Nothing, Show, ShowOnTop, MapIfDropped };

// A window hidden while a window manager had it, until the manager has let go of it, and what is
// held for then.
struct Withdrawal {
    AfterWithdrawal after = AfterWithdrawal::Nothing;
    Clock::time_point heldSince;  // when `after` was held
};
std::map<Window, Withdrawal>& withdrawing() {
    static std::map<Window, Withdrawal> windows;
    return windows;
}

// How long a window manager takes at most to let go of a window it withdraws, however busy: one
// that has not by then was replaced or is stuck, and what was held for it is done all the same.
constexpr auto kWithdrawn = std::chrono::seconds(10);

// How long a window manager takes at most to take a map that it was asked, however busy; a map
// not taken by then was dropped. How often a dropped map is asked again, at most.
constexpr auto kMapTaken = std::chrono::seconds(1);
constexpr int kMapAsks = 10;

// Windows shown by the helper that wait for the window manager to show them: then a window shown
// on top is raised, and one put elsewhere than the helper asked is asked to its place again. Until
// the manager has mapped it, its map may have been dropped, and is asked again.
struct ShowWatch {
    bool raise = false;
    Clock::time_point asked = Clock::now();  // the map's last request
    int asksLeft = kMapAsks;
    bool taken = false;  // mapped since the show: never asked again, whatever comes of it since
};
std::map<Window, ShowWatch>& showing() {
    static std::map<Window, ShowWatch> windows;
    return windows;
}

// A window's own top-left corner on the screen.
struct Place {
    int x = 0, y = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

// Where the helper last asked each window that it placed to be.
std::map<Window, Place>& placed() {
    static std::map<Window, Place> windows;
    return windows;
}

// The states of each window that the helper hid while a window manager had it, as the manager kept
// them: a manager takes a window's states away as it lets go of it, and the helper's next show
// gives them back before a manager takes the window again (the window's own program, which asked
// for them, may not have read the hide by then: fluxbox keeps the pager's state only as the window
// carries it). Not those that a manager gives a shown window alone: minimised, focused, the
// attention mark.
std::map<Window, std::vector<unsigned long>>& keptStates() {
    static std::map<Window, std::vector<unsigned long>> windows;
    return windows;
}

// Forgets a window that is gone.
void forget(Window w) {
    withdrawing().erase(w);
    showing().erase(w);
    placed().erase(w);
    keptStates().erase(w);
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

// Where the window's own top-left corner lies on the screen, whatever frame a manager put around
// it; nothing when it is gone.
std::optional<Place> ownPlace(Display* d, Window w) {
    Place at;
    Window child = None;
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &at.x, &at.y, &child)) return std::nullopt;
    return at;
}

// Asks for (x, y) as the place of the window's own top-left corner, in a way window managers
// honour: a position in its size hints, which a manager keeps when it maps the window instead of
// placing it by rules of its own, with the gravity that places the window itself there, not a
// frame that the manager draws around it. The position is flagged as the user's (USPosition), not
// the program's (PPosition): a manager keeps a user's place as given, where it may move a
// program's place onto the screen (openbox puts a window asked for off the screen wholly in the
// screen's corner, as the oscilloscope's place is when the lower panel is closed). The program's
// other hints (sizes) stay. The helper keeps the place, to ask for it again (see showNow and
// shownAsAsked).
void askPlace(Display* d, Window w, int x, int y) {
    placed()[w] = {x, y};
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    if (!XGetWMNormalHints(d, w, hints, &supplied)) hints->flags = 0;
    hints->flags |= USPosition | PWinGravity;
    hints->x = x;
    hints->y = y;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(d, w, hints);
    XFree(hints);
}

// Moves the window to the place the helper asked for it last, when it asked for one.
void moveToPlaceAsked(Display* d, Window w) {
    if (const auto at = placed().find(w); at != placed().end()) XMoveWindow(d, w, at->second.x, at->second.y);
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

// The window's WM_STATE as a window manager set it: withdrawn when it set none.
unsigned long wmState(Display* d, Window w) {
    const Atom wmState = atom(d, "WM_STATE");
    const auto items = cardinals(d, w, wmState, wmState);
    return items.empty() ? WithdrawnState : items[0];
}

// Whether a window manager has taken the window (it sets WM_STATE, not withdrawn, on the windows
// it manages).
bool managed(Display* d, Window w) { return wmState(d, w) != WithdrawnState; }

// Whether the window manager has taken the window and shown it (its frame too): from then on it
// answers a restack of the window, and keeps it.
bool shownByManager(Display* d, Window w) {
    XWindowAttributes a{};
    return managed(d, w) && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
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

// Selects the server's reports of the window that the helper waits for: while it is withdrawn, the
// manager's WM_STATE, its return to the root, a map and its end; while its show waits for the
// manager, its map, the manager's WM_STATE and its becoming visible once the manager maps the
// frame around it. None once the helper waits for nothing of it.
void selectReports(Display* d, Window w) {
    long mask = NoEventMask;
    if (withdrawing().contains(w)) mask |= StructureNotifyMask | PropertyChangeMask;
    if (showing().contains(w)) mask |= StructureNotifyMask | PropertyChangeMask | VisibilityChangeMask;
    XSelectInput(d, w, mask);
}

// Asks a window manager that follows the desktop rules to add the state `item` to the window or
// to take it away, as a normal program asks.
void askState(Display* d, Window w, Atom item, bool on) {
    // add : remove, the state, no second state, a normal program asks
    askManager(d, w, "_NET_WM_STATE", {on ? 1 : 0, static_cast<long>(item), 0, 1});
}

bool hasState(Display* d, Window w, const char* name) {
    const auto atoms = cardinals(d, w, atom(d, "_NET_WM_STATE"), XA_ATOM);
    return std::find(atoms.begin(), atoms.end(), atom(d, name)) != atoms.end();
}

// Adds or removes a state of the window (such as _NET_WM_STATE_ABOVE). Without a window manager,
// or before one has taken the window, the window's own state property holds it: a manager reads it
// when it takes the window. A manager that has taken it, or takes it while this runs, answers the
// request that follows; none goes out for a window about to be mapped (`ask` false), which no
// manager holds yet.
void setState(Display* d, Window w, const char* name, bool on, bool ask = true) {
    const Atom state = atom(d, "_NET_WM_STATE");
    const Atom item = atom(d, name);
    const bool manager = followsDesktopRules(d);
    if (const auto kept = keptStates().find(w); !on && kept != keptStates().end()) std::erase(kept->second, item);
    if (!manager || !managed(d, w)) {
        auto atoms = cardinals(d, w, state, XA_ATOM);
        const bool has = std::find(atoms.begin(), atoms.end(), item) != atoms.end();
        // A state is appended, not written back with the others: the window's own program may add
        // states of its own meanwhile (its taskbar states, as it starts), and keeps them.
        if (on && !has)
            XChangeProperty(d, w, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(&item), 1);
        if (!on && has) {
            std::erase(atoms, item);
            XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
        }
    }
    if (manager && ask) askState(d, w, item, on);
}

// The window layer of ordinary windows in the older layer hints.
constexpr long kNormalLayer = 4;

// Whether the running manager keeps the older layer hints (it lists them among its protocols).
bool keepsLayers(Display* d) {
    const auto protocols = cardinals(d, DefaultRootWindow(d), atom(d, "_WIN_PROTOCOLS"), XA_ATOM);
    return std::find(protocols.begin(), protocols.end(), atom(d, "_WIN_LAYER")) != protocols.end();
}

// Adds or removes the keep-above state (see setState).
void keepAbove(Display* d, Window w, bool above) {
    setState(d, w, "_NET_WM_STATE_ABOVE", above);
    // A manager that keeps the older layer hints as well holds a window mapped with the state in
    // its upper layer whatever the state says later (icewm): it is told the normal layer too.
    if (!above && followsDesktopRules(d) && keepsLayers(d)) askManager(d, w, "_WIN_LAYER", {kNormalLayer, CurrentTime});
    if (above) XRaiseWindow(d, w);
}

// Whether the window manager drew a frame around the window (it names the frame's extents).
bool framed(Display* d, Window w) {
    const auto extents = cardinals(d, w, atom(d, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
    return std::any_of(extents.begin(), extents.end(), [](unsigned long e) { return e != 0; });
}

// A window that the window manager has shown for the helper: one shown on top is put above the
// others of its layer, as a pager asks (a manager may ignore a plain raise of a window that is not
// the active program's, and may map one that does not take the focus below the active window);
// one that the manager framed and put elsewhere than the helper asked is asked to its place once
// more (fvwm maps a window lower than its place asks; a move of a shown window lands). A manager
// that does not frame it may put it elsewhere by rules of its own (a window asked for off the
// screen kept on it): that stays.
void shownAsAsked(Display* d, Window w, bool raise) {
    if (raise) askManager(d, w, "_NET_RESTACK_WINDOW", {2 /* a pager asks */, static_cast<long>(None), Above});
    const auto asked = placed().find(w);
    if (asked != placed().end() && ownPlace(d, w) != asked->second && framed(d, w)) moveToPlaceAsked(d, w);
}

// Gives the window the states kept at its hide (see keptStates) that it lacks, while no manager has
// taken it: appended, as its own program may add them meanwhile too.
void giveStatesBack(Display* d, Window w) {
    const auto kept = keptStates().find(w);
    if (kept == keptStates().end()) return;
    const Atom state = atom(d, "_NET_WM_STATE");
    const auto now = cardinals(d, w, state, XA_ATOM);
    std::vector<unsigned long> missing;
    for (const unsigned long item : kept->second)
        if (std::find(now.begin(), now.end(), item) == now.end()) missing.push_back(item);
    if (!missing.empty() && !managed(d, w))
        XChangeProperty(d, w, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(missing.data()),
                        static_cast<int>(missing.size()));
    keptStates().erase(kept);
}

// Shows the window at the place asked for it last (one asked while a manager was withdrawing the
// window may have been dropped), with the states it had when the helper hid it; on top: kept above
// the others and raised, without the focus. On a bare server that is all. A window manager maps
// the window later: what follows waits for that (shownAsAsked), now when it has, else when the
// server reports so (takeEvents). Nothing waits here.
void showNow(Display* d, Window w, bool onTop) {
    giveStatesBack(d, w);
    if (onTop) keepAbove(d, w, true);
    moveToPlaceAsked(d, w);
    if (onTop) notFocusedWhenShown(d, w);
    XMapWindow(d, w);
    if (onTop) XRaiseWindow(d, w);
    if (!managerTakesRequests(d)) return;
    const bool raise = onTop && followsDesktopRules(d);
    showing()[w] = ShowWatch{.raise = raise};
    if (showWatch()) showWatch()();
    // Watched before the look, so that no report between the two is missed.
    selectReports(d, w);
    if (shownByManager(d, w)) {
        showing().erase(w);
        selectReports(d, w);
        shownAsAsked(d, w, raise);
    }
}

// Withdraws the window. When a window manager has it, the window is followed until the manager
// has let go of it, and its states are kept for its next show; a show held from before is taken
// back.
void withdraw(Display* d, Window w) {
    showing().erase(w);
    withdrawing().erase(w);
    if (managerTakesRequests(d) && managed(d, w)) {
        withdrawing()[w] = {};
        auto states = cardinals(d, w, atom(d, "_NET_WM_STATE"), XA_ATOM);
        for (const char* shownOnly : {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FOCUSED", "_NET_WM_STATE_DEMANDS_ATTENTION"})
            std::erase(states, atom(d, shownOnly));
        keptStates()[w] = states;
    }
    // Watched before the withdrawal, so that no report of it is missed.
    selectReports(d, w);
    XWithdrawWindow(d, w, DefaultScreen(d));
}

// Whether the window manager is through with the withdrawal of a window: it has let go of the
// window, or the window is mapped again (the manager took a map that came meanwhile). Managers
// take the window's state and workspace away after they gave it back to the root, and mark it
// withdrawn last: what is held for the withdrawal waits for that mark.
bool withdrawalOver(Display* d, Window w) { return letGo(d, w) || isMapped(d, w); }

// Whether a window manager runs and dropped the map of the window that was asked of it (pekwm
// leaves about one in a hundred new windows unmapped and untaken): it neither maps it nor marks it
// taken. A window that the manager is still withdrawing waits for that instead.
bool mapDropped(Display* d, Window w) {
    return managerTakesRequests(d) && !withdrawing().contains(w) && !isMapped(d, w) && !managed(d, w);
}

// The same for a window of this program that Qt shows: the manager neither mapped nor minimised
// it. Untaken, as above, or marked normal and left unmapped: fluxbox on a busy machine now and then
// takes a map request so.
bool ownMapDropped(Display* d, Window w) {
    return managerTakesRequests(d) && !withdrawing().contains(w) && !isMapped(d, w) && wmState(d, w) != IconicState;
}

// Holds the show `after` of a window that the window manager is still withdrawing: a manager
// still at the withdrawal when a show comes takes it as a part of the withdrawal, and drops it
// (icewm leaves the window unmapped), or the place asked (openbox), or the keep-above state. The
// show is made when the manager's report that it let go comes (answer). False when no withdrawal
// holds the window up: the show can be made now.
bool holdShow(Display* d, Window w, AfterWithdrawal after) {
    const auto found = withdrawing().find(w);
    if (found == withdrawing().end()) return false;
    // Its report not read yet, or no manager to report it any more.
    if (withdrawalOver(d, w) || !managerTakesRequests(d)) {
        withdrawing().erase(found);
        selectReports(d, w);
        return false;
    }
    found->second = {after, Clock::now()};
    if (showWatch()) showWatch()();
    return true;
}

// What comes once the window manager has let go of a window that it was withdrawing, or once the
// helper has given up waiting for that.
void afterWithdrawal(Display* d, Window w, AfterWithdrawal after) {
    switch (after) {
    case AfterWithdrawal::Nothing:
        break;
    case AfterWithdrawal::Show:
        showNow(d, w, false);
        break;
    case AfterWithdrawal::ShowOnTop:
        showNow(d, w, true);
        break;
    case AfterWithdrawal::MapIfDropped:
        if (!isMapped(d, w)) XMapWindow(d, w);
        break;
    }
}

// One report of the server: a withdrawal is over once the manager is through with it, and what
// was held for it comes; a window whose show waited for the manager is raised or placed again
// once the manager has shown it; a window that is gone is forgotten, with all that waited for it.
void answer(Display* d, const XEvent& e) {
    const Window w = e.xany.window;
    if (e.type == DestroyNotify) {
        forget(w);
        return;
    }
    if (const auto found = withdrawing().find(w); found != withdrawing().end() && withdrawalOver(d, w)) {
        const AfterWithdrawal after = found->second.after;
        withdrawing().erase(found);
        selectReports(d, w);
        afterWithdrawal(d, w, after);
    }
    const auto found = showing().find(w);
    if (found == showing().end()) return;
    if (shownByManager(d, w)) {
        const bool raise = found->second.raise;
        showing().erase(found);
        selectReports(d, w);
        shownAsAsked(d, w, raise);
    } else if (e.type == MapNotify) {
        found->second.taken = true;  // mapped, not yet viewable (on a workspace not shown)
    }
}

// The names of the workspaces that a manager which keeps a record of its own of the workspaces
// each window is on lists on the root (ctwm: WM_WORKSPACESLIST), in the order of their numbers;
// none under any other manager.
std::vector<std::string> workspaceNames(Display* d) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    if (XGetWindowProperty(d, DefaultRootWindow(d), atom(d, "WM_WORKSPACESLIST"), 0, 4096, False, XA_STRING, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        // The names one after another, each ended by a null.
        const char* name = reinterpret_cast<const char*>(data);
        const char* const end = format == 8 ? name + count : name;
        while (name < end) {
            names.emplace_back(name, strnlen(name, static_cast<size_t>(end - name)));
            name += names.back().size() + 1;
        }
        XFree(data);
    }
    return names;
}

// Writes the workspaces into the record of a manager that keeps one of its own (ctwm:
// WM_OCCUPATION, the workspaces' names). Such a manager reads the record over the number when it
// takes a window again, and leaves it on a window that it let go of (a panel shown again came back
// onto the workspace it was hidden on); the desktop rules' request takes a window off the
// workspace shown only, whatever else it is on. It follows a change of the record at once.
void recordWorkspaces(Display* d, Window w, const WorkspaceList& desktops) {
    const auto names = workspaceNames(d);
    if (names.empty()) return;
    std::string record;
    for (const uint32_t desktop : desktops) {
        if (desktop == kEveryWorkspace) {
            record = std::string("all") + '\0';
            break;
        }
        if (desktop < names.size()) record += names[desktop] + '\0';
    }
    if (record.empty()) return;
    XChangeProperty(d, w, atom(d, "WM_OCCUPATION"), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(record.data()), static_cast<int>(record.size()));
}

// Has the window mapped in the normal state (WM_HINTS' initial state), whatever it carries from
// before: a manager that finds no initial state may read the withdrawn state it left on a window
// as one it need not care for, and show the window on the workspace shown whichever workspace the
// window is on (ctwm did so with a panel opened while another workspace was shown).
void mappedNormal(Display* d, Window w) {
    XWMHints* hints = XGetWMHints(d, w);
    if (!hints) hints = XAllocWMHints();
    if (!hints) return;
    if (!(hints->flags & StateHint) || hints->initial_state != NormalState) {
        hints->flags |= StateHint;
        hints->initial_state = NormalState;
        XSetWMHints(d, w, hints);
    }
    XFree(hints);
}

// Puts the window onto workspaces, as the desktop rules have it: the window carries their numbers,
// which a manager reads when it takes the window (hidden, or mapped a moment ago), and a manager
// that has taken it already is asked by a client message. Both, as whether it has taken the
// window can change meanwhile, and managers differ in what they leave on a window they let go.
// The request names one workspace, the first (a manager that lists several puts the one shown
// first), and goes out after the record of a manager that keeps one. Onto every workspace the
// window is made sticky as well, as a manager may put a window there only by that state (pekwm);
// onto others a sticky window gives the state up first.
void toWorkspaces(Display* d, Window w, const WorkspaceList& desktops, bool beforeMap = false) {
    if (desktops.empty()) return;
    const char* sticky = "_NET_WM_STATE_STICKY";
    const bool every = std::find(desktops.begin(), desktops.end(), kEveryWorkspace) != desktops.end();
    if (!every && hasState(d, w, sticky)) setState(d, w, sticky, false, !beforeMap);
    const std::vector<long> items(desktops.begin(), desktops.end());
    XChangeProperty(d, w, atom(d, "_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
    recordWorkspaces(d, w, desktops);
    mappedNormal(d, w);
    if (!beforeMap && followsDesktopRules(d))
        askManager(d, w, "_NET_WM_DESKTOP", {items.front(), 1 /* a normal program asks */});
    if (every) setState(d, w, sticky, true, !beforeMap);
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
// an error (the window is gone: the helper forgets it). The reports that came before it are
// answered first, in their order (a raise that waited for the manager goes out before whatever
// this call asks); those read meanwhile are taken after it, so none waits unseen in the
// connection's queue, where the program's event loop cannot see it coming.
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
    if (failed) forget(static_cast<Window>(id));
    takeQueued(d);
    return !failed;
}

}  // namespace

bool windowManagerRuns() {
    Display* d = display();
    return d && managerTakesRequests(d);
}

bool managerFollowsDesktopRules() {
    Display* d = display();
    return d && managerTakesRequests(d) && followsDesktopRules(d);
}

void closeDisplay() {
    keptStates().clear();
    withdrawing().clear();
    showing().clear();
    placed().clear();
    if (connection() && connectionWatch()) connectionWatch()(-1);
    connection().reset();
}

void watchConnection(std::function<void(int fd)> watch) {
    connectionWatch() = std::move(watch);
    if (connection() && connectionWatch()) connectionWatch()(ConnectionNumber(connection().get()));
}

void watchShows(std::function<void()> waiting) { showWatch() = std::move(waiting); }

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
        XMoveResizeWindow(d, w, x, y, static_cast<unsigned>(std::max(1, width)), static_cast<unsigned>(std::max(1, height)));
    });
}

bool ForeignWindow::show() {
    return guarded(id_, [](Display* d, Window w) {
        if (!holdShow(d, w, AfterWithdrawal::Show)) showNow(d, w, false);
    });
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
    return guarded(id_, [&](Display* d, Window w) {
        askPlace(d, w, x, y);
        if (!holdShow(d, w, AfterWithdrawal::ShowOnTop)) showNow(d, w, true);
    });
}

bool ForeignWindow::setWorkspaces(const WorkspaceList& desktops) {
    return guarded(id_, [&](Display* d, Window w) { toWorkspaces(d, w, desktops); });
}

std::optional<Geometry> ForeignWindow::geometry() const {
    std::optional<Geometry> g;
    const bool alive = guarded(id_, [&](Display* d, Window w) {
        XWindowAttributes a{};
        const auto at = ownPlace(d, w);
        if (at && XGetWindowAttributes(d, w, &a)) g = Geometry{at->x, at->y, a.width, a.height};
    });
    return alive ? g : std::nullopt;
}

bool ForeignWindow::mapped() const {
    bool shown = false;
    const bool alive = guarded(id_, [&](Display* d, Window w) {
        const auto held = withdrawing().find(w);
        shown = isMapped(d, w) || (held != withdrawing().end() && (held->second.after == AfterWithdrawal::Show ||
                                                                   held->second.after == AfterWithdrawal::ShowOnTop));
    });
    return alive && shown;
}

void watchOwnWithdrawal(uint64_t id) {
    if (id == 0) return;
    guarded(id, [](Display* d, Window w) {
        withdrawing()[w] = {};
        // Watched before the look, so that no report of the withdrawal is missed.
        selectReports(d, w);
        if (!managerTakesRequests(d) || !managed(d, w)) {
            withdrawing().erase(w);
            selectReports(d, w);
        }
    });
}

void lookAtWaitingShows() {
    Display* d = connection().get();
    if (!d) return;
    takeQueued(d);
    const auto now = Clock::now();
    // Looked at one by one: a look may answer reports that end a wait.
    std::vector<Window> held, due;
    const bool managerGone = !managerTakesRequests(d);
    for (const auto& [w, withdrawal] : withdrawing())
        if (withdrawal.after != AfterWithdrawal::Nothing && (managerGone || now - withdrawal.heldSince >= kWithdrawn))
            held.push_back(w);
    for (const auto& [w, watch] : showing())
        if (!watch.taken && watch.asksLeft > 0 && now - watch.asked >= kMapTaken) due.push_back(w);
    for (const Window w : held)
        guarded(w, [](Display* d, Window w) {
            const auto withdrawal = withdrawing().find(w);
            if (withdrawal == withdrawing().end()) return;
            const AfterWithdrawal after = withdrawal->second.after;
            withdrawing().erase(withdrawal);
            selectReports(d, w);
            afterWithdrawal(d, w, after);
        });
    for (const Window w : due)
        guarded(w, [now](Display* d, Window w) {
            const auto watch = showing().find(w);
            if (watch == showing().end()) return;
            if (isMapped(d, w)) {
                watch->second.taken = true;
            } else if (mapDropped(d, w)) {
                XMapWindow(d, w);
                watch->second.asked = now;
                --watch->second.asksLeft;
            }
        });
}

bool showsWait() {
    return std::any_of(withdrawing().begin(), withdrawing().end(),
                       [](const auto& held) { return held.second.after != AfterWithdrawal::Nothing; }) ||
           std::any_of(showing().begin(), showing().end(),
                       [](const auto& shown) { return !shown.second.taken && shown.second.asksLeft > 0; });
}

bool askOwnMapAgainIfDropped(uint64_t id) {
    bool asked = false;
    if (id != 0)
        guarded(id, [&asked](Display* d, Window w) {
            asked = ownMapDropped(d, w);
            if (asked) XMapWindow(d, w);
        });
    return asked;
}

void showOwnAfterWithdrawal(uint64_t id) {
    if (id != 0) guarded(id, [](Display* d, Window w) { holdShow(d, w, AfterWithdrawal::MapIfDropped); });
}

bool setOwnKeepAbove(uint64_t id, bool above) {
    return id != 0 && guarded(id, [&](Display* d, Window w) { keepAbove(d, w, above); });
}

bool hasKeepAbove(uint64_t id) {
    bool above = false;
    guarded(id, [&](Display* d, Window w) { above = hasState(d, w, "_NET_WM_STATE_ABOVE"); });
    return above;
}

WorkspaceList ownWorkspaces(uint64_t id) {
    std::vector<unsigned long> items;
    guarded(id, [&](Display* d, Window w) { items = cardinals(d, w, atom(d, "_NET_WM_DESKTOP"), XA_CARDINAL); });
    return {items.begin(), items.end()};
}

bool setOwnWorkspaces(uint64_t id, const WorkspaceList& desktops, bool beforeMap) {
    return id != 0 && guarded(id, [&](Display* d, Window w) { toWorkspaces(d, w, desktops, beforeMap); });
}

void askManagerForState(uint64_t id, const char* state, bool add) {
    if (id != 0) guarded(id, [&](Display* d, Window w) { askState(d, w, atom(d, state), add); });
}

}  // namespace platform::window
