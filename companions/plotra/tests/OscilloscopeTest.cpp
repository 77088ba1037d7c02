// The oscilloscope's drawing model: block length, plot geometry and points per rate, whole-frame
// reads of the growing output, the return to whole blocks after a short read, and the WAV road.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "shared/testing/TemporaryStore.h"
#include "companions/plotra/Oscilloscope.h"
#include "runtime/MessageHost.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace plotra {
namespace {

using namespace std::chrono_literals;
namespace entry = shared::entry;

const auto* const kStore = ::testing::AddGlobalTestEnvironment(new shared::testing::TemporaryStore);

// Stereo frames: silence with a marker frame (left -32768, right 32767) at 0-based index `marker`.
std::vector<int16_t> framesWithMarker(std::size_t frames, std::size_t marker) {
    std::vector<int16_t> s(2 * frames, 0);
    if (marker < frames) {
        s[2 * marker] = -32768;
        s[2 * marker + 1] = 32767;
    }
    return s;
}

class OscilloscopeModel : public ::testing::Test {
protected:
    void SetUp() override { shared::writeText(entry::Mode, shared::kOn); }

    std::string writeOut(const std::vector<int16_t>& samples) { return dir_.write("FOut.dat", wavbytes::pcm16(samples)); }
    void appendOut(const std::vector<int16_t>& samples) {
        std::vector<uint8_t> bytes = testkit::TempDir::read(dir_.path("FOut.dat"));
        const auto more = wavbytes::pcm16(samples);
        bytes.insert(bytes.end(), more.begin(), more.end());
        dir_.write("FOut.dat", bytes);
    }

