// The main window with its three panels on a private X server, bare or under a window manager:
// every slide ends at the same offsets from the main window, wherever the main window stands, and
// the oscilloscope's window is laid over the lower panel. The screenshot of the README is taken
// here.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <list>
#include <optional>
#include <thread>

#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/XvfbServer.h"
#include "shared/StoreEntries.h"
#include "velmora/app/tests/PanelsOnScreen.h"

#include "platform/ui/tests/StubManager.h"  // last: it brings Xlib's macros

namespace velmora {
namespace {

namespace entry = shared::entry;

// Every way a panel slides out or back, in the order a user takes them, with the offsets from the
// main window at which a bare server shows the panels afterwards. Run with the main window where
// the program first put it, and again after the user dragged it: a window manager answers each
// move later, and no step of a slide may be lost to that.
TEST_F(PanelsX11, EverySlideEndsAtItsPlaceBesideTheMainWindow) {
    const QPoint kRight(370, 25), kLeft(-58, 25), kDown(27, 277);
    // The panels of the main window of the moment.
    struct PanelOf {
        const char* name;
        std::function<QWidget&()> window;
    };
    const bool manager = !testkit::testWindowManager().empty();
    const PanelOf down{"lower", [this]() -> QWidget& { return main->frmDown(); }};
    const PanelOf left{"playback", [this]() -> QWidget& { return main->frmLeft(); }};
    const PanelOf right{"source", [this]() -> QWidget& { return main->frmRight(); }};
    struct Panel {
        PanelOf panel;
        std::optional<QPoint> offset;  // nothing: hidden
    };
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<Panel> after;
    } steps[] = {
        {"Open", [&] { main->ImgPress[0]->onMouseDown(QPoint()); }, {{right, kRight}}},
        {"a WAV file chosen", [&] { chooseWav(); }, {{right, {}}, {left, kLeft}, {down, kDown}}},
        {"the playback panel closed by its arrow", [&] { main->ImgLeftmv[1]->onMouseDown(QPoint()); }, {{left, {}}}},
        {"the playback panel opened by its arrow", [&] { main->ImgLeftmv[0]->onMouseDown(QPoint()); }, {{left, kLeft}}},
        {"the lower panel closed by its arrow", [&] { main->ImgDownMv[1]->onClick(); }, {{down, {}}}},
        {"the lower panel opened by its arrow", [&] { main->ImgDownMv[0]->onClick(); }, {{down, kDown}}},
        {"the source panel opened by its arrow", [&] { main->ImgRightMv[0]->onMouseDown(QPoint()); }, {{right, kRight}}},
        {"the source panel closed by its arrow", [&] { main->ImgRightMv[1]->onMouseDown(QPoint()); }, {{right, {}}}},
        {"both panels closed by their arrows", [&] {
             main->ImgLeftmv[1]->onMouseDown(QPoint());
             main->ImgDownMv[1]->onClick();
         }, {{left, {}}, {down, {}}}},
        {"Open again", [&] { main->ImgPress[0]->onMouseDown(QPoint()); }, {{right, kRight}}},
        {"the live source chosen", [&] { main->frmRight().ChkCD.setValue(1); },
         {{right, {}}, {left, kLeft}, {down, kDown}}},
        {"minimised", [&] {
             main->Image1[4]->onMouseDown(QPoint());
             main->Image1[4]->onMouseUp(QPoint());
             // A manager minimises the window later: the restore comes after it has.
             if (manager) {
                 EXPECT_TRUE(hidden(main->winId()));
             }
         },
         // Without a manager nothing minimises the window, and the panels stay.
         manager ? std::vector<Panel>{{left, {}}, {down, {}}} : std::vector<Panel>{{left, kLeft}, {down, kDown}}},
        {"restored", [&] { main->showNormal(); }, {{left, kLeft}, {down, kDown}}},
    };
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "main window dragged" : "main window where the program first put it");
        if (dragged) {
            TearDown();
            SetUp();
            const QPoint before = onScreen(*main);
            drag(QPoint(140, 90));
            ASSERT_TRUE(testkit::pumpUntil([&] { return onScreen(*main) == before + QPoint(140, 90); }, kAnswer))
                << "from " << before.x() << "," << before.y() << " to " << onScreen(*main).x() << "," << onScreen(*main).y();
            EXPECT_EQ(shared::readInt32(entry::MainLeft), (before.x() + 140) * 15);
            EXPECT_EQ(shared::readInt32(entry::MainTop), (before.y() + 90) * 15);
        }
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            for (const Panel& p : step.after) {
                QWidget& panel = p.panel.window();
                if (p.offset)
                    EXPECT_TRUE(standsAt(panel, *p.offset)) << "the " << p.panel.name << " panel " << where(panel);
                else
                    EXPECT_TRUE(hidden(panel)) << "the " << p.panel.name << " panel";
            }
        }
    }
}

