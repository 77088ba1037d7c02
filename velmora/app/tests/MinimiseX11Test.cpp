// A minimise takes the whole window along, on a private X server under a window manager: by the
// title bar's button and by the request a taskbar sends, the open panels and the oscilloscope's
// window go with the main window, and the restore brings back those that were open, at their
// places, also when the program reads the minimise only after the restore. On a server without a
// manager nothing minimises a window, and the program stays whole. A window whose map a manager
// drops is shown all the same.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/DroppedMap.h"
#include "platform/ui/OutsideShow.h"
#include "platform/ui/QtX11.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/testing/X11CaughtUp.h"
#include "platform/window/Asking.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/XvfbServer.h"
#include "runtime/testing/Eventually.h"
#include "shared/testing/ProgramRun.h"
#include "shared/StoreEntries.h"
#include "velmora/app/HelpPages.h"
#include "velmora/app/tests/PanelsOnScreen.h"

#include "platform/ui/tests/StubManager.h"  // last: it brings Xlib's macros

namespace velmora {
namespace {

namespace entry = shared::entry;

const QPoint kRight(370, 25), kLeft(-58, 25), kDown(27, 277);

// The oscilloscope's window as Plotra makes it, in this process: a borderless window of the
// program "Plotra", 286 x 42, that takes no focus, follows a show by its id and asks its map again
// where the manager leaves it unanswered; hidden until it is shown.
class ScopeWindow {
public:
    ScopeWindow() {
        window_.setFixedSize(286, 42);
        ui::followOutsideShow(window_);
        ui::askMapAgainWhenDropped(window_);
        xcb_connection_t* c = ui::qtXcbConnection();
        static constexpr char kClass[] = "Plotra\0Plotra";  // WM_CLASS: name and class
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window_.winId()), XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, sizeof kClass, kClass);
        xcb_flush(c);
    }
    uint64_t id() const { return window_.winId(); }
    // Shows itself at (x, y), as Plotra does when no place over the lower panel was given.
    void showAt(int x, int y) {
        window_.move(x, y);
        window_.show();
    }
    // Its program moves it while it is hidden, as Plotra places itself when it loads.
    void moveHidden(int x, int y) { window_.move(x, y); }

private:
    QWidget window_{nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus};
};

enum class Route { TitleBarButton, Taskbar };
// What is open when the window is minimised: every panel with the oscilloscope over the lower
// one; the same, with a run that restarts meanwhile (the loop), whose oscilloscope starts hidden;
// every panel with the oscilloscope of a run that has not come up yet, and a run that restarts
// meanwhile; the playback and source panels, the lower one closed during a run, and the
// oscilloscope hidden with it; or the playback panel alone with the oscilloscope where it put
// itself (as it does when a run starts while the lower panel is closed).
enum class Parts {
    EveryPanel,
    RunRestartedMeanwhile,
    ScopeNotUpRunRestartedMeanwhile,
    LowerPanelClosedDuringARun,
    PlaybackPanelAlone
};
// Whether the program reads the minimise before the restore comes, or both only afterwards (a
// restore right after the minimise, or a program slow to read).
enum class Restore { AfterTheMinimiseIsRead, BeforeTheMinimiseIsRead };

struct Case {
    Route route;
    Parts parts;
    Restore restore;
};

class MinimiseX11 : public PanelsX11, public ::testing::WithParamInterface<Case> {
protected:
    // Where the program puts a new main window: every panel slides out onto the screen.
    MinimiseX11() { placeFirst = true; }
    // No oscilloscope for the next test, whichever way this one ended.
    void TearDown() override {
        shared::writeText(entry::PlotraHandle, "0");
        PanelsX11::TearDown();
    }

    void pointAt(const QWidget& w) {
        const QPoint middle = w.mapToGlobal(w.rect().center());
        testkit::movePointer(middle.x(), middle.y());
    }
    // As a user presses the title bar's button: the pointer comes over it, and the press is made
    // where it rests. A failure says which step the program did not take; the caller stops there.
    [[nodiscard]] ::testing::AssertionResult pressMinimise() {
        pointAt(main->ImgMAIN);
        pointAt(*main->Image1[3]);
        if (!testkit::pumpUntil([&] { return main->Image1[4]->isVisible(); }, kAnswer))
            return ::testing::AssertionFailure() << "the button does not light up under the pointer";
        testkit::pressWhereThePointerRests();
        if (!testkit::pumpUntil([&] { return main->Image1[5]->isVisible(); }, kAnswer))
            return ::testing::AssertionFailure() << "the button does not show the press";
        return ::testing::AssertionSuccess();
    }
    // The release that minimises the window, once the program has read it.
    [[nodiscard]] ::testing::AssertionResult releaseMinimise() {
        testkit::releaseWhereThePointerRests();
        if (!testkit::pumpUntil([&] { return main->Image1[4]->isVisible(); }, kAnswer))
            return ::testing::AssertionFailure() << "the button does not show the release";
        QGuiApplication::sync();  // the minimise it asked for has gone out
        return ::testing::AssertionSuccess();
    }

