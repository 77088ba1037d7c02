// The Velmora program as a real process on a private X server, bare or under a window manager;
// and what every windowed program of the system does with SIGPIPE.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"
#include "platform/window/testing/XvfbEnvironment.h"
#include "platform/window/testing/XvfbServer.h"
#include "runtime/testing/Processes.h"
#include "shared/WorkFiles.h"
#include "shared/testing/ProgramRun.h"

namespace velmora {
namespace {

using shared::testing::ProgramRun;
using shared::testing::eventually;
using namespace std::chrono_literals;

[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new testkit::XvfbEnvironment);

// Velmora on the test's X server with the display font installed (so no start-up message waits
// for an answer) and sound through SDL's silent driver, sharing `store` (and so the single-instance lock beside it) when given.
void prepare(ProgramRun& run, const std::string& store = {}) {
    run.windowsOnX11();
    // No sound card needed: the companions play and record through SDL's silent driver.
    run.setEnv("SDL_AUDIODRIVER", "dummy");
    const std::filesystem::path fonts = run.folder().root() / "data" / "fonts";
    std::filesystem::create_directories(fonts);
    std::filesystem::copy_file(PROGRAM_FOLDER "/Digit.ttf", fonts / "Digit.ttf");
    run.setEnv("XDG_DATA_HOME", (run.folder().root() / "data").string());
    if (!store.empty()) run.setEnv("VELMORA_STORE", store);
}

// The topmost shown window of the run's process, once there is one and `also` holds for it; 0 when
// none comes within the guard.
uint64_t topWindowOf(const ProgramRun& run, const std::function<bool(uint64_t)>& also = {}) {
    uint64_t top = 0;
    eventually(
        [&] {
            const auto shown = testkit::shownWindowsOf(run.pid());
            top = shown.empty() ? 0 : shown.back();
            return top != 0 && (!also || also(top));
        },
        testkit::kRunGuard);
    return top;
}

// A second start shows "Velmora already running" above every window, the first's main window,
// which stays on top of others, included; once the box is answered the second start ends. The box
// is known by the text it shows, as a person copies it.
TEST(VelmoraProgramX11, ASecondStartSaysSoAboveTheFirstsWindow) {
    ProgramRun first;
    prepare(first);
    ASSERT_TRUE(first.start(PROGRAM_FOLDER "/Velmora"));
    const uint64_t main = topWindowOf(first, [](uint64_t w) { return platform::window::hasKeepAbove(w); });
    ASSERT_NE(main, 0u) << first.errorOutput();

    ProgramRun second;
    prepare(second, first.path("settings.db"));
    ASSERT_TRUE(second.start(PROGRAM_FOLDER "/Velmora"));
    const uint64_t box = topWindowOf(second);
    ASSERT_NE(box, 0u) << second.errorOutput();
    ASSERT_EQ(testkit::copiedText(box, testkit::kRunGuard), "Velmora already running") << second.errorOutput();
    EXPECT_TRUE(eventually([&] { return testkit::stackedAbove(box, main); }, testkit::kHangGuard));

    auto window = platform::window::ForeignWindow::find(static_cast<int64_t>(box), "Velmora");
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->close());
    const auto secondExit = second.waitExit(testkit::kRunGuard);
    ASSERT_TRUE(secondExit.has_value()) << "the second start still runs";
    EXPECT_EQ(*secondExit, 0) << second.errorOutput();
    EXPECT_TRUE(first.running());
    const auto firstExit = first.endAndWait(SIGTERM, testkit::kRunGuard);
    ASSERT_TRUE(firstExit.has_value());
    EXPECT_EQ(*firstExit, 0) << first.errorOutput();
}

// The programs that `pid` started and that still run, by process id, with their names.
std::map<pid_t, std::string> childrenOf(pid_t pid) {
    std::map<pid_t, std::string> children;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream list(task.path() / "children");
        for (pid_t child = 0; list >> child;)
            if (!testkit::processEnded(child)) children[child] = testkit::processName(child);
    }
    return children;
}

// The top-left corner of `window` on the screen plus (x, y); far off when it is gone.
std::pair<int, int> at(uint64_t window, int x, int y) {
    const auto place = testkit::screenPlace(window);
    return place ? std::pair{place->x + x, place->y + y} : std::pair{-10000, -10000};
}

void clickAt(std::pair<int, int> point) {
    testkit::movePointer(point.first, point.second);
    testkit::clickWhereThePointerRests();
}

