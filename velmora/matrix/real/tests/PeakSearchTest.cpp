/*
 * Looks for peaks and extremes in short vectors and compares positions, tables and array bounds
 * with lists worked out by hand. The same samples are passed as a row and as a column where
 * orientation must not matter. Positions count from 1, which leaves 0 free to mean that no peak
 * was found. The peak list, the value and position table and the sorted table build on the same
 * notion of a peak, so a change to it shows in several tests.
 */
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using PeakSearch = MessageTest;

std::shared_ptr<clsMatrix> rowOf(std::vector<double> v) { return clsMatrix::create()->SetRealAll(Array::of<double>(std::move(v))); }
// The bounds 1 to n and 1 to 1 make a two-dimensional array of one column, whereas rowOf passes a
// one-dimensional one.
std::shared_ptr<clsMatrix> columnOf(const std::vector<double>& v) {
    return clsMatrix::create()->SetRealAll(byRows<double>({1, static_cast<int32_t>(v.size())}, {1, 1}, v));
}
// A peak table read row by row: value, position, value, position, ...
std::vector<double> tableByRows(const clsMatrix& m) {
    // Reads through Real by row and column, so a one-row table stored with rank 1 and a table of
    // several rows are flattened alike.
    std::vector<double> out;
    for (int32_t i = 1; i <= m.size1; ++i)
        for (int32_t j = 1; j <= m.size2; ++j) out.push_back(m.Real(i, j));
    return out;
}

// The peaks are 5 at 2, 3 at 4, 5 at 7 and 4 at 9. The flat top at 4 and 5 is reported by its
// first position.
const std::vector<double> signal = {0, 5, 1, 3, 3, 0, 5, 2, 4, 1};

TEST_F(PeakSearch, PeaksNeedARiseAndAFallAfterAnyFlatTop) {
    struct Case {
        std::vector<double> x;
        std::optional<double> level;
        std::vector<int32_t> want;
    };
    // The level is inclusive: 4 keeps the peak of height 4 and drops the one of height 3. When
    // nothing qualifies the result is a single 0, not an empty array.
    const std::vector<Case> cases = {
        {signal, std::nullopt, {2, 4, 7, 9}},
        {signal, 4, {2, 7, 9}},
        {signal, 5, {2, 7}},
        {signal, 6, {0}},
        {{1, 3, 3, 2, 5, 5, 5}, std::nullopt, {2}},  // flat top at the end is no peak
        {{1, 2, 2, 3, 1}, std::nullopt, {4}},        // flat top that rises again is no peak
        {{4, 4, 4, 4}, std::nullopt, {0}},
        {{1, 2}, std::nullopt, {0}},
        {{9, 1, 9}, std::nullopt, {0}},              // the ends are never peaks
    };
    for (const Case& c : cases) {
        for (const auto& m : {rowOf(c.x), columnOf(c.x)}) {
            auto peaks = m->FoundIndexesExstremumInVector_Max(c.level);
            EXPECT_EQ(layout(peaks->GetRealAll()), "rank 1 [1.." + std::to_string(c.want.size()) + "]");
            EXPECT_EQ(peaks->elements().values(), c.want) << c.x.size() << " level " << c.level.value_or(-1);
        }
    }
    // Neither a row nor a column, so it yields the single 0 without a message, although the middle
    // row 0, 5, 0 would hold a peak by itself.
    auto grid = clsMatrix::create()->SetRealAll(byRows<double>({1, 3}, {1, 3}, {0, 1, 0, 0, 5, 0, 0, 1, 0}));
    EXPECT_EQ(grid->FoundIndexesExstremumInVector_Max()->elements().values(), std::vector<int32_t>{0});
    EXPECT_TRUE(boxes.messages.empty());
}

