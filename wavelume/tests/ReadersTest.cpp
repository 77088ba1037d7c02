// The control's WAV readers on crafted files: their messages, chunk skipping, frame ranges.
#include "wavelume/WavReaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "runtime/MessageHost.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"

namespace wavelume {
namespace {

using namespace wavbytes;
using runtime::Variant;

// The rule between the heading and the text of an error message. Messages are compared whole, so
// its length and the spelling around it count.
const std::string kDashes(36, '-');

// Builds small RIFF files in a temporary folder and records the messages that the readers send
// while they parse them.
class ReadersTest : public testing::Test {
protected:
    // 16-bit stereo, 1000 Hz, frames (1, -1), (2, -2), ...
    std::string stereo(const std::string& name, int frames, const Bytes& before = {}) {
        // Each sample tells its own place: frame n holds n on the left and -n on the right, so a
        // value read back names its frame and channel. Chunks passed in before land between the
        // format and the data.
        std::vector<int16_t> s;
        for (int i = 1; i <= frames; ++i) s.insert(s.end(), {int16_t(i), int16_t(-i)});
        return dir.write(name, riff(cat({pcmFmt(2, 1000, 16), before, chunk("data", pcm16(s))})));
    }
    testkit::TempDir dir;
    runtime::RecordingMessageHost messages;
};

// A missing file is reported by message and not by exception, so a caller recognises it by the
// default header.
TEST_F(ReadersTest, AMissingFileGivesOneMessageAndAnEmptyHeader) {
    const WavHeader h = wavread(dir.path("absent"));
    EXPECT_EQ(h, WavHeader{});
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Error using open_wav.\r\n" + kDashes +
                                                          "\r\n Cannot open specifid WAV file for input, because file not exist."}));
}

TEST_F(ReadersTest, ANameWithoutADotGetsTheWavExtension) {
    stereo("tone.wav", 3);
    EXPECT_EQ(wavread(dir.path("tone")).SampleCount, 3);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ReadersTest, AnUnknownChunkIsSkippedBySize) {
    const WavHeader h = wavread(stereo("list.wav", 4, chunk("LIST", text("INFOabcd"))));
    EXPECT_EQ(h.nSamplesPerSec, 1000);
    EXPECT_EQ(h.SampleCount, 4);
    EXPECT_TRUE(messages.messages.empty());
}

// After the message the scan resumes right behind the junk chunk's 8-byte header, not 1000 bytes
// on. The payload then reads as an empty "pad " chunk, and the next header is the real data chunk
// with its single frame.
TEST_F(ReadersTest, AnUnknownChunkTooLongForTheFileIsReportedAndTheScanGoesOn) {
    // "junk" claims 1000 bytes; its 8 payload bytes hold a chunk header, then the data follows.
    std::vector<int16_t> s{7, -7};
    const Bytes file = riff(cat({pcmFmt(2, 1000, 16), chunkWithSize("junk", 1000, cat({text("pad "), le32(0)})),
                                 chunk("data", pcm16(s))}));
    const WavHeader h = wavread(dir.write("junk.wav", file));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Incorrect chunk size information in RIFF file. "}));
    EXPECT_EQ(h.SampleCount, 1);
    runtime::Array a(runtime::ElemType::Integer, runtime::Bounds{1, 0});
    read_wavfile16(dir.path("junk.wav"), a);
    EXPECT_EQ(a.at<int16_t>(1, 1), 7);
}

// The scan ends at the early data chunk: the valid format chunk behind it is not read, so the rate
// stays 0.
TEST_F(ReadersTest, DataBeforeTheFormatIsRefusedWithItsMessage) {
    const WavHeader h = wavread(dir.write("early.wav", riff(cat({chunk("data", pcm16({1, 2})), pcmFmt(1, 1000, 16)}))));
    EXPECT_EQ(h.nSamplesPerSec, 0);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Error using wavread\r\n" + kDashes +
                                                          "\r\nCorrupt WAV file : found data before format information."}));
}

