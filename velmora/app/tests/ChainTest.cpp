// The whole chain as real processes: the run control starts the engine and the companion
// programs through the store and the work files, a WAV file made here runs to its end with the
// tempo moved mid-run, and the output is saved and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "durvik/BlockChain.h"
#include "platform/clock/Clock.h"
#include "durvik/tests/TestSignal.h"
#include "runtime/MessageHost.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/OutputWav.h"
#include "velmora/app/RunControl.h"
#include "velmora/app/SystemRunPorts.h"
#include "velmora/app/TempoPitch.h"
#include "velmora/app/WaveInput.h"
#include "velmora/app/tests/FakeRunWindow.h"
#include "velmora/app/tests/WorkFolderEnv.h"
#include "velmora/soundio/wavfile/WavReader.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
namespace entry = shared::entry;
using namespace std::chrono_literals;

constexpr int kRate = 22050;

std::vector<int16_t> samplesOf(const std::string& bytes) {
    std::vector<int16_t> s(bytes.size() / 2);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
    return s;
}

// The frames that are not silent (both channels 0), in order.
std::vector<int16_t> sounding(const std::vector<int16_t>& s) {
    std::vector<int16_t> out;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        if (s[i] != 0 || s[i + 1] != 0) out.insert(out.end(), {s[i], s[i + 1]});
    return out;
}

bool playerBuilt() { return fs::exists(fs::path(PROGRAM_FOLDER) / "Sonbra"); }

// A slider that only holds its value (these runs move one slider inside the band).
class PlainSlider : public SliderPort {
public:
    int32_t value() const override { return v_; }
    void setValue(int32_t v) override { v_ = v; }

private:
    int32_t v_ = 100;
};

// The program folder of the test: the built programs, and for a companion not built in this
// tree a program that ends at once, so that the run control's starts are real either way.
class ProgramFolder {
public:
    ProgramFolder() {
        for (const char* name : {"Durvik", "Sonbra", "Plotra", "Recorder"}) {
            const fs::path built = fs::path(PROGRAM_FOLDER) / name;
            fs::create_symlink(fs::exists(built) ? built : fs::path("/bin/true"), dir_.root() / name);
        }
    }
    std::string path() const { return dir_.root().string(); }

private:
    testkit::TempDir dir_;
};

class Chain : public ::testing::Test {
protected:
    void SetUp() override {
        testenv::clearWorkFiles();
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (testenv::workDir() + "/sound.raw").c_str(), 1);
        // As the main window loads.
        shared::writeText(entry::Stop, shared::kOn);
        state.g_bRestart = true;
    }
    void TearDown() override {
        system.endCompanions();
        shared::writeText(entry::Mode, shared::kOff);
    }

    // Polls "STOP" as the main window's timer does (faster) until the run has stopped.
    bool waitForStop(std::chrono::milliseconds bound) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (state.g_bProcessing) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            run.Timer1_Timer();
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }

    runtime::RecordingMessageHost messages;
    ProgramFolder programs;
    RunState state;
    FakeRunWindow window;
    SystemRunPorts system{programs.path()};
    RunControl run{state, window, system};
    PlainSlider sldP, sldT;
    TempoPitch panel{state, sldP, sldT, [](const std::string&) {}, [](const std::string&) {}};
};

// The engine's output for the input at QT = 1 up to some block and `qt2` from there on: the
// block at which the engine first read the new factor depends on timing, so every one is tried.
// The block of the change, or nothing when no such output matches.
std::optional<size_t> factorChangeBlock(const std::vector<int16_t>& out, const std::vector<int16_t>& left,
                            const std::vector<int16_t>& right, int n, size_t blocks, double qt2) {
    using durvik::BlockChain;
    auto block = [&](BlockChain& c, size_t b, double qt) {
        const auto l = durvik::fixture::toDoubles(left, b * size_t(n), size_t(n));
        const auto r = durvik::fixture::toDoubles(right, b * size_t(n), size_t(n));
        const auto f = c.process(l, r, qt, 1.0);
        return std::vector<int16_t>(f.begin(), f.end());
    };
    BlockChain before(n, true);
    size_t at = 0;  // where the output of block k starts
    for (size_t k = 0; k <= blocks; ++k) {
        BlockChain after = before;
        size_t pos = at;
        bool same = true;
        for (size_t b = k; b < blocks && same; ++b) {
            const auto f = block(after, b, qt2);
            same = pos + f.size() <= out.size() && std::equal(f.begin(), f.end(), out.begin() + std::ptrdiff_t(pos));
            pos += f.size();
        }
        if (same && pos == out.size()) return k;
        if (k == blocks) break;
        const auto f = block(before, k, 1.0);
        if (at + f.size() > out.size() || !std::equal(f.begin(), f.end(), out.begin() + std::ptrdiff_t(at))) break;
        at += f.size();
    }
    return std::nullopt;
}