// A panel closed and opened again by its arrow while the manager is still at the withdrawal (kept
// from its work, as on a busy machine) stands at its place: a manager still withdrawing a window
// drops a show that comes meanwhile (icewm left the panel unmapped).
TEST_F(PanelsX11, APanelOpenedAgainRightAfterItClosedStandsAtItsPlace) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a manager nothing withdraws a window";
    FrmLeft& left = main->frmLeft();
    main->ImgLeftmv[0]->onMouseDown(QPoint());
    ASSERT_TRUE(standsAt(left, QPoint(-58, 25))) << where(left);
    {
        testkit::ManagerHeld busy;
        std::thread release([&busy] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            busy.release();
        });
        main->ImgLeftmv[1]->onMouseDown(QPoint());
        main->ImgLeftmv[0]->onMouseDown(QPoint());
        release.join();
    }
    EXPECT_TRUE(standsAt(left, QPoint(-58, 25))) << where(left);
}

// The CD player's window rises out of the main window's top edge, centred on it, and goes back
// down hidden.
TEST_F(PanelsX11, TheCdPlayersWindowRisesOutOfTheMainWindow) {
    const testkit::StandInWindow quorvix("Quorvix", 200, 60);
    shared::writeInt(entry::CdPlayerHandle, static_cast<int64_t>(quorvix.id()));
    main->ImgUpMv[0]->onClick();
    // 60 pixels high: 3 steps of 15 up from the main window's top.
    EXPECT_TRUE(standsAt(quorvix.id(), QPoint(85, -45)));
    main->ImgUpMv[1]->onClick();
    EXPECT_TRUE(hidden(quorvix.id()));
    shared::writeText(entry::CdPlayerHandle, "0");
}

// The oscilloscope's window comes over the upper part of the lower panel, centred on it, where
// the panel really is.
TEST_F(PanelsX11, TheOscilloscopeLiesOverTheLowerPanel) {
    const testkit::StandInWindow plotra("Plotra", 286, 42);
    const uint64_t scope = plotra.id();
    shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(scope));
    FrmDown& down = main->frmDown();
    main->ImgDownMv[0]->onClick();
    ASSERT_TRUE(standsAt(down, QPoint(27, 277))) << where(down);
    EXPECT_TRUE(liesOverTheLowerPanel(scope));
    EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::stackedAbove(scope, down.winId()); }, kAnswer));
    main->ImgDownMv[1]->onClick();
    EXPECT_TRUE(hidden(down));
    EXPECT_TRUE(hidden(scope));
    shared::writeText(entry::PlotraHandle, "0");
}

// The oscilloscope's window shown while the manager holds its map, as fvwm holds the maps asked
// while the user drags the main window by its title bar (a run started or restarted during the
// drag), follows the moves of the main window meanwhile: the manager maps it over the lower panel
// where the drag ended, not where the lower panel stood at the show.
TEST_F(PanelsX11, TheOscilloscopeShownWhileTheManagerHoldsItsMapFollowsTheMainWindowMeanwhile) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    FrmDown& down = main->frmDown();
    main->ImgDownMv[0]->onClick();
    ASSERT_TRUE(standsAt(down, QPoint(27, 277))) << where(down);
    const testkit::StandInWindow plotra("Plotra", 286, 42);
    shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(plotra.id()));
    testkit::ManagerAtWork manager(testkit::StubManager::Answers::AtOnce);
    manager.holdMaps();
    panels->bringScopeBack(true);  // as a run's start shows it
    const QPoint from = onScreen(*main);
    for (int step = 1; step <= 5; ++step) {
        const QPoint to = from + QPoint(-150, 75) * step / 5;
        manager.moveAsUser(main->winId(), to.x(), to.y());
        ASSERT_TRUE(testkit::pumpUntil([&] { return onScreen(*main) == to; }, kAnswer));
        ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    }
    ASSERT_TRUE(standsAt(down, QPoint(27, 277))) << where(down);
    ASSERT_FALSE(testkit::viewable(plotra.id())) << "mapped before the manager let it";
    manager.mapHeld();
    EXPECT_TRUE(liesOverTheLowerPanel(plotra.id())) << "oscilloscope " << where(plotra.id());
    shared::writeText(entry::PlotraHandle, "0");
}

