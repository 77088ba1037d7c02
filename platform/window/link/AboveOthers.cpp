// Qt's headers come before Xlib's, whose macros (Bool, Status) clash with them.
#include "platform/window/Trace.h"

#include <QPoint>
#include <QRect>

#include "platform/window/link/AboveOthers.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/window/Asking.h"
#include "platform/window/ManagerLink.h"
#include "platform/window/XManager.h"
#include "platform/window/XTree.h"
#include "platform/window/link/States.h"
#include "platform/window/link/UserInput.h"
#include "platform/window/link/Workspaces.h"

namespace platform::window::link::above {

namespace {

// How many times a kept window is raised over any one other window: two programs that each keep a
// window on top settle within a few seconds, with the other's window over ours. What the user does
// (an activation of that window, a click, a full screen begun or ended) gives them afresh, and the
// kept window comes over it again, as a manager that keeps the layers puts it.
constexpr int kRaisesOverOne = 3;

// How often the pointer is looked at at most while it moves and a raise waits for it to leave a
// place: the mouse reports hundreds of moves a second, each of which would wake the program. After a
// look, the link stops hearing the moves and has the program look again once this time is up: the
// end of a run of moves is looked at so too.
constexpr auto kPointerLook = std::chrono::milliseconds(200);

// A raise that the manager has not carried out yet: the window is not raised again meanwhile.
struct Raise {
    std::vector<Window> over;  // the top-level windows that it is raised over
    Clock::time_point since;
};

// Another program's window over a kept one: the top-level window (a manager's frame), the
// program's window in it, and whether it is shown full screen.
struct Cover {
    Window top = None;
    Window client = None;
    bool fullScreen = false;
};

// A kept window to raise over the covers found.
struct Covered {
    Window kept = None;
    std::vector<Cover> covers;
};

struct Kept {
    std::set<Window> windows;  // kept above others by the link
    bool rootHeard = false;    // the link's connection hears the root's property changes
    Window active = None;      // the active window, as last read
    // The raises left of a kept window over another top-level window (a manager's frame).
    std::map<std::pair<Window, Window>, int> raisesLeft;
    std::map<Window, Raise> raising;
    std::set<Window> askedAgain;  // asked for the state again since they were last kept above
    // The kept windows whose raise waits for the pointer to leave a place (see restingUnderACover).
    std::map<Window, QRect> waitingForPointer;
    Clock::time_point pointerLooked;  // when the pointer was last looked at for such a wait
    bool pointerLookAsked = false;    // the program looks at it again soon; its moves are not heard
    // The covers of the last look, by their program's window, whose states the link hears.
    std::map<Window, Cover> covers;
    bool raisesAny = false;  // the last look found a kept window whose state the manager refused
};

Kept& kept() {
    static Kept k;
    return k;
}

// The mark that a program of the system leaves on a window it keeps above others: the system's
// programs leave each other's such windows be (the main window and the oscilloscope's, each kept
// above by its own program, would else raise themselves over each other by turns).
constexpr const char* kKeptMark = "_VELMORA_KEPT_ABOVE";

// The window layer of ordinary windows in the older layer hints.
constexpr long kNormalLayer = 4;

// Whether the running manager keeps the older layer hints (it lists them among its protocols).
bool keepsLayers(Display* d) {
    const auto protocols = cardinals(d, DefaultRootWindow(d), atom(d, "_WIN_PROTOCOLS"), XA_ATOM);
    return std::find(protocols.begin(), protocols.end(), atom(d, "_WIN_LAYER")) != protocols.end();
}

// A window that a program of the system keeps above others.
bool marked(Display* d, Window w) { return !cardinals(d, w, atom(d, kKeptMark), XA_CARDINAL).empty(); }

// A window that the system keeps above others: by this link, or by another program of the system.
bool keptBySystem(Display* d, Window w) { return kept().windows.contains(w) || marked(d, w); }

// A window of this process (a page or a box of the program may stand over its own windows), or one
// that a program of the system keeps above others too.
bool friendly(Display* d, Window w) {
    const auto pid = cardinals(d, w, atom(d, "_NET_WM_PID"), XA_CARDINAL);
    return (!pid.empty() && pid[0] == static_cast<unsigned long>(getpid())) || marked(d, w);
}

// Where a top-level window stands on the screen, border and all; nothing when it is not shown, or
// is no window that a manager stacks (a menu, a tooltip: override-redirect).
std::optional<QRect> shownRect(Display* d, Window top) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, top, &a) || a.map_state != IsViewable || a.override_redirect) return std::nullopt;
    return QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
}

