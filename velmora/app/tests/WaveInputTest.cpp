// Which WAV files the chain accepts, and their split into the engine's channel files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/MessageHost.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/WaveInput.h"
#include "velmora/app/tests/WorkFolderEnv.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace velmora {
namespace {

using namespace wavbytes;
namespace entry = shared::entry;

// Opening with "wb" empties an existing file, so the loops below can reuse "in.wav" for each case.
// The file is closed before its path is returned, so a reader finds the bytes flushed.
std::string writeInput(const std::string& name, const Bytes& bytes) {
    const std::string path = testenv::workDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// The samples are encoded as 16 bit whatever `bits` says; that value goes into the format chunk
// alone. Cases with another sample size therefore pass no samples.
Bytes wav(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples, uint16_t bits = 16, uint16_t tag = 1) {
    return riff(cat({chunk("fmt ", fmtFields(tag, channels, rate, bits)), chunk("data", pcm16(samples))}));
}

// Uses the same encoder as the data chunk of wav(), so a channel file read back as a string can be
// compared with it byte for byte.
std::string samplesText(const std::vector<int16_t>& s) {
    const Bytes b = pcm16(s);
    return std::string(b.begin(), b.end());
}

// Frames 0..n-1 whose first sample is +k and second -k-1 (told apart by sign).
std::vector<int16_t> stereoRamp(int n) {
    std::vector<int16_t> s;
    for (int k = 0; k < n; ++k) {
        // The remainder keeps both values inside int16_t for long ramps: k = 32000 gives 2000 and
        // -2001. Frame 0 gives 0 and -1, so the channels differ from the start.
        s.push_back(int16_t(k % 30000));
        s.push_back(int16_t(-(k % 30000) - 1));
    }
    return s;
}

class WaveInputTest : public ::testing::Test {
protected:
    // Removes channel files left by an earlier test, which could otherwise satisfy a check that a
    // file exists. Store entries are not reset here.
    void SetUp() override { testenv::clearWorkFiles(); }
    runtime::RecordingMessageHost messages;
};

TEST_F(WaveInputTest, RefusesWhatTheChainCannotProcess) {
    // Compared for exact equality, so the spelling and the trailing space count. The row with 8
    // bits at 11025 breaks both limits and expects this text, which pins the size check ahead of
    // the rate check.
    const std::string size = "The file format does not match system requirements Audio sample Size must be 16 bit or biger ";
    const std::string rate = "The file format does not match system requirements Audio sample Rate must be 22 KHZ or biger ";
    const struct {
        const char* what;
        Bytes bytes;
        std::string refusal;  // empty: accepted
    } cases[] = {
        {"16-bit stereo at 22050", wav(2, 22050, {1, 2}), ""},
        {"16-bit mono at 48000", wav(1, 48000, {1}), ""},
        {"rate 22049", wav(2, 22049, {1, 2}), rate},
        {"8 bits, also a low rate", wav(1, 11025, {}, 8), size},
        {"24 bits", wav(2, 44100, {}, 24), "The file format does not match system requirements Audio sample Size must be 16 bit "},
        {"float samples", wav(2, 44100, {}, 16, 3), "The file format does not match system requirements Audio must be PCM "},
        {"extensible header", wav(2, 44100, {}, 16, 0xFFFE), "The file format does not match system requirements Audio must be PCM "},
        {"four channels", wav(4, 44100, {}), "The file format does not match system requirements Audio must be mono or stereo "},
        // The reader has said what it found; the refusal says what the file is not.
        {"not a RIFF file", text("this is no sound file at all"), "The file is not a valid WAV file."},
        {"a picture renamed .wav", text(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "The file is not a valid WAV file."},
        {"a RIFF file of another kind", text(std::string("RIFF\x04\0\0\0AVI ", 12)), "The file is not a valid WAV file."},
    };
    for (const auto& c : cases) {
        // An accepted file yields no refusal, which value_or turns into the empty string that the
        // table uses for acceptance.
        const auto refusal = inputFormatRefusal(soundio::wavread(writeInput("in.wav", c.bytes)));
        EXPECT_EQ(refusal.value_or(""), c.refusal) << c.what;
    }
}

TEST_F(WaveInputTest, SplitsStereoFramesInOrderAcrossBlocks) {
    const struct {
        // The empty input comes last on purpose of order: the files then still hold 64000 frames
        // from the case before, so they match only if they are rewritten as empty.
        int frames;
    } cases[] = {{1}, {32001}, {64000}, {0}};
    for (const auto& c : cases) {
        const std::vector<int16_t> s = stereoRamp(c.frames);
        ASSERT_TRUE(DivideCDTrack(writeInput("in.wav", wav(2, 44100, s)))) << c.frames;
        std::vector<int16_t> first, second;
        for (size_t k = 0; k < s.size(); k += 2) {
            first.push_back(s[k]);
            second.push_back(s[k + 1]);
        }
        EXPECT_EQ(testenv::readWorkFile(shared::kFLeft), samplesText(first)) << c.frames;
        EXPECT_EQ(testenv::readWorkFile(shared::kFRight), samplesText(second)) << c.frames;
        // readWorkFile gives an empty string for a missing file too, so with 0 frames only these
        // checks show that both files were created.
        EXPECT_TRUE(soundio::fileExists(shared::workFile(shared::kFLeft)));
        EXPECT_TRUE(soundio::fileExists(shared::workFile(shared::kFRight)));
    }
    EXPECT_EQ(shared::readText(entry::Fs), "44100");
    EXPECT_EQ(shared::readText(entry::Ch), "2");
    EXPECT_EQ(shared::readText(entry::Bt), "16");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WaveInputTest, MonoFillsOnlyTheLeftFileAndDropsAnOldRightFile) {
    // This stereo run creates the right file. Without it the check for its absence below would
    // pass trivially, since SetUp has already cleared the folder.
    ASSERT_TRUE(DivideCDTrack(writeInput("st.wav", wav(2, 44100, {1, 2, 3, 4}))));
    // Includes both ends of the 16-bit range, which must come through unscaled and unclipped.
    const std::vector<int16_t> mono = {7, -7, 300, -32768, 32767};
    ASSERT_TRUE(DivideCDTrack(writeInput("mono.wav", wav(1, 32000, mono))));
    EXPECT_EQ(testenv::readWorkFile(shared::kFLeft), samplesText(mono));
    EXPECT_FALSE(soundio::fileExists(shared::workFile(shared::kFRight)));
    EXPECT_EQ(shared::readText(entry::Ch), "1");
    EXPECT_EQ(shared::readText(entry::Fs), "32000");
}

TEST_F(WaveInputTest, DataChunkLongerThanTheFileStopsAtTheLastWholeFrame) {
    // Declares a million frames but holds 2 whole frames and half a sample more.
    const Bytes bytes = riff(cat({pcmFmt(2, 44100, 16), chunkWithSize("data", 4000000, cat({pcm16({1, 2, 3, 4}), {9, 9, 9}}))}));
    ASSERT_TRUE(DivideCDTrack(writeInput("short.wav", bytes)));
    // The chunk really holds 8 + 3 = 11 bytes, and a frame takes 4, so two frames fit. The 3 bytes
    // left contain a complete first-channel sample, so cutting at whole samples instead of whole
    // frames would add a third value here.
    EXPECT_EQ(testenv::readWorkFile(shared::kFLeft), samplesText({1, 3}));
    EXPECT_EQ(testenv::readWorkFile(shared::kFRight), samplesText({2, 4}));
}

TEST_F(WaveInputTest, UnwritableWorkFolderFailsWithoutSamples) {
    // A folder where the channel file should be makes it impossible to create.
    std::filesystem::create_directory(shared::workFile(shared::kFLeft));
    EXPECT_FALSE(DivideCDTrack(writeInput("m.wav", wav(1, 44100, {1, 2}))));
    // The failure is reported once, as the text "-1", besides the false result.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"-1"});
    // remove deletes a folder only when it is empty and throws otherwise, so the test also fails
    // if something was written inside.
    std::filesystem::remove(shared::workFile(shared::kFLeft));
}

}  // namespace
}  // namespace velmora