    // Opens every panel, the oscilloscope `scope` over the lower one; none when `scope` is 0 (the
    // run's oscilloscope has not published its window yet).
    [[nodiscard]] ::testing::AssertionResult openEveryPanel(uint64_t scope) {
        shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(scope));
        main->ImgLeftmv[0]->onMouseDown(QPoint());
        main->ImgPress[0]->onMouseDown(QPoint());  // Open: the source panel
        main->ImgDownMv[0]->onClick();             // the lower panel, the oscilloscope over it
        if (!whole(scope)) return ::testing::AssertionFailure() << "not every panel opened: " << places(scope);
        return ::testing::AssertionSuccess();
    }
    // Whether every panel stands at its place, the oscilloscope `scope` over the lower one (no
    // oscilloscope when `scope` is 0).
    bool whole(uint64_t scope) {
        return standsAt(main->frmLeft(), kLeft) && standsAt(main->frmRight(), kRight) &&
               standsAt(main->frmDown(), kDown) && (scope == 0 || liesOverTheLowerPanel(scope));
    }
    // What the test reports of the panels' and the oscilloscope's places.
    std::string places(uint64_t scope) {
        return "playback panel " + where(main->frmLeft()) + ", source panel " + where(main->frmRight()) +
               ", lower panel " + where(main->frmDown()) + ", oscilloscope " + where(scope);
    }
    bool nothingShown(const std::vector<uint64_t>& windows) {
        for (uint64_t w : windows)
            if (testkit::viewable(w)) return false;
        return true;
    }
    // The main window sent to the workspace `desktop`, once the program and the manager have done
    // what follows.
    bool sendMainTo(uint32_t desktop) {
        testkit::toWorkspaceFromOutside(main->winId(), desktop);
        return testkit::pumpUntil([&] { return testkit::workspaceOf(main->winId()) == desktop; }, kAnswer) &&
               testkit::reportsHandled(*main, kAnswer) && testkit::windowSystemCaughtUp(kAnswer);
    }
    // The main window with its parts (the oscilloscope `scope` among them) minimised on the second
    // workspace, sent to the third while minimised, and restored there as a taskbar restores it:
    // that workspace shown, the window activated. A failure says which step did not come about.
    [[nodiscard]] ::testing::AssertionResult restoreOnAnotherWorkspace(uint64_t scope) {
        if (!sendMainTo(1)) return ::testing::AssertionFailure() << "not sent to the second workspace";
        testkit::showWorkspace(1);
        if (!whole(scope)) return ::testing::AssertionFailure() << "not whole there: " << places(scope);
        testkit::minimiseFromOutside(main->winId());
        if (!hidden(main->winId()) || !testkit::reportsHandled(*main, kAnswer))
            return ::testing::AssertionFailure() << "not minimised";
        if (!sendMainTo(2)) return ::testing::AssertionFailure() << "not sent to the third workspace";
        if (!main->isMinimized()) return ::testing::AssertionFailure() << "no longer minimised on the third workspace";
        testkit::showWorkspace(2);
        testkit::restoreFromOutside(main->winId());
        return ::testing::AssertionSuccess();
    }
    // `done`, with the stub manager `manager` working whenever the test waits for it.
    static std::function<bool()> served(testkit::StubManager& manager, std::function<bool()> done) {
        return [&manager, done] {
            manager.serve();
            return done();
        };
    }
    // Minimises the main window by its button under the stub manager `manager`, and waits until
    // the manager has hidden it with every panel.
    [[nodiscard]] ::testing::AssertionResult minimiseUnder(testkit::StubManager& manager) {
        main->Image1[4]->onMouseDown(QPoint());
        main->Image1[4]->onMouseUp(QPoint());
        const std::vector<uint64_t> windows{main->winId(), main->frmDown().winId(), main->frmLeft().winId(),
                                            main->frmRight().winId()};
        if (!testkit::pumpUntil(served(manager, [&] { return nothingShown(windows); }), kAnswer))
            return ::testing::AssertionFailure() << "not hidden: " << places(0);
        return ::testing::AssertionSuccess();
    }
};

