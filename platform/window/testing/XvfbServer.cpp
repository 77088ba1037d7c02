#include "platform/window/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/window/XManager.h"
#include "platform/window/XProperty.h"
#include "platform/window/XTree.h"
#include "platform/window/testing/Desktop.h"
#include "runtime/testing/HangGuard.h"

#if defined(TESTKIT_UNDER_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

// Xlib's macros (None, Bool, ...) clash with GoogleTest's names: included last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace testkit {

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The manager running on this process's server (one server a process), for ManagerHeld, and since
// when a test holds it (zero while it runs).
std::atomic<pid_t> g_manager{-1};
std::atomic<Clock::rep> g_heldSince{0};
// A connection of the test kit's own that asks whether the server answers (see serverAnswers).
xcb_connection_t* g_answers = nullptr;

// How long the server and the manager may take to come up: on a machine busy with other builds and
// tests, a manager takes up to half a minute to start.
constexpr auto kStart = kManagerGuard;

// How long a test may run before it counts as hung: its waits are each bounded by the run guard or,
// on a window manager, by the manager's guard, and a test makes a few of them.
constexpr auto kTestBound = 3 * kManagerGuard;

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

// This process's environment with `name` set to `value`, for a program that it starts.
class EnvironmentWith {
public:
    EnvironmentWith(const std::string& name, const std::string& value) {
        for (char** item = environ; *item; ++item)
            if (std::strncmp(*item, (name + "=").c_str(), name.size() + 1) != 0) items_.emplace_back(*item);
        items_.push_back(name + "=" + value);
        for (std::string& item : items_) pointers_.push_back(item.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    std::vector<std::string> items_;
    std::vector<char*> pointers_;
};

// Spawns `argv` with its output thrown away (descriptor 3 may carry `fd3`) in the environment
// `envp` (this process's when null); -1 when it cannot start.
pid_t spawnQuiet(char* const argv[], int fd3 = -1, char** envp = nullptr) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, envp ? envp : environ);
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
    std::vector<Window> children;
    Window parent = None;
    return platform::window::queryTree(d, window, children, &parent) && parent != DefaultRootWindow(d);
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

// The workspaces the tests move windows between: four, as most managers start with. A manager that
// starts with fewer (sawfish has one) is asked for four, as a pager asks; true once it has them.
bool fourWorkspaces(Display* d, Clock::time_point until) {
    const Window root = DefaultRootWindow(d);
    const auto count = [&] {
        const auto items = platform::window::cardinals(d, root, XInternAtom(d, "_NET_NUMBER_OF_DESKTOPS", False), XA_CARDINAL);
        return items.empty() ? 0UL : items[0];
    };
    if (count() >= 4) return true;
    platform::window::askManager(d, root, "_NET_NUMBER_OF_DESKTOPS", {4});
    XSync(d, False);
    while (count() < 4 && Clock::now() < until) std::this_thread::sleep_for(20ms);
    return count() >= 4;
}

// Whether the X server answers a question of the connection `c` within `bound`: a client that
// grabbed the server keeps every other one waiting until it lets go. Safe from any thread.
bool serverAnswers(xcb_connection_t* c, std::chrono::milliseconds bound) {
    if (!c || xcb_connection_has_error(c)) return false;
    const unsigned int question = xcb_get_input_focus(c).sequence;
    xcb_flush(c);
    const auto until = Clock::now() + bound;
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(c, question, &reply, &error)) {
            std::free(reply);
            std::free(error);
            return true;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c)) {
            xcb_discard_reply(c, question);
            return false;
        }
        // Briefly: another thread may read the answer off the connection meanwhile.
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(std::min<long long>(left, 10)));
    }
}

// The process's state as /proc names it ('T' stopped, 'Z' ended and not yet reaped); 0 when
// there is no such process.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (name) state ...: the name may hold spaces and brackets.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
}

bool ended(pid_t pid) {
    const char state = processState(pid);
    return state == 'Z' || state == '\0';
}

// Whether the process has stopped, within a second.
bool stoppedSoon(pid_t pid) {
    const auto until = Clock::now() + 1s;
    do {
        if (processState(pid) == 'T') return true;
        std::this_thread::sleep_for(1ms);
    } while (Clock::now() < until);
    return false;
}

// Set once the stack of a hung test's thread has been written.
std::atomic<bool> g_stackWritten{false};

