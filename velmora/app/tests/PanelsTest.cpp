// The panels in their windows (offscreen): sliders, the source choice, the arrows' slides,
// playback without the waveform control, and the save.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/ui/Twips.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/RecordingDialogs.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/PanelHandlers.h"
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
        MainCalls calls;
        calls.ChkStartStop = [this](int16_t& v) { run->ChkStartStop(v); };
        calls.Command1_Click = [this] { panels->playback().Command1_Click(); };
        calls.MoveRightMonitor = [this](int16_t d) { panels->slides().MoveRightMonitor(d); };
        main = std::make_unique<FrmMain>(state, calls);
        main->move(300, 200);
        main->show();
        panels = std::make_unique<PanelHandlers>(*main, state, system);
        runWindow = std::make_unique<MainRunWindow>(*main, panels->panelCalls());
        run = std::make_unique<RunControl>(state, *runWindow, system);
        panels->attach(*run, *runWindow);
    }
    void TearDown() override {
        run.reset();
        runWindow.reset();
        panels.reset();
        main.reset();
    }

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

    Log log;
    testkit::RecordingDialogs dialogs;
    ui::DialogsMessageHost messageBoxes;  // the program's message boxes go to the dialogs service
    RunState state;
    RecordingSystem system{log};
    std::unique_ptr<FrmMain> main;
    std::unique_ptr<PanelHandlers> panels;
    std::unique_ptr<MainRunWindow> runWindow;
    std::unique_ptr<RunControl> run;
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
// arrow keys follow the same direction.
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
