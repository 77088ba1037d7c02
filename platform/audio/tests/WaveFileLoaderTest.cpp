#include "platform/audio/WaveFileLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"

using namespace platform::audio;

namespace {

class WaveFileLoaderTest : public testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        const auto path = folder.root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    static std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
    static std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }
    static std::string fmt(uint16_t channels, uint32_t rate, uint16_t bits) {
        const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
        return "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate) + le32(align * rate) + le16(align) + le16(bits);
    }
    static std::string riff(const std::string& chunks) { return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks; }

    audiotest::TempFolder folder;
};

TEST_F(WaveFileLoaderTest, ReadsFormatAndDataPastOtherChunks) {
    const std::string data = "\x01\x02\x03\x04\x05\x06\x07\x08";
    // An odd-sized chunk is padded to an even length.
    const auto path = file("a.wav", riff("LIST" + le32(3) + "abc" + std::string(1, '\0') + fmt(2, 22050, 16) +
                                         "data" + le32(8) + data));
    const WaveData wave = loadWaveFile(path);
    EXPECT_EQ(wave.format, pcm16Format(2, 22050));
    EXPECT_EQ(wave.bytes, std::vector<uint8_t>(data.begin(), data.end()));
}

TEST_F(WaveFileLoaderTest, DataChunkLongerThanTheFileIsCutToTheWholeFramesPresent) {
    const auto path = file("cut.wav", riff(fmt(2, 44100, 16) + "data" + le32(1000) + std::string(10, 'x')));
    EXPECT_EQ(loadWaveFile(path).bytes.size(), 8u);
}

TEST_F(WaveFileLoaderTest, BadFilesFailWithTheirNumbers) {
    const std::pair<std::string, int32_t> cases[] = {
        {(folder.root() / "missing.wav").string(), runtime::ErrFileNotFound},
        {file("text.wav", "hello, this is not a sound"), DSERR_BADFORMAT},
        {file("24bit.wav", riff(fmt(2, 44100, 24) + "data" + le32(6) + "123456")), DSERR_BADFORMAT},
        {file("nodata.wav", riff(fmt(1, 44100, 16))), DSERR_BADFORMAT},
        {file("nofmt.wav", riff("data" + le32(4) + "1234")), DSERR_BADFORMAT},
        {file("empty.wav", riff(fmt(1, 44100, 16) + "data" + le32(0))), DSERR_BADFORMAT},
        {file("short.wav", riff("fmt " + le32(4) + "abcd")), DSERR_BADFORMAT},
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