// Writes the stack of the thread that gets the signal to the error output.
void writeStack(int) {
#if defined(TESTKIT_UNDER_ASAN)
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
#endif
    g_stackWritten = true;
}

}  // namespace

// Watches the tests of the program from a thread of its own; see XvfbServer().
class HangReport : public ::testing::EmptyTestEventListener {
public:
    HangReport(pid_t server, std::string managerHome)
        : server_(server), managerHome_(std::move(managerHome)), testThread_(pthread_self()) {
        struct sigaction action {};
        action.sa_handler = writeStack;
        sigemptyset(&action.sa_mask);
        sigaction(SIGUSR2, &action, &previous_);
        ::testing::UnitTest::GetInstance()->listeners().Append(this);
        watcher_ = std::thread([this] { watch(); });
    }
    ~HangReport() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        watcher_.join();
        ::testing::UnitTest::GetInstance()->listeners().Release(this);
        sigaction(SIGUSR2, &previous_, nullptr);
    }
    HangReport(const HangReport&) = delete;
    HangReport& operator=(const HangReport&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override {
        std::lock_guard lock(mutex_);
        running_ = std::string(test.test_suite_name()) + "." + test.name();
        since_ = Clock::now();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::lock_guard lock(mutex_);
        running_.clear();
        // A manager that crashed may leave a window it was taking unmapped, and the tests after it
        // run on a bare server: said once, at the test it ended in.
        if (const pid_t m = g_manager; m > 0 && !managerEndTold_ && ended(m)) {
            managerEndTold_ = true;
            std::fprintf(stderr, "The window manager ended during %s.%s (it crashed, or was killed).\n",
                         test.test_suite_name(), test.name());
        }
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            changed_.wait_for(lock, 500ms);
            if (!stop_ && !running_.empty() && Clock::now() - since_ > kTestBound) {
                const std::string test = running_;
                lock.unlock();
                reportAndEnd(test);
            }
        }
    }

    // Says which test runs too long and where it is, then ends the manager, the server and the
    // program.
    [[noreturn]] void reportAndEnd(const std::string& test) {
        const auto seconds = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::seconds>(d).count(); };
        const bool answers = serverAnswers(g_answers, 2s);
        const Clock::rep heldSince = g_heldSince;
        const pid_t managerPid = g_manager;
        std::string manager = managerPid <= 0       ? "does not run"
                              : ended(managerPid) ? "has ended (it crashed, or was killed)"
                                                  : "runs";
        if (heldSince != 0)
            manager = "has been held by the test (ManagerHeld) for " +
                      std::to_string(seconds(Clock::now() - Clock::time_point(Clock::duration(heldSince)))) + " s";
        std::fprintf(stderr,
                     "\n%s has run for more than %lld s, longer than any test may (it hangs, or one wait after\n"
                     "another ran out): the program ends here. The X server %s. The window manager %s.\n"
                     "The test's thread is here:\n",
                     test.c_str(), static_cast<long long>(seconds(kTestBound)),
                     answers ? "answers" : "does not answer within 2 s (a client holds it grabbed)", manager.c_str());
        std::fflush(stderr);
        pthread_kill(testThread_, SIGUSR2);
        const auto until = Clock::now() + kRunGuard;
        while (!g_stackWritten && Clock::now() < until) std::this_thread::sleep_for(10ms);
        std::fflush(stderr);
        if (const pid_t m = g_manager; m > 0) {
            kill(m, SIGCONT);
            kill(m, SIGKILL);
        }
        kill(server_, SIGKILL);
        std::error_code ignored;
        if (!managerHome_.empty()) std::filesystem::remove_all(managerHome_, ignored);
        std::_Exit(1);
    }

    const pid_t server_;
    const std::string managerHome_;
    const pthread_t testThread_;
    struct sigaction previous_ {};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    std::string running_;  // the test that runs, empty between tests
    bool managerEndTold_ = false;
    Clock::time_point since_;
    std::thread watcher_;
};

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
    // tests run in. Nor do they join the session manager of that desktop.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    unsetenv("SESSION_MANAGER");
    if (const std::string wm = testWindowManager(); !wm.empty()) startWindowManager(wm);
    g_answers = xcb_connect(display_.c_str(), nullptr);
    hangReport_ = std::make_unique<HangReport>(pid_, managerHome_);
}