// A new main window takes a first place from which every panel slides out onto the screen (a
// bare server and some desktops leave a new window in the screen's corner, where the playback
// panel would slide off it). The panels are parts of the main window to the user: they stay off
// the taskbar and the pager, and the main window keeps its entry.
TEST_F(PanelsX11, TheWholeWindowOpensOnTheScreenWithOneTaskbarEntry) {
    main->ImgPress[0]->onMouseDown(QPoint());  // Open: the source panel
    ASSERT_TRUE(standsAt(main->frmRight(), QPoint(370, 25))) << where(main->frmRight());
    chooseWav();  // the playback and lower panels
    ASSERT_TRUE(standsAt(main->frmLeft(), QPoint(-58, 25))) << where(main->frmLeft());
    ASSERT_TRUE(standsAt(main->frmDown(), QPoint(27, 277))) << where(main->frmDown());
    main->ImgRightMv[0]->onMouseDown(QPoint());
    ASSERT_TRUE(standsAt(main->frmRight(), QPoint(370, 25))) << where(main->frmRight());

    // In the middle of the screen's free area, as the program asked: the main window with its
    // panels open spans 496 x 439 pixels, from 58 left of the main window to the source panel's
    // right edge and the lower panel's bottom edge.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(onScreen(*main), screen.topLeft() + QPoint((screen.width() - 496) / 2 + 58, (screen.height() - 439) / 2));
    for (QWidget* w : std::initializer_list<QWidget*>{main, &main->frmDown(), &main->frmLeft(), &main->frmRight()}) {
        EXPECT_TRUE(screen.contains(QRect(onScreen(*w), w->size()))) << w->width() << " x " << w->height() << " at "
                                                                      << onScreen(*w).x() << "," << onScreen(*w).y();
        const bool panel = w != main;
        for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
            EXPECT_TRUE(testkit::pumpUntil([&] { return testkit::hasNetWmState(w->winId(), state) == panel; }, kAnswer))
                << state << (panel ? " missing on a panel" : " on the main window");
    }
}

// At the run control's next pause (a choice's first), the Start/Stop control pressed and released
// through the X server, as a person clicks it, and the press waiting in the program's queue. The
// caller clears `system.onPause` afterwards.
void pressStartStopAtNextPause(RecordingSystem& system, const FrmMain& main, bool& pressed) {
    const QPoint spot = main.ImgPress[1]->mapToGlobal(main.ImgPress[1]->rect().center());
    pressed = false;
    system.onPause = [&main, &pressed, spot] {
        if (pressed) return;
        testkit::movePointer(spot.x(), spot.y());
        testkit::clickWhereThePointerRests();
        // The manager has handed the press on.
        EXPECT_TRUE(testkit::caughtUp(kAnswer));
        EXPECT_TRUE(testkit::reportsReadInputWaiting(main, kAnswer));
        pressed = true;
    };
}

// A press on the Start/Stop control while a WAV file is taken in (in the choice's first pause,
// half a second after the dialog closed) acts once the choice is done, as what the control showed
// when the user pressed it: a Start starts a run that goes on (the choice's closing stop would
// end a run started in its middle; with the loop on, that stop has restarted the run already), a
// Stop leaves none. The loop button stays as the user set it, but for the Stop, which sets it off.
TEST_F(PanelsX11, AStartOrStopPressedWhileAWavIsTakenInActsOnceTheChoiceIsDone) {
    const struct {
        const char* press;
        bool loop, runBefore;  // what the user set and saw: a run going shows Stop
        bool runAfter, loopAfter;
    } cases[] = {
        {"Start, the loop off", false, false, true, false},
        {"Start, the loop on", true, false, true, true},
        {"Stop, the loop off", false, true, false, false},
        {"Stop, the loop on", true, true, false, false},
    };
    FrmLeft& left = main->frmLeft();
    const auto setLoop = [&](bool on) { on ? left.ImgLoopDn.onClick() : left.ImgLoopMv.onClick(); };
    const auto startStop = [&](int16_t value) { windows->run->ChkStartStop(value); };
    main->ImgPress[0]->onMouseDown(QPoint());
    chooseWav();  // a file chosen before: Start is enabled
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        setLoop(false);
        startStop(0);
        if (c.runBefore) startStop(1);
        setLoop(c.loop);
        main->ImgPress[0]->onMouseDown(QPoint());  // Open
        bool pressed = false;
        pressStartStopAtNextPause(system, *main, pressed);
        chooseWav();
        system.onPause = nullptr;
        ASSERT_TRUE(pressed);
        EXPECT_EQ(state.m_bStopShown, c.runAfter);
        EXPECT_EQ(main->ImgStop.isHidden() && main->ImgStopMv.isHidden(), !c.runAfter) << "the Stop picture";
        EXPECT_EQ(shared::readText(entry::Mode), c.runAfter ? shared::kOn : shared::kOff);
        EXPECT_EQ(windows->runWindow->loopOn(), c.loopAfter);
    }
    setLoop(false);
    startStop(0);
}