// The bounds are Variants because either may be missing and their numeric type may vary.
// firstFrame serves as both the frame number and the sample expected there.
struct RangeCase {
    const char* name;
    Variant first, last;
    int firstFrame, count;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeTest : public ReadersTest, public testing::WithParamInterface<RangeCase> {};

// The result has channels in dimension 1 and frames in dimension 2, both from 1, whatever shape
// the array had before.
TEST_P(RangeTest, FramesAreClampedToTheFileAndOrdered) {
    const RangeCase& c = GetParam();
    runtime::Array a(runtime::ElemType::Integer, runtime::Bounds{1, 0});
    read_wavfile16(stereo("r.wav", 600), a, c.first, c.last);
    ASSERT_EQ(a.rank(), 2);
    EXPECT_EQ(a.bounds(1).count(), 2);
    EXPECT_EQ(a.bounds(2).count(), c.count);
    EXPECT_EQ(a.at<int16_t>(1, 1), c.firstFrame);
    EXPECT_EQ(a.at<int16_t>(2, 1), -c.firstFrame);
}

// Both ends are included, so the count is last - first + 1. The pair 500, 100 is swapped to
// 100..500, which is 401 frames; 2.5 and 4.5 round to the even 2 and 4, which is 3 frames; 0 is
// raised to 1 and 9999 lowered to 600.
INSTANTIATE_TEST_SUITE_P(Cases, RangeTest, testing::Values(
    RangeCase{"whole", Variant::missing(), Variant::missing(), 1, 600},
    RangeCase{"first_0_from_1", int16_t{0}, Variant::missing(), 1, 600},
    RangeCase{"reversed", int16_t{500}, int16_t{100}, 100, 401},
    RangeCase{"last_past_end", int16_t{1}, int32_t{9999}, 1, 600},
    RangeCase{"from_2", int16_t{2}, Variant::missing(), 2, 599},
    RangeCase{"half_to_even", 2.5, 4.5, 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A single channel drops the channel dimension, so the frame is the only index. Samples stay
// unsigned bytes, with 255 read back unchanged.
TEST_F(ReadersTest, MonoEightBitGivesOneDimension) {
    const std::string path = dir.write("m8.wav", riff(cat({pcmFmt(1, 8000, 8), chunk("data", {0, 128, 255})})));
    runtime::Array a(runtime::ElemType::Integer, runtime::Bounds{1, 0});
    read_wavfile8(path, a);
    ASSERT_EQ(a.rank(), 1);
    EXPECT_EQ(a.bounds(1).count(), 3);
    EXPECT_EQ(a.at<uint8_t>(3), 255);
}

// The header's SampleCount follows the declared size, about a billion frames, while the reader
// stops at what the file holds: 10 bytes of 4-byte frames give 2. Code that sizes a buffer from
// SampleCount can't assume that many frames exist.
TEST_F(ReadersTest, ADataChunkLongerThanTheFileIsReadToItsLastWholeFrame) {
    // Declares 4 GB of data; holds two frames and half of a third.
    const std::string path = dir.write("big.wav", riff(cat({pcmFmt(2, 1000, 16), chunkWithSize("data", 0xFFFFFFF0u,
                                                                                           cat({pcm16({1, -1, 2, -2}), le16(3)}))})));
    EXPECT_GT(wavread(path).SampleCount, 1000000);
    runtime::Array a(runtime::ElemType::Integer, runtime::Bounds{1, 0});
    read_wavfile16(path, a);
    EXPECT_EQ(a.bounds(2).count(), 2);
}

// Works only where /proc exists, as on Linux. The iterator holds a descriptor of its own while
// counting, but it does so in every call, so two counts can still be compared.
size_t openDescriptors() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(fds), end(fds)));
}

// A file without a whole frame gives no elements and leaves no file open, with either reader.
TEST_F(ReadersTest, AFileWithoutFramesGivesNoElementsAndIsClosed) {
    using Reader = void (*)(const std::string&, runtime::Array&, const Variant&, const Variant&);
    // Three ways to have no whole frame: no bytes at all, an empty data chunk, and 2 bytes where a
    // stereo frame needs 4.
    const struct {
        const char* name;
        Bytes content;
    } files[] = {
        {"empty", {}},
        {"no frames", riff(cat({pcmFmt(2, 1000, 16), chunk("data", {})}))},
        {"half a frame", riff(cat({pcmFmt(2, 1000, 16), chunk("data", le16(5))}))},
    };
    for (const auto& f : files) {
        const std::string path = dir.write(std::string(f.name) + ".wav", f.content);
        // Calls through a function pointer get no default arguments, which is why both range ends
        // are passed as missing.
        for (Reader read : {Reader{read_wavfile16}, Reader{read_wavfile8}}) {
            SCOPED_TRACE(f.name);
            const size_t before = openDescriptors();
            // Starts with elements, so a size of 0 shows that the reader emptied the array and did
            // not merely leave it alone.
            runtime::Array a(runtime::ElemType::Integer, runtime::Bounds{1, 4});
            for (int i = 0; i < 5; ++i) read(path, a, Variant::missing(), Variant::missing());
            EXPECT_EQ(a.size(), 0u);
            EXPECT_EQ(openDescriptors(), before);
        }
    }
}

}  // namespace
}  // namespace wavelume