// The plain table keeps the order of position. The sorted one goes by falling value, and asking
// for 3 of the 4 peaks drops the lowest, 3 at position 4.
TEST_F(PeakSearch, TableAndSortedTable) {
    EXPECT_EQ(tableByRows(*rowOf(signal)->ExstremumValueAndIndexMax()), (std::vector<double>{5, 2, 3, 4, 5, 7, 4, 9}));
    EXPECT_EQ(tableByRows(*columnOf(signal)->ExstremumValueAndIndexMax(4)), (std::vector<double>{5, 2, 5, 7, 4, 9}));

    // The quantity is passed by reference and may be changed: 3 is kept, while 0 is raised to 1
    // and yields the best peak alone.
    int32_t quantity = 3;
    EXPECT_EQ(tableByRows(*rowOf(signal)->SortExstremumMax(quantity)), (std::vector<double>{5, 2, 5, 7, 4, 9}));
    EXPECT_EQ(quantity, 3);
    quantity = 0;
    auto one = rowOf(signal)->SortExstremumMax(quantity);
    EXPECT_EQ(layout(one->GetRealAll()), "rank 1 [1..2]");
    EXPECT_EQ(tableByRows(*one), (std::vector<double>{5, 2}));
    EXPECT_EQ(quantity, 1);

    // Equal values come out by rising position; more Quantity than peaks keeps them all.
    quantity = 10;
    // Three peaks share the height 5, at 2, 7 and 11, which is what makes the order among equals
    // visible.
    const std::vector<double> fivePeaks = {0, 5, 1, 3, 3, 0, 5, 2, 4, 1, 5, 0};
    EXPECT_EQ(tableByRows(*rowOf(fivePeaks)->SortExstremumMax(quantity)),
              (std::vector<double>{5, 2, 5, 7, 5, 11, 4, 9, 3, 4}));

    // No peak: the zero table, passed on by the sort; one peak: a 1 x 2 row.
    for (const auto& m : {rowOf({1, 1, 1}), rowOf({2})}) {
        // The pair 0, 0 cannot be mistaken for a peak, since a real position is at least 1.
        auto table = m->ExstremumValueAndIndexMax();
        EXPECT_EQ(layout(table->GetRealAll()), "rank 1 [1..2]");
        EXPECT_EQ(tableByRows(*table), (std::vector<double>{0, 0}));
        EXPECT_EQ(tableByRows(*m->SortExstremumMax(quantity)), (std::vector<double>{0, 0}));
    }
    EXPECT_EQ(tableByRows(*rowOf({0, 3, 0})->SortExstremumMax(quantity)), (std::vector<double>{3, 2}));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(PeakSearch, SmallestAndLargestWithTheirPlaces) {
    struct Case {
        Array input;
        std::vector<double> want;
    };
    // The record holds the smallest, the largest, their rows and then their columns: in 2, 7 / 9,
    // 1 the smallest is at (2, 2) and the largest at (2, 1), giving 1, 9, 2, 2, 2, 1. A vector
    // puts its positions in the third and fourth places and leaves the last two 0. In 2, 8, 8, 1,
    // 1 the equal pairs decide the places: the smallest takes the second of its pair, 5, and the
    // largest the first of its pair, 2.
    const std::vector<Case> cases = {
        {Array::of<double>({3, 1, 4, 1, 5, 9, 2, 6}), {1, 9, 2, 6, 0, 0}},
        {Array::of<double>({5, 5, 7, 8}), {5, 8, 2, 4, 0, 0}},  // the second of an equal pair
        {Array::of<double>({4}), {4, 4, 1, 1, 0, 0}},
        {Array::of<double>({2, 8, 8, 1, 1}), {1, 8, 5, 2, 0, 0}},  // pairs (2, 3) and (4, 5)
        {byRows<double>({1, 3}, {1, 1}, {7, 2, 9}), {2, 9, 2, 3, 0, 0}},
        {byRows<double>({1, 2}, {1, 2}, {2, 7, 9, 1}), {1, 9, 2, 2, 2, 1}},
        {byRows<double>({1, 2}, {1, 2}, {1, 2, 3, 4}), {1, 4, 1, 2, 1, 2}},
        {byRows<double>({1, 2}, {1, 2}, {3, 3, 3, 3}), {3, 3, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        auto record = clsMatrix::create()->SetRealAll(c.input)->MinmaxIndex();
        EXPECT_EQ(layout(record->GetRealAll()), "rank 1 [1..6]");
        EXPECT_EQ(record->elements().values(), c.want) << layout(c.input);
    }
    // Without elements there is no record at all, not one of zeros.
    EXPECT_EQ(clsMatrix::create()->MinmaxIndex(), nullptr);
}

}  // namespace
}  // namespace matrix::testing
