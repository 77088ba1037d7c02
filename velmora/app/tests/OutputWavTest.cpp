// The output as a WAV file: converted once per run, saved where the user says, always stereo.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/MessageHost.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/OutputWav.h"
#include "velmora/app/tests/WorkFolderEnv.h"
#include "velmora/soundio/wavfile/WavReader.h"

namespace velmora {
namespace {

// Stands in for a finished run: raw 16-bit samples with no header, replacing any earlier output.
// The stream is a temporary, so the file is flushed and closed before the code under test reads
// it.
void writeOut(const std::vector<int16_t>& samples) {
    const wavbytes::Bytes b = wavbytes::pcm16(samples);
    std::ofstream(shared::workFile(shared::kFOut), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::string dataOf(const std::string& wavPath) {
    const soundio::WavHeader h = soundio::wavread(wavPath);
    std::ifstream f(wavPath, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // DataStart counts bytes from 1, so a value of 45 means offset 44; DataSize is in bytes, not
    // samples.
    return all.substr(size_t(h.DataStart - 1), h.DataSize);
}

class OutputWavTest : public ::testing::Test {
protected:
    // The save test relies on this: it expects CanSaveOutput to be false before any output is
    // written.
    void SetUp() override { testenv::clearWorkFiles(); }
    runtime::RecordingMessageHost messages;
    RunState state;
};

TEST_F(OutputWavTest, FirstPlayAfterARunConvertsOnceAtTheRunsRate) {
    // Four samples are two stereo frames, hence the SampleCount of 2 below.
    writeOut({1, -1, 2, -2});
    state.g_bOutNotConverted = 1;
    state.runRate = 22050;
    // The stored rate differs from runRate so that the header shows which of the two was used.
    shared::writeText(shared::entry::Fs, "44100");  // a CD choice after the run changed "Fs"
    ConvertOutputOnce(state);
    const std::string wav = shared::workFile(shared::kFoutWav);
    EXPECT_EQ(state.g_szOutputWav, wav);
    EXPECT_EQ(state.g_bOutNotConverted, 0);
    const soundio::WavHeader h = soundio::wavread(wav);
    EXPECT_EQ(h.nChannels, 2);
    EXPECT_EQ(h.nBitsPerSample, 16);
    EXPECT_EQ(h.nSamplesPerSec, 22050);
    EXPECT_EQ(h.SampleCount, 2);
    EXPECT_EQ(dataOf(wav), testenv::readWorkFile(shared::kFOut));

    // The second play converts nothing: a newer output stays unwrapped until the next run.
    writeOut({5, 5});
    // The flag is 0 since the first call. Converting again would give a SampleCount of 1, as {5,
    // 5} is a single frame.
    ConvertOutputOnce(state);
    EXPECT_EQ(soundio::wavread(wav).SampleCount, 2);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(OutputWavTest, SaveWritesTheOutputAndBecomesWhatPlayOutputPlays) {
    writeOut({10, 20, 30, 40, 50, 60});
    state.runRate = 48000;
    state.g_bOutNotConverted = 1;
    const std::string saved = testenv::workDir() + "/my.take.wav";
    ASSERT_TRUE(SaveOutput(state, saved));
    EXPECT_EQ(state.g_szOutputWav, saved);
    EXPECT_EQ(state.g_bOutNotConverted, 0);
    EXPECT_EQ(soundio::wavread(saved).nSamplesPerSec, 48000);
    EXPECT_EQ(dataOf(saved), testenv::readWorkFile(shared::kFOut));
    // The save cleared the flag, so this call must leave the saved path in place; with the flag
    // still set it would switch to the work folder's WAV.
    ConvertOutputOnce(state);
    EXPECT_EQ(state.g_szOutputWav, saved);
}

TEST_F(OutputWavTest, SaveOnlyWithAnOutputAndNothingGoingOn) {
    EXPECT_FALSE(CanSaveOutput(state));
    writeOut({1, 2});
    EXPECT_TRUE(CanSaveOutput(state));
    // Playing and processing are set one at a time, with an output present, to show that either
    // alone blocks the save.
    state.g_bPlaying = true;
    EXPECT_FALSE(CanSaveOutput(state));
    state.g_bPlaying = false;
    state.g_bProcessing = true;
    EXPECT_FALSE(CanSaveOutput(state));
}

TEST_F(OutputWavTest, SaveToAnUnwritablePlaceReportsFailure) {
    // With an output present, the failure can only come from the destination, whose folders don't
    // exist.
    writeOut({1, 2});
    EXPECT_FALSE(SaveOutput(state, testenv::workDir() + "/no/such/folder/out.wav"));
    EXPECT_FALSE(messages.messages.empty());
}

}  // namespace
}  // namespace velmora
