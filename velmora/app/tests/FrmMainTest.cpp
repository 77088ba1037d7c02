// The main window driven through its window (offscreen): what each control shows and calls.
#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <functional>
#include <utility>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/audio/tests/AudioTestKit.h"
#include "platform/ui/WindowShape.h"
#include "platform/ui/testing/QtTestApp.h"
#include "shared/StoreEntries.h"
#include "velmora/app/FrmMain.h"
#include "velmora/app/MainRunWindow.h"
#include "velmora/app/tests/WorkFolderEnv.h"

namespace velmora {
namespace {

using shared::readText;
namespace entry = shared::entry;

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        shared::writeText(entry::Skin, "PURPLE");
        shared::writeText(entry::Stop, "OFF");
        MainCalls calls;
        calls.ChkStartStop = [this](int16_t& v) {
            log.push_back("ChkStartStop " + std::to_string(v) +
                          (main->frmLeft().ImgLoopDn.isHidden() ? " loop on" : " loop off"));
        };
        calls.ExitApplication = [this] { log.push_back("ExitApplication"); };
        calls.Command1_Click = [this] { log.push_back("save"); };
        calls.MoveRightMonitor = [this](int16_t d) { log.push_back("MoveRightMonitor " + std::to_string(d)); };
        calls.showHelp = [this] { log.push_back("help"); };
        calls.putScopeAway = [this] { return std::exchange(scopeShown, false); };
        calls.bringScopeBack = [this](bool wasShown) { scopeShown = wasShown; };
        main = std::make_unique<FrmMain>(state, calls);
        main->move(100, 100);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    void TearDown() override { main.reset(); }

    QWindow* win() { return main->windowHandle(); }
    // The two routes of a minimise: the title bar's button (the press hides the panels, the
    // release minimises the window) and the window manager's, which Qt reports as a state change.
    std::vector<std::pair<const char*, std::function<void()>>> minimiseRoutes() {
        return {{"the title bar's button",
                 [this] {
                     moveTo(background());
                     moveTo(*main->Image1[3]);
                     press(*main->Image1[4]);
                     EXPECT_FALSE(main->frmDown().isVisible());
                     release(*main->Image1[4]);
                 }},
                {"the window manager", [this] { main->setWindowState(main->windowState() | Qt::WindowMinimized); }}};
    }
    void moveTo(QWidget& w) { QTest::mouseMove(win(), w.geometry().center()); }
    void moveTo(QPoint p) { QTest::mouseMove(win(), p); }
    void press(QWidget& w) { QTest::mousePress(win(), Qt::LeftButton, {}, w.geometry().center()); }
    void release(QWidget& w) { QTest::mouseRelease(win(), Qt::LeftButton, {}, w.geometry().center()); }
    void click(QWidget& w) { QTest::mouseClick(win(), Qt::LeftButton, {}, w.geometry().center()); }
    // A point of the background away from every control.
    QPoint background() const { return {60, 250}; }
    static bool shown(const QWidget& w) { return !w.isHidden(); }

