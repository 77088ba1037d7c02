// A minimise takes the whole window along, on a private X server under a window manager: by the
// title bar's button and by the request a taskbar sends, the open panels and the oscilloscope's
// window go with the main window, and the restore brings back those that were open, at their
// places.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/XvfbServer.h"
#include "shared/StoreEntries.h"
#include "velmora/app/tests/PanelsOnScreen.h"

namespace velmora {
namespace {

namespace entry = shared::entry;

const QPoint kRight(370, 25), kLeft(-58, 25), kDown(27, 277);

enum class Route { TitleBarButton, Taskbar };
// What is open when the window is minimised: every panel with the oscilloscope over the lower
// one; the same, with a run that restarts meanwhile (the loop), whose oscilloscope starts hidden;
// or the playback panel alone with the oscilloscope where it put itself (as it does when a run
// starts while the lower panel is closed).
enum class Parts { EveryPanel, RunRestartedMeanwhile, PlaybackPanelAlone };

class MinimiseX11 : public PanelsX11, public ::testing::WithParamInterface<std::tuple<Route, Parts>> {
protected:
    // Where the program puts a new main window: every panel slides out onto the screen.
    MinimiseX11() { placeFirst = true; }

    void pointAt(const QWidget& w) {
        const QPoint middle = w.mapToGlobal(w.rect().center());
        testkit::movePointer(middle.x(), middle.y());
    }

    void minimise(Route route) {
        if (route == Route::Taskbar) {
            testkit::minimiseFromOutside(main->winId());
            return;
        }
        // As a user presses it: the pointer comes over the button, and the press and release are
        // made where it rests.
        pointAt(main->ImgMAIN);
        pointAt(*main->Image1[3]);
        ASSERT_TRUE(testkit::pumpUntil([&] { return main->Image1[4]->isVisible(); }, kAnswer));
        testkit::clickWhereThePointerRests();
    }
};

TEST_P(MinimiseX11, TakesTheOpenPartsAlongAndTheRestoreBringsThemBack) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing minimises a window";
    const auto [route, parts] = GetParam();
    const bool every = parts != Parts::PlaybackPanelAlone;
    const testkit::StandInWindow plotra("Plotra", 286, 42), restarted("Plotra", 286, 42);
    uint64_t scope = plotra.id();
    shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(scope));
    FrmDown& down = main->frmDown();
    FrmLeft& left = main->frmLeft();
    FrmRight& right = main->frmRight();

    main->ImgLeftmv[0]->onMouseDown(QPoint());
    ASSERT_TRUE(standsAt(left, kLeft)) << where(left);
    std::optional<testkit::ScreenPlace> scopePlace;
    if (every) {
        main->ImgPress[0]->onMouseDown(QPoint());  // Open: the source panel
        main->ImgDownMv[0]->onClick();             // the lower panel, the oscilloscope over it
        ASSERT_TRUE(standsAt(right, kRight)) << where(right);
        ASSERT_TRUE(standsAt(down, kDown)) << where(down);
        ASSERT_TRUE(liesOverTheLowerPanel(scope));
    } else {
        auto window = platform::window::ForeignWindow::find(static_cast<int64_t>(scope), "Plotra");
        ASSERT_TRUE(window);
        window->move(600, 40);
        window->show();
        ASSERT_TRUE(testkit::pumpUntilStays([&] { return testkit::viewable(scope); }, kStay, kAnswer));
        scopePlace = testkit::screenPlace(scope);
    }
    const QPoint mainPlace = onScreen(*main);

    minimise(route);
    const std::initializer_list<uint64_t> program = {main->winId(), down.winId(), left.winId(), right.winId(), scope};
    EXPECT_TRUE(testkit::pumpUntil(
        [&] {
            for (uint64_t w : program)
                if (testkit::viewable(w)) return false;
            return true;
        },
        kAnswer))
        << "a window of the program is still to be seen";
    EXPECT_TRUE(main->isMinimized());
    if (parts == Parts::RunRestartedMeanwhile) {
        scope = restarted.id();
        shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(scope));
    }

    testkit::restoreFromOutside(main->winId());
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(main->winId()); }, kAnswer));
    EXPECT_EQ(onScreen(*main), mainPlace);
    EXPECT_TRUE(standsAt(left, kLeft)) << where(left);
    if (every) {
        EXPECT_TRUE(standsAt(right, kRight)) << where(right);
        EXPECT_TRUE(standsAt(down, kDown)) << where(down);
        EXPECT_TRUE(liesOverTheLowerPanel(scope));
    } else {
        EXPECT_TRUE(testkit::pumpUntilStays(
            [&] { return testkit::viewable(scope) && testkit::screenPlace(scope) == scopePlace; }, kStay, kAnswer));
        EXPECT_FALSE(testkit::viewable(right.winId()));
        EXPECT_FALSE(testkit::viewable(down.winId()));
    }
    shared::writeText(entry::PlotraHandle, "0");
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Route, Parts>>& info) {
    const char* parts[] = {"EveryPanel", "RunRestartedMeanwhile", "PlaybackPanelAlone"};
    return std::string(std::get<0>(info.param) == Route::TitleBarButton ? "TitleBarButton_" : "Taskbar_") +
           parts[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(RoutesAndParts, MinimiseX11,
                         ::testing::Combine(::testing::Values(Route::TitleBarButton, Route::Taskbar),
                                            ::testing::Values(Parts::EveryPanel, Parts::RunRestartedMeanwhile,
                                                              Parts::PlaybackPanelAlone)),
                         caseName);

}  // namespace
}  // namespace velmora
