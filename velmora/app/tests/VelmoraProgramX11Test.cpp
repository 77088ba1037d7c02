// The Velmora program as a real process on a private X server, bare or under a window manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"
#include "platform/window/testing/XvfbEnvironment.h"
#include "shared/testing/ProgramRun.h"

namespace velmora {
namespace {

using shared::testing::ProgramRun;
using shared::testing::eventually;

[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new testkit::XvfbEnvironment);

// Velmora on the test's X server with the display font installed (so no start-up message waits
// for an answer), sharing `store` (and so the single-instance lock beside it) when given.
void prepare(ProgramRun& run, const std::string& store = {}) {
    run.setEnv("QT_QPA_PLATFORM", "xcb");
    run.setEnv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Under the leak checker: Qt's X platform leaves a block of the D-Bus library behind at the
    // end. Our own leaks are caught by the runs on the offscreen platform.
    const char* asan = std::getenv("ASAN_OPTIONS");
    run.setEnv("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    const std::filesystem::path fonts = run.folder().root() / "data" / "fonts";
    std::filesystem::create_directories(fonts);
    std::filesystem::copy_file(PROGRAM_FOLDER "/Digit.ttf", fonts / "Digit.ttf");
    run.setEnv("XDG_DATA_HOME", (run.folder().root() / "data").string());
    if (!store.empty()) run.setEnv("VELMORA_STORE", store);
}

// A second start shows "Velmora already running" above every window, the first's main window,
// which stays on top of others, included; once the box is answered the second start ends.
TEST(VelmoraProgramX11, ASecondStartSaysSoAboveTheFirstsWindow) {
    ProgramRun first;
    prepare(first);
    ASSERT_TRUE(first.start(PROGRAM_FOLDER "/Velmora"));
    uint64_t main = 0;
    ASSERT_TRUE(eventually(
        [&] {
            const auto shown = testkit::shownWindowsOf(first.pid());
            main = shown.empty() ? 0 : shown.back();
            return main != 0 && platform::window::hasKeepAbove(main);
        },
        testkit::kRunGuard))
        << first.errorOutput();

    ProgramRun second;
    prepare(second, first.path("settings.db"));
    ASSERT_TRUE(second.start(PROGRAM_FOLDER "/Velmora"));
    uint64_t box = 0;
    ASSERT_TRUE(eventually(
        [&] {
            const auto shown = testkit::shownWindowsOf(second.pid());
            box = shown.empty() ? 0 : shown.back();
            return box != 0;
        },
        testkit::kRunGuard))
        << second.errorOutput();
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

}  // namespace
}  // namespace velmora