    RunState state;
    std::unique_ptr<FrmMain> main;
    std::vector<std::string> log;
    bool scopeShown = false;  // the oscilloscope's window, as the main window hides and shows it
};

TEST_F(MainWindow, LoadsBlueOnTopShapedWithItsControlsAtRest) {
    EXPECT_EQ(readText(entry::Skin), "BLUE");
    EXPECT_EQ(readText(entry::Stop), "ON");
    EXPECT_TRUE(state.g_bRestart);
    EXPECT_EQ(main->size(), QSize(370, 280));
    EXPECT_EQ(main->windowTitle(), "Velmora");
    EXPECT_TRUE(main->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(main->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(main->Timer1.isActive());
    EXPECT_EQ(main->Timer1.interval(), 2000);
    int32_t key = 0;
    EXPECT_EQ(main->mask(), ui::makeWindowRegion(main->ImageFrmaeSkin().picture(1).toImage(), key));
    EXPECT_FALSE(main->mask().contains(QPoint(0, 0)));
    const std::pair<const QWidget*, bool> atLoad[] = {
        {&main->ImgOpenUp, true},  {&main->ImgOpenMv, false},  {&main->ImgSaveUp, true},   {&main->ImgSaveMv, false},
        {&main->ImgSaveDn, false}, {&main->ImgHelpMv, true},   {&main->ImgHelpUp, false},  {&main->ImgStartMv, false},
        {&main->ImgStop, false},   {&main->ImgStopMv, false},  {main->Image1[0], true},    {main->Image1[1], false},
        {main->Image1[2], false},  {main->Image1[3], true},    {main->ImgMvUp[0], true},   {main->ImgUpMv[0], false},
        {main->ImgMvRight[1], true}, {main->ImgRightMv[1], false}, {&main->Image2, true}};
    for (const auto& [w, visible] : atLoad) EXPECT_EQ(shown(*w), visible);
    for (QWidget* panel : {static_cast<QWidget*>(&main->frmDown()), static_cast<QWidget*>(&main->frmLeft()),
                           static_cast<QWidget*>(&main->frmRight())})
        EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(main->frmDown().size(), QSize(323, 162));
    EXPECT_EQ(main->frmLeft().size(), QSize(66, 227));
    EXPECT_EQ(main->frmRight().size(), QSize(68, 227));
}

TEST_F(MainWindow, HoverPicturesComeAndGoWithThePointer) {
    moveTo(*main->ImgPress[0]);
    EXPECT_TRUE(shown(main->ImgOpenMv));
    EXPECT_FALSE(shown(main->ImgOpenUp));
    moveTo(*main->ImgPress[3]);
    EXPECT_TRUE(shown(main->ImgHelpMv));
    moveTo(*main->Image1[0]);
    EXPECT_TRUE(shown(*main->Image1[1]));
    EXPECT_FALSE(shown(*main->Image1[0]));
    moveTo(background());
    for (const QWidget* w : std::initializer_list<const QWidget*>{&main->ImgOpenMv, &main->ImgHelpMv,
                                                                  &main->ImgSaveMv, &main->ImgStartMv, main->Image1[1]})
        EXPECT_FALSE(shown(*w));
    EXPECT_TRUE(shown(*main->Image1[0]));
    EXPECT_TRUE(shown(*main->Image1[3]));
}

TEST_F(MainWindow, TheStartSpotWaitsForAnInput) {
    moveTo(*main->ImgPress[1]);
    EXPECT_FALSE(main->ImgPress[1]->isEnabled());
    EXPECT_FALSE(shown(main->ImgStartMv));
    click(*main->ImgPress[1]);  // disabled: the press reaches the window, which starts a drag
    EXPECT_TRUE(log.empty());
    QTest::mouseRelease(win(), Qt::LeftButton, {}, main->ImgPress[1]->geometry().center());
    // Choosing an input makes it ready and enables the spot again.
    state.g_bInputReady = true;
    main->ImgPress[1]->setEnabled(true);
    moveTo(background());
    moveTo(*main->ImgPress[1]);
    EXPECT_TRUE(main->ImgPress[1]->isEnabled());
    EXPECT_TRUE(shown(main->ImgStartMv));
    click(*main->ImgPress[1]);
    EXPECT_EQ(log, std::vector<std::string>{"ChkStartStop 1 loop off"});
}

TEST_F(MainWindow, StoppingARunTurnsTheLoopOffFirst) {
    state.g_bInputReady = true;
    main->frmLeft().ImgLoopDn.hide();  // loop on
    main->frmLeft().ChLoopSoung.setChecked(true);
    MainRunWindow run(*main, {});
    run.showRunning(true);
    main->ImgPress[1]->raise();  // the spot above the Stop picture, as after a pass over it
    moveTo(*main->ImgPress[1]);
    EXPECT_FALSE(shown(main->ImgStartMv));  // a run shows Stop, not Start
    click(*main->ImgPress[1]);
    EXPECT_EQ(log, std::vector<std::string>{"ChkStartStop 0 loop off"});
    EXPECT_FALSE(main->frmLeft().ChLoopSoung.isChecked());
}

TEST_F(MainWindow, TheBigButtonsCallTheirRoutines) {
    press(*main->ImgPress[0]);
    EXPECT_TRUE(shown(main->ImgOpenUp));
    EXPECT_FALSE(shown(main->ImgOpenMv));
    EXPECT_FALSE(shown(*main->ImgMvRight[0]));
    EXPECT_TRUE(shown(*main->ImgMvRight[1]));
    release(*main->ImgPress[0]);
    EXPECT_TRUE(shown(main->ImgOpenMv));
    EXPECT_FALSE(shown(main->ImgOpenUp));
    click(*main->ImgPress[2]);
    EXPECT_TRUE(shown(main->ImgSaveMv));
    click(*main->ImgPress[3]);
    EXPECT_TRUE(shown(main->ImgHelpMv));
    EXPECT_EQ(log, (std::vector<std::string>{"MoveRightMonitor 1", "save", "help"}));
}

TEST_F(MainWindow, OpenUnchecksTheCdSource) {
    main->frmRight().ChkCD.setValue(1);
    click(*main->ImgPress[0]);
    EXPECT_EQ(main->frmRight().ChkCD.value(), 0);
}

// A release on the Save hover ring outside the hot spot brings the finished picture over the
// hot spot; Save still answers afterwards.
TEST_F(MainWindow, SaveStaysUsableAfterAReleaseBesideItsHotSpot) {
    moveTo(*main->ImgPress[2]);
    ASSERT_TRUE(shown(main->ImgSaveMv));
    const QPoint ring = main->ImgSaveMv.geometry().topLeft() + QPoint(78, 40);
    ASSERT_FALSE(main->ImgPress[2]->geometry().contains(ring));
    QTest::mouseClick(win(), Qt::LeftButton, {}, ring);
    EXPECT_TRUE(shown(main->ImgSaveDn));
    moveTo(*main->ImgPress[2]);
    EXPECT_FALSE(shown(main->ImgSaveDn));
    click(*main->ImgPress[2]);
    EXPECT_EQ(log, std::vector<std::string>{"save"});
}

TEST_F(MainWindow, CloseEndsTheProgramThroughItsHiddenPressedPicture) {
    moveTo(*main->Image1[0]);
    press(*main->Image1[1]);
    EXPECT_TRUE(shown(*main->Image1[2]));
    EXPECT_FALSE(shown(*main->Image1[1]));
    release(*main->Image1[1]);
    EXPECT_EQ(log, std::vector<std::string>{"ExitApplication"});
    EXPECT_TRUE(shown(*main->Image1[1]));
}

// A minimise by the title bar's button or by the window manager (Qt reports the manager's as a
// state change) puts the open panels and the oscilloscope's window away; the restore brings back
// those that were open at that minimise, and only those.
TEST_F(MainWindow, AMinimiseByAnyRouteTakesTheOpenPartsAlongAndTheRestoreBringsThemBack) {
    PanelWindow* const panels[] = {&main->frmDown(), &main->frmLeft(), &main->frmRight()};
    const struct {
        std::array<bool, 3> open;  // lower, playback, source
        bool scope;
    } cases[] = {{{true, false, true}, true}, {{false, true, false}, false}, {{false, false, false}, false}};
    for (const auto& [route, minimise] : minimiseRoutes()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(route) + (c.scope ? ", the oscilloscope shown" : ""));
            for (size_t i = 0; i < 3; ++i) panels[i]->setVisible(c.open[i]);
            scopeShown = c.scope;
            minimise();
            EXPECT_TRUE(main->isMinimized());
            for (PanelWindow* panel : panels) EXPECT_FALSE(panel->isVisible());
            EXPECT_FALSE(scopeShown);
            EXPECT_EQ((std::array<bool, 3>{main->m_bDownWasOpen, main->m_bLeftWasOpen, main->m_bRightWasOpen}), c.open);
            main->showNormal();
            for (size_t i = 0; i < 3; ++i) EXPECT_EQ(panels[i]->isVisible(), c.open[i]) << "panel " << i;
            EXPECT_EQ(scopeShown, c.scope);
        }
    }
}

// A panel the user closed after a restore stays closed at the next one, by either route; and a
// change of the window's state that is no restore (a maximise and back) brings back nothing.
TEST_F(MainWindow, APanelClosedSinceTheLastMinimiseStaysClosed) {
    for (const auto& [route, minimise] : minimiseRoutes()) {
        SCOPED_TRACE(route);
        main->frmDown().show();
        scopeShown = true;
        minimise();
        main->showNormal();
        ASSERT_TRUE(main->frmDown().isVisible());
        ASSERT_TRUE(scopeShown);
        main->frmDown().hide();
        scopeShown = false;
        main->setWindowState(Qt::WindowMaximized);
        main->setWindowState(Qt::WindowNoState);
        EXPECT_FALSE(main->frmDown().isVisible());
        EXPECT_FALSE(scopeShown);
        minimise();
        main->showNormal();
        EXPECT_FALSE(main->frmDown().isVisible());
        EXPECT_FALSE(scopeShown);
    }
}

TEST_F(MainWindow, EachSkinDressesEveryControlAndKeepsTheOutline) {
    const QRegion outline = main->mask();
    struct Row {
        QWidget* button;
        const char* name;
        std::array<int, 12> numbers;  // main, down, left, right, default, PI, PO, loop, stop, wave, CD, type
    } rows[] = {
        {&main->ImgYellow, "YELLOW", {5, 6, 7, 8, 14, 17, 20, 23, 32, 26, 29, 35}},
        {&main->ImgPurple, "PURPLE", {9, 10, 11, 12, 15, 18, 21, 24, 33, 27, 30, 36}},
        {&main->ImgBlue, "BLUE", {1, 2, 4, 3, 13, 16, 19, 22, 31, 25, 28, 34}},
    };
    for (const Row& r : rows) {
        click(*r.button);
        EXPECT_EQ(readText(entry::Skin), r.name);
        const QPixmap* shownPictures[] = {
            &main->ImgMAIN.picture(),           &main->frmDown().Picture1.picture(),
            &main->frmLeft().Picture1.picture(), &main->frmRight().Image6.picture(),
            &main->frmDown().ImgDefaultMv.picture(), &main->frmLeft().ChkPI.picture(),
            &main->frmLeft().ChkPO.picture(),    &main->frmLeft().ImgLoopDn.picture(),
            &main->frmLeft().ChkStopIn.picture(), &main->frmRight().ChkWave.picture(),
            &main->frmRight().ChkCD.picture(),   &main->frmRight().ImgType.picture()};
        for (size_t i = 0; i < r.numbers.size(); ++i)
            EXPECT_EQ(shownPictures[i]->cacheKey(), main->ImageFrmaeSkin().picture(r.numbers[i]).cacheKey())
                << r.name << " control " << i;
        EXPECT_EQ(main->frmLeft().ChkStopOut.picture().cacheKey(), main->frmLeft().ChkStopIn.picture().cacheKey());
        EXPECT_EQ(main->mask(), outline);
    }
}

TEST_F(MainWindow, DraggingTheBackgroundMovesTheWindowAndWritesWhereItIs) {
    const QPoint start = background();
    QTest::mousePress(win(), Qt::LeftButton, {}, start);
    QTest::mouseMove(win(), start + QPoint(20, 10));
    EXPECT_EQ(readText(entry::MainLeft, "none"), "none");  // written once the drag ends
    QTest::mouseRelease(win(), Qt::LeftButton, {}, start);
    EXPECT_EQ(main->pos(), QPoint(120, 110));
    EXPECT_EQ(readText(entry::MainLeft), "1800");
    EXPECT_EQ(readText(entry::MainTop), "1650");
    EXPECT_EQ(readText(entry::MainWidth), "5550");
}

TEST_F(MainWindow, WithAPanelOpenTheBackgroundOnlyWritesThePosition) {
    main->frmLeft().show();
    QTest::mousePress(win(), Qt::LeftButton, {}, background());
    QTest::mouseMove(win(), background() + QPoint(30, 30));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, background() + QPoint(30, 30));
    EXPECT_EQ(main->pos(), QPoint(100, 100));
    EXPECT_EQ(readText(entry::MainLeft), "1500");
    EXPECT_EQ(readText(entry::MainTop), "1500");
}