TEST_P(MinimiseX11, TakesTheOpenPartsAlongAndTheRestoreBringsThemBack) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing minimises a window";
    const auto [route, parts, restore] = GetParam();
    const bool every = parts != Parts::PlaybackPanelAlone && parts != Parts::LowerPanelClosedDuringARun;
    const bool early = restore == Restore::BeforeTheMinimiseIsRead;
    ScopeWindow plotra, restarted;
    uint64_t scope = plotra.id();
    FrmDown& down = main->frmDown();
    FrmLeft& left = main->frmLeft();
    FrmRight& right = main->frmRight();

    std::optional<testkit::ScreenPlace> scopePlace;
    if (every) {
        ASSERT_TRUE(openEveryPanel(parts == Parts::ScopeNotUpRunRestartedMeanwhile ? 0 : scope));
    } else if (parts == Parts::LowerPanelClosedDuringARun) {
        ASSERT_TRUE(openEveryPanel(scope));
        main->ImgDownMv[1]->onClick();
        ASSERT_TRUE(hidden(down));
        ASSERT_TRUE(hidden(scope));
    } else {
        shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(scope));
        main->ImgLeftmv[0]->onMouseDown(QPoint());
        ASSERT_TRUE(standsAt(left, kLeft)) << where(left);
        plotra.showAt(600, 40);
        ASSERT_TRUE(testkit::pumpUntilStays([&] { return testkit::viewable(scope); }, kStay, kAnswer));
        scopePlace = testkit::screenPlace(scope);
    }
    const QPoint mainPlace = onScreen(*main);

    if (route == Route::Taskbar) {
        testkit::minimiseFromOutside(main->winId());
    } else if (early) {
        // The press and the release, handled as they come; their requests go out, and nothing that
        // the window system reports meanwhile is read (QGuiApplication::sync would read it).
        main->Image1[4]->onMouseDown(QPoint());
        main->Image1[4]->onMouseUp(QPoint());
        xcb_flush(ui::qtXcbConnection());
    } else {
        ASSERT_TRUE(pressMinimise());
        ASSERT_TRUE(releaseMinimise());
    }
    const std::vector<uint64_t> program = {main->winId(), down.winId(), left.winId(), right.winId(), scope};
    if (early) {
        // The manager minimises the window and restores it while the program reads none of it. The
        // button's press has put the parts away already; a minimise by the taskbar the program has
        // not heard of yet, and its parts stay until it reads it. The waits ask whether the manager
        // has caught up: a question on the display now and then, as a desktop has (pekwm on a busy
        // machine may leave a request it read unanswered until something else happens there).
        const std::vector<uint64_t> gone =
            route == Route::TitleBarButton ? program : std::vector<uint64_t>{main->winId()};
        ASSERT_TRUE(testkit::eventually([&] { return testkit::caughtUp(kAnswer) && nothingShown(gone); }, kAnswer))
            << "a window of the program is still to be seen: " << places(scope);
        testkit::restoreFromOutside(main->winId());
        ASSERT_TRUE(
            testkit::eventually([&] { return testkit::caughtUp(kAnswer) && testkit::viewable(main->winId()); }, kAnswer));
    } else {
        EXPECT_TRUE(testkit::pumpUntil([&] { return nothingShown(program); }, kAnswer))
            << "a window of the program is still to be seen";
        ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
        EXPECT_TRUE(main->isMinimized());
    }
    if (parts == Parts::RunRestartedMeanwhile || parts == Parts::ScopeNotUpRunRestartedMeanwhile) {
        scope = restarted.id();
        shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(scope));
    }

    if (!early) testkit::restoreFromOutside(main->winId());
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(main->winId()); }, kAnswer));
    EXPECT_EQ(onScreen(*main), mainPlace);
    if (every) {
        EXPECT_TRUE(whole(scope)) << places(scope);
    } else if (parts == Parts::LowerPanelClosedDuringARun) {
        EXPECT_TRUE(standsAt(left, kLeft)) << where(left);
        EXPECT_TRUE(standsAt(right, kRight)) << where(right);
        EXPECT_TRUE(testkit::pumpUntilStays(
            [&] { return !testkit::viewable(down.winId()) && !testkit::viewable(scope); }, kStay, kAnswer))
            << "lower panel " << where(down) << ", oscilloscope " << where(scope);
    } else {
        EXPECT_TRUE(standsAt(left, kLeft)) << where(left);
        EXPECT_TRUE(testkit::pumpUntilStays(
            [&] { return testkit::viewable(scope) && testkit::screenPlace(scope) == scopePlace; }, kStay, kAnswer))
            << where(scope);
        EXPECT_FALSE(testkit::viewable(right.winId()));
        EXPECT_FALSE(testkit::viewable(down.winId()));
    }
    // The program no longer counts itself minimised: a run that starts now shows its oscilloscope.
    EXPECT_TRUE(testkit::pumpUntil([&] { return !windows->runWindow->minimised(); }, kAnswer));
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const char* parts[] = {"EveryPanel", "RunRestartedMeanwhile", "ScopeNotUpRunRestartedMeanwhile",
                           "LowerPanelClosedDuringARun", "PlaybackPanelAlone"};
    return std::string(info.param.route == Route::TitleBarButton ? "TitleBarButton_" : "Taskbar_") +
           parts[static_cast<int>(info.param.parts)] +
           (info.param.restore == Restore::BeforeTheMinimiseIsRead ? "_RestoredBeforeRead" : "");
}

