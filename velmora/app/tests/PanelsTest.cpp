// The panels in their windows (offscreen): sliders, the source choice, the arrows' slides,
// playback with and without the waveform control, and the save; the pointer's moves and clicks
// reach the controls through their windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/ui/Twips.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/RecordingDialogs.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/PanelHandlers.h"
#include "velmora/app/tests/PanelSystem.h"
#include "velmora/app/tests/RecordingSystem.h"
#include "velmora/app/tests/WorkFolderEnv.h"
#include "velmora/soundio/wavfile/WavReader.h"

namespace velmora {
namespace {

namespace entry = shared::entry;

class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::clearWorkFiles();
        windows.emplace(state, system);
        main = windows->main.get();
        panels = windows->panels.get();
        run = windows->run.get();
        runWindow = windows->runWindow.get();
        main->move(300, 200);
        main->show();
    }
    void TearDown() override { windows.reset(); }

    std::string writeWav(const std::string& name, uint16_t channels, const std::vector<int16_t>& samples) {
        using namespace wavbytes;
        const Bytes b = riff(cat({pcmFmt(channels, 44100, 16), chunk("data", pcm16(samples))}));
        const std::string path = testenv::workDir() + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return path;
    }
    void click(ui::Picture& p) {
        if (p.onClick) p.onClick();
    }
    // The pointer over `w` or a click on it, sent to the window that holds it.
    static void hoverOver(QWidget& w) { QTest::mouseMove(w.window()->windowHandle(), centre(w)); }
    static void clickOn(QWidget& w) {
        QTest::mouseClick(w.window()->windowHandle(), Qt::LeftButton, {}, centre(w));
    }
    static QPoint centre(QWidget& w) { return w.mapTo(w.window(), w.rect().center()); }

    Log log;
    testkit::RecordingDialogs dialogs;
    ui::DialogsMessageHost messageBoxes;  // the program's message boxes go to the dialogs service
    RunState state;
    RecordingSystem system{log};
    std::optional<PanelSystem> windows;
    FrmMain* main = nullptr;
    PanelHandlers* panels = nullptr;
    MainRunWindow* runWindow = nullptr;
    RunControl* run = nullptr;
};

TEST_F(Panels, SlidersDragEachOtherAndWriteTheFactors) {
    panels->SldP.setValue(1);
    panels->SldT.setValue(150);
    EXPECT_EQ(panels->SldP.value(), 50);
    EXPECT_EQ(panels->SldT.value(), 149);
    EXPECT_EQ(panels->lblT.text(), "67%");
    EXPECT_EQ(panels->lblP.text(), "134%");
    EXPECT_EQ(shared::readText(entry::QP), "0.75");
    EXPECT_EQ(shared::readText(entry::QT), "1.5");
    // A start reads the sliders again.
    EXPECT_EQ(runWindow->pitchPosition(), 50);
}

// The labels say what is heard, and each slider's right end is faster (Speed) or higher (Pitch):
// the smallest factor, 0.5. The mouse sets a slider where it is clicked (middle button), and the
// arrow keys and the wheel follow the same direction.
TEST_F(Panels, SlidersRightEndIsFasterOrHigher) {
    main->frmDown().show();
    const struct {
        QSlider& slider;
        QLabel& label;
        const shared::StoreEntry& key;
    } cases[] = {{panels->SldT, panels->lblT, entry::QT}, {panels->SldP, panels->lblP, entry::QP}};
    for (const auto& c : cases) {
        QTest::mouseClick(&c.slider, Qt::MiddleButton, {}, QPoint(c.slider.width() - 1, c.slider.height() / 2));
        EXPECT_EQ(shared::readText(c.key), "0.5") << c.label.text().toStdString();
        EXPECT_EQ(c.label.text(), "200%");
        QTest::mouseClick(&c.slider, Qt::MiddleButton, {}, QPoint(0, c.slider.height() / 2));
        EXPECT_EQ(shared::readText(c.key), "2");
        EXPECT_EQ(c.label.text(), "50%");
        QTest::keyClick(&c.slider, Qt::Key_Right);  // one step faster or higher
        EXPECT_EQ(shared::readText(c.key), "1.99");
        const QPointF middle(c.slider.width() / 2.0, c.slider.height() / 2.0);
        QWheelEvent wheelUp(middle, c.slider.mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&c.slider, &wheelUp);  // faster or higher too, by the wheel's steps
        EXPECT_LT(std::stod(shared::readText(c.key)), 1.99);
    }
}