// The top-level windows from the bottom to the top, as the server stacks them: not the manager's
// list of its windows in stacking order, which may leave windows out (pekwm lists none that is
// kept off the taskbar) or follow an order of its own.
using Stacking = std::vector<Window>;

Stacking serverStacking(Display* d) {
    Stacking stacking;
    queryTree(d, DefaultRootWindow(d), stacking);
    return stacking;
}

// The top-level windows stacked over `top`, from the bottom up.
Stacking stackedOver(const Stacking& stacking, Window top) {
    const auto at = std::find(stacking.begin(), stacking.end(), top);
    return at == stacking.end() ? Stacking{} : Stacking(at + 1, stacking.end());
}

// The windows of other programs that stand over the kept window `w` and cover a part of it, from
// the bottom up; none when it is not shown. Not those that the link keeps above too, nor a window
// of the program's own or one that another program of the system keeps above; nor a window that
// no manager took (a manager's own).
std::vector<Cover> coversOf(Display* d, Window w, const Stacking& stacking) {
    const Window top = topLevelOf(d, w);
    const auto mine = top == None ? std::nullopt : shownRect(d, top);
    if (!mine) return {};
    std::vector<Cover> covers;
    for (const Window over : stackedOver(stacking, top)) {
        const auto r = shownRect(d, over);
        if (!r || !mine->intersects(*r)) continue;
        const Window client = clientOf(d, over);
        if (kept().windows.contains(client) || !managed(d, client) || friendly(d, client)) continue;
        covers.push_back({over, client, states::hasState(d, client, "_NET_WM_STATE_FULLSCREEN")});
    }
    return covers;
}

// Whether another program's window stays over a kept window, as a manager that keeps the layers
// stacks it: it is kept above by its own state, or it is the active window and shown full screen.
bool staysOver(Display* d, const Cover& c) {
    return states::hasState(d, c.client, "_NET_WM_STATE_ABOVE") || (c.client == kept().active && c.fullScreen);
}

int& raisesLeft(Window w, Window over) {
    return kept().raisesLeft.try_emplace({w, over}, kRaisesOverOne).first->second;
}

// The top-level windows stacked under `top`, from the bottom up.
Stacking stackedUnder(const Stacking& stacking, Window top) {
    return Stacking(stacking.begin(), std::find(stacking.begin(), stacking.end(), top));
}

// Where the pointer is, and the top-level window it is in (None on the root).
struct PointerSeen {
    Window in = None;
    QPoint at;
};

std::optional<PointerSeen> readPointer(Display* d) {
    kept().pointerLooked = Clock::now();
    Window root = None, in = None;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &in, &x, &y, &wx, &wy, &mask)) return std::nullopt;
    return PointerSeen{in, {x, y}};
}

// Where a window that the system keeps above (this link or another program of the system: the main
// window, the oscilloscope's) stands, when the pointer rests on it under another program's window:
// the user works in that window. None of the windows the system keeps above, one thing to the user,
// is raised over it meanwhile: the window under the pointer would take the focus where it follows
// the pointer (fvwm, as it comes), and every press there would land on it. The raises wait until the
// pointer has left that place.
std::optional<QRect> restingUnderACover(Display* d, const Stacking& stacking) {
    const auto pointer = readPointer(d);
    if (!pointer || pointer->in == None) return std::nullopt;
    if (const Window client = clientOf(d, pointer->in); kept().windows.contains(client) || friendly(d, client))
        return std::nullopt;
    for (const Window under : stackedUnder(stacking, pointer->in)) {
        const auto r = shownRect(d, under);
        if (!r || !r->contains(pointer->at)) continue;
        if (keptBySystem(d, clientOf(d, under))) return r;
    }
    return std::nullopt;
}

// Whether the pointer has left a place where a raise waits for it.
bool pointerLeftAWait(Display* d) {
    const auto pointer = readPointer(d);
    return pointer && std::any_of(kept().waitingForPointer.begin(), kept().waitingForPointer.end(),
                                  [&](const auto& wait) { return !wait.second.contains(pointer->at); });
}