constexpr Route kRoutes[] = {Route::TitleBarButton, Route::Taskbar};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Route route : kRoutes) {
        for (const Parts parts : {Parts::EveryPanel, Parts::RunRestartedMeanwhile, Parts::ScopeNotUpRunRestartedMeanwhile,
                                  Parts::LowerPanelClosedDuringARun, Parts::PlaybackPanelAlone})
            out.push_back({route, parts, Restore::AfterTheMinimiseIsRead});
        out.push_back({route, Parts::EveryPanel, Restore::BeforeTheMinimiseIsRead});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(RoutesAndParts, MinimiseX11, ::testing::ValuesIn(cases()), caseName);

// The oscilloscope comes back where it stood when the press hid it, although its program moved
// the hidden window before the release (Plotra places itself when it loads): the release, which
// finds it hidden, leaves the place the press kept.
TEST_F(MinimiseX11, TheOscilloscopeComesBackWhereItStoodWhenThePressHidIt) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing minimises a window";
    ScopeWindow plotra;
    shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(plotra.id()));
    plotra.showAt(600, 40);
    ASSERT_TRUE(testkit::pumpUntilStays([&] { return testkit::viewable(plotra.id()); }, kStay, kAnswer));
    const auto scopePlace = testkit::screenPlace(plotra.id());

    ASSERT_TRUE(pressMinimise());
    ASSERT_TRUE(hidden(plotra.id()));
    plotra.moveHidden(650, 90);
    ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
    ASSERT_TRUE(releaseMinimise());
    ASSERT_TRUE(hidden(main->winId()));
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    testkit::restoreFromOutside(main->winId());
    EXPECT_TRUE(testkit::pumpUntilStays(
        [&] { return testkit::viewable(plotra.id()) && testkit::screenPlace(plotra.id()) == scopePlace; }, kStay,
        kAnswer))
        << where(plotra.id());
}

// A main window dragged to the screen's left edge: its playback panel stands partly off the
// screen, where a manager may refuse to map a window and place it by rules of its own (fluxbox
// puts it beside the main window), or keeps it on the screen (metacity, icewm). The restore brings
// every part back where it stood.
TEST_F(MinimiseX11, AtTheScreensEdgeTheRestoreBringsThePartsBackWhereTheyStood) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing minimises a window";
    drag(QPoint(-onScreen(*main).x(), 0));
    ASSERT_TRUE(testkit::pumpUntil([&] { return onScreen(*main).x() == 0; }, kAnswer)) << onScreen(*main).x();
    ScopeWindow plotra;
    shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(plotra.id()));
    main->ImgLeftmv[0]->onMouseDown(QPoint());
    main->ImgPress[0]->onMouseDown(QPoint());
    main->ImgDownMv[0]->onClick();
    ASSERT_TRUE(liesOverTheLowerPanel(plotra.id()));
    // The source and lower panels, on the screen, at their places: a busy manager may lose the last
    // steps of a slide, which the program asks again once the manager has been quiet a while.
    const auto at = [&](QWidget& panel, QPoint offset) { return onScreen(panel) - onScreen(*main) == offset; };
    ASSERT_TRUE(testkit::pumpUntilStays([&] { return at(main->frmRight(), kRight) && at(main->frmDown(), kDown); },
                                        kStay, kAnswer))
        << places(plotra.id());
    ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer));
    const std::vector<uint64_t> parts = {main->frmLeft().winId(), main->frmRight().winId(), main->frmDown().winId(),
                                         plotra.id()};
    const auto offsets = [&] {
        std::vector<QPoint> out;
        for (uint64_t w : parts) out.push_back(testkit::viewable(w) ? onScreen(w) - onScreen(*main) : QPoint());
        return out;
    };
    const std::vector<QPoint> stood = offsets();

    testkit::minimiseFromOutside(main->winId());
    ASSERT_TRUE(hidden(main->winId()));
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    testkit::restoreFromOutside(main->winId());
    std::string before;
    for (const QPoint& p : stood) before += " " + std::to_string(p.x()) + "," + std::to_string(p.y());
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return offsets() == stood; }, kStay, kAnswer))
        << places(plotra.id()) << "; before the minimise:" << before;
}

// The window shown again after a minimise counts as the restore, though the window system tells
// nothing of the state (as when the program reads the minimise only after the restore): the
// panels and the oscilloscope come back, and the program no longer counts itself minimised.
TEST_F(MinimiseX11, ShownAgainTheWindowIsRestoredThoughNoStateChangeIsReported) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    ScopeWindow plotra;
    ASSERT_TRUE(openEveryPanel(plotra.id()));
    testkit::ManagerAtWork manager(testkit::StubManager::Answers::AtOnce);
    ASSERT_TRUE(pressMinimise());
    ASSERT_TRUE(releaseMinimise());
    EXPECT_TRUE(hidden(main->winId()));
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    EXPECT_TRUE(main->isMinimized());
    manager.restore(main->winId());
    EXPECT_TRUE(whole(plotra.id())) << places(plotra.id());
    EXPECT_FALSE(windows->runWindow->minimised());
}

