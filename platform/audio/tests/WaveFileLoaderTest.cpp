/*
 * Builds small WAV files in a temporary folder, loads them and checks the format and sample bytes,
 * or the error number for a file that cannot be used. The files are put together from chunks, so
 * that a single chunk can be missing, too short, misdeclared or preceded by an unrelated one.
 */
#include "platform/audio/WaveFileLoader.h"

#include <gtest/gtest.h>

#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"

using namespace platform::audio;
using namespace wavbytes;

namespace {

class WaveFileLoaderTest : public testing::Test {
protected:
    // Returns the path of the written file, ready for loadWaveFile.
    std::string file(const std::string& name, const Bytes& bytes) { return folder.write(name, bytes); }

    audiotest::TempFolder folder;
};

TEST_F(WaveFileLoaderTest, ReadsFormatAndDataPastOtherChunks) {
    const std::string data = "\x01\x02\x03\x04\x05\x06\x07\x08";
    // An odd-sized chunk is padded to an even length.
    const auto path = file("a.wav", riff(cat({chunk("LIST", text("abc")), Bytes{0}, pcmFmt(2, 22050, 16),
                                              chunk("data", text(data))})));
    const WaveData wave = loadWaveFile(path);
    EXPECT_EQ(wave.format, pcm16Format(2, 22050));
    EXPECT_EQ(wave.bytes, std::vector<uint8_t>(data.begin(), data.end()));
}

TEST_F(WaveFileLoaderTest, DataChunkLongerThanTheFileIsCutToTheWholeFramesPresent) {
    // The header promises 1000 bytes but 10 follow. Frames are 4 bytes, so two whole ones, 8
    // bytes, are kept and the last 2 bytes dropped.
    const auto path = file("cut.wav", riff(cat({pcmFmt(2, 44100, 16), chunkWithSize("data", 1000, Bytes(10, 'x'))})));
    EXPECT_EQ(loadWaveFile(path).bytes.size(), 8u);
}

TEST_F(WaveFileLoaderTest, BadFilesFailWithTheirNumbers) {
    // missing.wav is never written, so it fails as a file not found. The others exist and fail on
    // content: no RIFF header, 24-bit samples, no data chunk, no format chunk, an empty data
    // chunk, and a format chunk of just 4 bytes.
    const std::pair<std::string, int32_t> cases[] = {
        {(folder.root() / "missing.wav").string(), runtime::ErrFileNotFound},
        {file("text.wav", text("hello, this is not a sound")), DSERR_BADFORMAT},
        {file("24bit.wav", riff(cat({pcmFmt(2, 44100, 24), chunk("data", text("123456"))}))), DSERR_BADFORMAT},
        {file("nodata.wav", riff(pcmFmt(1, 44100, 16))), DSERR_BADFORMAT},
        {file("nofmt.wav", riff(chunk("data", text("1234")))), DSERR_BADFORMAT},
        {file("empty.wav", riff(cat({pcmFmt(1, 44100, 16), chunk("data", {})}))), DSERR_BADFORMAT},
        {file("short.wav", riff(chunk("fmt ", text("abcd")))), DSERR_BADFORMAT},
    };
    for (const auto& [path, number] : cases) {
        SCOPED_TRACE(path);
        try {
            loadWaveFile(path);
            ADD_FAILURE();
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), number);
        }
    }
}

}  // namespace