    testkit::TempDir dir_;
};

TEST_F(OscilloscopeModel, GeometryAndPointsFollowTheRate) {
    const struct {
        int32_t rate, notify;
        int32_t g, step, points;
        double blockMs;
        int32_t x100;  // x of point 100: nearest(287 x 100 x step / (g - 1)), worked by hand
    } cases[] = {
        {22050, 7936, 1000, 1, 1000, 45.351, 29},
        {44100, 15876, 2205, 3, 735, 50.0, 39},
        {48000, 17280, 2400, 4, 600, 50.0, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // The first block read starts at frame 2 g (from 1): index 2 g - 1. Point 100 shows the
        // frame 100 steps later.
        const std::size_t first = 2 * static_cast<std::size_t>(c.g) - 1;
        const std::string path = writeOut(framesWithMarker(first + c.g + 10, first + 100 * c.step));
        Oscilloscope scope;
        scope.LoadProper(c.rate, 16, c.notify, path);
        EXPECT_EQ(scope.g(), c.g);
        EXPECT_EQ(scope.step(), c.step);
        EXPECT_EQ(scope.points(), c.points);
        EXPECT_NEAR(scope.blockTimeMs(), c.blockMs, 0.001);
        EXPECT_EQ(scope.nextFrame(), 2 * c.g);
        EXPECT_EQ(scope.verticalScale(), -3.2);

        ASSERT_TRUE(scope.beginStep());
        EXPECT_EQ(scope.framesRead(), c.g);
        const auto& left = scope.leftPoints();
        const auto& right = scope.rightPoints();
        ASSERT_EQ(left.size(), static_cast<std::size_t>(c.points));
        ASSERT_EQ(right.size(), static_cast<std::size_t>(c.points));
        // Silence lies on y 10 (left) and 32 (right) of the 43 pixels; the marker reaches 20 and 22.
        EXPECT_EQ(left[0], (PlotPoint{0, 10}));
        EXPECT_EQ(right[0], (PlotPoint{0, 32}));
        EXPECT_EQ(left[99], (PlotPoint{left[99].x, 10}));
        EXPECT_EQ(left[100], (PlotPoint{c.x100, 20}));
        EXPECT_EQ(right[100], (PlotPoint{c.x100, 22}));
        EXPECT_EQ(left[101].y, 10);
        EXPECT_EQ(left.back(), (PlotPoint{287, 10}));
        EXPECT_EQ(scope.nextFrame(), 3 * c.g);
    }
}

TEST_F(OscilloscopeModel, BlockLengthIsAboutFiftyMillisecondsAtOtherRates) {
    EXPECT_EQ(blockFrames(32000, 11520), 1600);
    EXPECT_EQ(blockFrames(96000, 34560), 4800);
    EXPECT_EQ(blockFrames(37800, 13608), 1890);
}

TEST_F(OscilloscopeModel, ReadsOnlyWholeFramesThatLieInTheFile) {
    // 10 frames and half of an eleventh.
    std::vector<uint8_t> bytes = wavbytes::pcm16(std::vector<int16_t>(20, 7));
    bytes.push_back(1);
    bytes.push_back(2);
    const int16_t fid = soundio::openFile(dir_.write("FOut.dat", bytes), soundio::Access::Read);
    ASSERT_GT(fid, 0);
    const struct {
        int64_t start;
        std::size_t capacity;  // frames
        int32_t frames;
    } cases[] = {{1, 4, 4}, {7, 4, 4}, {8, 4, 3}, {10, 4, 1}, {11, 4, 0}, {40, 4, 0}};
    for (const auto& c : cases) {
        std::vector<int16_t> buffer(2 * c.capacity, -1);
        EXPECT_EQ(Oscilloscope::ReadBlock16(fid, buffer, 2, 1, 0, c.start), c.frames) << "from frame " << c.start;
        for (int32_t k = 0; k < 2 * c.frames; ++k) EXPECT_EQ(buffer[k], 7);
        EXPECT_EQ(buffer.size(), 2 * c.capacity);
    }
    // A limit before the file's end (the end of a WAV data chunk) ends the read there.
    std::vector<int16_t> buffer(8);
    EXPECT_EQ(Oscilloscope::ReadBlock16(fid, buffer, 2, 1, 4 * 6, 5), 2);
    soundio::closeFile(fid);
}

// After a short read the plot shrinks for that block only; the next step reads a whole block
// again once the file has grown, and an empty read ends the display.
TEST_F(OscilloscopeModel, AShortReadShrinksOneBlockAndAnEmptyReadEnds) {
    const int32_t g = 1000;
    const std::string path = writeOut(framesWithMarker(3 * g + 399, SIZE_MAX));
    Oscilloscope scope;
    scope.LoadProper(22050, 16, 7936, path);
    ASSERT_TRUE(scope.beginStep());  // frames 2000..2999
    EXPECT_EQ(scope.points(), 1000);
    ASSERT_TRUE(scope.beginStep());  // the 400 frames left
    EXPECT_EQ(scope.framesRead(), 400);
    EXPECT_EQ(scope.points(), 400);
    EXPECT_EQ(scope.leftPoints().back().x, 115);  // nearest(287 x 399 / 999)

    appendOut(std::vector<int16_t>(2 * (g + 5), 0));
    ASSERT_TRUE(scope.beginStep());
    EXPECT_EQ(scope.framesRead(), g);
    EXPECT_EQ(scope.points(), 1000);
    ASSERT_TRUE(scope.beginStep());  // the last 5 frames
    EXPECT_EQ(scope.framesRead(), 5);
    EXPECT_FALSE(scope.beginStep());
}

TEST_F(OscilloscopeModel, ModeLeftOnEndsTheStepBeforeItReads) {
    const std::string path = writeOut(framesWithMarker(5000, SIZE_MAX));
    Oscilloscope scope;
    scope.LoadProper(22050, 16, 7936, path);
    shared::writeText(entry::Mode, shared::kOff);
    EXPECT_FALSE(scope.beginStep());
    EXPECT_EQ(scope.nextFrame(), 2000);
}

TEST_F(OscilloscopeModel, EachStepLastsOneBlockOnTheMonotonicClock) {
    const std::string path = writeOut(framesWithMarker(20000, SIZE_MAX));
    Oscilloscope scope;
    scope.LoadProper(44100, 16, 15876, path);
    // The clock starts at the first step, somewhere between these two readings.
    const auto before = platform::Clock::now();
    ASSERT_TRUE(scope.beginStep());
    const auto after = platform::Clock::now();
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(scope.beginStep());
    }
    // Given a moment long past, the wait ends at the deadline itself: each step moves it on by one
    // block, and three steps after the start it stands three blocks after the first step began.
    // (How closely the steps keep to the block time is measured by plotra_bench.)
    const auto third = scope.waitUntil(platform::Clock::time_point{});
    ASSERT_TRUE(scope.beginStep());
    const auto block = scope.waitUntil(platform::Clock::time_point{}) - third;
    EXPECT_EQ(block, std::chrono::duration_cast<platform::Clock::duration>(
                         std::chrono::duration<double, std::milli>(scope.blockTimeMs())));
    EXPECT_GE(third - 3 * block, before);
    EXPECT_LE(third - 3 * block, after);
    // A step that is behind still sleeps the block time less 20 ms.
    const auto late = before + 1s;
    EXPECT_EQ(scope.waitUntil(late), late + 30ms);
}

// The WAV road: a file that cannot be read shows its messages, and the first step ends.
TEST_F(OscilloscopeModel, AWavFileThatCannotBeReadEndsTheFirstStep) {
    using namespace wavbytes;
    const std::string missingText =
        runtime::framedText("Error using open_wav.", " Cannot open specifid WAV file for input, because file not exist.", 36);
    const std::string corruptText =
        runtime::framedText("Error using wavread", "Corrupt WAV file : found data before format information.", 36);
    const struct {
        const char* name;
        Bytes content;  // empty: no file
        std::vector<std::string> messages;
    } cases[] = {
        {"missing", {}, {missingText, missingText}},
        {"data before format", riff(cat({chunk("data", pcm16({1, 2})), pcmFmt(2, 44100, 16)})), {corruptText}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.path(std::string(c.name) + ".wav");
        if (!c.content.empty()) dir_.write(std::string(c.name) + ".wav", c.content);
        runtime::RecordingMessageHost host;
        Oscilloscope scope;
        scope.LoadProper(44100, 16, 15876, path);
        EXPECT_EQ(host.texts(), c.messages);
        EXPECT_FALSE(scope.beginStep());
    }
}

// A mono file draws one trace, also when a chunk of an unknown kind claims more bytes than the
// file holds: that is reported and the scan goes on after the chunk's header.
TEST_F(OscilloscopeModel, AMonoWavFileDrawsOneTraceAroundTheMiddle) {
    using namespace wavbytes;
    std::vector<int16_t> samples(3000, 0);
    samples[2000 + 10] = 32767;  // point 10 at 22050 Hz, step 1
    const Bytes data = chunk("data", pcm16(samples));
    const struct {
        const char* name;
        Bytes before;  // chunks between the format and the data
        std::vector<std::string> messages;
    } cases[] = {
        {"plain", {}, {}},
        // The 8 bytes after the oversized chunk's header hold an empty chunk.
        {"oversized chunk", chunkWithSize("junk", 100000, cat({text("pad "), le32(0)})),
         {"Incorrect chunk size information in RIFF file. "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.write("mono.wav", riff(cat({pcmFmt(1, 22050, 16), c.before, data})));
        runtime::RecordingMessageHost host;
        Oscilloscope scope;
        scope.LoadProper(22050, 16, 7936, path);
        EXPECT_EQ(host.texts(), c.messages);
        EXPECT_EQ(scope.channels(), 1);
        EXPECT_EQ(scope.verticalScale(), -1.0);
        ASSERT_TRUE(scope.beginStep());  // frames 2000..2999 (from 1): indexes 1999..2998
        EXPECT_TRUE(scope.rightPoints().empty());
        // The trace lies around nearest(43 / 2) = 22 with an amplitude of 22 pixels.
        EXPECT_EQ(scope.leftPoints()[0].y, 22);
        EXPECT_EQ(scope.leftPoints()[11].y, 0);
    }
}

}  // namespace
}  // namespace plotra
