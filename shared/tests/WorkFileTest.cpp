// Work files that grow while they are read: readers take whole frames only; writers create,
// recreate or overwrite from byte 0 as they are told.
#include <gtest/gtest.h>

#include <vector>

#include "shared/WorkFile.h"
#include "runtime/testing/TempDir.h"

namespace shared {
namespace {

// Bytes that count up from `first`: bytes(3) is 1, 2, 3 and bytes(2, 4) goes on with 4, 5. Each
// value thus tells its place in the file. Beyond 255 the count wraps to 0.
std::vector<uint8_t> bytes(std::size_t n, uint8_t first = 1) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
    return v;
}

TEST(GrowingFile, IsEmptyUntilTheFileExists) {
    testkit::TempDir dir;
    GrowingFile file(dir.path("FOut.dat"), 4);
    EXPECT_FALSE(file.open());
    // After a failed open the reader stays usable: it reports nothing to read, and the same object
    // opens the file once it is there.
    EXPECT_EQ(file.length(), 0);
    std::vector<uint8_t> into(8);
    EXPECT_EQ(file.readFrames(0, into), 0);

    dir.write("FOut.dat", bytes(8));
    EXPECT_TRUE(file.open());
    EXPECT_EQ(file.frames(), 2);
}

// A file of 5 whole frames of 4 bytes and half of a sixth, as a writer may leave it mid-write.
TEST(GrowingFile, ReadsOnlyWholeFramesBehindTheEnd) {
    testkit::TempDir dir;
    const std::vector<uint8_t> content = bytes(22);
    GrowingFile file(dir.write("FOut.dat", content), 4);
    ASSERT_TRUE(file.open());
    // 22 bytes divided by 4 are 5 frames, with 2 bytes left over.
    EXPECT_EQ(file.frames(), 5);

    // The smaller of room and supply decides: {3, 8, 2} has room for 8 frames, but only frames 3
    // and 4 are left. A start at the end, beyond it or below 0 reads nothing.
    const struct {
        int64_t first;
        std::size_t capacityFrames;
        int64_t frames;
    } cases[] = {{0, 3, 3}, {0, 8, 5}, {3, 8, 2}, {4, 1, 1}, {5, 4, 0}, {9, 4, 0}, {-1, 4, 0}};
    for (const auto& c : cases) {
        // The content holds only the values 1 to 22, so a byte that is still 0xEE was not written
        // by the read.
        std::vector<uint8_t> into(c.capacityFrames * 4, 0xEE);
        const int64_t got = file.readFrames(c.first, into);
        EXPECT_EQ(got, c.frames) << "from frame " << c.first;
        for (int64_t k = 0; k < got * 4; ++k) ASSERT_EQ(into[k], content[c.first * 4 + k]);
        // Nothing past the frames read is touched: no half frame.
        for (std::size_t k = got * 4; k < into.size(); ++k) ASSERT_EQ(into[k], 0xEE);
    }
}

TEST(GrowingFile, SeesWhatTheWriterAppendsLater) {
    testkit::TempDir dir;
    WorkFileWriter writer;
    ASSERT_TRUE(writer.open(dir.path("FOut.dat"), WorkFileWriter::Mode::Recreate));
    GrowingFile file(dir.path("FOut.dat"), 4);
    ASSERT_TRUE(file.open());
    std::vector<uint8_t> into(16);
    EXPECT_EQ(file.readFrames(0, into), 0);
    ASSERT_TRUE(writer.write(bytes(6)));
    // Of the 6 bytes one frame is whole; the other 2 wait for the rest of theirs.
    EXPECT_EQ(file.readFrames(0, into), 1);
    // These carry on with the values 7 to 16, which completes the second frame. The file now has
    // 16 bytes, or 4 frames, so 3 remain from frame 1.
    ASSERT_TRUE(writer.write(bytes(10, 7)));
    EXPECT_EQ(file.readFrames(1, into), 3);
    // Frame 1 begins at byte 4, which holds the value 5.
    EXPECT_EQ(std::vector<uint8_t>(into.begin(), into.begin() + 12), bytes(12, 5));
}

TEST(WorkFileWriter, RecreateStartsEmptyAndAppends) {
    testkit::TempDir dir;
    const std::string path = dir.write("FOut.dat", bytes(40));
    WorkFileWriter writer;
    ASSERT_TRUE(writer.open(path, WorkFileWriter::Mode::Recreate));
    // The old 40 bytes are gone on opening, before anything is written.
    EXPECT_TRUE(testkit::TempDir::read(path).empty());
    ASSERT_TRUE(writer.write(bytes(3)));
    // The second write lands behind the first, so the values run from 1 to 5 without a gap.
    ASSERT_TRUE(writer.write(bytes(2, 4)));
    EXPECT_EQ(testkit::TempDir::read(path), bytes(5));
}

TEST(WorkFileWriter, KeepContentOverwritesFromTheStartAndKeepsTheTail) {
    testkit::TempDir dir;
    const std::string path = dir.write("FRecord.dat", std::vector<uint8_t>(10, 0xAA));
    WorkFileWriter writer;
    ASSERT_TRUE(writer.open(path, WorkFileWriter::Mode::KeepContent));
    ASSERT_TRUE(writer.write(bytes(4)));
    // Only the first 4 bytes are replaced; the 6 behind them keep their old value.
    EXPECT_EQ(testkit::TempDir::read(path), (std::vector<uint8_t>{1, 2, 3, 4, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));

    // A missing file is created.
    WorkFileWriter fresh;
    ASSERT_TRUE(fresh.open(dir.path("new.dat"), WorkFileWriter::Mode::KeepContent));
    ASSERT_TRUE(fresh.write(bytes(2)));
    EXPECT_EQ(testkit::TempDir::read(dir.path("new.dat")), bytes(2));
}

TEST(WorkFileWriter, FailsWhereNoFileCanBeMade) {
    testkit::TempDir dir;
    WorkFileWriter writer;
    // The writer creates a missing file but not a missing folder.
    EXPECT_FALSE(writer.open(dir.path("missing/FOut.dat"), WorkFileWriter::Mode::KeepContent));
    // Writing without an open file is refused by the result, with no exception.
    EXPECT_FALSE(writer.write(bytes(4)));

    // A full disk refuses the write.
    ASSERT_TRUE(writer.open("/dev/full", WorkFileWriter::Mode::KeepContent));
    // On Linux /dev/full opens like a file but answers a write with "no space left", so the
    // failure shows here and not in open().
    EXPECT_FALSE(writer.write(bytes(4)));
}

}  // namespace
}  // namespace shared