// The shown window of the run's process that is `width` x `height` pixels, once it stands still
// (a panel's slide has ended); 0 when none does within the guard.
uint64_t standingWindowOf(const ProgramRun& run, int width, int height) {
    uint64_t found = 0;
    std::optional<testkit::ScreenPlace> before;
    eventually(
        [&] {
            found = 0;
            for (const uint64_t w : testkit::shownWindowsOf(run.pid()))
                if (const auto r = testkit::outerRect(w); r && r->width == width && r->height == height) found = w;
            const auto place = found ? testkit::screenPlace(found) : std::nullopt;
            const bool still = place && place == before;
            before = place;
            if (!still) std::this_thread::sleep_for(300ms);
            return still;
        },
        testkit::kRunGuard);
    return found;
}

// The panels' sizes in pixels: the lower panel and the input panel.
constexpr int kDownWidth = 323, kDownHeight = 162, kRightWidth = 68, kRightHeight = 227;

// Starts a run of live sound as a person does: Open, the input panel's lower button (the CD
// player is missing here: the message that says so is closed), then Start. The run goes on until
// it is ended: Recorder, Sonbra, Plotra and Durvik run meanwhile. Returns them.
std::map<pid_t, std::string> startLiveRun(ProgramRun& run, uint64_t main) {
    clickAt(at(main, 73, 178));
    const uint64_t input = standingWindowOf(run, kRightWidth, kRightHeight);
    if (input == 0) return {};
    clickAt(at(input, 35, 184));
    const uint64_t box = topWindowOf(run, [&](uint64_t w) { return w != main && w != input; });
    if (box == 0) return {};
    if (auto window = platform::window::ForeignWindow::find(static_cast<int64_t>(box), "Velmora")) window->close();
    // The choice opens the lower panel.
    if (standingWindowOf(run, kDownWidth, kDownHeight) == 0) return {};
    // Start shows its pressable picture once the pointer is over it; a press that came before
    // that is tried again.
    std::map<pid_t, std::string> companions;
    eventually(
        [&] {
            if (run.get(shared::entry::Mode) != shared::kOn) {
                // A move within the button first, as a hand that comes to rest on it makes.
                testkit::movePointer(at(main, 135, 118).first, at(main, 135, 118).second);
                clickAt(at(main, 139, 121));
                eventually([&] { return run.get(shared::entry::Mode) == shared::kOn; }, 2000ms);
            }
            companions = childrenOf(run.pid());
            return companions.size() == 4;
        },
        testkit::kRunGuard);
    return companions;
}

// What ends Velmora during a run: a close request (as Alt+F4, a taskbar's or a window menu's
// Close, `wmctrl -c` send it) on the main window, on a panel, or on the minimised main window;
// a signal; SIGKILL; the loss of its display connection.
enum class Ending { CloseRequest, CloseRequestOnAPanel, CloseRequestMinimised, Sigterm, Sigkill, LostDisplay };

struct EndingCase {
    Ending ending;
    const char* name;
    int status;          // the program's exit status
    bool runEnded;       // the run ended for the store ("Mode" = "OFF")
    bool workFilesGone;  // the work files were deleted
};

const EndingCase kEndingCases[] = {
    {Ending::CloseRequest, "CloseRequest", 0, true, true},
    {Ending::CloseRequestOnAPanel, "CloseRequestOnAPanel", 0, true, true},
    {Ending::CloseRequestMinimised, "CloseRequestMinimised", 0, true, true},
    {Ending::Sigterm, "Sigterm", 0, true, true},
    {Ending::Sigkill, "Sigkill", 128 + SIGKILL, false, false},
    {Ending::LostDisplay, "LostDisplay", 1, false, true},
};

class VelmoraEnds : public ::testing::TestWithParam<EndingCase> {
protected:
    void TearDown() override {
        // A companion left behind by a failure goes with the test.
        for (const auto& [pid, name] : companions)
            if (!testkit::processEnded(pid) && testkit::processName(pid) == name) ::kill(pid, SIGKILL);
    }
    std::map<pid_t, std::string> companions;
};