// A press on Start while the live input is chosen (in the pause after the CD player's start)
// starts the run once the choice is done, with the live input's run format in place: a run started
// in the middle of the choice went with the format of the input chosen before.
TEST_F(PanelsX11, AStartPressedWhileTheLiveInputIsChosenStartsALiveRunOnceItIsChosen) {
    main->ImgPress[0]->onMouseDown(QPoint());
    chooseWav();  // a file chosen before: Start is enabled
    main->ImgPress[0]->onMouseDown(QPoint());  // Open
    bool pressed = false;
    pressStartStopAtNextPause(system, *main, pressed);
    log.clear();
    main->frmRight().ChkCD.setValue(1);
    system.onPause = nullptr;
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(state.m_bStopShown);
    const auto line = [&](const char* text) { return std::find(log.begin(), log.end(), text) - log.begin(); };
    ASSERT_LT(line("Status=CD"), std::ssize(log));
    EXPECT_LT(line("Status=CD"), line("start Recorder"));
    int16_t stop = 0;
    windows->run->ChkStartStop(stop);
}

// A move of the main window that the program did not make (the manager's Alt+drag or keyboard
// move, a pager, a tool) takes the open panels, the oscilloscope's window and the CD player's
// window along; the CD player's window raised again afterwards starts from where the main window
// now stands.
TEST_F(PanelsX11, OpenPanelsFollowAMoveOfTheMainWindowThatOthersMake) {
    const testkit::StandInWindow plotra("Plotra", 286, 42);
    shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(plotra.id()));
    const testkit::StandInWindow quorvix("Quorvix", 200, 60);
    shared::writeInt(entry::CdPlayerHandle, static_cast<int64_t>(quorvix.id()));
    main->ImgPress[0]->onMouseDown(QPoint());
    main->ImgLeftmv[0]->onMouseDown(QPoint());
    main->ImgDownMv[0]->onClick();  // lays the oscilloscope's window over the lower panel
    main->ImgUpMv[0]->onClick();    // raises the CD player's window out of the main window
    FrmDown& down = main->frmDown();
    ASSERT_TRUE(standsAt(down, QPoint(27, 277))) << where(down);
    ASSERT_TRUE(liesOverTheLowerPanel(plotra.id()));
    ASSERT_TRUE(standsAt(quorvix.id(), QPoint(85, -45))) << where(quorvix.id());

    const QPoint from = onScreen(*main);
    testkit::moveFromOutside(main->winId(), from.x() + 60, from.y() + 40);
    ASSERT_TRUE(testkit::pumpUntil([&] { return onScreen(*main) == from + QPoint(60, 40); }, kAnswer));
    EXPECT_TRUE(standsAt(main->frmRight(), QPoint(370, 25))) << where(main->frmRight());
    EXPECT_TRUE(standsAt(main->frmLeft(), QPoint(-58, 25))) << where(main->frmLeft());
    EXPECT_TRUE(standsAt(down, QPoint(27, 277))) << where(down);
    EXPECT_TRUE(liesOverTheLowerPanel(plotra.id()));
    EXPECT_TRUE(standsAt(quorvix.id(), QPoint(85, -45))) << where(quorvix.id());

    main->ImgUpMv[1]->onClick();
    EXPECT_TRUE(hidden(quorvix.id()));
    main->ImgUpMv[0]->onClick();
    EXPECT_TRUE(standsAt(quorvix.id(), QPoint(85, -45))) << where(quorvix.id());
    shared::writeText(entry::CdPlayerHandle, "0");
    shared::writeText(entry::PlotraHandle, "0");
}

// The main window in the middle of the screen's free area with every panel open and the
// oscilloscope's window over the lower one, as the desktop then moves it about.
class WholeWindowX11 : public PanelsX11 {
protected:
    void SetUp() override {
        PanelsX11::SetUp();
        middle = screen.center() - QPoint(main->width(), main->height()) / 2;
        ASSERT_TRUE(moveMainFromOutside(middle)) << where(main->winId());
        shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(plotra.id()));
        main->ImgPress[0]->onMouseDown(QPoint());  // Open: the source panel
        main->ImgLeftmv[0]->onMouseDown(QPoint());
        main->ImgDownMv[0]->onClick();  // lays the oscilloscope's window over the lower panel
        ASSERT_TRUE(liesOverTheLowerPanel(plotra.id()))
            << "oscilloscope " << where(plotra.id()) << ", lower panel " << where(main->frmDown());
    }
    void TearDown() override {
        shared::writeText(entry::PlotraHandle, "0");
        PanelsX11::TearDown();
    }
    // Every panel stands at its place beside the main window, the oscilloscope over the lower one.
    void expectWhole() {
        EXPECT_TRUE(standsAt(main->frmLeft(), QPoint(-58, 25))) << "playback panel " << where(main->frmLeft());
        EXPECT_TRUE(standsAt(main->frmRight(), QPoint(370, 25))) << "source panel " << where(main->frmRight());
        EXPECT_TRUE(standsAt(main->frmDown(), QPoint(27, 277))) << "lower panel " << where(main->frmDown());
        EXPECT_TRUE(liesOverTheLowerPanel(plotra.id())) << "oscilloscope " << where(plotra.id());
    }

    // The screen's free area: a manager keeps windows off its own taskbar too.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint middle;  // where the main window stands in the middle of that area
    const testkit::StandInWindow plotra{"Plotra", 286, 42};
};

