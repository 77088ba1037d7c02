// Plotra on a private X server, bare or under a window manager: the window id it publishes is its
// own window, which the main program's window helper finds, placed where the placement keys say
// and kept above or not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "shared/testing/ProgramRun.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/Desktop.h"
#include "platform/window/testing/XvfbEnvironment.h"
#include "runtime/testing/WavBytes.h"

namespace plotra {
namespace {

using namespace std::chrono_literals;
namespace entry = shared::entry;
using platform::window::ForeignWindow;

[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new testkit::XvfbEnvironment);

TEST(PlotraOnX11, PublishesItsWindowAndPlacesItAsAsked) {
    const struct {
        const char *left, *top, *width;
        int x, y;  // (left + 5, top + 22) twips in pixels
        bool above;  // and on the screen: a window manager keeps windows on it
    } cases[] = {
        {"1500", "3000", "5000", 100, 201, true},
        {"-8000", "-8000", "-8000", -533, -532, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        shared::testing::ProgramRun run;
        run.setEnv("QT_QPA_PLATFORM", "xcb");
        // Under the leak checker: Qt's X platform leaves a block of the D-Bus library behind at
        // the end. Our own leaks are caught by the runs on the offscreen platform.
        const char* asan = std::getenv("ASAN_OPTIONS");
        run.setEnv("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
        run.set(entry::Mode, shared::kOn);
        run.set(entry::Fs, "44100");
        run.set(entry::SonbraNotifySize, "15876");
        run.set(entry::PlotraLeft, c.left);
        run.set(entry::PlotraTop, c.top);
        run.set(entry::PlotraWidth, c.width);
        run.folder().write("FOut.dat", wavbytes::pcm16(std::vector<int16_t>(2 * 44100 * 20, 0)));
        ASSERT_TRUE(run.start(PLOTRA_PROGRAM));

        std::optional<ForeignWindow> window;
        ASSERT_TRUE(shared::testing::eventually(
            [&] {
                const int64_t id = std::stoll(run.get(entry::PlotraHandle).value_or("0"));
                window = ForeignWindow::find(id, "Plotra");
                return window && window->mapped();
            },
            testkit::kRunGuard))
            << run.errorOutput();
        if (c.above || testkit::testWindowManager().empty()) {
            EXPECT_TRUE(shared::testing::eventually(
                [&] {
                    const auto g = window->geometry();
                    return g && g->x == c.x && g->y == c.y;
                },
                testkit::kRunGuard));
        }
        EXPECT_EQ(window->geometry()->width, 286);
        EXPECT_EQ(window->geometry()->height, 42);
        EXPECT_TRUE(shared::testing::eventually(
            [&] { return platform::window::hasKeepAbove(window->id()) == c.above; }, testkit::kRunGuard));
        // A part of the main window to the user: no taskbar entry of its own.
        for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
            EXPECT_TRUE(shared::testing::eventually([&] { return testkit::hasNetWmState(window->id(), state); },
                                                    testkit::kRunGuard))
                << state;

        const auto exit = run.stopAndWait(shared::testing::kHangGuard);
        ASSERT_TRUE(exit.has_value());
        EXPECT_EQ(*exit, 0) << run.errorOutput();
    }
}

}  // namespace
}  // namespace plotra
