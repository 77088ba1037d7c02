// Presses where the pointer rests, as a steady hand or a touchpad tap makes them, on a real X
// server with the pointer driven through the server, bare or under a window manager: each press
// acts as it would after the pointer had moved there.
#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <string>
#include <vector>

#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/window/testing/Desktop.h"
#include "velmora/app/FrmMain.h"
#include "velmora/app/HelpPages.h"
#include "shared/StoreEntries.h"
#include "velmora/app/MainRunWindow.h"
#include "velmora/app/RunControl.h"
#include "velmora/app/tests/RecordingSystem.h"
#include "velmora/app/tests/WorkFolderEnv.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// How long the window system and a window manager may take to answer.
constexpr auto kAnswer = testkit::kManagerGuard;  // on a busy machine too

void pointAt(const QWidget& w) {
    const QPoint middle = w.mapToGlobal(w.rect().center());
    testkit::movePointer(middle.x(), middle.y());
}

// Shows the main window and brings the pointer to rest on Start, which lights up.
void showWithThePointerOnStart(FrmMain& main) {
    main.move(40, 30);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, testkit::kExposed));
    pointAt(*main.ImgPress[1]);
    ASSERT_TRUE(testkit::pumpUntil([&] { return main.ImgStartMv.isVisible(); }, kAnswer));
}

// Start, then Stop, Start and Stop again at the same place, the pointer never moving after it
// came to the Start button: each press starts or stops a run, as the run control shows it.
TEST(PointerRests, StartAndStopTakeTurnsAtOnePlace) {
    RunState state;
    state.g_bInputReady = true;
    std::vector<int> asked;
    MainRunWindow* run = nullptr;
    MainCalls calls;
    calls.ChkStartStop = [&](int16_t& value) {
        asked.push_back(value);
        // What the run control shows of a run that starts or stops.
        state.m_bStopShown = value == 1;
        run->showRunning(value == 1);
    };
    FrmMain main(state, calls);
    MainRunWindow window(main, {});
    run = &window;
    showWithThePointerOnStart(main);
    if (HasFatalFailure()) return;
    const std::vector<int> turns = {1, 0, 1, 0};
    for (size_t press = 1; press <= turns.size(); ++press) {
        SCOPED_TRACE(press);
        testkit::clickWhereThePointerRests();
        const std::vector<int> expected(turns.begin(), turns.begin() + static_cast<long>(press));
        EXPECT_TRUE(testkit::pumpUntil([&] { return asked == expected; }, kAnswer));
        if (HasFailure()) break;
    }
}

// A run that ends by itself (the engine reports the end of its input, the main window's poll
// stops the run) while the pointer rests on Stop leaves Start there: the next press, the pointer
// still, starts the next run.
TEST(PointerRests, ARunThatEndsByItselfLeavesStartUnderThePointer) {
    RunState state;
    state.g_bInputReady = true;
    Log log;
    RecordingSystem system(log);
    std::vector<int> asked;  // what the presses asked of the run control
    RunControl* run = nullptr;
    MainCalls calls;
    calls.ChkStartStop = [&](int16_t& value) {
        asked.push_back(value);
        run->ChkStartStop(value);
    };
    calls.Timer1_Timer = [&] { run->Timer1_Timer(); };
    FrmMain main(state, calls);
    MainRunWindow window(main, {});
    RunControl control(state, window, system);
    run = &control;
    showWithThePointerOnStart(main);
    if (HasFatalFailure()) return;
    testkit::clickWhereThePointerRests();
    ASSERT_TRUE(testkit::pumpUntil([&] { return asked == std::vector<int>{1} && main.ImgStopMv.isVisible(); }, kAnswer));

    shared::writeText(shared::entry::Stop, shared::kOff);
    ASSERT_TRUE(testkit::pumpUntil([&] { return !state.g_bProcessing; }, kAnswer));
    testkit::clickWhereThePointerRests();
    EXPECT_TRUE(testkit::pumpUntil([&] { return asked == std::vector<int>{1, 1}; }, kAnswer));
    EXPECT_TRUE(state.g_bProcessing);
    int16_t stop = 0;  // no run left going
    control.ChkStartStop(stop);
}

// ">>" on each page brings the next page up at the same place, under the resting pointer; the
// next press there goes on to the page after it.
TEST(PointerRests, NextGoesThroughEveryHelpPageAtOnePlace) {
    HelpBook book({[] { return std::string(); }, [](const std::string&) { return false; }});
    book.showFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&book.page(1), testkit::kExposed));
    pointAt(*book.page(1).next.resting);
    ASSERT_TRUE(testkit::pumpUntil([&] { return book.page(1).next.highlighted->isVisible(); }, kAnswer));
    for (int shown = 2; shown <= 5; ++shown) {
        SCOPED_TRACE(shown);
        testkit::clickWhereThePointerRests();
        EXPECT_TRUE(testkit::pumpUntil(
            [&] { return book.loaded(shown) && book.page(shown).isVisible() && !book.page(shown - 1).isVisible(); },
            kAnswer));
        if (shown == 5) break;
        // The next page comes up under the pointer: its own ">>" lights up without a move.
        EXPECT_TRUE(testkit::pumpUntil([&] { return book.page(shown).next.highlighted->isVisible(); }, kAnswer));
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace velmora