// The main window and the oscilloscope's window stay above other windows: another program's window
// shown, activated and raised over them, as a click on it or a taskbar does, stays the active
// window, and ends under both and stays there, under every manager. One that refuses the state that
// keeps a window above (fvwm) finds them raised again by the programs, once the pointer that rests
// on the main window has left them: the user works in the window they activated, and a raise under
// the pointer would hand the main window the focus, which follows the pointer there. The panels are
// not kept above others.
TEST_F(WholeWindowX11, AnotherProgramsWindowActivatedOverItEndsUnderTheMainWindowAndTheOscilloscope) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing keeps a window above";
    const QPoint rests = onScreen(*main) + QPoint(main->width(), main->height()) / 2;
    testkit::movePointer(rests.x(), rests.y());
    // Over all of them, though not over the whole screen: a manager may take a window of the
    // screen's size for one shown full screen, which it keeps above every other.
    const testkit::StandInWindow other("Stranger", screen.width() - 10, screen.height() - 10);
    testkit::showFromOutside(other.id());
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(other.id()); }, kAnswer));
    testkit::activateFromOutside(other.id());
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return testkit::activeWindow() == other.id(); }, kStay, kAnswer));
    testkit::movePointer(screen.x() + 30, screen.y() + 30);  // on the other window alone
    const auto under = [&] {
        return testkit::stackedAbove(main->winId(), other.id()) && testkit::stackedAbove(plotra.id(), other.id()) &&
               testkit::activeWindow() == other.id();
    };
    EXPECT_TRUE(testkit::pumpUntilStays(under, kStay, kAnswer))
        << "main window " << (testkit::stackedAbove(main->winId(), other.id()) ? "above" : "under")
        << " the other window, oscilloscope " << (testkit::stackedAbove(plotra.id(), other.id()) ? "above" : "under")
        << ", the other window " << (testkit::activeWindow() == other.id() ? "active" : "not active");
}

// At the screen's edge a manager may keep a panel on the screen (metacity and icewm do), away
// from its place beside the main window, and the oscilloscope's window with it. Back from each
// edge, every open panel stands at its place beside the main window again and the oscilloscope
// over the lower panel; the same when the window was minimised and restored at the edge. The
// main window goes to the edge and back by moves that another program asks for, as a tool or
// the manager's own move does.
TEST_F(WholeWindowX11, BackFromTheScreensEdgeEveryPartStandsAtItsPlace) {
    const struct {
        const char* edge;
        QPoint at;
    } edges[] = {{"left", {screen.left(), middle.y()}},
                 {"bottom", {middle.x(), screen.bottom() + 1 - main->height()}},
                 {"right", {screen.right() + 1 - main->width(), middle.y()}}};
    // The program has read what the window system did, and done what that asked of it, twice over:
    // a move of the main window, the panels' moves that follow it, and the manager's answers to those.
    const auto settled = [&] {
        for (int round = 0; round < 2; ++round)
            if (!testkit::windowSystemCaughtUp(kAnswer) || !testkit::reportsHandled(*main, kAnswer)) return false;
        return true;
    };
    const bool manager = !testkit::testWindowManager().empty();
    for (const bool minimised : {false, true}) {
        if (minimised && !manager) continue;  // without a manager nothing minimises a window
        for (const auto& e : edges) {
            SCOPED_TRACE(std::string("the ") + e.edge + " edge" + (minimised ? ", minimised and restored there" : ""));
            ASSERT_TRUE(moveMainFromOutside(e.at)) << where(main->winId());
            ASSERT_TRUE(settled());
            if (minimised) {
                testkit::minimiseFromOutside(main->winId());
                ASSERT_TRUE(hidden(main->winId()));
                ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
                testkit::restoreFromOutside(main->winId());
                ASSERT_TRUE(testkit::pumpUntilStays(
                    [&] {
                        return testkit::viewable(main->frmLeft().winId()) && testkit::viewable(main->frmRight().winId()) &&
                               testkit::viewable(main->frmDown().winId()) && testkit::viewable(plotra.id());
                    },
                    kStay, kAnswer));
                ASSERT_TRUE(settled());
            }
            ASSERT_TRUE(moveMainFromOutside(middle)) << where(main->winId());
            expectWhole();
        }
    }
}