// The oscilloscope as its own program, started as a run starts it while the main window is shown,
// its placement given, the output there: it loads, and shows itself where it was placed.
class PlotraProgram {
public:
    PlotraProgram() {
        run_.windowsOnX11();
        run_.set(entry::Mode, shared::kOn);
        run_.set(entry::Fs, "44100");
        run_.set(entry::SonbraNotifySize, "15876");
        run_.set(entry::PlotraLeft, "1500");
        run_.set(entry::PlotraTop, "3000");
        run_.set(entry::PlotraWidth, "5000");
        // Silence for longer than any test takes (it draws until the output ends), in a file with holes.
        std::filesystem::resize_file(run_.folder().write("FOut.dat", {}), 4 * 44100 * 600);
    }
    ~PlotraProgram() { run_.stopAndWait(testkit::kRunGuard); }
    PlotraProgram(const PlotraProgram&) = delete;
    PlotraProgram& operator=(const PlotraProgram&) = delete;

    // Starts it; its window once it has loaded and shown it, else 0.
    uint64_t start() {
        if (!run_.start(PLOTRA_PROGRAM)) return 0;
        uint64_t id = 0;
        testkit::eventually(
            [&] {
                id = std::stoull(run_.get(entry::PlotraHandle).value_or("0"));
                return id != 0 && run_.hasOpen("FOut.dat") && testkit::viewable(id);
            },
            testkit::kRunGuard);
        return id;
    }
    std::string errors() const { return run_.errorOutput(); }

private:
    shared::testing::ProgramRun run_;
};

// The user works in the main window when a run's oscilloscope shows itself; the main window comes
// on top again, and the main program lays the oscilloscope's window over the lower panel and
// raises it; later a minimise and the restore. The main window stays the active one, though a
// manager activates a window that its program shows and asks to activate (every manager of the
// tests does), and is the active one after the restore, though a manager may activate a window it
// maps (icewm, fluxbox); no part of the window is left asking for the user's attention, though a
// manager may mark a window that a program raises (icewm, metacity).
TEST_F(MinimiseX11, TheMainWindowStaysActiveAndNoPartAsksForAttention) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing minimises a window";
    const auto active = [] { return testkit::activeWindow().value_or(0); };
    // The user presses the main window's own picture.
    const QPoint background = main->ImgMAIN.mapToGlobal(QPoint(60, 250));
    testkit::movePointer(background.x(), background.y());
    testkit::clickWhereThePointerRests();
    ASSERT_TRUE(testkit::pumpUntil([&] { return active() == main->winId(); }, kAnswer)) << "active: " << active();
    PlotraProgram plotra;
    const uint64_t scope = plotra.start();
    ASSERT_NE(scope, 0u) << plotra.errors();
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return active() == main->winId(); }, kStay, kAnswer))
        << "the oscilloscope " << scope << " shown, active: " << active();
    // The main window on top again, as the program puts it at each activation.
    ui::backOnTop(*main);
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::stackedAbove(main->winId(), scope); }, kAnswer));
    ASSERT_TRUE(openEveryPanel(scope));
    const std::vector<uint64_t> parts = {main->winId(), main->frmLeft().winId(), main->frmRight().winId(),
                                         main->frmDown().winId(), scope};
    const auto marked = [&parts] {
        std::string out;
        for (const uint64_t w : parts)
            if (testkit::hasNetWmState(w, "_NET_WM_STATE_DEMANDS_ATTENTION")) out += " " + std::to_string(w);
        return out;
    };
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return marked().empty(); }, kStay, kAnswer))
        << "marked:" << marked() << "; oscilloscope " << scope;

    testkit::minimiseFromOutside(main->winId());
    ASSERT_TRUE(hidden(main->winId()));
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    testkit::restoreFromOutside(main->winId());
    ASSERT_TRUE(whole(scope)) << places(scope);
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return active() == main->winId(); }, kStay, kAnswer))
        << "after the restore, active: " << active() << "; main window " << main->winId() << ", oscilloscope "
        << scope << ", lower panel " << main->frmDown().winId();
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return marked().empty(); }, kStay, kAnswer))
        << "after the restore, marked:" << marked() << "; oscilloscope " << scope;
}

