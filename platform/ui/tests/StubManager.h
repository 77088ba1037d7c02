#pragma once
// A window manager of a window test's own, for what a real manager does only now and then: it
// runs on the bare server, as no second manager can run beside a real one.
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "platform/window/testing/XvfbServer.h"

// Xlib's macros (None, Bool, ...) clash with GoogleTest's and Qt's names: included last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testkit {

// A window manager of the test's own, on a connection of its own, that answers a program's move
// as it was made to: late (2 s), never, or at once. The late one behaves as some managers were
// seen to: after it maps a window it puts it at a place of its own rules (the screen's corner)
// and reports that, before it answers the moves asked meanwhile; and it reports each answer again
// after the next one. One that answers at once maps a window where the window asks; the other
// puts each window it maps in a frame of its own at the screen's corner, and puts the frame where
// the window's hints ask only at its next turn, as kwin maps a window in the frame it has just
// made before it places the frame; a window that its program withdraws goes back to the root
// where its frame stood. One that maps late takes the window's place when it is asked to map it,
// carries out the moves asked meanwhile on the window itself, maps it at its next turn in a frame
// where it stands, lower under a title bar, and at the turn after takes the title bar away, puts
// the frame at the place it took and reports that, before it answers the moves asked since, as
// fluxbox does. It marks the windows it maps as taken (WM_STATE), and a window that its program
// withdraws as let go of, as the rules for clients have it, taking the window's states away first.
// A window it is asked to minimise it only unmaps, and a restore maps it again: it tells nothing of
// the window's state, as a program that reads a minimise only after the restore hears nothing of
// either. One that maps in two turns puts a window it maps in a frame where it stands and maps the
// window at one turn, the frame only at the end of the next, and drops a move asked in between, as
// fvwm does on a busy machine. A busy one answers every request a few hundred milliseconds late, in
// order; merges a move that comes while another of the window waits into that one, whose place
// stands; maps a window in a frame a little lower than it asks; and while it maps a window, until
// its next answer would be due, drops each request that comes or falls due, as fvwm3 does at a load
// of 30 (it answered one move of a slide's last steps and none after it). It can be told to drop a
// map request, or to hold maps. Works while the test lets it (serve), on the test's thread or one of its own
// (ManagerAtWork).
class StubManager {
    using Clock = std::chrono::steady_clock;
public:
    enum class Answers { Late, Never, AtOnce, AtOnceAfterMapping, AtOnceMappingLate, AtOnceMappingInTwoTurns, Busy };
    static constexpr int kTitleBar = 18;
    // How much lower a busy manager maps a window than it asks, and how late it answers.
    static constexpr int kLower = 9;
    static constexpr auto kBusyLate = std::chrono::milliseconds(300);
    explicit StubManager(Answers how) : d_(XOpenDisplay(nullptr)), how_(how) {
        XSelectInput(d_, DefaultRootWindow(d_), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(d_, False);
    }
    ~StubManager() {
        if (announced_) XDeleteProperty(d_, DefaultRootWindow(d_), XInternAtom(d_, "_NET_SUPPORTING_WM_CHECK", False));
        if (listed_) XDeleteProperty(d_, DefaultRootWindow(d_), XInternAtom(d_, "_NET_SUPPORTED", False));
        XCloseDisplay(d_);
    }
    // Tells the programs that a manager following the desktop rules runs, as such a manager does:
    // they then ask it for what it decides (a restack, a state).
    void announce() {
        const Window check = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        const Atom supporting = XInternAtom(d_, "_NET_SUPPORTING_WM_CHECK", False);
        for (const Window w : {check, DefaultRootWindow(d_)})
            XChangeProperty(d_, w, supporting, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&check), 1);
        XSync(d_, False);
        announced_ = true;
    }
    StubManager(const StubManager&) = delete;
    StubManager& operator=(const StubManager&) = delete;