// How the main window is put onto every workspace: by the workspace number of every one (a pager,
// `wmctrl -t -1`; pekwm takes no such request), or by the sticky state (`wmctrl -b add,sticky`, the
// manager's window menu; openbox takes no such request, and ctwm has no such state).
enum class OntoEvery { ByNumber, ByStickyState };

class WorkspacesX11 : public WholeWindowX11, public ::testing::WithParamInterface<OntoEvery> {};

// The main window sent to another workspace, or onto every one, as a pager or the manager's
// window menu does, takes its open panels and the oscilloscope's window along, as it takes them
// along a move: the user finds the whole window on that workspace, and nothing of it on the one
// left, however often the workspaces are shown in turn (a manager may mark the windows of a
// workspace not shown iconic: that is no minimise). A part shown afterwards maps on the main
// window's workspace, also while another one is shown.
TEST_P(WorkspacesX11, TheOpenPartsGoAlongToTheMainWindowsWorkspace) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no workspaces";
    const OntoEvery onto = GetParam();
    const std::string manager = testkit::testWindowManager();
    // sawfish's sticky state keeps a window on every viewport of its workspace, not on every workspace.
    if ((onto == OntoEvery::ByNumber && manager == "pekwm") ||
        (onto == OntoEvery::ByStickyState &&
         (manager == "openbox" || manager == "sawfish" || !testkit::managerSupports("_NET_WM_STATE_STICKY"))))
        GTEST_SKIP() << manager << " takes no such request";
    const std::vector<uint64_t> windows = {main->winId(), main->frmLeft().winId(), main->frmRight().winId(),
                                           main->frmDown().winId(), plotra.id()};
    const auto workspaces = [&] {
        std::string out = "the main window, the playback, source and lower panels and the oscilloscope on";
        for (uint64_t w : windows) out += " (" + workspacesText(w) + ")";
        return out;
    };
    // The main window on the workspace `desktop`, once the program and the manager have done what
    // follows, as they have by the time a person acts again.
    const auto on = [&](uint32_t desktop) {
        return testkit::pumpUntil([&] { return testkit::workspaceOf(main->winId()) == desktop; }, kAnswer) &&
               testkit::reportsHandled(*main, kAnswer) && testkit::windowSystemCaughtUp(kAnswer);
    };
    const auto noneShown = [&] {
        return testkit::pumpUntilStays(
            [&] { return std::none_of(windows.begin(), windows.end(), [](uint64_t w) { return testkit::viewable(w); }); },
            kStay, kAnswer);
    };

    testkit::toWorkspaceFromOutside(main->winId(), 1);  // as `wmctrl -t 1` does
    ASSERT_TRUE(on(1));
    EXPECT_TRUE(noneShown()) << "sent to another workspace: " << workspaces();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("on the workspace it was sent to, shown for the " + std::to_string(round) + ". time");
        testkit::showWorkspace(1);
        expectWhole();
        EXPECT_FALSE(main->isMinimized());
        testkit::showWorkspace(0);
        EXPECT_TRUE(noneShown()) << "on the workspace left: " << workspaces();
    }
    testkit::showWorkspace(1);
    expectWhole();

    if (onto == OntoEvery::ByNumber)
        testkit::toWorkspaceFromOutside(main->winId(), platform::window::kEveryWorkspace);
    else
        testkit::setStickyFromOutside(main->winId(), true);
    ASSERT_TRUE(on(platform::window::kEveryWorkspace));
    testkit::showWorkspace(2);
    {
        SCOPED_TRACE("set on every workspace, on another one");
        expectWhole();
    }

    // The lower panel closed and opened again while another workspace is shown than the one it
    // was opened on: it and the oscilloscope's window stand on every workspace, as the main window.
    main->ImgDownMv[1]->onClick();
    ASSERT_TRUE(hidden(main->frmDown()));
    main->ImgDownMv[0]->onClick();
    expectWhole();
    testkit::showWorkspace(0);
    SCOPED_TRACE("the lower panel opened again, on another workspace");
    expectWhole();
}

INSTANTIATE_TEST_SUITE_P(OntoEveryWorkspace, WorkspacesX11, ::testing::Values(OntoEvery::ByNumber, OntoEvery::ByStickyState),
                         [](const ::testing::TestParamInfo<OntoEvery>& info) {
                             return std::string(info.param == OntoEvery::ByNumber ? "ByNumber" : "ByStickyState");
                         });

