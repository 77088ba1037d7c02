#pragma once
// A private X server for one test program: Xvfb on a display number that it picks itself, with
// bounded waits, stopped (and reaped) when the object goes. Sets DISPLAY for the process, and
// tells it and what it starts that there is no session bus and no session manager.
//
// Every desktop runs a window manager, so the window tests run on the bare server and under each
// of several managers. VELMORA_TEST_WM names the manager to start on the server by its own command
// ("openbox", "metacity", "icewm", "fluxbox", "fvwm2", "fvwm3", "pekwm", "ctwm", "sawfish",
// "wmaker", each with its default configuration): on Debian `fvwm` names fvwm3 where the package
// fvwm3 is installed and fvwm 2.7 otherwise, so fvwm 2.7 runs as "fvwm2". The server is up once
// the manager has taken the screen, with four workspaces.
//
// Each manager reads the desktop rules its own way, and the tests meet each habit:
// - fvwm (2.7 and 3) frames every window and maps it a little lower than asked, marks the windows
//   of a workspace not shown iconic, and takes no layer that a program asks for (the program raises
//   a window it keeps above itself); its focus follows the pointer. fvwm 2.7 takes no request for
//   its first workspace. fvwm3 on a busy machine answers one move of a burst and drops the rest.
// - pekwm puts a window onto every workspace only by the sticky state, now and then drops a request
//   to map a window, keeps a window above others without naming the state on it, lists no window
//   kept off the taskbar in its stacking list, and gives every window it maps the focus.
// - fluxbox maps a window late, under a title bar that it takes away right afterwards, and gives
//   every window it maps the focus; on a busy machine it now and then marks a window shown and
//   leaves it unmapped.
// - ctwm puts a window on several workspaces at once, keeps a record of them of its own that it
//   reads over the desktop rules' number when it maps the window again, takes a window asked onto
//   another workspace off the one shown only, and has no sticky state.
// - sawfish starts with one workspace, keeps the windows of a workspace not shown unmapped in the
//   normal state, shows the workspace of a new window that it focuses, and its sticky state keeps a
//   window on every viewport of its workspace, not on every workspace.
// - wmaker must be started as `wmaker --for-real` (else a watching parent starts the manager and a
//   stop reaches the parent only); as it comes, it keeps one workspace, and gives the focus to a
//   window it maps whatever the window's user time asks, and to one that offers to take it
//   (WM_TAKE_FOCUS) though it refuses the input.
// - openbox puts a window that a program places wholly off the screen in the screen's corner,
//   unless the place is the user's, and maps a window into a new frame that stands at 0,0 at first.
// - icewm keeps the older layer hints as well as the state, and marks a window another program
//   mapped before Qt first showed it as asking for attention; metacity marks one it maps over the
//   active window so.
#include <memory>
#include <string>
#include <sys/types.h>

namespace testkit {

class HangReport;

class XvfbServer {
public:
    // Starts the server (and the manager VELMORA_TEST_WM names; again where it ends at its start);
    // throws std::runtime_error when either does not come up within the manager's guard
    // (kManagerGuard), or the manager ends first each time. While the object lives, a test that
    // runs longer than three such guards is reported (which test, where its thread waits, whether
    // the server still answers and whether the test holds the manager) and the program ends,
    // rather than wait until the test runner's limit ends it without a word.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

private:
    void startWindowManager(const std::string& program);
    enum class Start { Up, Ended, NotUp };
    Start startWindowManagerOnce(const std::string& program);
    // Whether the manager still runs (one that ended is reaped).
    bool managerRuns();
    void stop();

    pid_t pid_ = -1;
    pid_t manager_ = -1;
    std::string display_;
    std::string managerHome_;  // the manager's own home folder, removed with the server
    std::unique_ptr<HangReport> hangReport_;
};

// The manager the window tests run under, empty on a bare server.
std::string testWindowManager();

// Whether that is fvwm, 2.7 or 3: as it comes it names no layer state on a window and takes none
// that a program asks for (a window kept above is kept so by its program's raises).
inline bool underFvwm() { return testWindowManager() == "fvwm2" || testWindowManager() == "fvwm3"; }

// Keeps the window manager of this process's server from running (SIGSTOP) until release() or the
// object's end, as a machine under load keeps it from its work: what programs ask of it waits
// meanwhile. Never while the manager holds the server to itself (a grab, as managers take one while
// they set a window up or take it down): every other client, the test too, would wait as long as
// the manager is held; the manager then runs on until it has let go of the server. Does nothing on
// a bare server; throws std::runtime_error when the manager has ended, or cannot be held outside a
// grab within the run guard.
class ManagerHeld {
public:
    ManagerHeld();
    ~ManagerHeld() { release(); }
    ManagerHeld(const ManagerHeld&) = delete;
    ManagerHeld& operator=(const ManagerHeld&) = delete;
    void release();

private:
    bool held_ = false;
};

}  // namespace testkit
