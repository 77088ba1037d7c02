#include "platform/window/testing/XvfbServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/window/XManager.h"
#include "runtime/testing/HangGuard.h"

extern char** environ;

namespace testkit {

namespace {
using Clock = std::chrono::steady_clock;

// The manager running on this process's server (one server a process), for ManagerHeld.
pid_t g_manager = -1;
using namespace std::chrono_literals;

// How long the server and the manager may take to come up: on a machine busy with other tests, a
// manager takes seconds to start.
constexpr auto kStart = kRunGuard;

// Waits for the child to end, at most `ms`; true when it ended.
bool reap(pid_t pid, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void end(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (!reap(pid, 3000)) {
        kill(pid, SIGKILL);
        reap(pid, 2000);
    }
}

// Spawns `argv` with its output thrown away (descriptor 3 may carry `fd3`); -1 when it cannot start.
pid_t spawnQuiet(char* const argv[], int fd3 = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Whether a window manager has taken the screen: it takes the root's requests and names its check
// window on the root.
bool managerNamed(Display* d) {
    if (!platform::window::managerTakesRequests(d)) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False),
                                          0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                                          &data) == Success &&
                       count == 1;
    if (data) XFree(data);
    return named;
}

// Whether a manager has taken `window`: it has put the window into a frame of its own.
bool framed(Display* d, Window window) {
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, window, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    return parent != root;
}

// Whether the manager shows a window it is asked to show. A manager that has only just named
// itself may still drop such a request, so the probe asks again, every half second, while the
// manager has not taken it. One that has taken it is at work on it (a busy one for seconds): the
// probe is left to it, as taking the window back would make it start over.
bool managerShows(Display* d, Window probe, Clock::time_point& asked) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, probe, &a)) return false;
    if (a.map_state == IsViewable) return true;
    if (Clock::now() - asked >= 500ms && a.map_state == IsUnmapped && !framed(d, probe)) {
        XMapWindow(d, probe);
        XSync(d, False);
        asked = Clock::now();
    }
    return false;
}
}  // namespace

std::string testWindowManager() {
    const char* wm = std::getenv("VELMORA_TEST_WM");
    return wm ? wm : "";
}

XvfbServer::XvfbServer() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("Xvfb: no pipe");
    // The server writes the display number it chose to descriptor 3. It does not reset when its
    // last client leaves (as the tests' short questions do between the programs they start): a
    // program that connects while it resets is turned away.
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("3"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), const_cast<char*>("-noreset"),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1024x768x24"), nullptr};
    pid_ = spawnQuiet(argv, fds[1]);
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        throw std::runtime_error("Xvfb cannot be started");
    }
    std::string number;
    const auto until = Clock::now() + kStart;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        stop();
        throw std::runtime_error("Xvfb did not come up");
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    // A private server belongs to no desktop session, so it has no session bus either. Told so, the
    // manager and the programs (Qt's desktop integration) give up on one at once. Else the first
    // to look for one launches a bus on the server (metacity the accessibility services too: five
    // processes in all, started on a busy machine and left running until the server ends), Qt
    // leaves a half-made bus connection behind, or they join the bus of the desktop that the
    // tests run in.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    if (const std::string wm = testWindowManager(); !wm.empty()) startWindowManager(wm);
}

void XvfbServer::startWindowManager(const std::string& program) {
    // Out of any session: openbox and metacity are told so; icewm and fluxbox join none.
    const bool joinsSession = program == "openbox" || program == "metacity";
    char* argv[] = {const_cast<char*>(program.c_str()), joinsSession ? const_cast<char*>("--sm-disable") : nullptr,
                    nullptr};
    manager_ = g_manager = spawnQuiet(argv);
    Display* d = XOpenDisplay(display_.c_str());
    bool ready = false;
    const auto until = Clock::now() + kStart;
    while (d && managerRuns() && !managerNamed(d) && Clock::now() < until) std::this_thread::sleep_for(20ms);
    if (d) {
        const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        auto asked = Clock::now() - 1s;
        while (managerRuns() && !ready && Clock::now() < until) {
            ready = managerShows(d, probe, asked);
            if (!ready) std::this_thread::sleep_for(20ms);
        }
        XDestroyWindow(d, probe);
        XCloseDisplay(d);
    }
    if (!ready) {
        const bool ended = !managerRuns();
        stop();
        throw std::runtime_error("the window manager " + program + (ended ? " ended before it came up" : " did not come up"));
    }
}

bool XvfbServer::managerRuns() {
    if (manager_ > 0 && waitpid(manager_, nullptr, WNOHANG) == manager_) manager_ = -1;
    return manager_ > 0;
}

void XvfbServer::stop() {
    if (manager_ > 0) kill(manager_, SIGCONT);  // a held one ends too
    end(manager_);
    g_manager = -1;
    end(pid_);
    manager_ = pid_ = -1;
}

XvfbServer::~XvfbServer() { stop(); }

ManagerHeld::ManagerHeld() : held_(g_manager > 0 && kill(g_manager, SIGSTOP) == 0) {}

void ManagerHeld::release() {
    if (held_ && g_manager > 0) kill(g_manager, SIGCONT);
    held_ = false;
}

}  // namespace testkit
