#pragma once
// A private X server for one test program: Xvfb on a display number that it picks itself, with
// bounded waits, stopped (and reaped) when the object goes. Sets DISPLAY for the process, and
// tells it and what it starts that there is no session bus and no session manager.
//
// Every desktop runs a window manager, so the window tests run on the bare server and under each
// of several managers. VELMORA_TEST_WM names the manager to start on the server by its own command
// ("openbox", "metacity", "icewm", "fluxbox", "fvwm2", "fvwm3", "pekwm", "ctwm", "wmaker", each
// with its default configuration); the server is up once the manager has taken the screen. wmaker,
// as it comes, keeps one workspace, and gives the focus to a window it maps whatever the window's
// user time asks, and to one that offers to take it (WM_TAKE_FOCUS) though it refuses the input.
#include <memory>
#include <string>
#include <sys/types.h>

namespace testkit {

class HangReport;

class XvfbServer {
public:
    // Starts the server (and the manager VELMORA_TEST_WM names); throws std::runtime_error when
    // either does not come up within the manager's guard (kManagerGuard), or the manager ends
    // first. While the object lives, a test that runs longer than three such guards is reported
    // (which test, where its thread waits, whether the server still answers and whether the test
    // holds the manager) and the program ends, rather than wait until the test runner's limit ends
    // it without a word.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

private:
    void startWindowManager(const std::string& program);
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
// a bare server; throws std::runtime_error when the manager cannot be held outside a grab within
// the run guard.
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
