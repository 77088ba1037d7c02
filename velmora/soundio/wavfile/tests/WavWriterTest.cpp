/*
 * Checks the WAV writer byte by byte against headers built by hand, and its failures against the
 * messages it shows. Most tests go through the fixture: raw samples are written to a temporary
 * input file, wavwrite turns them into out.wav, and the result is compared with the expected
 * header, samples, pad byte and trailer. Some files are also read back with wavread, so writer and
 * reader must agree on the layout. Refused or failed calls must leave the output absent or as it
 * was and report exactly one message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "runtime/MessageHost.h"
#include "velmora/soundio/wavfile/WavReader.h"
#include "velmora/soundio/wavfile/WavWriter.h"

using testkit::TempDir;

namespace {

using namespace wavbytes;

// The 58-byte header the writer puts before `dataLen` bytes.
Bytes header(uint32_t riffSize, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t frames, uint32_t dataLen) {
    // Whole bytes for one frame: 2 channels of 16 bits give 4, and the byte rate below is the rate
    // times this.
    const uint16_t align = uint16_t(channels * bits / 8);
    return cat({text("RIFF"), le32(riffSize), text("WAVE"), text("fmt "), le32(18), le16(1), le16(channels),
                le32(rate), le32(rate * align), le16(align), le16(bits), le16(0), text("fact"), le32(4), le32(frames),
                text("data"), le32(dataLen)});
}

// Google Test builds a new fixture for each test, so files and recorded messages from one test
// cannot affect another.
class WavWriterTest : public ::testing::Test {
protected:
    std::string write(const Bytes& samples, int32_t fs, int16_t bits, int16_t channels, const std::string& trailer = "") {
        const std::string dat = dir.write("in.dat", samples);
        std::string wav = dir.path("out.wav");
        // The output name is a modifiable string because wavwrite fills it in when it arrives
        // empty, as DerivedNames shows.
        soundio::wavwrite(dat, fs, bits, channels, wav, trailer);
        return wav;
    }

    TempDir dir;
    runtime::RecordingMessageHost messages;
};

TEST_F(WavWriterTest, OneStereoFrame) {
    const Bytes frame = {1, 2, 3, 4};
    const std::string wav = write(frame, 44100, 16, 2);
    // The RIFF size leaves out its own first 8 bytes: 58 - 8 + 4 = 54. Four bytes at 4 per frame
    // make one frame.
    EXPECT_EQ(TempDir::read(wav), cat({header(54, 2, 44100, 16, 1, 4), frame}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WavWriterTest, RoundTripThroughTheReader) {
    // 65538 bytes reach just past 65536, and the changing values reveal lost or swapped
    // neighbours.
    Bytes samples(65537 + 1);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 7);
    const std::string wav = write(samples, 22050, 16, 1, "abc");
    const Bytes written = TempDir::read(wav);
    // This must stop the test on failure, since the iterator arithmetic below needs at least 61
    // bytes.
    ASSERT_EQ(written.size(), 58 + samples.size() + 3);
    EXPECT_EQ(Bytes(written.begin() + 58, written.end() - 3), samples);

    const soundio::WavHeader h = soundio::wavread(wav);
    EXPECT_EQ(h.RiffSize, 50 + samples.size());  // the trailer lies outside the RIFF size
    EXPECT_EQ(h.FmtSize, 18u);
    EXPECT_EQ(h.nChannels, 1);
    EXPECT_EQ(h.nSamplesPerSec, 22050);
    EXPECT_EQ(h.nAvgBytesPerSec, 44100);
    EXPECT_EQ(h.nBlockAlign, 2);
    EXPECT_EQ(h.nBitsPerSample, 16);
    EXPECT_EQ(h.FactSize, 4u);
    // Positions count from 1: the frame count lies at offset 46 and the samples at offset 58,
    // giving 47 and 59.
    EXPECT_EQ(h.FactPos, 47);
    EXPECT_EQ(h.DataStart, 59);
    EXPECT_EQ(h.DataSize, samples.size());
    EXPECT_EQ(h.SampleCount, int64_t(samples.size() / 2));
    EXPECT_EQ(h.Trailer, "abc");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WavWriterTest, BlockBoundariesAndEmptyInput) {
    for (size_t n : {size_t{0}, size_t{65536}, size_t{65538}}) {
        SCOPED_TRACE(n);
        const Bytes samples(n, 0x5A);
        const std::string wav = write(samples, 44100, 16, 2);
        // With 65538 bytes the frame count rounds down to 16384, yet the two bytes left over are
        // still written and counted in the data size. With 0 bytes the header stands alone.
        EXPECT_EQ(TempDir::read(wav), cat({header(uint32_t(50 + n), 2, 44100, 16, uint32_t(n / 4), uint32_t(n)), samples}));
    }
}

// An odd byte count gets RIFF's pad byte, counted in the RIFF size, before the trailer.
TEST_F(WavWriterTest, OddByteCountIsPadded) {
    const Bytes samples = {1, 2, 3, 4, 5};
    const std::string wav = write(samples, 44100, 16, 2, "abc");
    // 50 + 5 + 1 pad byte gives 56, while the data size stays 5. The reader has to step over the
    // pad to find the trailer.
    EXPECT_EQ(TempDir::read(wav), cat({header(56, 2, 44100, 16, 1, 5), samples, Bytes{0}, text("abc")}));
    const soundio::WavHeader h = soundio::wavread(wav);
    EXPECT_EQ(h.DataSize, 5u);
    EXPECT_EQ(h.Trailer, "abc");
}

// An empty output name is derived from the input's. The last path component is cut at its first
// dot, so x.y.dat becomes x.wav, while the dot in folder a.b is left alone.
TEST_F(WavWriterTest, DerivedNames) {
    TempDir here;
    std::filesystem::create_directory(here.path("a.b"));
    struct Case {
        std::string dat;
        std::string expected;
    };
    for (const Case& c : {Case{"FOut.dat", "FOut.wav"}, Case{"FOut", "FOut.wav"}, Case{"a.b/FOut.dat", "a.b/FOut.wav"},
                          Case{"a.b/x.y.dat", "a.b/x.wav"}}) {
        SCOPED_TRACE(c.dat);
        // A name without an extension is stored with .dat, the file wavwrite has to find when
        // given plain FOut. Without a slash, rfind gives npos and adding 1 wraps to 0, so the
        // search covers the whole name.
        here.write(c.dat.find('.', c.dat.rfind('/') + 1) == std::string::npos ? c.dat + ".dat" : c.dat, {0, 0});
        std::string wav;
        soundio::wavwrite(here.path(c.dat), 44100, 16, 1, wav, "");
        EXPECT_EQ(wav, here.path(c.expected));
        EXPECT_EQ(TempDir::read(wav).size(), 60u);
    }
}

TEST_F(WavWriterTest, ReplacesAnExistingFile) {
    dir.write("out.wav", Bytes(1000, 9));
    // 58 + 2 bytes: nothing of the longer old file may remain behind the new data.
    EXPECT_EQ(TempDir::read(write({7, 7}, 8000, 8, 1)).size(), 60u);
}

TEST_F(WavWriterTest, MissingInputWritesNothing) {
    std::string wav = dir.path("out.wav");
    soundio::wavwrite(dir.path("none.dat"), 44100, 16, 2, wav, "");
    EXPECT_FALSE(std::filesystem::exists(wav));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{runtime::framedText(
                                    "Error using open_dat.", " Cannot open specifid dat file for input, because file not exist.", 36)});
}

TEST_F(WavWriterTest, OutputThatCannotBeOpened) {
    const std::string dat = dir.write("in.dat", {1, 2});
    // The input exists here, so the one message can come only from opening the output.
    std::string wav = dir.path("no/such/folder/out.wav");
    soundio::wavwrite(dat, 44100, 16, 2, wav, "");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{runtime::framedText("Error using fopen.", " Cannot open  WAV file for output.", 36)});
}

TEST_F(WavWriterTest, FormatWithoutWholeBytesIsRefusedAndTheOldFileKept) {
    dir.write("out.wav", {1});
    // Mono at 4 bits fills no whole byte per frame. The refusal has to come before the output is
    // opened for writing, or the old byte would be lost.
    write({1, 2}, 44100, 4, 1);
    EXPECT_EQ(TempDir::read(dir.path("out.wav")), Bytes{1});
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text.rfind("Error using wavwrite\r\n", 0), 0u);
}

// Data that the 32-bit sizes cannot describe is refused, never written with a wrong header.
TEST_F(WavWriterTest, DataTooLongForTheHeaderIsRefused) {
    const std::string dat = dir.write("huge.dat", {});
    ASSERT_EQ(::truncate(dat.c_str(), 4294967246LL), 0);  // sparse: 50 + this exceeds 0xFFFFFFFF
    std::string wav = dir.path("huge.wav");
    soundio::wavwrite(dat, 44100, 16, 2, wav, "");
    EXPECT_FALSE(std::filesystem::exists(wav));
    // 0xFFFFFFFF - 50 is 4294967245, but that odd length would need a pad byte and overflow, so
    // the limit is one lower.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{runtime::framedText(
                                    "Error using wavwrite", " Data too long for a WAV file: at most 4294967244 bytes.", 36)});
}

}  // namespace
