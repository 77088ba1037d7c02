#pragma once
// Inside the program's link to the window manager (ManagerLink.h): the X connection of its own,
// the questions that every part of the link asks the server about a window, and the one way each
// part acts on a window (under an error trap, after the reports that came before). Not for use
// outside platform/window.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/window/GivenPlace.h"
#include "platform/window/XProperty.h"

namespace platform::window::link {

using Clock = std::chrono::steady_clock;

// The connection, opened on first use; nullptr when no display answers.
Display* display();
Atom atom(Display* d, const char* name);

// Swallows the X errors of one call (a window that vanished in between) and tells whether any
// came. The handler is the process's only while the trap lives; the previous one comes back.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* d);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    bool failed();

private:
    static int record(Display*, XErrorEvent*);
    static inline bool failed_ = false;
    Display* d_;
    XErrorHandler previous_;
};

// Holds every other client of the server while it lives: what the link reads of another client's
// window and writes back then cannot lose that client's change made in between.
class ServerHeld {
public:
    explicit ServerHeld(Display* d) : d_(d) { XGrabServer(d_); }
    ~ServerHeld() {
        XUngrabServer(d_);
        XFlush(d_);
    }
    ServerHeld(const ServerHeld&) = delete;
    ServerHeld& operator=(const ServerHeld&) = delete;

private:
    Display* d_;
};

// Takes the reports the connection holds or can read now, each answered by the parts of the link
// that wait for it.
void takeQueued(Display* d);
// Forgets a window that is gone, in every part of the link.
void forget(Window w);
// Selects the server's reports of the window that the parts of the link wait for (none once none
// waits for anything of it).
void selectReports(Display* d, Window w);
// Tells the program that something now waits for the look at overdue answers (see
// watchAwaitedAnswers).
void answerAwaited();
// Asks the program to look at the pointer once `within` is up (see watchPointerLooks).
void askPointerLook(std::chrono::milliseconds within);

// Runs `action` on the window under an error trap; false when there is no display or X reported
// an error (the window is gone: the link forgets it). The reports that came before it are answered
// first, in their order (a raise that waited for the manager goes out before whatever this call
// asks); those read meanwhile are taken after it, so none waits unseen in the connection's queue,
// where the program's event loop cannot see it coming.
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

// Whether the running window manager follows the desktop rules (it names itself on the root): it
// is asked for what it decides (a restack, a state) by client messages.
bool followsDesktopRules(Display* d);
// The window's WM_STATE as a window manager set it: withdrawn when it set none.
unsigned long wmState(Display* d, Window w);
// Whether a window manager has taken the window (it sets WM_STATE, not withdrawn, on the windows it
// manages).
bool managed(Display* d, Window w);
bool isMapped(Display* d, Window w);
// Whether the window manager has taken the window and shown it (its frame too): from then on it
// answers a restack of the window, and keeps it.
bool shownByManager(Display* d, Window w);
// Where the window's own top-left corner lies on the screen, whatever frame a manager put around
// it; nothing when it is gone.
std::optional<Place> ownPlace(Display* d, Window w);

}  // namespace platform::window::link