void XvfbServer::startWindowManager(const std::string& program) {
    // A manager may end at its start: wmaker 0.95.9 crashes now and then (on a busy machine) when a
    // window it has just shown goes at once as it ends its start, as the probe below does. One that
    // ended so is started again, twice at most.
    for (int attempt = 1;; ++attempt) {
        const Start start = startWindowManagerOnce(program);
        if (start == Start::Up) return;
        if (start == Start::NotUp || attempt == 3) {
            stop();
            throw std::runtime_error("the window manager " + program +
                                     (start == Start::Ended ? " ended before it came up" : " did not come up"));
        }
        std::error_code ignored;
        std::filesystem::remove_all(managerHome_, ignored);
    }
}

XvfbServer::Start XvfbServer::startWindowManagerOnce(const std::string& program) {
    // Out of any session: openbox and metacity are told so; the others join none. wmaker, as it
    // comes, runs the manager in a process of its own that it restarts when it ends: stopped or
    // ended, that watcher would leave the manager running, so the manager runs without it.
    const char* option = program == "openbox" || program == "metacity" ? "--sm-disable"
                         : program == "wmaker"                         ? "--for-real"
                                                                       : nullptr;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option), nullptr};
    // A home folder of its own: the manager starts with its default configuration, whatever the
    // user's, and what it writes there (pekwm and fluxbox copy their configuration at their first
    // start, fvwm makes its folder) stays out of the user's home, where managers started at once
    // by tests run in parallel would write over each other.
    std::string home = (std::filesystem::temp_directory_path() / "velmora-wm-XXXXXX").string();
    if (!mkdtemp(home.data())) {
        stop();
        throw std::runtime_error("no home folder for the window manager " + program);
    }
    managerHome_ = home;
    EnvironmentWith environment("HOME", managerHome_);
    manager_ = g_manager = spawnQuiet(argv, -1, environment.get());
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
        ready = ready && fourWorkspaces(d, until);
        XCloseDisplay(d);
    }
    // Up once it has answered a question asked after the probe went, and so lived through that.
    bool answered = false;
    while (ready && !answered && managerRuns() && Clock::now() < until) answered = caughtUp(1s);
    if (!managerRuns()) return Start::Ended;
    return answered ? Start::Up : Start::NotUp;
}

bool XvfbServer::managerRuns() {
    if (manager_ > 0 && waitpid(manager_, nullptr, WNOHANG) == manager_) manager_ = g_manager = -1;
    return manager_ > 0;
}

void XvfbServer::stop() {
    hangReport_.reset();
    if (g_answers) xcb_disconnect(g_answers);
    g_answers = nullptr;
    if (manager_ > 0) kill(manager_, SIGCONT);  // a held one ends too
    end(manager_);
    g_manager = -1;
    g_heldSince = 0;
    end(pid_);
    manager_ = pid_ = -1;
    std::error_code ignored;
    if (!managerHome_.empty()) std::filesystem::remove_all(managerHome_, ignored);
    managerHome_.clear();
}

XvfbServer::~XvfbServer() { stop(); }

ManagerHeld::ManagerHeld() {
    const pid_t manager = g_manager;
    if (manager <= 0) return;
    const auto until = Clock::now() + kRunGuard;
    // Held outside a grab, the server answers at once (a busy one within a fifth of a second; one
    // that does not is asked again). It is asked three times over: requests that the manager sent
    // just before it stopped (a grab among them) may still be carried out after the first answer.
    const auto answersOutsideAGrab = [] {
        for (int i = 0; i < 3; ++i) {
            if (!serverAnswers(g_answers, 200ms)) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    };
    for (;;) {
        // One that crashed cannot be held, and keeps nothing grabbed: said so at once.
        if (ended(manager)) throw std::runtime_error("the window manager has ended (it crashed, or was killed)");
        if (kill(manager, SIGSTOP) != 0) return;
        if (stoppedSoon(manager) && answersOutsideAGrab()) break;
        kill(manager, SIGCONT);
        if (Clock::now() >= until)
            throw std::runtime_error("the window manager cannot be held: it keeps the X server grabbed");
        std::this_thread::sleep_for(10ms);
    }
    held_ = true;
    g_heldSince = Clock::now().time_since_epoch().count();
}

void ManagerHeld::release() {
    if (held_ && g_manager > 0) kill(g_manager, SIGCONT);
    if (held_) g_heldSince = 0;
    held_ = false;
}

}  // namespace testkit