// Raises the kept window `w` over the windows `covers`, without handing it the focus: the pointer
// does not rest on it under a cover (restingUnderACover).
void raise(Display* d, Window w, const std::vector<Cover>& covers) {
    Raise& raise = kept().raising[w] = {.over = {}, .since = Clock::now()};
    for (const Cover& c : covers) {
        raise.over.push_back(c.top);
        --raisesLeft(w, c.top);
    }
    answerAwaited();
    WINDOW_TRACE << traceName(w) << "covered by 0x" << QString::number(covers.front().client, 16)
                 << ", kept above by no state of the manager's: raised";
    XRaiseWindow(d, w);
}

// The raise is over (`why`): the window may be raised again.
void raised(std::map<Window, Raise>::iterator r, const char* why) {
    WINDOW_TRACE << traceName(r->first) << why;
    kept().raising.erase(r);
}

// The raises that the manager has carried out: the window stands over every window that it was
// raised over, but those that the system keeps above since it was raised (a window the system
// keeps above is no cover: no later look raises over it).
void endCarriedOut(Display* d, const Stacking& stacking) {
    for (auto r = kept().raising.begin(); r != kept().raising.end();) {
        const auto over = stackedOver(stacking, topLevelOf(d, r->first));
        const bool done = std::none_of(r->second.over.begin(), r->second.over.end(), [&](Window top) {
            return std::find(over.begin(), over.end(), top) != over.end() && !keptBySystem(d, clientOf(d, top));
        });
        const auto next = std::next(r);
        if (done) raised(r, "raised");
        r = next;
    }
}

// What the user did gives the raises over the top-level window `top` afresh, or over every window:
// only a program that raises its window over a kept one again and again spends them.
void renewRaisesOver(Window top) {
    std::erase_if(kept().raisesLeft, [top](const auto& left) { return left.first.second == top; });
}
void renewEveryRaise() { kept().raisesLeft.clear(); }

// The active window changed: a window that the user activated is gone over again as often as at
// first.
void readActive(Display* d) {
    const auto items = cardinals(d, DefaultRootWindow(d), atom(d, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
    const Window active = items.empty() ? None : static_cast<Window>(items[0]);
    if (active == kept().active) return;
    kept().active = active;
    if (const Window top = active == None ? None : topLevelOf(d, active); top != None) renewRaisesOver(top);
}

// The windows kept above whose state the manager refused: it has taken the window and does not
// name the state on it (one that the link wrote there itself it has not taken). Each is asked for
// the state once again: a manager may take the state now that it has taken the window (wmaker
// does, where the window's own program took it away as it showed the window).
std::vector<Window> refusedWindows(Display* d) {
    std::vector<Window> windows;
    for (const Window w : kept().windows) {
        if (!isMapped(d, w) || !managed(d, w) || states::namedByManager(d, w, "_NET_WM_STATE_ABOVE")) continue;
        windows.push_back(w);
        if (kept().askedAgain.insert(w).second) {
            WINDOW_TRACE << traceName(w) << "kept above by no state of the manager's: the state asked again";
            states::askState(d, w, atom(d, "_NET_WM_STATE_ABOVE"), true);
        }
    }
    return windows;
}

// The user's presses are heard while the link raises kept windows (they give the raises afresh),
// the pointer's moves while a raise waits for them and no look at the pointer is asked already.
void hearUser(Display* d) {
    const bool raises = kept().raisesAny && !kept().windows.empty();
    input::hear(d, raises && !kept().waitingForPointer.empty() && !kept().pointerLookAsked, raises);
}

// From now on the link hears the states of the windows `covers` (a window that leaves full screen
// comes under the kept window again, where its manager restacks nothing), and no longer those of
// the covers before them.
void hearCovers(Display* d, std::map<Window, Cover> covers) {
    std::swap(kept().covers, covers);
    for (const auto& [client, seen] : covers)
        if (!kept().covers.contains(client)) selectReports(d, client);
    for (const auto& [client, seen] : kept().covers)
        if (!covers.contains(client)) selectReports(d, client);
}

// Each window kept above whose state the manager refused is raised over other programs' windows
// that cover it, unless one of them stays over it or has been gone over kRaisesOverOne times (a
// raise goes over all of them), or the raise would bring it under the pointer (it waits until the
// pointer has moved on); a manager that takes no layer (fvwm) carries out the raise. True when a
// raise waits for the pointer.
bool lookAtStacking(Display* d) {
    readActive(d);
    const std::vector<Window> refused = refusedWindows(d);
    std::map<Window, Cover> seen;
    kept().waitingForPointer.clear();
    if (!refused.empty() || !kept().raising.empty()) {
        const Stacking stacking = serverStacking(d);
        // The raises left over a window that is gone are forgotten.
        std::erase_if(kept().raisesLeft, [&](const auto& left) {
            return std::find(stacking.begin(), stacking.end(), left.first.second) == stacking.end();
        });
        endCarriedOut(d, stacking);
        std::vector<Covered> toRaise;
        for (const Window w : refused) {
            auto covers = coversOf(d, w, stacking);
            for (const Cover& c : covers) seen[c.client] = c;
            const bool leftOver = std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
                return staysOver(d, c) || raisesLeft(w, c.top) == 0;
            });
            if (!covers.empty() && !leftOver && !kept().raising.contains(w)) toRaise.push_back({w, std::move(covers)});
        }
        // The pointer is read after the covers' places: a cover that moved under it since stands
        // there for this read too, and the raise waits.
        const auto resting = toRaise.empty() ? std::nullopt : restingUnderACover(d, stacking);
        for (const Covered& c : toRaise) {
            if (resting) {
                WINDOW_TRACE << traceName(c.kept) << "covered, the pointer resting on the windows kept above: the raise waits";
                kept().waitingForPointer[c.kept] = *resting;
            } else {
                raise(d, c.kept, c.covers);
            }
        }
    }
    hearCovers(d, std::move(seen));
    kept().raisesAny = !refused.empty();
    hearUser(d);
    return !kept().waitingForPointer.empty();
}