TEST_F(Panels, WavChoiceSplitsTheFileAndShowsItsName) {
    dialogs.paths.push_back(writeWav("my song.wav", 2, {3, 4, 5, 6}));
    main->frmRight().show();
    main->frmRight().ChkWave.setValue(1);
    EXPECT_TRUE(main->frmRight().isHidden());
    EXPECT_EQ(main->frmRight().ChkWave.value(), 0);
    EXPECT_FALSE(panels->FrameTrack.isHidden());
    EXPECT_EQ(panels->LblTrack.text(), "my song.wav");
    EXPECT_EQ(testenv::readWorkFile(shared::kFLeft), std::string("\x03\x00\x05\x00", 4));
    EXPECT_EQ(shared::readText(entry::Status), "WAV");
    EXPECT_TRUE(state.g_bInputReady);
    EXPECT_TRUE(main->frmDown().isVisible());
    EXPECT_TRUE(main->frmLeft().isVisible());

    // A file the chain cannot take is refused and changes nothing.
    dialogs.paths.push_back(testenv::workDir() + "/settings.db");
    main->frmRight().ChkWave.setValue(1);
    // The reader says what is wrong with the file, then the refusal.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages().back().caption, "Wrong File Format");
    EXPECT_EQ(dialogs.messages().back().text, "The file is not a valid WAV file.");
    EXPECT_EQ(panels->LblTrack.text(), "my song.wav");
    EXPECT_EQ(testenv::readWorkFile(shared::kFLeft), std::string("\x03\x00\x05\x00", 4));
}

TEST_F(Panels, DownArrowsSlideThePanelOutAndBack) {
    FrmDown& down = main->frmDown();
    click(*main->ImgDownMv[0]);
    ASSERT_TRUE(down.isVisible());
    // 159 steps of one pixel below the main window's bottom edge less the panel's height.
    EXPECT_EQ(down.y(), main->y() + main->height() - down.height() + 159);
    EXPECT_EQ(down.x(), main->x() + ui::toPixels(400));
    EXPECT_TRUE(main->ImgDownMv[0]->isHidden());
    click(*main->ImgDownMv[1]);
    EXPECT_FALSE(down.isVisible());
}

// Each edge's arrows: over a closed panel only the opening arrow lights, over an open one only the
// closing arrow; a click on the lit arrow slides the panel out or back.
TEST_F(Panels, TheLitArrowUnderThePointerOpensOrClosesItsPanel) {
    struct Edge {
        const char* name;
        std::array<ui::Picture*, 2>& resting;
        std::array<ui::Picture*, 2>& lit;
        QWidget& panel;
    } edges[] = {{"down", main->ImgMvDown, main->ImgDownMv, main->frmDown()},
                 {"left", main->ImgMvLeft, main->ImgLeftmv, main->frmLeft()},
                 {"right", main->ImgMvRight, main->ImgRightMv, main->frmRight()}};
    for (Edge& e : edges) {
        SCOPED_TRACE(e.name);
        ASSERT_FALSE(e.panel.isVisible());
        for (const int acting : {0, 1}) {  // open, then close
            const int idle = 1 - acting;
            hoverOver(*e.resting[idle]);
            EXPECT_TRUE(e.lit[idle]->isHidden());
            hoverOver(*e.resting[acting]);
            ASSERT_FALSE(e.lit[acting]->isHidden());
            clickOn(*e.lit[acting]);
            EXPECT_EQ(e.panel.isVisible(), acting == 0);
            EXPECT_TRUE(e.lit[acting]->isHidden());
            if (acting == 0) {
                EXPECT_FALSE(main->geometry().contains(e.panel.geometry()));  // it sticks out
            }
        }
    }
}

// After a CD choice the source panel went back with its CD box checked; opening it again by its
// arrow releases the box, so that the next click on it chooses the CD again.
TEST_F(Panels, TheRightArrowReopensTheSourcePanelWithTheCdBoxReleased) {
    FrmRight& right = main->frmRight();
    right.ChkCD.setValue(1);
    ASSERT_FALSE(right.isVisible());
    ASSERT_EQ(right.ChkCD.value(), 1);
    hoverOver(*main->ImgMvRight[0]);
    clickOn(*main->ImgRightMv[0]);
    EXPECT_TRUE(right.isVisible());
    EXPECT_EQ(right.ChkCD.value(), 0);
}

