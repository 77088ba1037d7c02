/*
 * Checks the reading of sample blocks from an open file into an array. The tests build the file
 * bytes in memory or lay out a sparse file on disk, open it under a file number, and pass that
 * number to a block reader with the 1-based start of the data, the channel count, the sample width
 * and the first and last frame. The reader fills the fixture's block, which is then compared by
 * element type, bounds and values. Positions are checked too, because they show where the next
 * read would begin.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "runtime/testing/TempDir.h"
#include "VariantMatchers.h"
#include "runtime/testing/WavBytes.h"
#include "runtime/MessageHost.h"
#include "velmora/soundio/wavfile/BlockReaders.h"
#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "velmora/soundio/wavfile/FileTable.h"

using testkit::TempDir;

namespace {

using namespace wavbytes;
using runtime::Array;
using runtime::Bounds;

// Stereo frames f = 1..frames with left sample f and right sample -f, after a 44-byte header.
Bytes stereoFile(int frames) {
    Bytes data;
    // The cast wraps a negative sample to two's complement, so -1 is stored as the bytes FF FF.
    for (int f = 1; f <= frames; ++f) data = cat({data, le16(uint16_t(f)), le16(uint16_t(-f))});
    return riff(cat({pcmFmt(2, 44100, 16), chunk("data", data)}));
}

// Expected block for the frames first..last. Channels run along the first dimension and frames
// along the second, and frames are numbered from 1 again in each block: 11..20 gives the bounds
// 1..2 by 1..10.
Array stereoFrames(int first, int last) {
    std::vector<int16_t> v;
    for (int f = first; f <= last; ++f) {
        v.push_back(int16_t(f));
        v.push_back(int16_t(-f));
    }
    return Array::of(v, Bounds{1, 2}, Bounds{1, last - first + 1});
}

class BlockReadersTest : public ::testing::Test {
protected:
    // Keeps the number for TearDown, so a test can open one file this way; a second call would
    // lose the first number.
    int16_t open(const Bytes& file) {
        fid = soundio::open_dat(dir.write("in.wav", file));
        return fid;
    }
    void TearDown() override { soundio::closeFile(fid); }

    TempDir dir;
    runtime::RecordingMessageHost messages;
    int16_t fid = -1;
    // Starts empty (1 to 0); the reader has to give it its bounds.
    Array block{runtime::ElemType::Integer, Bounds{1, 0}};
};

TEST_F(BlockReadersTest, StereoBlocksAtFirstMiddleAndLast) {
    open(stereoFile(25));  // blocks of 10 frames: 1-10, 11-20, and the rest 21-25
    // The same block is reused, so the last read must also shrink it from ten frames to five.
    for (auto [first, last] : std::vector<std::pair<int, int>>{{1, 10}, {11, 20}, {21, 25}}) {
        SCOPED_TRACE(first);
        soundio::read_wavdata16(fid, block, 45, 2, 16, 0, first, last);
        EXPECT_TRUE(sameValue(block, stereoFrames(first, last)));
        // A frame takes 4 bytes, so after frame 10 the file stands at 45 + 40 = 85, the first byte
        // of frame 11.
        EXPECT_EQ(soundio::fileByNumber(fid)->position(), 45 + 4 * last);
        EXPECT_EQ(block.at<int16_t>(1, 1), first);   // left
        EXPECT_EQ(block.at<int16_t>(2, 1), -first);  // right
    }
}

TEST_F(BlockReadersTest, OneFrameAndWholeValuedFloatingFrameNumbers) {
    open(stereoFile(5));
    // Frame numbers may come as doubles, and a single frame still gives two dimensions, 1..2 by
    // 1..1.
    soundio::read_wavdata16(fid, block, 45, 2, 16, 0, 3.0, 3.0);
    EXPECT_TRUE(sameValue(block, stereoFrames(3, 3)));
}

TEST_F(BlockReadersTest, MonoIsOneDimensional) {
    open(riff(cat({pcmFmt(1, 22050, 16), chunk("data", cat({le16(10), le16(uint16_t(-20)), le16(30)}))})));
    // At 2 bytes a frame, frame 2 begins at position 47, so the first sample, 10, is left out.
    soundio::read_wavdata16(fid, block, 45, 1, 16, 0, 2, 3);
    EXPECT_TRUE(sameValue(block, Array::of<int16_t>({-20, 30})));
}

TEST_F(BlockReadersTest, EightBitSamplesAsTheyStand) {
    open(riff(cat({pcmFmt(2, 22050, 8), chunk("data", Bytes{128, 0, 255, 129})})));
    // Bytes stay unsigned and are not centred: 128 is returned as 128, not as 0.
    soundio::read_wavdata8(fid, block, 45, 2, 8, 0, 1, 2);
    EXPECT_TRUE(sameValue(block, Array::of<uint8_t>({128, 0, 255, 129}, Bounds{1, 2}, Bounds{1, 2})));
}

TEST_F(BlockReadersTest, PastTheEndOfTheFileReadsZeros) {
    open(stereoFile(2));
    // Frame 3 is not in the file. The block keeps the size asked for and its missing samples are
    // zero.
    soundio::read_wavdata16(fid, block, 45, 2, 16, 0, 2, 3);
    EXPECT_TRUE(sameValue(block, Array::of<int16_t>({2, -2, 0, 0}, Bounds{1, 2}, Bounds{1, 2})));
}

// The last block of a 3 GiB file: positions beyond 2^31 are exact.
TEST_F(BlockReadersTest, LastBlockOfALargeFile) {
    const std::string path = dir.write("big.wav", {});
    const int64_t frames = 0xC0000000LL / 4;
    const int64_t lastFramePos = 45 + (frames - 1) * 4;
    // Extending the file leaves a hole that reads as zeros, so 3 GiB need not be written. The
    // header bytes are zeros too, which does no harm here because the layout is passed as
    // arguments.
    ASSERT_EQ(::truncate(path.c_str(), 44 + frames * 4), 0);
    // Mode "wr" allows writing and keeps the content; "wb" would empty the file just extended.
    fid = soundio::fopen(path, "wr");
    soundio::fileByNumber(fid)->setPosition(lastFramePos);
    const Bytes frame = cat({le16(1234), le16(uint16_t(-1234))});
    ASSERT_EQ(soundio::fileByNumber(fid)->write(frame), 4u);
    soundio::read_wavdata16(fid, block, 45, 2, 16, 0, double(frames - 1), double(frames));
    EXPECT_TRUE(sameValue(block, Array::of<int16_t>({0, 0, 1234, -1234}, Bounds{1, 2}, Bounds{1, 2})));
    EXPECT_EQ(soundio::fileByNumber(fid)->position(), 45 + frames * 4);
}

TEST_F(BlockReadersTest, OpenDatNamesAndMissingFile) {
    TempDir here;
    here.write("FOut.dat", {1, 2});
    // A name without an extension finds "FOut.dat".
    const int16_t a = soundio::open_dat(here.path("FOut"));
    EXPECT_GT(a, 0);
    EXPECT_EQ(soundio::fileByNumber(a)->length(), 2);
    soundio::closeFile(a);
    EXPECT_EQ(soundio::open_dat(here.path("Other")), -1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{runtime::framedText(
                                    "Error using open_dat.", " Cannot open specifid dat file for input, because file not exist.", 36)});
}

}  // namespace