// However Velmora ends during a run, no companion outlives it; the ways that end it cleanly (and
// the loss of the display) leave no work file. A close request does what the title bar's close
// does: the run ends, the work files go, the program ends.
TEST_P(VelmoraEnds, NoCompanionOutlivesItAndCleanEndsLeaveNoWorkFile) {
    const EndingCase c = GetParam();
    const bool managed = !testkit::testWindowManager().empty();
    if (c.ending == Ending::CloseRequestMinimised && !managed) GTEST_SKIP() << "without a window manager nothing minimises a window";
    if (managed && (c.ending == Ending::Sigterm || c.ending == Ending::Sigkill || c.ending == Ending::LostDisplay))
        GTEST_SKIP() << "a signal or a lost display ends the program the same way under every manager";

    ProgramRun run;
    prepare(run);
    ASSERT_TRUE(run.start(PROGRAM_FOLDER "/Velmora"));
    const uint64_t main = topWindowOf(run, [](uint64_t w) { return platform::window::hasKeepAbove(w); });
    ASSERT_NE(main, 0u) << run.errorOutput();
    companions = startLiveRun(run, main);
    ASSERT_EQ(companions.size(), 4u) << run.errorOutput();
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(run.path(shared::kFRecord)); }, testkit::kRunGuard));

    switch (c.ending) {
        case Ending::CloseRequest: testkit::closeFromOutside(main); break;
        case Ending::CloseRequestOnAPanel: {
            const uint64_t down = standingWindowOf(run, kDownWidth, kDownHeight);
            ASSERT_NE(down, 0u);
            testkit::closeFromOutside(down);
            break;
        }
        case Ending::CloseRequestMinimised:
            testkit::minimiseFromOutside(main);
            ASSERT_TRUE(eventually([&] { return !testkit::viewable(main); }, testkit::kHangGuard));
            testkit::closeFromOutside(main);
            break;
        case Ending::Sigterm: ::kill(run.pid(), SIGTERM); break;
        case Ending::Sigkill: ::kill(run.pid(), SIGKILL); break;
        case Ending::LostDisplay: testkit::killClientOf(main); break;
    }
    const auto exit = run.waitExit(testkit::kRunGuard);
    ASSERT_TRUE(exit.has_value()) << "Velmora still runs";
    EXPECT_EQ(*exit, c.status) << run.errorOutput();
    for (const auto& [pid, name] : companions)
        EXPECT_TRUE(eventually([p = pid] { return testkit::processEnded(p); }, testkit::kRunGuard)) << name << " outlives Velmora";
    if (c.runEnded) {
        EXPECT_EQ(run.get(shared::entry::Mode), shared::kOff);
    }
    if (c.workFilesGone) {
        for (const std::string_view name : {shared::kFOut, shared::kFLeft, shared::kFRight, shared::kFRecord, shared::kFoutWav})
            EXPECT_FALSE(std::filesystem::exists(run.path(name))) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, VelmoraEnds, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A write on a display connection that the server has closed raises SIGPIPE. A windowed program
// ignores it, so that Qt sees the display lost and the program ends through its own path (the run
// ended, the work files gone): it keeps running, and ends as asked afterwards.
TEST(WindowedPrograms, ASigpipeLeavesThemRunning) {
    if (!testkit::testWindowManager().empty()) GTEST_SKIP() << "a signal reaches a program the same way under every manager";
    const struct {
        const char* program;
        std::function<void(ProgramRun&)> prepare;  // what it needs to start and wait
        std::function<bool(ProgramRun&)> up;       // its window exists
        int ending;                                // what ends it: a signal, or 0 for the run's end
    } cases[] = {
        {"Velmora", [](ProgramRun& run) { prepare(run); },
         [](ProgramRun& run) { return topWindowOf(run) != 0; }, SIGTERM},
        {"Sonbra",
         [](ProgramRun& run) {
             run.windowsOnX11();
             run.setEnv("SDL_AUDIODRIVER", "dummy");
             run.setEnv("VELMORA_SHOW", "hidden");
             run.set(shared::entry::Mode, shared::kOn);
             run.set(shared::entry::Fs, "44100");
             run.folder().write(std::string(shared::kFOut), std::vector<uint8_t>(8000, 1));
         },
         [](ProgramRun& run) {
             return eventually([&] { return run.get(shared::entry::SonbraHandle).value_or("0") != "0"; }, testkit::kRunGuard);
         },
         0},
        {"Plotra",
         [](ProgramRun& run) {
             run.windowsOnX11();
             run.set(shared::entry::Mode, shared::kOn);
         },
         [](ProgramRun& run) {
             return eventually([&] { return run.get(shared::entry::PlotraHandle).value_or("0") != "0"; }, testkit::kRunGuard);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ProgramRun run;
        c.prepare(run);
        ASSERT_TRUE(run.start(std::string(PROGRAM_FOLDER "/") + c.program));
        ASSERT_TRUE(c.up(run)) << run.errorOutput();
        ::kill(run.pid(), SIGPIPE);
        const auto exit = run.endAndWait(c.ending, testkit::kRunGuard);
        ASSERT_TRUE(exit.has_value()) << "still runs";
        EXPECT_EQ(*exit, 0) << run.errorOutput();
    }
}

}  // namespace
}  // namespace velmora
