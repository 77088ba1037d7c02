// Velmora's windows drive the whole chain (off screen): a WAV file chosen on the input panel,
// Start, the speed slider moved mid-run, the run's end reported by the engine and seen by the
// main window's timer, the output saved through the Save button and played in the waveform
// control.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

#include "durvik/tests/TestSignal.h"
#include "platform/clock/Clock.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/RecordingDialogs.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/PanelHandlers.h"
#include "velmora/app/SystemRunPorts.h"
#include "velmora/app/WaveDisplay.h"
#include "velmora/app/tests/PanelSystem.h"
#include "velmora/app/tests/WorkFolderEnv.h"
#include "velmora/soundio/wavfile/WavReader.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
namespace entry = shared::entry;
using namespace std::chrono_literals;

using testkit::pumpUntil;

TEST(WindowChain, WavFileRunAndSaveThroughTheWindows) {
    testenv::clearWorkFiles();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("VELMORA_SHOW", "hidden", 1);
    testkit::RecordingDialogs dialogs;
    ui::DialogsMessageHost messageBoxes;
    RunState state;
    SystemRunPorts system(PROGRAM_FOLDER, {[](int ms) { ui::pauseRepainting(ms); }, {}});
    PanelSystem windows(state, system, /*timer=*/true);
    FrmMain& main = *windows.main;
    PanelHandlers& panels = *windows.panels;
    WaveDisplay display(main.frmDown(), panels.FrameTrack, WAVELUME_LIBRARY);
    ASSERT_TRUE(display.loaded()) << display.error();
    panels.setWaveControl(&display);
    main.move(200, 200);
    main.show();

    // A stereo file of about 1.5 s.
    const auto left = durvik::fixture::toneSamples(33075, 5, 22050);
    const auto right = durvik::fixture::toneSamples(33075, 6, 22050);
    std::vector<int16_t> frames;
    for (size_t i = 0; i < left.size(); ++i) frames.insert(frames.end(), {left[i], right[i]});
    using namespace wavbytes;
    const Bytes b = riff(cat({pcmFmt(2, 22050, 16), chunk("data", pcm16(frames))}));
    const std::string input = testenv::workDir() + "/walk.wav";
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));

    dialogs.paths.push_back(input);
    main.ImgPress[0]->onMouseDown(QPoint());  // Open
    main.frmRight().ChkWave.setValue(1);
    ASSERT_TRUE(state.g_bInputReady);
    ASSERT_EQ(shared::readText(entry::Status), "WAV");

    main.ImgPress[1]->onMouseMove(QPoint());  // the Start picture shows under the pointer
    main.ImgPress[1]->onMouseDown(QPoint());  // Start
    ASSERT_TRUE(state.g_bProcessing) << (dialogs.messages().empty() ? "" : dialogs.messages().back().text);
    const std::string out = shared::workFile(shared::kFOut);
    ASSERT_TRUE(pumpUntil([&] { return fs::exists(out) && fs::file_size(out) > 40000; }, testkit::kRunGuard));
    panels.SldT.setValue(150);
    EXPECT_EQ(shared::readText(entry::QT), "1.5");

    // The engine reports the end of the input; the main window's timer stops the run.
    ASSERT_TRUE(pumpUntil([&] { return !state.g_bProcessing; }, 20s));
    EXPECT_EQ(shared::readText(entry::Mode), "OFF");
    EXPECT_TRUE(pumpUntil([&] { return system.companionsRunning() == 0; }, testkit::kHangGuard));

    const std::string saved = testenv::workDir() + "/walk faster.wav";
    dialogs.paths.push_back(saved);
    main.ImgPress[2]->onMouseDown(QPoint());  // Save
    const soundio::WavHeader h = soundio::wavread(saved);
    EXPECT_EQ(h.nChannels, 2);
    EXPECT_EQ(h.nSamplesPerSec, 22050);
    EXPECT_EQ(int64_t(h.DataSize), int64_t(fs::file_size(out)));
    EXPECT_GT(h.DataSize, 4u * 33075);  // slower than the input: longer

    // OUT plays the saved file to its end; the button then stays pressed.
    FrmLeft& playPanel = main.frmLeft();
    playPanel.ChkPO.setValue(1);
    EXPECT_EQ(playPanel.ChkPO.value(), 1);
    EXPECT_FALSE(playPanel.ChkPO.isHidden());
    EXPECT_TRUE(playPanel.ChkStopOut.isHidden());
    EXPECT_FALSE(state.g_bPlaying);
    EXPECT_FALSE(state.m_bPlayingOut);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text;
}

}  // namespace
}  // namespace velmora