// Looks at the stacking; where a raise waits for the pointer, the program looks at the pointer each
// second from then on, for as long as it waits: a pointer that a program warps (as `xdotool
// mousemove` does) makes no raw move.
void look(Display* d) {
    if (lookAtStacking(d)) answerAwaited();
}

// The pointer moved while a raise waits for it to leave a place: it is looked at now, or where it
// was looked at less than kPointerLook ago, the moves are heard no longer and the program is asked to
// look once that time is up (lookAtPointer).
void pointerMoved(Display* d) {
    const auto sinceLook = Clock::now() - kept().pointerLooked;
    if (sinceLook < kPointerLook) {
        kept().pointerLookAsked = true;
        hearUser(d);
        askPointerLook(std::chrono::ceil<std::chrono::milliseconds>(kPointerLook - sinceLook));
    } else if (pointerLeftAWait(d)) {
        look(d);
    }
}

// A report of another program's window that the look found over a kept one: it was shown full
// screen or left that (as the user asked), and the kept window may come over it again.
bool coverChanged(Display* d, const XEvent& e) {
    if (e.type != PropertyNotify || e.xproperty.atom != atom(d, "_NET_WM_STATE")) return false;
    const auto found = kept().covers.find(e.xproperty.window);
    if (found == kept().covers.end()) return false;
    const bool fullScreen = states::hasState(d, found->first, "_NET_WM_STATE_FULLSCREEN");
    if (fullScreen == found->second.fullScreen) return false;
    found->second.fullScreen = fullScreen;
    renewRaisesOver(found->second.top);
    return true;
}

// Forgets each window kept above that went while the link looked at it.
void forgetGone() {
    const std::set<Window> windows = kept().windows;
    for (const Window w : windows)
        guarded(w, [](Display* d, Window w) {
            XWindowAttributes a{};
            XGetWindowAttributes(d, w, &a);
        });
}

// Looks where a raise waits for the pointer to leave a place; while it still waits, the pointer's
// moves are heard again.
void pointerLook(Display* d) {
    kept().pointerLookAsked = false;
    if (!kept().waitingForPointer.empty() && pointerLeftAWait(d))
        look(d);
    else
        hearUser(d);
}

// Runs `look` under an error trap: a window that goes meanwhile is forgotten.
template <class Look>
void underTrap(Display* d, Look look) {
    bool failed = false;
    {
        ErrorTrap trap(d);
        look();
        failed = trap.failed();
    }
    if (failed) forgetGone();
}

}  // namespace