TEST_F(MainWindow, WhileAnArrowIsHighlightedTheBackgroundDoesNothing) {
    shared::writeText(entry::MainLeft, "unchanged");
    main->ImgMvDown[0]->hide();
    main->ImgDownMv[0]->show();
    main->ImgMAIN.onMouseDown(background());  // a press that reaches the background directly
    EXPECT_EQ(readText(entry::MainLeft), "unchanged");
}

TEST_F(MainWindow, TheStopPictureTurnsToItsHoverOnlyInItsCentralBox) {
    MainRunWindow run(*main, {});
    run.showRunning(true);
    state.m_bStopShown = true;
    const QPoint origin = main->ImgStop.geometry().topLeft();
    moveTo(origin + QPoint(5, 5));  // 75 twips: outside the box
    EXPECT_TRUE(shown(main->ImgStop));
    moveTo(origin + QPoint(17, 17));  // 255 twips: inside (the box starts at 249 and 243)
    EXPECT_FALSE(shown(main->ImgStop));
    EXPECT_TRUE(shown(main->ImgStopMv));
    click(main->ImgStopMv);
    EXPECT_EQ(log, std::vector<std::string>{"ChkStartStop 0 loop off"});
    EXPECT_TRUE(shown(main->ImgStartMv));
    moveTo(background());
    EXPECT_TRUE(shown(main->ImgStop));  // a run goes on: Stop comes back
}

