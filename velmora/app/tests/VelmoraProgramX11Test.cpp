// The Velmora program as a real process on a private X server, bare or under a window manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

}  // namespace
}  // namespace velmora