// A panel opened while the main window is on a workspace not shown carries that workspace to the
// manager before the manager takes it (held meanwhile, as on a busy machine, so that what the
// panel carries can be read): the manager maps it there, and it is never seen on the workspace
// shown.
TEST_F(WholeWindowX11, APanelOpenedWhileAnotherWorkspaceIsShownCarriesTheMainWindowsWorkspace) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no workspaces";
    FrmLeft& left = main->frmLeft();
    main->ImgLeftmv[1]->onMouseDown(QPoint());
    ASSERT_TRUE(hidden(left));
    testkit::toWorkspaceFromOutside(main->winId(), 1);
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::workspaceOf(main->winId()) == 1u; }, kAnswer));
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
    {
        testkit::ManagerHeld busy;
        main->ImgLeftmv[0]->onMouseDown(QPoint());
        QGuiApplication::sync();
        EXPECT_EQ(testkit::workspaceOf(left.winId()), 1u);
    }
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return testkit::workspaceOf(left.winId()) == 1u; }, kStay, kAnswer))
        << "the playback panel on " << workspacesText(left.winId());
    EXPECT_FALSE(testkit::viewable(left.winId()));
    testkit::showWorkspace(1);
    EXPECT_TRUE(standsAt(left, QPoint(-58, 25))) << where(left);
}

// A part shown while the main window's workspace is the one shown, and not the first (a panel
// opened again, the oscilloscope's window of a run started there), maps on it, and that workspace
// stays shown: a manager that reads a workspace number the window carries one lower (fvwm) mapped
// the part on the workspace below and showed that one.
TEST_F(WholeWindowX11, APartShownOnTheMainWindowsWorkspaceLeavesThatWorkspaceShown) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no workspaces";
    testkit::toWorkspaceFromOutside(main->winId(), 2);
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::workspaceOf(main->winId()) == 2u; }, kAnswer));
    testkit::showWorkspace(2);
    ASSERT_TRUE(testkit::pumpUntil([] { return testkit::shownWorkspace() == 2u; }, kAnswer));
    ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer) && testkit::reportsHandled(*main, kAnswer));
    FrmLeft& left = main->frmLeft();
    const testkit::StandInWindow next{"Plotra", 286, 42};  // the next run's, never shown yet
    const struct {
        const char* name;
        uint64_t window;
        std::function<void()> show;
        std::function<bool()> inPlace;
    } parts[] = {{"the playback panel opened again", left.winId(),
                  [&] {
                      main->ImgLeftmv[1]->onMouseDown(QPoint());
                      ASSERT_TRUE(hidden(left));
                      main->ImgLeftmv[0]->onMouseDown(QPoint());
                  },
                  [&] { return standsAt(left, QPoint(-58, 25)); }},
                 {"the next run's oscilloscope", next.id(),
                  [&] {
                      shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(next.id()));
                      panels->bringScopeBack(true);  // as a run's start lays it over the lower panel
                  },
                  [&] { return liesOverTheLowerPanel(next.id()); }}};
    for (const auto& p : parts) {
        SCOPED_TRACE(p.name);
        p.show();
        ASSERT_TRUE(testkit::pumpUntilStays([] { return testkit::shownWorkspace() == 2u; }, kStay, kAnswer))
            << "shown: workspace " << testkit::shownWorkspace().value_or(0xFFFFFFFF);
        EXPECT_TRUE(p.inPlace()) << where(p.window);
        EXPECT_TRUE(testkit::pumpUntilStays([&] { return testkit::workspacesOf(p.window) == std::vector<uint32_t>{2}; },
                                            kStay, kAnswer))
            << "on " << workspacesText(p.window);
    }
}

// A panel closed and opened again while the manager is kept from its work for longer than the
// program waits for it (a very busy machine): the manager, still at the withdrawal, drops the
// workspace the panel carried and maps it on the workspace shown; the program asks it back onto
// the main window's.
TEST_F(WholeWindowX11, APanelMappedOnAnotherWorkspaceThanItCarriedGoesBackToTheMainWindows) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no workspaces";
    testkit::toWorkspaceFromOutside(main->winId(), 1);
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::workspaceOf(main->winId()) == 1u; }, kAnswer));
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
    FrmLeft& left = main->frmLeft();
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::workspaceOf(left.winId()) == 1u; }, kAnswer));
    {
        testkit::ManagerHeld busy;
        std::thread release([&busy] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            busy.release();
        });
        main->ImgLeftmv[1]->onMouseDown(QPoint());
        main->ImgLeftmv[0]->onMouseDown(QPoint());
        release.join();
    }
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return testkit::workspaceOf(left.winId()) == 1u; }, kStay, kAnswer))
        << "the playback panel on " << workspacesText(left.winId());
}