// The window's end is heard too (see reportsWanted), so that a window gone is forgotten. The
// stacking is looked at when the manager reports that it or the active window changed.
void keep(Display* d, Window w, bool above, states::Map map) {
    states::setState(d, w, "_NET_WM_STATE_ABOVE", above, map);
    kept().askedAgain.erase(w);
    if (above) {
        kept().windows.insert(w);
        const long one = 1;
        XChangeProperty(d, w, atom(d, kKeptMark), XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&one), 1);
    } else {
        kept().windows.erase(w);
        XDeleteProperty(d, w, atom(d, kKeptMark));
        if (const auto r = kept().raising.find(w); r != kept().raising.end()) raised(r, "no longer kept above");
        kept().waitingForPointer.erase(w);
        hearUser(d);
    }
    selectReports(d, w);
    if (above && !kept().rootHeard) {
        XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
        kept().rootHeard = true;
    }
    // A manager that keeps the older layer hints as well holds a window mapped with the state in
    // its upper layer whatever the state says later (icewm): it is told the normal layer too.
    if (!above && followsDesktopRules(d) && keepsLayers(d)) askManager(d, w, "_WIN_LAYER", {kNormalLayer, CurrentTime});
    // One on a workspace not shown is not raised: a manager asked to raise it may show its
    // workspace (fluxbox does), undoing the user's switch; the layer holds it above there.
    if (above && workspaces::onShownWorkspace(d, w)) XRaiseWindow(d, w);
}

long reportsWanted(Window w) {
    return (kept().windows.contains(w) ? StructureNotifyMask : NoEventMask) |
           (kept().covers.contains(w) ? PropertyChangeMask : NoEventMask);
}

void heard(Display* d, const XEvent& e) {
    if (kept().windows.empty()) return;
    switch (input::heard(d, e)) {
    case input::Heard::Press:
        renewEveryRaise();
        return;
    case input::Heard::Move:
        if (kept().waitingForPointer.empty())
            hearUser(d);  // the moves are heard no longer
        else if (!kept().pointerLookAsked && !input::moveQueued(d))
            pointerMoved(d);
        return;
    case input::Heard::Nothing:
        break;
    }
    const bool restacked = e.type == PropertyNotify && e.xproperty.window == DefaultRootWindow(d) &&
                           (e.xproperty.atom == atom(d, "_NET_CLIENT_LIST_STACKING") ||
                            e.xproperty.atom == atom(d, "_NET_ACTIVE_WINDOW"));
    if (restacked || coverChanged(d, e)) look(d);
}

// Looks under an error trap, as the windows looked at may go meanwhile.
void actOnOverdue(Display* d, Clock::time_point now) {
    underTrap(d, [&] {
        bool dropped = false;
        for (auto r = kept().raising.begin(); r != kept().raising.end();) {
            const auto next = std::next(r);
            if (now - r->second.since >= kQuiet) {
                raised(r, "not raised by the manager");
                dropped = true;
            }
            r = next;
        }
        // A manager may have dropped the raise (fvwm3 on a busy machine), or carried it out and then
        // raised the other window again before the link looked: the window is raised again while
        // raises over those windows are left.
        if (dropped)
            look(d);
        else
            pointerLook(d);
    });
}

void lookAtPointer(Display* d) {
    underTrap(d, [&] { pointerLook(d); });
}

bool awaited() { return !kept().raising.empty() || !kept().waitingForPointer.empty(); }

void forget(Window w) {
    const bool wasKept = kept().windows.erase(w) > 0;
    std::erase_if(kept().raisesLeft, [w](const auto& left) { return left.first.first == w; });
    kept().raising.erase(w);
    kept().askedAgain.erase(w);
    kept().waitingForPointer.erase(w);
    kept().covers.erase(w);
    // The user's input is no longer heard once no window is kept.
    if (wasKept && kept().windows.empty())
        if (Display* d = display()) hearUser(d);
}

void forgetAll() {
    kept() = {};
    input::forgetAll();
}

}  // namespace platform::window::link::above

namespace platform::window {

bool setOwnKeepAbove(uint64_t id, bool above, OwnShow show) {
    using link::states::Map;
    const auto map = show == OwnShow::Shown ? Map::Asked : show == OwnShow::BeforeMap ? Map::NotAsked : Map::ByToolkit;
    return id != 0 && link::guarded(id, [&](Display* d, Window w) { link::above::keep(d, w, above, map); });
}

}  // namespace platform::window
