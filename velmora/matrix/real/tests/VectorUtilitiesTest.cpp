/*
 * Checks three vector helpers of clsMatrix on small rows and columns: removing an offset,
 * multiplying two stretches of a row, and binary search. Each test pairs the numeric result with
 * the messages collected in boxes, since a return value such as 0 can stand for a valid answer or
 * for an index out of range. Indices count from 1, and the search also writes back through its two
 * bound arguments.
 */
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using VectorUtilities = MessageTest;
const std::string outsideBox = "Index exceeds matrix dimensions.";

std::shared_ptr<clsMatrix> rowOf(std::vector<double> v) { return clsMatrix::create()->SetRealAll(Array::of<double>(std::move(v))); }
// Builds an n by 1 matrix of rank 2, while rowOf yields an array of rank 1; the helpers can treat
// the two differently.
std::shared_ptr<clsMatrix> columnOf(const std::vector<double>& v) {
    return clsMatrix::create()->SetRealAll(byRows<double>({1, static_cast<int32_t>(v.size())}, {1, 1}, v));
}

TEST_F(VectorUtilities, OffsetRemovedIsTheMeanOfTheFirstSamples) {
    // The mean of the first two samples, (1 + 3) / 2 = 2, is taken off all four. The result keeps
    // the row or column layout of its source.
    auto column = columnOf({1, 3, 8, 10})->SoundMinusAverage1(Variant(2));
    EXPECT_EQ(layout(column->GetRealAll()), "rank 2 [1..4]x[1..1]");
    EXPECT_EQ(column->elements().values(), (std::vector<double>{-1, 1, 6, 8}));
    auto row = rowOf({1, 3, 8, 10})->SoundMinusAverage1(Variant(2));
    EXPECT_EQ(layout(row->GetRealAll()), "rank 1 [1..4]");
    EXPECT_EQ(row->elements().values(), (std::vector<double>{-1, 1, 6, 8}));
    // 2.5 sums two samples (half to even) but divides by 2.5.
    EXPECT_EQ(rowOf({1, 3, 8, 10})->SoundMinusAverage1(Variant(2.5))->elements().values(),
              (std::vector<double>{1 - 1.6, 3 - 1.6, 8 - 1.6, 10 - 1.6}));
    EXPECT_EQ(rowOf({7})->SoundMinusAverage1(Variant(1))->elements().values(), std::vector<double>{0});
    // A matrix gives its first column, corrected.
    auto grid = clsMatrix::create()->SetRealAll(byRows<double>({1, 2}, {1, 2}, {2, 9, 4, 9}));
    // The first column is 2, 4 with mean 3, which leaves -1 and 1; the 9s of the second column do
    // not appear.
    EXPECT_EQ(grid->SoundMinusAverage1(Variant(2))->elements().values(), (std::vector<double>{-1, 1}));
    EXPECT_TRUE(boxes.messages.empty());

    // The count must round to between 1 and the length: 0.4 rounds to 0 and 5 exceeds the four
    // samples. Here the failure is a null pointer, so callers have to test for it.
    for (double nsum : {0.0, 0.4, 5.0, -1.0}) {
        boxes.clear();
        EXPECT_EQ(rowOf({1, 3, 8, 10})->SoundMinusAverage1(Variant(nsum)), nullptr) << nsum;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{outsideBox}) << nsum;
    }
}

TEST_F(VectorUtilities, ScalarProductOfTwoStretchesOfARow) {
    const auto row = rowOf({1, 2, 3, 4});
    // The arguments are two start indices and a length: 1 * 3 + 2 * 4 = 11. The stretches may
    // overlap or coincide, as in the next call.
    EXPECT_EQ(row->ScallProd(Variant(1), Variant(3), Variant(2)), 11);
    EXPECT_EQ(row->ScallProd(Variant(2), Variant(2), Variant(3)), 4 + 9 + 16);
    EXPECT_EQ(row->ScallProd(Variant(1), Variant(3), Variant(0)), 0);
    // A column gives 0 without a message, although the same samples in a row give 11.
    EXPECT_EQ(columnOf({1, 2, 3, 4})->ScallProd(Variant(1), Variant(3), Variant(2)), 0);
    EXPECT_TRUE(boxes.messages.empty());
    // Three elements from index 3 would need index 5 of 4. The result is 0 again, so only the
    // message tells this from a real product of 0.
    EXPECT_EQ(row->ScallProd(Variant(1), Variant(3), Variant(3)), 0);  // runs past the end
    EXPECT_EQ(row->ScallProd(Variant(0), Variant(1), Variant(1)), 0);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{outsideBox, outsideBox}));
}

TEST_F(VectorUtilities, BinarySearchNarrowsTheBounds) {
    struct Case {
        std::vector<double> x;
        int32_t left, right;
        double num, tolerance;
        int32_t want, wantLeft, wantRight;
    };
    const std::vector<double> odd = {1, 3, 5, 7, 9};
    // In the first case Left moves to 3, whose sample 5 lies below 6, and index 4 is returned.
    // Numbers beyond either end, 0 and 12, give the nearest end and leave the bounds alone. With
    // tolerance 0.5 the search for 3.25 accepts 3.1 at index 4, though 3.2 and 3.3 are closer.
    const std::vector<Case> cases = {
        {odd, 1, 5, 6, 1e-8, 4, 3, 5},
        {odd, 1, 5, 0, 1e-8, 1, 1, 5},
        {odd, 1, 5, 9, 1e-8, 5, 1, 5},
        {odd, 1, 5, 12, 1e-8, 5, 1, 5},
        {odd, 1, 5, 5, 1e-8, 3, 3, 5},
        {odd, 1, 5, 5 + 1e-9, 1e-8, 3, 3, 5},
        {odd, 4, 2, 5, 1e-8, 0, 4, 2},  // reversed bounds
        {{1, 2, 3, 3.1, 3.2, 3.3, 9, 10}, 1, 8, 3.25, 0.5, 4, 4, 8},
        // Without a tolerance the bounds stop moving at (2, 3): the search ends at Left.
        {{1, 3, 5, 7}, 2, 3, 3, 0, 2, 2, 3},
        // A vector that is not ascending still ends.
        {{9, 1, 8, 2, 7}, 1, 5, 4, 1e-8, 1, 1, 5},
    };
    for (const Case& c : cases) {
        // The search changes both bounds through references, so each call gets fresh copies and
        // the table stays intact.
        int32_t left = c.left, right = c.right;
        EXPECT_EQ(rowOf(c.x)->BinSearchInArray(left, right, c.num, c.tolerance), c.want) << c.num;
        EXPECT_EQ(left, c.wantLeft) << c.num;
        EXPECT_EQ(right, c.wantRight) << c.num;
        int32_t columnLeft = c.left, columnRight = c.right;
        EXPECT_EQ(columnOf(c.x)->BinSearchInArray(columnLeft, columnRight, c.num, c.tolerance), c.want) << c.num;
    }
    EXPECT_TRUE(boxes.messages.empty());
    // Right is 6 but the vector has five samples, so a message appears. Reversed bounds in the
    // table also return 0, but silently; 0 is never a valid index.
    int32_t left = 1, right = 6;
    EXPECT_EQ(rowOf(odd)->BinSearchInArray(left, right, 4), 0);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{outsideBox});
}

}  // namespace
}  // namespace matrix::testing