// Minimised on the workspace it was sent to, sent to yet another one while minimised, and restored
// there as a taskbar restores it (that workspace shown, the window activated): every part comes
// back beside the main window on that workspace and on no other, the workspace it was minimised on
// shows nothing of the program, and the main window is the active one.
TEST_F(MinimiseX11, RestoredOnAnotherWorkspaceThanItWasMinimisedOn) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing minimises a window";
    ScopeWindow plotra;
    ASSERT_TRUE(openEveryPanel(plotra.id()));
    const std::vector<uint64_t> parts = {main->frmLeft().winId(), main->frmRight().winId(), main->frmDown().winId(),
                                         plotra.id()};
    const auto partsOn = [&] {
        std::string out = "the playback, source and lower panels and the oscilloscope on";
        for (const uint64_t part : parts) out += " (" + workspacesText(part) + ")";
        return out + ", the main window on (" + workspacesText(main->winId()) + ")";
    };
    ASSERT_TRUE(restoreOnAnotherWorkspace(plotra.id()));
    EXPECT_TRUE(whole(plotra.id())) << places(plotra.id());
    EXPECT_TRUE(testkit::pumpUntilStays(
        [&] {
            return std::all_of(parts.begin(), parts.end(),
                               [](uint64_t part) { return testkit::workspacesOf(part) == std::vector<uint32_t>{2}; });
        },
        kStay, kAnswer))
        << partsOn();
    const auto active = [] { return testkit::activeWindow().value_or(0); };
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return active() == main->winId(); }, kStay, kAnswer))
        << "active: " << active() << "; main window " << main->winId() << ", oscilloscope " << plotra.id()
        << ", panels " << main->frmLeft().winId() << " " << main->frmRight().winId() << " " << main->frmDown().winId();
    testkit::showWorkspace(1);
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return nothingShown(parts); }, kStay, kAnswer))
        << "on the workspace it was minimised on: " << places(plotra.id()) << "; " << partsOn();
}

// The user shows other workspaces right after a restore on another workspace than the minimise's,
// once the whole window is back and active and the program has seen its panels shown (its looks
// at its shows still to come): the workspace the user showed last stays shown.
// A manager may keep the windows of a workspace not shown unmapped in the normal state (sawfish),
// and one asked to map such a window shows its workspace.
TEST_F(MinimiseX11, AWorkspaceShownRightAfterARestoreOnAnotherStaysShown) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing minimises a window";
    ScopeWindow plotra;
    ASSERT_TRUE(openEveryPanel(plotra.id()));
    ASSERT_TRUE(restoreOnAnotherWorkspace(plotra.id()));
    const std::vector<uint64_t> windows = {main->winId(), main->frmLeft().winId(), main->frmRight().winId(),
                                           main->frmDown().winId(), plotra.id()};
    const std::vector<QWidget*> panels = {&main->frmLeft(), &main->frmRight(), &main->frmDown()};
    ASSERT_TRUE(testkit::pumpUntil(
        [&] {
            return std::all_of(windows.begin(), windows.end(), [](uint64_t w) { return testkit::viewable(w); }) &&
                   std::all_of(panels.begin(), panels.end(),
                               [](QWidget* p) { return p->windowHandle() && p->windowHandle()->isExposed(); }) &&
                   testkit::activeWindow() == main->winId();
        },
        kAnswer));
    // What the program asked of the restore is done, and it has read what came of it (its
    // activation, which keeps the main window above: asked after the user's switch, a raise of a
    // window on a workspace not shown shows that workspace again under fluxbox).
    ASSERT_TRUE(testkit::windowSystemCaughtUp(kAnswer) && testkit::reportsHandled(*main, kAnswer));
    for (const uint32_t desktop : {0U, 3U, 1U}) {
        testkit::showWorkspace(desktop);
        ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::shownWorkspace() == desktop; }, kAnswer))
            << "asked to show workspace " << desktop << ", shown: " << testkit::shownWorkspace().value_or(0xFFFFFFFF);
    }
    EXPECT_TRUE(testkit::pumpUntilStays([] { return testkit::shownWorkspace() == 1U; },
                                        3 * platform::window::kQuiet, kAnswer))
        << "shown: workspace " << testkit::shownWorkspace().value_or(0xFFFFFFFF);
}

// A manager that maps a window late carries out a move asked meanwhile, and then maps the window
// at the place it took when it was asked to map it, as fluxbox does on a busy machine; one that maps
// a window in its frame and the frame a turn later drops a move asked in between, as fvwm does on
// a busy machine: the panels that the restore brings back still end at their places beside the
// main window.
class RestoreUnderLateMapsX11 : public MinimiseX11 {
protected:
    void restoreUnder(testkit::StubManager::Answers how) {
        ASSERT_TRUE(openEveryPanel(0));
        testkit::StubManager manager(how);
        FrmDown& down = main->frmDown();
        FrmLeft& left = main->frmLeft();
        FrmRight& right = main->frmRight();
        ASSERT_TRUE(minimiseUnder(manager));
        manager.restore(main->winId());
        const auto at = [&](QWidget& panel, QPoint offset) {
            return testkit::viewable(panel.winId()) && onScreen(panel) - onScreen(*main) == offset;
        };
        EXPECT_TRUE(testkit::pumpUntilStays(
            served(manager, [&] { return at(left, kLeft) && at(right, kRight) && at(down, kDown); }), kStay, kAnswer))
            << "playback panel " << where(left) << ", source panel " << where(right) << ", lower panel " << where(down);
    }
};