    // Handles the requests that came and sends the answers that are due; the server has carried
    // out all of it when this returns.
    void serve() {
        for (const Move& m : placeAfterMap_) moveAndTell(m.window, m.x, m.y);
        placeAfterMap_.clear();
        for (const Move& m : framedAtTheCorner_) {
            moveAndTell(m.window, m.x, m.y);
            XMapWindow(d_, frames_[m.window]);
        }
        framedAtTheCorner_.clear();
        for (const Move& m : titled_) {
            XMoveWindow(d_, m.window, 0, 0);
            moveAndTell(m.window, m.x, m.y);
        }
        titled_.clear();
        for (const Move& m : toMap_) frameTitled(m);
        toMap_.clear();
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == MapRequest) ++mapRequests_[e.xmaprequest.window];
            if (e.type == MapRequest && dropMaps_ > 0) {
                --dropMaps_;
                if (drop_ == Drop::MarkedShown) markNormal(e.xmaprequest.window);
                if (drop_ == Drop::UnmappedAgain) {
                    mapRequested(e.xmaprequest.window);
                    XUnmapWindow(d_, e.xmaprequest.window);
                }
            } else if (e.type == MapRequest && holdMaps_) {
                if (noLayers_) XDeleteProperty(d_, e.xmaprequest.window, XInternAtom(d_, "_NET_WM_STATE", False));
                held_.push_back(e.xmaprequest.window);
            } else if (e.type == MapRequest && otherWorkspacesUnmapped_ && onAnotherWorkspace(e.xmaprequest.window)) {
                markNormal(e.xmaprequest.window);
            } else if (e.type == MapRequest && how_ == Answers::Busy) {
                wait({e.xmaprequest.window, 0, 0, Clock::now() + kBusyLate}, true);
            } else if (e.type == MapRequest) {
                mapRequested(e.xmaprequest.window);
            }
            if (e.type == ConfigureRequest) configureRequested(e.xconfigurerequest);
            if (e.type == UnmapNotify) unframe(e.xunmap.window);
            // The unmap that a program sends the root as it withdraws its window: let go of, its
            // states taken away first.
            if (e.type == UnmapNotify && e.xunmap.send_event && !neverLetGo_) {
                XDeleteProperty(d_, e.xunmap.window, XInternAtom(d_, "_NET_WM_STATE", False));
                XDeleteProperty(d_, e.xunmap.window, XInternAtom(d_, "WM_STATE", False));
            }
            if (e.type == ClientMessage && e.xclient.message_type == XInternAtom(d_, "WM_CHANGE_STATE", False) &&
                e.xclient.data.l[0] == IconicState)
                XUnmapWindow(d_, e.xclient.window);
        }
        // Frames left unmapped at the turn before are mapped at the end of this one.
        for (const Window f : framesToMap_) XMapWindow(d_, f);
        framesToMap_ = std::exchange(framesMadeThisTurn_, {});
        while (!late_.empty() && late_.front().due <= Clock::now()) {
            const Move m = late_.front();
            late_.pop_front();
            moveAndTell(m.window, m.x, m.y);
            if (answered_) tell(answered_->window, answered_->x, answered_->y);
            answered_ = m;
        }
        answerWhenBusy();
        XSync(d_, False);
    }
    // Whether answers to moves taken are still to come.
    bool owesAnswers() const { return !late_.empty() || !waiting_.empty(); }
    // Takes the program's requests, and gives every answer owed as it falls due, while the program
    // reads none of them (at most 5 s); false when some are still owed.
    bool answerAllUnread() {
        QGuiApplication::sync();  // the program's requests have reached the server
        const auto until = Clock::now() + std::chrono::seconds(5);
        for (serve(); owesAnswers() && Clock::now() < until; serve()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !owesAnswers();
    }
    // Shows a window that it minimised again, as a taskbar's restore does.
    void restore(WId window) {
        XMapWindow(d_, static_cast<Window>(window));
        XFlush(d_);
    }
    // How a map request is dropped: unanswered, as pekwm drops one now and then; the window marked
    // shown all the same, as fluxbox does now and then on a busy machine; or mapped and unmapped
    // again at once, its mark left shown, as fluxbox does now and then at a restore.
    enum class Drop { Untaken, MarkedShown, UnmappedAgain };
    // Drops the next request to map a window so; or every one from now on, unanswered.
    void dropNextMap(Drop how = Drop::Untaken) {
        ++dropMaps_;
        drop_ = how;
    }
    void dropEveryMap() {
        dropMaps_ = std::numeric_limits<int>::max();
        drop_ = Drop::Untaken;
    }
    // Drops the next request to move a window unanswered, as a busy manager does now and then.
    void dropNextMove() { ++dropMoves_; }
    // Drops the next request to restack a window (a raise) unanswered, as fvwm3 does now and then
    // on a busy machine; or every one from now on.
    void dropNextRestack() { ++dropRestacks_; }
    void dropEveryRestack() { dropRestacks_ = std::numeric_limits<int>::max(); }
    // How often it was asked to map the window, to move it, to restack it.
    int mapRequestsOf(WId window) const { return countOf(mapRequests_, window); }
    int moveRequestsOf(uint64_t window) const { return countOf(moveRequests_, window); }
    int restackRequestsOf(uint64_t window) const { return countOf(restackRequests_, window); }
    // Never lets go of a window that its program withdraws, as a manager stuck or replaced at it.
    void neverLetGo() { neverLetGo_ = true; }
    // Maps each window in a frame of its own, kLower lower than the window asks, and says nothing
    // of that place: no report but the server's own.
    void mapLowerUntold() { lowerUntold_ = true; }
    // Takes windows as openbox does: a move of a window it has not taken it carries out on the
    // window, with no report but the server's; a window it maps it puts in a new frame at the
    // screen's corner and maps there, and only at its next turn moves the frame where the window
    // stood, maps the frame and reports that place.
    void frameAtTheCornerFirst() { cornerFirst_ = true; }
    // Names the window states it keeps on the root, as a manager that follows the desktop rules
    // does: the hidden state (which it sets at a minimise) among them, or not.
    void listStates(bool hidden) {
        std::vector<Atom> states{XInternAtom(d_, "_NET_WM_STATE", False), XInternAtom(d_, "_NET_WM_STATE_ABOVE", False)};
        if (hidden) states.push_back(XInternAtom(d_, "_NET_WM_STATE_HIDDEN", False));
        XChangeProperty(d_, DefaultRootWindow(d_), XInternAtom(d_, "_NET_SUPPORTED", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(states.data()),
                        static_cast<int>(states.size()));
        XSync(d_, False);
        listed_ = true;
    }
    // Marks a window it has mapped iconic and unmaps it, with the hidden state (a minimise) or
    // without it (as fvwm marks a window on a workspace not shown); or gives it the hidden state
    // alone, later.
    void markIconic(WId window, bool hidden) {
        const Window w = static_cast<Window>(window);
        XUnmapWindow(d_, w);
        setHidden(w, hidden);
        const Atom wmState = XInternAtom(d_, "WM_STATE", False);
        const long iconic[2] = {IconicState, None};
        XChangeProperty(d_, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(iconic), 2);
        XSync(d_, False);
    }
    void markHidden(WId window) {
        setHidden(static_cast<Window>(window), true);
        XSync(d_, False);
    }
    // Maps the windows it is asked to map from now on onto a workspace not shown: in a frame of its
    // own that stays unmapped, so that the window is mapped but cannot be seen.
    void mapOntoAWorkspaceNotShown() { workspaceNotShown_ = true; }
    // Shows the first workspace from now on (named on the root); a window it is asked to map that
    // carries another workspace it takes and leaves unmapped in the normal state, as sawfish keeps
    // the windows of a workspace not shown.
    void keepOtherWorkspacesUnmapped() {
        const long first = 0;
        XChangeProperty(d_, DefaultRootWindow(d_), XInternAtom(d_, "_NET_CURRENT_DESKTOP", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&first), 1);
        XSync(d_, False);
        otherWorkspacesUnmapped_ = true;
    }
    // From now on takes no layer a program asks for, as fvwm (as it comes): it drops the states of
    // each window it maps, and carries out a raise as asked.
    void takeNoLayers() { noLayers_ = true; }
    // From now on takes a window it is asked to map as fvwm takes one on a busy machine, or while the
    // user drags a window by its title bar: it reads the window's states at once (and drops those it
    // keeps no layer for), but marks the window taken and maps it only when the test lets it
    // (mapHeld), which ends that.
    void holdMaps() { holdMaps_ = true; }
    void mapHeld() {
        for (const Window w : held_) {
            markNormal(w);
            XMapWindow(d_, w);
        }
        held_.clear();
        holdMaps_ = false;
        XSync(d_, False);
    }
    // Raises the window and names it active on the root, as a manager does that activates it.
    void activate(WId window) {
        const Window w = static_cast<Window>(window);
        XRaiseWindow(d_, w);
        XChangeProperty(d_, DefaultRootWindow(d_), XInternAtom(d_, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&w), 1);
        XSync(d_, False);
    }
    // Moves the window as a user's drag through the manager does.
    void moveAsUser(WId window, int x, int y) {
        moveAndTell(static_cast<Window>(window), x, y);
        XFlush(d_);
    }
    // Moves it so, and reports the place only when told to (tellUntoldMoves): a program that looks
    // where the window stands meanwhile has not read the report yet, as happens on a busy machine.
    void moveAsUserUntold(WId window, int x, int y) {
        moveFramed(static_cast<Window>(window), x, y);
        XSync(d_, False);
        untold_.push_back({static_cast<Window>(window), x, y, Clock::now()});
    }
    void tellUntoldMoves() {
        for (const Move& m : untold_) tell(m.window, m.x, m.y);
        untold_.clear();
        XSync(d_, False);
    }

private:
    static int countOf(const std::map<Window, int>& counts, uint64_t window) {
        const auto found = counts.find(static_cast<Window>(window));
        return found == counts.end() ? 0 : found->second;
    }
    struct Move {
        Window window;
        int x, y;
        Clock::time_point due;
    };
    // A request that a busy manager answers when it falls due: a map or a move.
    struct Request {
        Move move;
        bool map;
    };
    // Whether a busy manager is mapping the window now, and drops what it is asked of it.
    bool mapping(Window w) const {
        const auto found = mappingUntil_.find(w);
        return found != mappingUntil_.end() && Clock::now() < found->second;
    }
    // A busy manager takes a request to answer later; a move of a window that it is mapping it
    // drops, and one that comes while another move of the window waits it merges into that one.
    void wait(const Move& m, bool map) {
        if (!map && mapping(m.window)) return;
        if (!map && std::any_of(waiting_.begin(), waiting_.end(),
                                [&m](const Request& r) { return !r.map && r.move.window == m.window; }))
            return;
        waiting_.push_back({m, map});
    }
    // Answers what falls due, in order: a map in a frame a little lower than the window asks, after
    // which the manager is at the map for as long as it takes to answer; a move, unless the manager
    // is mapping the window.
    void answerWhenBusy() {
        while (!waiting_.empty() && waiting_.front().move.due <= Clock::now()) {
            const Request r = waiting_.front();
            waiting_.pop_front();
            if (r.map) {
                // A map asked again meanwhile finds the window mapped: nothing changes.
                if (frames_.contains(r.move.window)) continue;
                frameLower(r.move.window);
                mappingUntil_[r.move.window] = Clock::now() + kBusyLate;
            } else if (!mapping(r.move.window)) {
                moveAndTell(r.move.window, r.move.x, r.move.y);
            }
        }
    }
    // Maps the window in a frame, kLower below where it stands, and reports that place. Framed
    // before it is mapped: a mapped window that it put into a frame would be unmapped on the way,
    // which it reads as its program's withdrawal.
    void frameLower(Window w) {
        markNormal(w);
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        const Window f = reframe(w, a.x, a.y + kLower, a.width, a.height);
        XMapWindow(d_, w);
        XMapWindow(d_, f);
        tell(w, a.x, a.y + kLower);
    }
    // Puts the window into a new frame of the manager's at (x, y) on the root, the window at
    // (0, childY) in it; the window's own requests and its unmap come to the manager from there.
    Window reframe(Window w, int x, int y, int width, int height, int childY = 0) {
        const Window f = XCreateSimpleWindow(d_, DefaultRootWindow(d_), x, y, static_cast<unsigned>(width),
                                             static_cast<unsigned>(height), 0, 0, 0);
        XSelectInput(d_, f, SubstructureRedirectMask | SubstructureNotifyMask);
        XReparentWindow(d_, w, f, 0, childY);
        frames_[w] = f;
        return f;
    }
    // Whether the window carries a workspace other than the first, and not every one.
    bool onAnotherWorkspace(Window w) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool other = false;
        if (XGetWindowProperty(d_, w, XInternAtom(d_, "_NET_WM_DESKTOP", False), 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success && data) {
            const unsigned long desktop = count == 1 && format == 32 ? *reinterpret_cast<unsigned long*>(data) : 0;
            other = desktop != 0 && desktop != 0xFFFFFFFF;
            XFree(data);
        }
        return other;
    }
    void markNormal(Window w) {
        const Atom wmState = XInternAtom(d_, "WM_STATE", False);
        const long normal[2] = {NormalState, None};
        XChangeProperty(d_, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(normal), 2);
    }
    void mapRequested(Window w) {
        markNormal(w);
        if (noLayers_) XDeleteProperty(d_, w, XInternAtom(d_, "_NET_WM_STATE", False));
        if (how_ == Answers::AtOnceMappingLate) {
            XWindowAttributes a{};
            XGetWindowAttributes(d_, w, &a);
            toMap_.push_back({w, a.x, a.y, Clock::now()});
            return;
        }
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        if (cornerFirst_) {
            reframe(w, 0, 0, a.width, a.height);
            framedAtTheCorner_.push_back({w, a.x, a.y, Clock::now()});
        } else if (how_ == Answers::AtOnceMappingInTwoTurns) {
            framesMadeThisTurn_.push_back(reframe(w, a.x, a.y, a.width, a.height));
        } else if (workspaceNotShown_) {
            reframe(w, 0, 0, 1, 1);
        } else if (how_ == Answers::AtOnceAfterMapping) {
            frame(w);
        } else if (lowerUntold_) {
            XMapWindow(d_, reframe(w, a.x, a.y + kLower, a.width, a.height));
        }
        XMapWindow(d_, w);
        if (how_ == Answers::Late) moveAndTell(w, 0, 0);
    }
    void configureRequested(const XConfigureRequestEvent& r) {
        // Sizes and stacking as asked; a place as the manager answers.
        XWindowChanges rest{};
        rest.width = r.width, rest.height = r.height, rest.sibling = r.above, rest.stack_mode = r.detail;
        unsigned long kept = CWX | CWY | CWBorderWidth;
        if (r.value_mask & CWStackMode) ++restackRequests_[r.window];
        if ((r.value_mask & CWStackMode) && dropRestacks_ > 0) {
            --dropRestacks_;
            kept |= CWSibling | CWStackMode;
        }
        XConfigureWindow(d_, r.window, r.value_mask & ~kept, &rest);
        if (!(r.value_mask & (CWX | CWY))) return;
        ++moveRequests_[r.window];
        if (dropMoves_ > 0) {
            --dropMoves_;
            return;
        }
        if (cornerFirst_ && !frames_.contains(r.window)) {
            XMoveWindow(d_, r.window, r.x, r.y);  // not taken yet: the window itself moves, untold
            return;
        }
        if (std::any_of(toMap_.begin(), toMap_.end(), [&r](const Move& m) { return m.window == r.window; })) {
            XMoveWindow(d_, r.window, r.x, r.y);  // not taken yet: the window itself moves
            return;
        }
        if (how_ == Answers::AtOnceMappingLate) moveAndTell(r.window, r.x, r.y);
        if (how_ == Answers::AtOnceMappingInTwoTurns) {
            const auto framed = frames_.find(r.window);
            const auto mapping = [&](const std::vector<Window>& frames) {
                return framed != frames_.end() && std::find(frames.begin(), frames.end(), framed->second) != frames.end();
            };
            if (!mapping(framesToMap_) && !mapping(framesMadeThisTurn_)) moveAndTell(r.window, r.x, r.y);
        }
        if (how_ == Answers::Late) late_.push_back({r.window, r.x, r.y, Clock::now() + std::chrono::seconds(2)});
        if (how_ == Answers::Busy) wait({r.window, r.x, r.y, Clock::now() + kBusyLate}, false);
        if (how_ == Answers::AtOnce || how_ == Answers::AtOnceAfterMapping) moveAndTell(r.window, r.x, r.y);
    }
    // Puts the window in a frame at the screen's corner, shown, to be placed at the next turn.
    void frame(Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        XMapWindow(d_, reframe(w, 0, 0, a.width, a.height));
        XSizeHints hints{};
        long supplied = 0;
        if (XGetWMNormalHints(d_, w, &hints, &supplied) && (hints.flags & (USPosition | PPosition)))
            placeAfterMap_.push_back({w, hints.x, hints.y, Clock::now()});
    }
    // Maps the window in a frame where it stands, below a title bar.
    void frameTitled(const Move& m) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, m.window, &a);
        const Window f = reframe(m.window, a.x, a.y, a.width, a.height + kTitleBar, kTitleBar);
        XMapWindow(d_, m.window);
        XMapWindow(d_, f);
        titled_.push_back(m);
    }
    void setHidden(Window w, bool hidden) {
        std::vector<Atom> states;
        if (hidden) states.push_back(XInternAtom(d_, "_NET_WM_STATE_HIDDEN", False));
        XChangeProperty(d_, w, XInternAtom(d_, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    }
    // A framed window that its program unmapped goes back to the root, where its frame stood.
    void unframe(Window w) {
        const auto framed = frames_.find(w);
        if (framed == frames_.end()) return;
        XWindowAttributes a{};
        XGetWindowAttributes(d_, framed->second, &a);
        XReparentWindow(d_, w, DefaultRootWindow(d_), a.x, a.y);
        XDestroyWindow(d_, framed->second);
        std::erase(framesToMap_, framed->second);
        std::erase(framesMadeThisTurn_, framed->second);
        frames_.erase(framed);
        std::erase_if(placeAfterMap_, [w](const Move& m) { return m.window == w; });
        std::erase_if(titled_, [w](const Move& m) { return m.window == w; });
        std::erase_if(framedAtTheCorner_, [w](const Move& m) { return m.window == w; });
        mappingUntil_.erase(w);
    }
    void moveAndTell(Window w, int x, int y) {
        moveFramed(w, x, y);
        tell(w, x, y);
    }
    // Moves the window, or the frame it stands in, to (x, y).
    void moveFramed(Window w, int x, int y) {
        const auto framed = frames_.find(w);
        XMoveWindow(d_, framed == frames_.end() ? w : framed->second, x, y);
    }
    // The manager's report of a window's place, as the desktop rules ask.
    void tell(Window w, int x, int y) {
        XWindowAttributes a{};
        XGetWindowAttributes(d_, w, &a);
        XEvent e{};
        e.xconfigure.type = ConfigureNotify;
        e.xconfigure.event = e.xconfigure.window = w;
        e.xconfigure.x = x, e.xconfigure.y = y, e.xconfigure.width = a.width, e.xconfigure.height = a.height;
        XSendEvent(d_, w, False, StructureNotifyMask, &e);
    }

    Display* d_;
    Answers how_;
    int dropMaps_ = 0;  // map requests still to drop
    int dropMoves_ = 0;  // move requests still to drop
    int dropRestacks_ = 0;  // restack requests still to drop
    Drop drop_ = Drop::Untaken;  // how the maps still to drop are dropped
    std::deque<Move> late_;
    std::optional<Move> answered_;  // the last answer, reported again after the next one
    std::vector<Move> placeAfterMap_;  // windows mapped at the corner, to be put where they ask
    std::map<Window, Window> frames_;  // window, its frame
    std::vector<Move> toMap_;   // windows whose map was asked, at the place they had then
    std::vector<Move> titled_;  // windows mapped below a title bar, with the place taken for them
    std::vector<Move> untold_;  // moves made as a user's, not yet reported
    bool announced_ = false;
    bool workspaceNotShown_ = false;  // maps windows in frames that stay unmapped
    bool otherWorkspacesUnmapped_ = false;  // takes windows of a workspace not shown, unmapped
    bool noLayers_ = false;  // takes no layer
    bool holdMaps_ = false;  // takes the windows it is asked to map, and maps them later
    std::vector<Window> held_;  // the windows it took so, not yet mapped
    std::vector<Window> framesMadeThisTurn_, framesToMap_;  // frames to map at the end of the next turn, of this
    bool listed_ = false;             // it names the states it keeps on the root
    std::deque<Request> waiting_;     // a busy manager's requests, to be answered when due
    std::map<Window, int> mapRequests_;  // how often each window's map was asked
    std::map<Window, int> moveRequests_;  // how often each window's move was asked
    std::map<Window, int> restackRequests_;  // how often each window's restack was asked
    bool neverLetGo_ = false;         // keeps a window that its program withdraws
    bool lowerUntold_ = false;        // maps a window lower in a frame, and reports nothing
    bool cornerFirst_ = false;        // maps a window in a new frame at the corner, placed at the next turn
    std::vector<Move> framedAtTheCorner_;  // windows mapped so, with the place they had
    std::map<Window, Clock::time_point> mappingUntil_;  // windows a busy manager maps, until when
};

// The test's own window manager at work beside the program's event loop, which waits for it: it
// serves every 5 ms on a thread of its own, until it goes (its thread is joined on every path out
// of a test, a failed assertion's too) or, should the test hang, for at most two minutes.
class ManagerAtWork {
public:
    explicit ManagerAtWork(StubManager::Answers how) : manager_(how) {}
    // Shows a window that it minimised again, between two of its turns: its connection serves one
    // thread at a time.
    void restore(WId window) {
        const std::lock_guard hold(turn_);
        manager_.restore(window);
    }
    // Drops the next request to map a window, between two of its turns.
    void dropNextMap() {
        const std::lock_guard hold(turn_);
        manager_.dropNextMap();
    }
    // Moves the window as a user's drag through the manager does, between two of its turns.
    void moveAsUser(WId window, int x, int y) {
        const std::lock_guard hold(turn_);
        manager_.moveAsUser(window, x, y);
    }
    // Holds the maps asked from now on, and maps those it holds, between two of its turns.
    void holdMaps() {
        const std::lock_guard hold(turn_);
        manager_.holdMaps();
    }
    void mapHeld() {
        const std::lock_guard hold(turn_);
        manager_.mapHeld();
    }

private:
    void serve(const std::stop_token& stop) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < until) {
            {
                const std::lock_guard hold(turn_);
                manager_.serve();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    StubManager manager_;
    std::mutex turn_;
    // Last: it starts once the rest is made, and is joined before the rest goes.
    std::jthread work_{[this](const std::stop_token& stop) { serve(stop); }};
};

// Whether the test runs without a real manager, so that a manager of its own can run.
inline bool underOwnManager() { return testWindowManager().empty(); }

}  // namespace testkit