// After a stop, by the user's press on Stop or by the run's own end while the pointer rests on
// Stop (its hover picture up), Start shows there, and a press there starts the next run at once,
// without the pointer first crossing the background.
TEST_F(MainWindow, AfterAStopAPressWhereStopWasStartsTheNextRun) {
    state.g_bInputReady = true;
    MainRunWindow run(*main, {});
    for (const bool byUser : {true, false}) {
        SCOPED_TRACE(byUser ? "stopped by the user" : "ended by itself");
        log.clear();
        moveTo(background());
        run.showRunning(true);
        state.m_bStopShown = true;
        moveTo(main->ImgStop.geometry().center());
        ASSERT_TRUE(shown(main->ImgStopMv));
        if (byUser) click(main->ImgStopMv);
        run.showRunning(false);  // as the run control does for the stop
        state.m_bStopShown = false;
        EXPECT_FALSE(shown(main->ImgStopMv));
        EXPECT_TRUE(shown(main->ImgStartMv));
        click(*main->ImgPress[1]);
        std::vector<std::string> expected = {"ChkStartStop 1 loop off"};
        if (byUser) expected.insert(expected.begin(), "ChkStartStop 0 loop off");
        EXPECT_EQ(log, expected);
    }
}

TEST_F(MainWindow, ThePlayerButtonWithoutAPlayerDoesNothing) {
    shared::writeText(entry::SonbraHandle, "0");
    click(main->Image2);
    shared::writeText(entry::SonbraHandle, "12345");  // offscreen: no X server, nothing to place
    click(main->Image2);
    EXPECT_TRUE(log.empty());
}