TEST_F(RestoreUnderLateMapsX11, AManagerThatMapsAtThePlaceItTookBefore) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    restoreUnder(testkit::StubManager::Answers::AtOnceMappingLate);
}

TEST_F(RestoreUnderLateMapsX11, AManagerThatMapsTheFrameATurnLater) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    restoreUnder(testkit::StubManager::Answers::AtOnceMappingInTwoTurns);
}

// A manager on a busy machine answers every request late, merges the moves of a slide that wait
// into the first of them, maps a window lower in its frame and drops what it is asked while it maps
// the window, as fvwm3 does at a load of 30: the slides of every panel, a restore and the
// oscilloscope's show end at their places all the same, the program asking again what the manager
// lost.
using UnderABusyManagerX11 = MinimiseX11;

TEST_F(UnderABusyManagerX11, EverySlideEndsAtItsPlace) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    testkit::ManagerAtWork manager(testkit::StubManager::Answers::Busy);
    FrmRight& right = main->frmRight();
    main->ImgPress[0]->onMouseDown(QPoint());  // Open: the source panel
    EXPECT_TRUE(standsAt(right, kRight)) << "source panel " << where(right);
    chooseWav();  // the source panel goes, the playback and lower panels come
    EXPECT_TRUE(hidden(right));
    EXPECT_TRUE(standsAt(main->frmLeft(), kLeft)) << "playback panel " << where(main->frmLeft());
    EXPECT_TRUE(standsAt(main->frmDown(), kDown)) << "lower panel " << where(main->frmDown());
}

TEST_F(UnderABusyManagerX11, TheRestoreBringsEveryPanelBackToItsPlace) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    ASSERT_TRUE(openEveryPanel(0));
    testkit::ManagerAtWork manager(testkit::StubManager::Answers::Busy);
    main->Image1[4]->onMouseDown(QPoint());
    main->Image1[4]->onMouseUp(QPoint());
    const std::vector<uint64_t> windows{main->winId(), main->frmDown().winId(), main->frmLeft().winId(),
                                        main->frmRight().winId()};
    ASSERT_TRUE(testkit::pumpUntil([&] { return nothingShown(windows); }, kAnswer)) << places(0);
    manager.restore(main->winId());
    EXPECT_TRUE(whole(0)) << places(0);
}

TEST_F(UnderABusyManagerX11, TheOscilloscopeComesOverTheLowerPanel) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    ScopeWindow plotra;
    ASSERT_TRUE(openEveryPanel(0));
    testkit::ManagerAtWork manager(testkit::StubManager::Answers::Busy);
    shared::writeInt(entry::PlotraHandle, static_cast<int64_t>(plotra.id()));
    panels->bringScopeBack(true);  // as a run's start shows it
    EXPECT_TRUE(liesOverTheLowerPanel(plotra.id())) << places(plotra.id());
}

// The restore makes the main window the active one once the panels it brings back are shown. A
// panel closed while the manager has not mapped it yet (a busy manager) is not waited for: the
// main window is activated once the others are shown.
TEST_F(MinimiseX11, APanelClosedBeforeTheRestoreShowedItIsNotWaitedFor) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    ASSERT_TRUE(openEveryPanel(0));
    testkit::StubManager manager(testkit::StubManager::Answers::AtOnce);
    manager.announce();
    FrmDown& down = main->frmDown();
    FrmLeft& left = main->frmLeft();
    FrmRight& right = main->frmRight();
    ASSERT_TRUE(minimiseUnder(manager));

    // The restore; the manager reads the panels' maps only after the lower panel was closed.
    manager.restore(main->winId());
    ASSERT_TRUE(testkit::pumpUntil([&] { return down.isVisible() && left.isVisible() && right.isVisible(); }, kAnswer));
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    main->ImgDownMv[1]->onClick();
    const auto focus = [d] {
        Window w = None;
        int revert = 0;
        XGetInputFocus(d, &w, &revert);
        return static_cast<uint64_t>(w);
    };
    EXPECT_TRUE(testkit::pumpUntil(served(manager, [&] { return focus() == main->winId(); }), kAnswer))
        << "focus on " << focus() << "; playback panel " << where(left) << ", source panel " << where(right);
    XCloseDisplay(d);
}