TEST_F(Panels, DefaultPutsBothSlidersBackAndAsksForANewConversion) {
    FrmDown& down = main->frmDown();
    down.show();
    panels->SldP.setValue(50);
    panels->SldT.setValue(150);
    state.g_bOutNotConverted = 0;
    QTest::mousePress(down.windowHandle(), Qt::LeftButton, {}, centre(down.ImgDefaultMv));
    EXPECT_FALSE(down.ImgDefault.isHidden());  // the pressed look
    EXPECT_TRUE(down.ImgDefaultMv.isHidden());
    EXPECT_EQ(panels->SldP.value(), 100);
    EXPECT_EQ(panels->SldT.value(), 100);
    EXPECT_EQ(shared::readText(entry::QP), "1");
    EXPECT_EQ(shared::readText(entry::QT), "1");
    EXPECT_EQ(state.g_bOutNotConverted, 1);
    QTest::mouseRelease(down.windowHandle(), Qt::LeftButton, {}, centre(down.ImgDefaultMv));
    EXPECT_FALSE(down.ImgDefaultMv.isHidden());
    EXPECT_TRUE(down.ImgDefault.isHidden());
}

// A waveform control whose playback lasts while `during` runs: what the user does meanwhile.
struct ScriptedControl : WaveControlPort {
    void setVisible(bool) override {}
    void PlayLine(const std::string& file) override {
        played.push_back(file);
        if (during) during();
    }
    void ClosePlay() override { ++closes; }
    std::function<void()> during;
    std::vector<std::string> played;
    int closes = 0;
};

// A click on a play button plays in the waveform control; a click on the stop button that
// replaces it ends the playback and puts the panel back.
TEST_F(Panels, TheStopButtonsEndTheirPlayback) {
    state.g_szInputWav = writeWav("in.wav", 1, {1, 2});
    std::ofstream(shared::workFile(shared::kFOut), std::ios::binary) << std::string(16, '\2');
    state.runRate = 44100;
    state.g_bOutNotConverted = 1;
    FrmLeft& left = main->frmLeft();
    left.show();
    struct Kind {
        const char* name;
        ui::PictureCheckBox& play;
        ui::PictureCheckBox& stop;
        std::string file;
    } kinds[] = {{"input", left.ChkPI, left.ChkStopIn, state.g_szInputWav},
                 {"output", left.ChkPO, left.ChkStopOut, shared::workFile(shared::kFoutWav)}};
    for (Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        ScriptedControl control;
        control.during = [&] {
            EXPECT_TRUE(k.play.isHidden());
            clickOn(k.stop);
        };
        panels->setWaveControl(&control);
        clickOn(k.play);
        EXPECT_EQ(control.played, std::vector<std::string>{k.file});
        EXPECT_EQ(control.closes, 2);  // by the stop button, then after the playback
        EXPECT_EQ(k.play.value(), 0);
        EXPECT_FALSE(k.play.isHidden());
        EXPECT_TRUE(k.stop.isHidden());
        EXPECT_FALSE(panels->FrameTrack.isHidden());
        EXPECT_FALSE(state.g_bPlaying);
        panels->setWaveControl(nullptr);
    }
    EXPECT_FALSE(state.m_bPlayingIn);
    EXPECT_FALSE(state.m_bPlayingOut);
}

TEST_F(Panels, PlaybackWithoutTheWaveformControlSaysWhy) {
    panels->setWaveControl(nullptr, "The waveform control cannot be loaded: no libWavelume.so");
    state.g_szInputWav = writeWav("in.wav", 1, {1, 2});
    main->frmLeft().ChkPI.setValue(1);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_NE(dialogs.messages().back().text.find("waveform control"), std::string::npos);
    EXPECT_FALSE(state.m_bPlayingIn);
}

TEST_F(Panels, SaveWritesTheOutputWhereTheUserSays) {
    std::ofstream(shared::workFile(shared::kFOut), std::ios::binary) << std::string(16, '\2');
    state.runRate = 44100;
    const std::string target = testenv::workDir() + "/saved.wav";
    dialogs.paths.push_back(target);
    main->ImgPress[2]->onMouseDown(QPoint());
    EXPECT_EQ(soundio::wavread(target).SampleCount, 4);
    EXPECT_EQ(state.g_szOutputWav, target);
}

TEST_F(Panels, LoopSwitchIsWhatTheRunControlReads) {
    click(main->frmLeft().ImgLoopDn);
    EXPECT_TRUE(runWindow->loopOn());
    EXPECT_TRUE(main->frmLeft().ChLoopSoung.isChecked());
    click(main->frmLeft().ImgLoopMv);
    EXPECT_FALSE(runWindow->loopOn());
}

}  // namespace
}  // namespace velmora
