/*
 * Checks how a matrix object is written to a file when it is passed as the value. A small matrix
 * class returns whatever tag, sizes and content a case gives it, and a helper wraps it in the
 * variant that the write call takes. Real matrices are converted to the precision asked for, while
 * the integer matrix is written as "long" and refused as "integer", and text ignores the
 * precision. The files are read back to compare the bytes, and a matrix whose sizes do not match
 * its content must leave nothing behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "runtime/Array.h"
#include "runtime/Errors.h"
#include "velmora/matrix/core/MatrixObject.h"
#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "velmora/soundio/wavfile/FileTable.h"

using testkit::TempDir;

namespace {

using namespace wavbytes;
using runtime::Array;
using runtime::Bounds;

// A matrix object that hands out a fixed content, with whatever sizes and tag a case gives it.
class FixedMatrix : public matrix::MatrixObject {
public:
    // The sizes are not checked against the content; the test with too large a size relies on
    // that.
    FixedMatrix(std::string tag, int32_t rows, int32_t cols, runtime::Variant all) : all_(std::move(all)) {
        TypeOfMatrix = std::move(tag);
        size1 = rows;
        size2 = cols;
    }
    // Reports Real whatever the tag, also for the integer, text and complex cases below.
    matrix::ClassKind kind() const override { return matrix::ClassKind::Real; }
    runtime::Variant GetRealAll() const override { return all_; }

private:
    runtime::Variant all_;
};

runtime::Variant matrixValue(std::string tag, int32_t rows, int32_t cols, runtime::Variant all) {
    return runtime::Variant(runtime::ObjectRef(std::make_shared<FixedMatrix>(std::move(tag), rows, cols, std::move(all))));
}

struct Case {
    const char* name;
    runtime::Variant matrix;
    const char* precision;
    // Bytes written, not elements: four shorts give 8.
    int32_t result;
    Bytes written;
};

TEST(MatrixWrite, RealIntegerAndTextMatrices) {
    // 2 x 2 real [[1.5, 2], [3, 4.5]], stored column by column.
    const auto real = matrixValue("r", 2, 2, Array::of<double>({1.5, 3, 2, 4.5}, Bounds{1, 2}, Bounds{1, 2}));
    // Content for a one-row matrix is given with one dimension, for more rows with two.
    const auto row = matrixValue("L", 1, 3, Array::of<int32_t>({1, -1, 300}));
    const auto texts = matrixValue("s", 2, 1, Array::of<std::string>({"ab", "c"}, Bounds{1, 2}, Bounds{1, 1}));
    // Halves go to the even neighbour: 1.5 becomes 2, 4.5 becomes 4 and 0.5 becomes 0. Texts run
    // together with no separator, so "ab" and "c" make 3 bytes.
    const std::vector<Case> cases = {
        {"real as short, halves to even, column by column", real, "short", 8, cat({le16(2), le16(3), le16(2), le16(4)})},
        {"real as double", real, "double", 32, {}},
        {"real as uchar", matrixValue("r", 1, 2, Array::of<double>({0.5, 255})), "uchar", 2, {0, 255}},
        {"real as single", matrixValue("r", 1, 1, Array::of<double>({1.5})), "single", 4, {0, 0, 0xC0, 0x3F}},
        {"one-row integer as long", row, "long", 12, cat({le32(1), le32(uint32_t(-1)), le32(300)})},
        {"integer with another precision", row, "integer", 0, {}},
        {"text whatever the precision", texts, "double", 3, text("abc")},
        {"complex tag", matrixValue("c", 1, 1, Array::of<double>({1})), "double", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.path("m.bin");
        const int16_t fid = soundio::fopen(path, "wb");
        EXPECT_EQ(soundio::fwrite(fid, c.matrix, c.precision), c.result);
        soundio::closeFile(fid);
        // A row with a result but no bytes has its content left unchecked here, as for the real
        // matrix as double, where only the size 4 * 8 = 32 counts. A result of 0 does require an
        // empty file.
        if (!c.written.empty() || c.result == 0) {
            EXPECT_EQ(TempDir::read(path), c.written);
        }
    }
}

TEST(MatrixWrite, RealAsDoubleKeepsEveryBit) {
    TempDir dir;
    const std::string path = dir.path("d.bin");
    const int16_t fid = soundio::fopen(path, "wb");
    // Neither 1/3 nor -0.1 is exact in binary, so a detour through single precision would change
    // them and fail the exact comparison below.
    const double third = 1.0 / 3;
    soundio::fwrite(fid, matrixValue("r", 2, 1, Array::of<double>({third, -0.1}, Bounds{1, 2}, Bounds{1, 1})), "double");
    soundio::closeFile(fid);
    const Bytes b = TempDir::read(path);
    // Stops the test before the copies below could read outside the buffer.
    ASSERT_EQ(b.size(), 16u);
    double first, second;
    std::memcpy(&first, b.data(), 8);
    std::memcpy(&second, b.data() + 8, 8);
    EXPECT_EQ(first, third);
    EXPECT_EQ(second, -0.1);
}

// Sizes that claim more than the content holds fail the index check and write nothing.
TEST(MatrixWrite, SizesBeyondTheContentWriteNothing) {
    TempDir dir;
    const std::string path = dir.path("x.bin");
    const int16_t fid = soundio::fopen(path, "wb");
    // Claims three columns for two elements, so the third index is out of bounds.
    const auto lying = matrixValue("r", 1, 3, Array::of<double>({1, 2}));
    try {
        soundio::fwrite(fid, lying, "double");
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::ErrSubscript);
    }
    soundio::closeFile(fid);
    // The first two elements are in range, yet not even they may reach the file.
    EXPECT_TRUE(TempDir::read(path).empty());
}

}  // namespace