// A panel that the program closes while the window is minimised stays closed at the restore: the
// file dialog of the source panel is open when the manager minimises the window, and is left with
// Cancel, which closes the source panel, before the restore.
TEST_F(MinimiseX11, APanelClosedWhileMinimisedStaysClosedAtTheRestore) {
    if (testkit::testWindowManager().empty()) GTEST_SKIP() << "without a window manager nothing minimises a window";
    // The file dialog, during which the manager minimises the window; the user leaves it with Cancel.
    class MinimisedWhileOpen : public testkit::RecordingDialogs {
    public:
        explicit MinimisedWhileOpen(FrmMain& main) : main_(main) {}
        std::optional<std::string> openFile(const std::string&, const std::string&, const std::string&) override {
            testkit::minimiseFromOutside(main_.winId());
            minimised = testkit::pumpUntil([&] { return !testkit::viewable(main_.winId()); }, kAnswer) &&
                        testkit::reportsHandled(main_, kAnswer);
            return std::nullopt;
        }
        bool minimised = false;

    private:
        FrmMain& main_;
    } dialog(*main);
    FrmRight& right = main->frmRight();
    main->ImgPress[0]->onMouseDown(QPoint());  // Open: the source panel
    ASSERT_TRUE(standsAt(right, kRight)) << where(right);
    right.ChkWave.setValue(1);  // the file dialog
    ASSERT_TRUE(dialog.minimised);
    EXPECT_FALSE(testkit::viewable(right.winId()));

    testkit::restoreFromOutside(main->winId());
    ASSERT_TRUE(testkit::pumpUntil([&] { return testkit::viewable(main->winId()); }, kAnswer));
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    EXPECT_TRUE(testkit::pumpUntilStays([&] { return !testkit::viewable(right.winId()); }, kStay, kAnswer))
        << "source panel " << where(right);
}

// Without a window manager nothing minimises a window: the title bar's button leaves the program
// whole, every panel and the oscilloscope at their places, and the program does not count itself
// minimised (a run that starts afterwards shows its oscilloscope).
TEST_F(MinimiseX11, WithoutAManagerTheProgramStaysWhole) {
    if (!testkit::testWindowManager().empty()) GTEST_SKIP() << "runs on a server without a window manager";
    ScopeWindow plotra;
    ASSERT_TRUE(openEveryPanel(plotra.id()));
    ASSERT_TRUE(pressMinimise());
    ASSERT_TRUE(releaseMinimise());
    ASSERT_TRUE(testkit::reportsHandled(*main, kAnswer));
    EXPECT_TRUE(whole(plotra.id())) << places(plotra.id());
    EXPECT_TRUE(testkit::viewable(main->winId()));
    EXPECT_FALSE(main->isMinimized());
    EXPECT_FALSE(windows->runWindow->minimised());
}

// A manager may drop the request to map a window and say nothing of it (pekwm leaves about one
// in a hundred new windows unmapped): each window that the programs show themselves is shown all
// the same.
enum class OwnShow { MainWindow, Panel, HelpPage, Oscilloscope };

class DroppedMapX11 : public PanelsX11, public ::testing::WithParamInterface<OwnShow> {};

TEST_P(DroppedMapX11, AWindowWhoseMapTheManagerDroppedIsShownAllTheSame) {
    if (!testkit::underOwnManager()) GTEST_SKIP() << "runs under a window manager of its own";
    testkit::ManagerAtWork manager(testkit::StubManager::Answers::AtOnce);
    const auto shown = [](uint64_t id) { return testkit::pumpUntil([id] { return testkit::viewable(id); }, kAnswer); };
    switch (GetParam()) {
        case OwnShow::MainWindow:
            main->hide();
            ASSERT_TRUE(hidden(*main));
            manager.dropNextMap();
            main->show();
            EXPECT_TRUE(shown(main->winId()));
            break;
        case OwnShow::Panel:
            manager.dropNextMap();
            main->ImgPress[0]->onMouseDown(QPoint());  // Open: the source panel slides out
            EXPECT_TRUE(shown(main->frmRight().winId()));
            break;
        case OwnShow::HelpPage: {
            HelpBook book;
            manager.dropNextMap();
            book.showFromMain();
            EXPECT_TRUE(shown(book.page(1).winId()));
            break;
        }
        case OwnShow::Oscilloscope: {
            PlotraProgram plotra;  // it shows itself as it loads
            manager.dropNextMap();
            const uint64_t id = plotra.start();
            EXPECT_TRUE(id != 0 && testkit::viewable(id)) << plotra.errors();
            break;
        }
    }
}

std::string ownShowName(const ::testing::TestParamInfo<OwnShow>& info) {
    static const char* const names[] = {"MainWindow", "Panel", "HelpPage", "Oscilloscope"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Windows, DroppedMapX11,
                         ::testing::Values(OwnShow::MainWindow, OwnShow::Panel, OwnShow::HelpPage, OwnShow::Oscilloscope),
                         ownShowName);

}  // namespace
}  // namespace velmora