// A player's stop event releases its own play button and clears its playing mark, nothing else.
TEST_F(MainWindow, EachPlayersStopEventReleasesItsOwnPlayButton) {
    using namespace platform::audio;
    audiotest::ManualRig rig;
    setDefaultDevice(rig.device);
    const audiotest::TempFolder folder;
    const std::string wav = (folder.root() / "tone.wav").string();
    audiotest::writeWav(wav, pcm16Format(2, 44100), audiotest::pcm16(std::vector<int16_t>(2 * 441, 1000)));
    const auto playAndStop = [&](soundio::CWavePlayback& player) {
        player.WaveInitialize(*main);  // on the manual device
        player.wavefile(wav);
        player.WavePlay();
        player.WaveStop(true);
        programEvents()->dispatch();
    };
    FrmLeft& left = main->frmLeft();
    left.ChkPI.setValue(1);
    left.ChkPO.setValue(1);
    state.m_bPlayingIn = state.m_bPlayingOut = true;

    playAndStop(main->player1);
    EXPECT_EQ(left.ChkPI.value(), 0);
    EXPECT_FALSE(state.m_bPlayingIn);
    EXPECT_EQ(left.ChkPO.value(), 1);
    EXPECT_TRUE(state.m_bPlayingOut);

    playAndStop(main->player2);
    EXPECT_EQ(left.ChkPO.value(), 0);
    EXPECT_FALSE(state.m_bPlayingOut);
    setDefaultDevice(nullptr);
}

}  // namespace
}  // namespace velmora