// A part that another program sends to another workspace (a pager), while the main window's is not
// shown, goes back to the main window's, and is on no other: a panel of the program's own, and the
// oscilloscope's window, another program's. (ctwm adds the workspace asked to those of a window
// that is not on the workspace shown, and takes none away.)
TEST_F(WholeWindowX11, APartSentToAnotherWorkspaceGoesBackToTheMainWindows) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no workspaces";
    const struct {
        const char* name;
        uint64_t window;
    } parts[] = {{"the playback panel", main->frmLeft().winId()}, {"the oscilloscope", plotra.id()}};
    testkit::toWorkspaceFromOutside(main->winId(), 1);
    for (const auto& p : parts) {
        SCOPED_TRACE(p.name);
        const uint64_t part = p.window;
        ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::workspacesOf(part) == std::vector<uint32_t>{1}; }, kAnswer))
            << "on " << workspacesText(part);
        testkit::toWorkspaceFromOutside(part, 2);
        // The manager has carried the request out, and the program has read so.
        ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
        ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
        EXPECT_TRUE(testkit::pumpUntilStays([&] { return testkit::workspacesOf(part) == std::vector<uint32_t>{1}; },
                                            kStay, kAnswer))
            << "on " << workspacesText(part);
    }
}

// The same for the oscilloscope's window of the next run that has the id of the last run's: the
// server hands the id of a window that is gone out again, to the next program that connects (the
// lowest free client number first, once it has read that the last one ended), as it did to the
// next run's oscilloscope under fvwm 2.7, which maps that window on another workspace at a restore.
TEST_F(WholeWindowX11, TheNextRunsOscilloscopeWithTheLastOnesIdGoesBackToTheMainWindowsWorkspace) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager there are no workspaces";
    std::optional<testkit::StandInWindow> last(std::in_place, "Plotra", 286, 42);
    const uint64_t scope = last->id();
    shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(scope));
    panels->bringScopeBack(true);  // as a run's start lays it over the lower panel
    ASSERT_TRUE(liesOverTheLowerPanel(scope)) << "the last run's oscilloscope " << where(scope);
    last.reset();  // the run ends, and its oscilloscope with it
    std::list<testkit::StandInWindow> started;  // windows of programs started since, the next run's last
    for (int i = 0; i < 8 && (started.empty() || started.back().id() != scope); ++i)
        started.emplace_back("Plotra", 286, 42);
    ASSERT_EQ(started.back().id(), scope) << "the server handed out no id again";
    panels->bringScopeBack(true);
    ASSERT_TRUE(liesOverTheLowerPanel(scope)) << "the next run's oscilloscope " << where(scope);

    testkit::toWorkspaceFromOutside(main->winId(), 1);
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::workspacesOf(scope) == std::vector<uint32_t>{1}; }, kAnswer))
        << "on " << workspacesText(scope);
    testkit::toWorkspaceFromOutside(scope, 2);
    ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return testkit::workspacesOf(scope) == std::vector<uint32_t>{1}; },
                                        kStay, kAnswer))
        << "on " << workspacesText(scope);
}

TEST_F(PanelsX11, ChosenWavOpensThePanelsAroundTheMainWindow) {
    main->ImgPress[0]->onMouseDown(QPoint());  // Open: the input panel slides out
    ASSERT_TRUE(main->frmRight().isVisible());
    chooseWav();
    // The speed a little faster for the picture: its handle right of the middle, "125%".
    panels->SldT.setValue(60);
    FrmDown& down = main->frmDown();
    FrmLeft& left = main->frmLeft();
    ASSERT_TRUE(standsAt(down, QPoint(27, 277))) << where(down);
    ASSERT_TRUE(standsAt(left, QPoint(-58, 25))) << where(left);

    // The file's name reads in the tempo-and-pitch panel, over the waveform control: yellow
    // writing on the frame's dark ground, once it is painted.
    const QRect name(onScreen(down) + panels->LblTrack.mapTo(&down, QPoint(0, 0)), panels->LblTrack.size());
    int yellow = 0;
    testkit::pumpUntil(
        [&] {
            const QImage nameShot =
                QGuiApplication::primaryScreen()->grabWindow(0, name.x(), name.y(), name.width(), name.height()).toImage();
            yellow = 0;
            for (int y = 0; y < nameShot.height(); ++y)
                for (int x = 0; x < nameShot.width(); ++x) {
                    const QColor c = nameShot.pixelColor(x, y);
                    yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
                }
            return yellow > 100;
        },
        kAnswer);
    EXPECT_GT(yellow, 100);

    const QRect all = QRect(onScreen(*main), main->size())
                          .united(QRect(onScreen(down), down.size()))
                          .united(QRect(onScreen(left), left.size()))
                          .adjusted(-10, -10, 10, 10);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, all.x(), all.y(), all.width(), all.height()).toImage();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(SCREENSHOT_DIR);
    // The README's picture is the bare server's.
    if (testkit::testWindowManager().empty()) {
        EXPECT_TRUE(shot.save(QString(SCREENSHOT_DIR) + "/panels.png"));
    }
}

}  // namespace
}  // namespace velmora