TEST_F(Chain, WavRunWithTempoMovedMidRunIsSavedWhole) {
    const int n = durvik::blockSizeForRate(kRate);
    const size_t blocks = 90;  // about 0.9 s of sound
    const auto left = durvik::fixture::toneSamples(blocks * size_t(n), 1, kRate);
    const auto right = durvik::fixture::toneSamples(blocks * size_t(n), 2, kRate);
    std::vector<int16_t> frames;
    for (size_t i = 0; i < left.size(); ++i) {
        frames.push_back(left[i]);
        frames.push_back(right[i]);
    }
    const std::string input = testenv::workDir() + "/input.wav";
    {
        using namespace wavbytes;
        const Bytes b = riff(cat({pcmFmt(2, kRate, 16), chunk("data", pcm16(frames))}));
        std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    ASSERT_FALSE(inputFormatRefusal(soundio::wavread(input)));
    ASSERT_TRUE(DivideCDTrack(input));
    shared::writeText(entry::Status, "WAV");

    int16_t start = 1;
    run.ChkStartStop(start);
    ASSERT_EQ(start, 1);
    ASSERT_TRUE(window.errors.empty()) << window.errors.front();
    ASSERT_TRUE(state.g_bProcessing);

    // Move the tempo slider once the engine has written some output.
    const std::string out = shared::workFile(shared::kFOut);
    ASSERT_TRUE(platform::waitFor([&] { return fs::exists(out) && fs::file_size(out) > 4 * 20 * size_t(n); }, testkit::kRunGuard));
    sldT.setValue(150);
    panel.SldT_Changed();

    // The engine reports the end of its input; the player is let finish before the poll stops
    // the run, as the main window's two-second poll normally allows.
    ASSERT_TRUE(platform::waitFor([] { return shared::readText(entry::Stop) == "OFF"; }, 30s))
        << "the engine's end was never reported";
    if (playerBuilt()) {
        const auto made = sounding(samplesOf(testenv::readWorkFile(shared::kFOut)));
        platform::waitFor([&] { return sounding(samplesOf(testenv::readWorkFile("sound.raw"))).size() >= made.size(); },
                          testkit::kRunGuard, platform::Millis(20));
    }
    ASSERT_TRUE(waitForStop(testkit::kRunGuard));
    EXPECT_EQ(shared::readText(entry::Mode), "OFF");
    // Every program of the run has ended within a second of the stop.
    EXPECT_TRUE(platform::waitFor([&] { return system.companionsRunning() == 0; }, testkit::kHangGuard));

    // A block is processed while more than four lie beyond it.
    const auto output = samplesOf(testenv::readWorkFile(shared::kFOut));
    const auto change = factorChangeBlock(output, left, right, n, blocks - 4, 1.5);
    ASSERT_TRUE(change.has_value()) << "the output is not the engine's";
    EXPECT_GE(*change, 20u);
    EXPECT_LT(*change, blocks - 4) << "the tempo change never reached the engine";

    // The player sounded the whole output in order.
    if (playerBuilt()) {
        const auto played = sounding(samplesOf(testenv::readWorkFile("sound.raw")));
        const auto made = sounding(output);
        EXPECT_EQ(played, made) << "the player did not sound the output";
    }

    ConvertOutputOnce(state);
    const std::string saved = testenv::workDir() + "/result.wav";
    ASSERT_TRUE(CanSaveOutput(state));
    ASSERT_TRUE(SaveOutput(state, saved));
    const soundio::WavHeader h = soundio::wavread(saved);
    EXPECT_EQ(h.wFormatTag, 1);
    EXPECT_EQ(h.nChannels, 2);
    EXPECT_EQ(h.nBitsPerSample, 16);
    EXPECT_EQ(h.nSamplesPerSec, kRate);
    EXPECT_EQ(h.SampleCount, int64_t(output.size() / 2));
    std::ifstream f(saved, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(samplesOf(all.substr(size_t(h.DataStart - 1), h.DataSize)), output);
    EXPECT_TRUE(messages.messages.empty());
}

// The live source: the recorder captures what the sound card's input delivers (here a file through
// the disk driver), the engine follows the growing recording, and the user stops the run.
TEST_F(Chain, LiveRunProcessesTheCaptureUntilStopped) {
    constexpr int kLiveRate = 44100;
    const int n = durvik::blockSizeForRate(kLiveRate);
    const auto left = durvik::fixture::toneSamples(size_t(kLiveRate), 3, kLiveRate);
    const auto right = durvik::fixture::toneSamples(size_t(kLiveRate), 4, kLiveRate);
    std::vector<int16_t> frames;
    for (size_t i = 0; i < left.size(); ++i) {
        frames.push_back(left[i]);
        frames.push_back(right[i]);
    }
    const wavbytes::Bytes capture = wavbytes::pcm16(frames);
    const std::string captureFile = testenv::workDir() + "/capture.raw";
    std::ofstream(captureFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(capture.data()), std::streamsize(capture.size()));
    ::setenv("SDL_DISKAUDIOFILEIN", captureFile.c_str(), 1);
    // As the CD choice leaves the run format.
    shared::writeText(entry::Fs, "44100");
    shared::writeText(entry::Bt, "16");
    shared::writeText(entry::Ch, "2");
    shared::writeText(entry::Status, "CD");
    window.cd = true;

    int16_t start = 1;
    run.ChkStartStop(start);
    ASSERT_EQ(start, 1);
    ASSERT_TRUE(window.errors.empty()) << window.errors.front();
    const std::string out = shared::workFile(shared::kFOut);
    ASSERT_TRUE(platform::waitFor([&] { return fs::exists(out) && fs::file_size(out) >= 4 * 30 * size_t(n); }, 20s));

    int16_t stop = 0;
    run.ChkStartStop(stop);
    EXPECT_EQ(shared::readText(entry::Mode), "OFF");
    EXPECT_TRUE(platform::waitFor([&] { return system.companionsRunning() == 0; }, testkit::kHangGuard));

    // The recording is the captured sound (then silence), and the output is the engine's on it.
    const std::string record = testenv::readWorkFile(shared::kFRecord);
    ASSERT_GE(record.size(), 4 * 34 * size_t(n));
    const size_t same = std::min(record.size(), capture.size());
    EXPECT_EQ(record.substr(0, same), std::string(capture.begin(), capture.begin() + std::ptrdiff_t(same)));
    const auto recorded = samplesOf(record);
    const auto output = samplesOf(testenv::readWorkFile(shared::kFOut));
    durvik::BlockChain chain(n, true);
    std::vector<int16_t> expected;
    std::vector<double> l(static_cast<size_t>(n)), r(static_cast<size_t>(n));
    for (size_t b = 0; expected.size() < output.size() && (b + 1) * size_t(n) * 2 <= recorded.size(); ++b) {
        for (size_t k = 0; k < size_t(n); ++k) {
            l[k] = recorded[2 * (b * size_t(n) + k)] / 32768.0;
            r[k] = recorded[2 * (b * size_t(n) + k) + 1] / 32768.0;
        }
        const auto f = chain.process(l, r, 1.0, 1.0);
        expected.insert(expected.end(), f.begin(), f.end());
    }
    EXPECT_EQ(expected, output);
}

TEST_F(Chain, MissingEngineIsNamedAndTheOthersEnd) {
    fs::remove(fs::path(programs.path()) / "Durvik");
    shared::writeText(entry::Status, "WAV");
    int16_t start = 1;
    run.ChkStartStop(start);
    EXPECT_EQ(start, 0);
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_NE(window.errors[0].find("Durvik"), std::string::npos);
    EXPECT_FALSE(state.g_bProcessing);
    EXPECT_EQ(shared::readText(entry::Mode), "OFF");
    EXPECT_TRUE(platform::waitFor([&] { return system.companionsRunning() == 0; }, testkit::kRunGuard));
}

}  // namespace
}  // namespace velmora
