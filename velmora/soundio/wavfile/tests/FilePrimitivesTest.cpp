/*
 * Exercises opening, reading, seeking, writing and closing through numbered files, on real files
 * in a temporary folder. Reads, seeks and writes are driven by tables whose rows hold the input,
 * the precision or origin name and the exact outcome, including the type of the value and the
 * position afterwards. Positions count from 1. File numbers come from a table shared by the whole
 * program and the lowest free one is given out, so a test must close what it opens, either itself
 * or by adding the number to the fixture's list. Messages are collected in the fixture and
 * compared as text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/testing/TempDir.h"
#include "VariantMatchers.h"
#include "runtime/Errors.h"
#include "runtime/MessageHost.h"
#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "velmora/soundio/wavfile/FileTable.h"

using testkit::TempDir;

using runtime::Array;
using runtime::Variant;
using Bytes = std::vector<uint8_t>;

namespace {

std::string framed(const std::string& heading, const std::string& detail) {
    return runtime::framedText(heading, detail, 36);
}

class FilePrimitivesTest : public ::testing::Test {
protected:
    // Opens a file holding `bytes` with mode "rb"; closed when the test ends.
    int16_t openWith(const Bytes& bytes) {
        // The count of files opened so far makes the name unique within a test: f0, f1 and so on.
        const int16_t fid = soundio::fopen(dir.write("f" + std::to_string(opened.size()), bytes), "rb");
        opened.push_back(fid);
        return fid;
    }
    // Runs even when an assertion has ended the test early, so the numbers in the list do not leak
    // into the next test.
    void TearDown() override {
        for (int16_t fid : opened) soundio::closeFile(fid);
    }

    TempDir dir;
    runtime::RecordingMessageHost messages;
    std::vector<int16_t> opened;
};

TEST_F(FilePrimitivesTest, OpenModes) {
    const std::string existing = dir.write("a.bin", {1, 2, 3});
    const std::string missing = dir.path("none.bin");

    // A missing file is refused for "rb" and for "wb+", each with its own message. "RB" fails
    // because mode names are case-sensitive, unlike the precision and origin names further down.
    EXPECT_EQ(soundio::fopen(missing, "rb"), -1);
    EXPECT_EQ(soundio::fopen(missing, "wb+"), -1);
    EXPECT_EQ(soundio::fopen(existing, "RB"), -1);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  framed("Error using fopen.", " Cannot open specifid file for input because file not exist."),
                  framed("Error using fopen.", " Cannot open specifid file for Add because file not exist."),
                  "mode must be 'rb', or 'wr' or  'wb' , or 'wb+'"}));

    // "wr" keeps the content and stands at position 1; "wb" empties an existing file.
    const int16_t wr = soundio::fopen(existing, "wr");
    ASSERT_GT(wr, 0);
    // Reading 1 shows two things at once: the content was kept, and the file stands at its first
    // byte.
    EXPECT_TRUE(sameValue(soundio::fread(wr, 1, "uchar").Data, Variant(uint8_t{1})));
    soundio::closeFile(wr);
    const int16_t wb = soundio::fopen(existing, "wb");
    ASSERT_GT(wb, 0);
    soundio::closeFile(wb);
    // Nothing was written through "wb", so opening alone emptied the file.
    EXPECT_TRUE(TempDir::read(existing).empty());
    // "wr" creates a missing file; "wb+" opens an existing one.
    const int16_t created = soundio::fopen(missing, "wr");
    EXPECT_GT(created, 0);
    soundio::closeFile(created);
    // This works only after the step before it, which created the file; the same call was refused
    // at the top of the test.
    const int16_t add = soundio::fopen(missing, "wb+");
    EXPECT_GT(add, 0);
    soundio::closeFile(add);
}

TEST_F(FilePrimitivesTest, FileNumbersAreTheLowestFree) {
    const std::string name = dir.write("n.bin", {0});
    // One file may be open under several numbers at once.
    const int16_t a = soundio::fopen(name, "rb");
    const int16_t b = soundio::fopen(name, "rb");
    const int16_t c = soundio::fopen(name, "rb");
    // Number 1 also depends on earlier tests having closed their files.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    soundio::closeFile(b);
    // The gap left by b is filled before number 4 is used. The number is not kept, which is why
    // the loop below closes a literal 2.
    EXPECT_EQ(soundio::fopen(name, "rb"), 2);
    // Closing an unknown number merely returns false, while reading from one throws.
    EXPECT_FALSE(soundio::closeFile(77));
    EXPECT_THROW(soundio::fread(77, 1, "uchar"), runtime::Error);
    for (int16_t n : {a, int16_t{2}, c}) soundio::closeFile(n);
}

// One read from the start of a fresh file, with all that it must return and where it must leave
// the file.
struct ReadCase {
    const char* name;
    Bytes bytes;
    // Items asked for, not bytes.
    int32_t n;
    const char* precision;
    // Whole items actually read, which may be fewer than n.
    int32_t count;
    // The type counts as well as the value: a 16-bit 5 does not match a 32-bit 5.
    Variant data;
    const char* kind;
    // One plus the bytes of the whole items read. A partial item is not consumed: the bytes 1, 0,
    // 2 read as shorts end at position 3.
    int64_t positionAfter;
};

// A single item comes back as a plain value and several as an array, except that "char" gives an
// array whenever more than one item was asked for. Plain values take a narrower type where they
// fit: "ushort" 5 is 16-bit but 65535 is 32-bit, and "ulong" 3 is 32-bit but 4294967295 is a
// double. Arrays keep the wide type throughout. When no item can be read, a placeholder stands in
// the data (999, -999 or -999.999 by precision), so callers have to look at the count.
TEST_F(FilePrimitivesTest, ReadPrecisionTable) {
    // 2^32. Four FF bytes read as "ulong" give one less, 4294967295, which a signed 32-bit integer
    // cannot hold.
    const double two32 = 4294967296.0;
    const std::vector<ReadCase> cases = {
        {"uchar array", {1, 2, 3}, 3, "uchar", 3, Array::of<uint8_t>({1, 2, 3}), "b", 4},
        {"uchar, fewer left than asked", {9, 8}, 4, "uchar", 2, Array::of<uint8_t>({9, 8}), "b", 3},
        {"uchar single", {200}, 1, "uchar", 1, Variant(uint8_t{200}), "b", 2},
        {"uchar none", {1}, 0, "uchar", 0, Variant(int16_t{999}), "b", 1},
        {"char single below 128", {65}, 1, "char", 1, Variant(uint8_t{65}), "b", 2},
        {"char single negative", {0x80}, 1, "char", 1, Variant(int16_t{-128}), "b", 2},
        {"char none", {1}, 0, "char", 0, Variant(int16_t{-999}), "b", 1},
        {"char array", {0xFF, 5}, 2, "char", 2, Array::of<int16_t>({-1, 5}), "i", 3},
        {"char array of one", {0xFE}, 3, "char", 1, Array::of<int16_t>({-2}), "i", 2},
        {"short single", {0x34, 0x12}, 1, "short", 1, Variant(int16_t{0x1234}), "i", 3},
        {"short array", {1, 0, 0xFF, 0xFF}, 2, "short", 2, Array::of<int16_t>({1, -1}), "i", 5},
        {"short, one byte left", {7}, 1, "short", 0, Variant(int16_t{-999}), "i", 1},
        {"short, partial item dropped", {1, 0, 2}, 2, "short", 1, Variant(int16_t{1}), "i", 3},
        {"ushort single", {0xFF, 0xFF}, 1, "ushort", 1, Variant(int32_t{65535}), "L", 3},
        {"ushort small single", {5, 0}, 1, "ushort", 1, Variant(int16_t{5}), "L", 3},
        {"ushort array", {0xFF, 0xFF, 2, 0}, 2, "ushort", 2, Array::of<int32_t>({65535, 2}), "L", 5},
        {"ushort none", {1}, 1, "ushort", 0, Variant(int16_t{-999}), "L", 1},
        {"long single", {0xFE, 0xFF, 0xFF, 0xFF}, 1, "long", 1, Variant(int32_t{-2}), "L", 5},
        {"long array", {1, 0, 0, 0, 2, 0, 0, 0}, 2, "long", 2, Array::of<int32_t>({1, 2}), "L", 9},
        {"long none", {1, 2, 3}, 1, "long", 0, Variant(int16_t{-999}), "L", 1},
        {"ulong single", {0xFF, 0xFF, 0xFF, 0xFF}, 1, "ulong", 1, Variant(two32 - 1), "r", 5},
        {"ulong small single", {3, 0, 0, 0}, 1, "ulong", 1, Variant(int32_t{3}), "r", 5},
        {"ulong array", {0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}, 2, "ulong", 2, Array::of<double>({two32 - 1, 3}), "r", 9},
        {"ulong none", {1, 2, 3}, 1, "ulong", 0, Variant(int16_t{-999}), "r", 1},
        {"single", {0, 0, 0xC0, 0x3F}, 1, "single", 1, Variant(1.5f), "single", 5},
        {"single array", {0, 0, 0xC0, 0x3F, 0, 0, 0x80, 0xBF}, 2, "single", 2, Array::of<float>({1.5f, -1.0f}), "single", 9},
        {"single none", {0}, 1, "single", 0, Variant(-999.999), "single", 1},
        {"double", {0, 0, 0, 0, 0, 0, 0x04, 0x40}, 1, "double", 1, Variant(2.5), "r", 9},
        {"double array", {0, 0, 0, 0, 0, 0, 0x04, 0x40, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF}, 2, "double", 2,
         Array::of<double>({2.5, -1.0}), "r", 17},
        {"double none", {1, 2, 3, 4, 5, 6, 7}, 1, "double", 0, Variant(-999.999), "r", 1},
        {"currency", {0x10, 0x27, 0, 0, 0, 0, 0, 0}, 1, "currency", 1, Variant(runtime::Currency{10000}), "currency", 9},
        {"currency array", {0x10, 0x27, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 2, "currency", 2,
         Array::of<runtime::Currency>({runtime::Currency{10000}, runtime::Currency{-1}}), "currency", 17},
        {"currency none", {1}, 1, "currency", 0, Variant(-999.999), "currency", 1},
        {"date", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 1, "data", 1, Variant(runtime::Date{1.0}), "data", 9},
        {"date array", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40}, 2, "data", 2,
         Array::of<runtime::Date>({runtime::Date{1.0}, runtime::Date{2.0}}), "data", 17},
        {"date, partial item dropped", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 9}, 2, "data", 1, Variant(runtime::Date{1.0}), "data", 9},
        {"date none", {1}, 1, "data", 0, Variant(-999.999), "data", 1},
        {"unknown precision", {1, 2}, 1, "int8", 0, Variant(), "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each row makes the read begin at position 1; the files stay open until
        // TearDown.
        const int16_t fid = openWith(c.bytes);
        const soundio::ReadResult r = soundio::fread(fid, c.n, c.precision);
        EXPECT_EQ(r.Count, c.count);
        EXPECT_TRUE(sameValue(r.Data, c.data));
        EXPECT_EQ(r.Kind, c.kind);
        EXPECT_EQ(soundio::fileByNumber(fid)->position(), c.positionAfter);
    }
    // Coming up short is silent, even with no whole item left. A message needs a read that begins
    // past the end, as in the next test.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(FilePrimitivesTest, ReadPastTheEnd) {
    const int16_t fid = openWith({1, 2});
    // Takes both bytes and leaves the file at position 3, one past the end.
    EXPECT_EQ(soundio::fread(fid, 4, "uchar").Count, 2);
    const soundio::ReadResult r = soundio::fread(fid, 1, "uchar");
    // Starting past the end is told apart from finding no whole item: the count is -1 rather than
    // 0.
    EXPECT_EQ(r.Count, -1);
    EXPECT_TRUE(sameValue(r.Data, Variant(int16_t{0})));
    EXPECT_EQ(r.Kind, "");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{framed("Error using fread", "Empty matrix: out of file size")});
}

TEST_F(FilePrimitivesTest, SeekTargets) {
    const int16_t fid = openWith(Bytes(100, 0));
    struct Case {
        int64_t offset;
        const char* origin;
        int16_t status;
        // The target that was computed and returned, even when it was refused.
        int64_t position;
        // Where the file really stands afterwards. After a refused seek it differs from the
        // returned target, because the file does not move.
        int64_t standing;
    };
    const std::vector<Case> cases = {
        {0, "seek_end", 0, 101, 101}, {1, "seek_end", -1, 102, 101}, {-1, "seek_set", -1, 0, 101},
        {9, "SEEK_SET", 0, 10, 10},   {5, "Seek_Cur", 0, 15, 15},   {-15, "seek_cur", -1, 0, 15},
        {-100, "seek_end", 0, 1, 1},
    };
    // The rows run in order on one file, so a "seek_cur" row starts from the standing of the row
    // before: 10 + 5 = 15, then 15 - 15 = 0, which is refused and leaves 15. With 100 bytes the
    // end is position 101, the last place allowed; one further gives 102 and fails. Offset 9 from
    // the start is position 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.origin) + " " + std::to_string(c.offset));
        const soundio::SeekResult r = soundio::fseek(fid, c.offset, c.origin);
        EXPECT_EQ(r.Status, c.status);
        EXPECT_EQ(r.Position, c.position);
        EXPECT_EQ(soundio::fileByNumber(fid)->position(), c.standing);
    }
    // A target out of range is reported by the status alone; an unknown origin, tried next, also
    // gives a message.
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(soundio::fseek(fid, 0, "bof").Status, -1);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{framed("Error using fseek", "The third operand must be SEEK_SET or SEEK_CUR or SEEK_END ")});
}

// One write to an empty file, with the value returned and the bytes left on disk.
struct WriteCase {
    const char* name;
    Variant data;
    const char* precision;
    // Bytes written for text and arrays, but 1 for a single number whatever its width: a "long"
    // returns 1 for its 4 bytes. Zero means nothing was written.
    int32_t result;
    Bytes written;
};

// Text goes out in a single-byte encoding, so the two UTF-8 bytes of an accented letter become the
// one byte E9. Single numbers are converted to the precision, with halves going to the even
// neighbour: 2.5 gives 2 and -3.5 gives -4, stored as FC FF FF FF. Arrays are not converted: the
// precision has to name their element type, and it uses other words than for single numbers,
// "integer" for 16-bit and "byte" for 8-bit elements. A pair that does not match writes nothing
// and raises no error.
TEST_F(FilePrimitivesTest, WriteForms) {
    const std::vector<WriteCase> cases = {
        {"identifier", Variant("RIFF"), "_string", 4, {0x52, 0x49, 0x46, 0x46}},
        {"single-byte text", Variant("\xC3\xA9!"), "_string", 2, {0xE9, '!'}},
        {"long", Variant(int32_t{18}), "long", 1, {0x12, 0, 0, 0}},
        {"short", Variant(int16_t{1}), "short", 1, {1, 0}},
        {"uchar in capitals", Variant(7.0), "UCHAR", 1, {7}},
        {"short rounds halves to even", Variant(2.5), "short", 1, {2, 0}},
        {"long rounds halves to even", Variant(-3.5), "long", 1, {0xFC, 0xFF, 0xFF, 0xFF}},
        {"numeric text", Variant("3"), "long", 1, {3, 0, 0, 0}},
        {"double", Variant(0.5), "double", 1, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {"number with a precision it lacks", Variant(1.0), "single", 0, {}},
        {"text that is no number", Variant("abc"), "long", 0, {}},
        {"integer array", Array::of<int16_t>({1, -2}), "integer", 4, {1, 0, 0xFE, 0xFF}},
        {"byte array", Array::of<uint8_t>({5, 6, 7}), "byte", 3, {5, 6, 7}},
        {"text array", Array::of<std::string>({"ab", "c"}), "string", 3, {'a', 'b', 'c'}},
        {"two-dimensional array in storage order",
         Array::of<int32_t>({1, 2, 3, 4}, runtime::Bounds{1, 2}, runtime::Bounds{1, 2}), "long", 16,
         {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
        {"array of another element type", Array::of<double>({1.0}), "integer", 0, {}},
        {"empty value", Variant(), "long", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path("w.bin");
        // The path is the same for each row; "wb" clears what the previous row wrote.
        const int16_t fid = soundio::fopen(path, "wb");
        ASSERT_GT(fid, 0);
        EXPECT_EQ(soundio::fwrite(fid, c.data, c.precision), c.result);
        soundio::closeFile(fid);
        EXPECT_EQ(TempDir::read(path), c.written);
    }
}

// Each value lies just outside its range, such as 256 for a byte or 2^31 for a "long". It must
// raise an error and not wrap, which would turn 256 into 0.
TEST_F(FilePrimitivesTest, WriteOfANumberThatDoesNotFitIsAnOverflow) {
    const int16_t fid = soundio::fopen(dir.path("o.bin"), "wb");
    opened.push_back(fid);
    for (const auto& [value, precision] : std::vector<std::pair<double, const char*>>{
             {256, "uchar"}, {-1, "uchar"}, {32768, "short"}, {2147483648.0, "long"}}) {
        try {
            soundio::fwrite(fid, Variant(value), precision);
            // Reached only if the write did not throw.
            ADD_FAILURE() << value << " as " << precision;
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), runtime::ErrOverflow);
        }
    }
    // The range is checked before any byte goes out, so four refused writes leave the file empty.
    EXPECT_EQ(soundio::fileByNumber(fid)->length(), 0);
}

TEST_F(FilePrimitivesTest, WriteAtThePositionOverwritesInPlace) {
    const std::string path = dir.write("p.bin", {1, 2, 3, 4});
    const int16_t fid = soundio::fopen(path, "wr");
    opened.push_back(fid);
    // Offset 1 from the start is position 2, so the two bytes of the short replace the second and
    // third bytes. The fourth stays: writing neither inserts nor cuts the file.
    soundio::fseek(fid, 1, "seek_set");
    EXPECT_EQ(soundio::fwrite(fid, Variant(int16_t{-1}), "short"), 1);
    EXPECT_EQ(soundio::fileByNumber(fid)->position(), 4);
    // The file is still open here, so the bytes must reach the disk without waiting for the close.
    EXPECT_EQ(TempDir::read(path), (Bytes{1, 0xFF, 0xFF, 4}));
}

}  // namespace
