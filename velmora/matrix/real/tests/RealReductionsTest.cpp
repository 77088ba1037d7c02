/*
 * Checks the members that condense or scan a real matrix: extremes and their positions, truth
 * tests, sums, running sums, reversal and absolute values. Inputs are built row by row and results
 * are turned into text such as "2x1 [1; 3]", so shape and content are compared in one step. Many
 * cases turn on the dimension argument: left out, along the lines, across a dimension of length
 * one, or above 2. The outcome then ranges from a new matrix to the receiver itself, an empty
 * value or no object.
 */
#include <cmath>

#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using RealReductions = MessageTest;

// The column count follows from the number of values: 2 rows and 6 values give 2x3.
std::shared_ptr<clsMatrix> realRows(int32_t rows, std::vector<double> v) { return matrixOf<clsMatrix>(rows, std::move(v)); }
// A null result becomes text as well, so the tables can list it beside real matrices without a
// branch.
std::string realText(const std::shared_ptr<clsMatrix>& m) { return m ? describe<double>(*m) : "no object"; }
std::string longText(const std::shared_ptr<clsLong>& m) { return m ? describe<int32_t>(*m) : "no object"; }
// Stands for a dimension argument left out. A matrix of one row is then worked along the row, and
// others down their columns.
const Variant none = Variant::missing();

TEST_F(RealReductions, MinMaxAndMinmax) {
    const struct { int32_t rows; std::vector<double> v; double mn, mx; } cases[] = {
        {1, {3, 1, 2}, 1, 3},
        {1, {5}, 5, 5},
        {1, {4, 2, 9, 1}, 1, 9},
        {3, {2, 8, -1}, -1, 8},
        {2, {1, 5, 3, -4}, -4, 5},
        {1, {2, 2, 2, 2}, 2, 2},
    };
    for (const auto& c : cases) {
        auto m = realRows(c.rows, c.v);
        EXPECT_EQ(m->Min(), c.mn);
        EXPECT_EQ(m->Max(), c.mx);
        EXPECT_EQ(values<double>(m->Minmax()->GetRealAll()), (std::vector<double>{c.mn, c.mx}));
        EXPECT_EQ(layout(m->Minmax()->GetRealAll()), "rank 1 [1..2]");
    }
    // An unfilled matrix has no smallest element, so an error is raised and no number is made up.
    EXPECT_THROW(clsMatrix::create()->Min(), runtime::Error);
    EXPECT_THROW(clsMatrix::create()->Minmax(), runtime::Error);
}

// The search must begin anew on each line. In [1 5; 3 4] along dimension 2 the minima are 1 and 3;
// a minimum carried over from the first row would give 1 twice.
TEST_F(RealReductions, ExtremesAlongADimensionRestartForEveryLine) {
    auto grid = realRows(2, {1, 5, 3, 4});
    auto wide = realRows(2, {4, 9, 2, 8, 1, 9});
    // Among equal values the first position wins: {4, 2, 2} has its minimum at 2 and {7, 7, 1} its
    // maximum at 1. Dimensions above 2 work like 2, as 3 and 5 show here.
    const struct { std::shared_ptr<clsMatrix> m; Variant dim; std::string minDim, maxDim, minIndex, maxIndex; } cases[] = {
        {grid, none, "1x2 [1 4]", "1x2 [3 5]", "1x2 [1 2]", "1x2 [2 1]"},
        {grid, Variant(2), "2x1 [1; 3]", "2x1 [5; 4]", "2x1 [1; 1]", "2x1 [2; 2]"},
        {wide, Variant(3), "2x1 [2; 1]", "2x1 [9; 9]", "2x1 [3; 2]", "2x1 [2; 3]"},
        {wide, Variant(1), "1x3 [4 1 2]", "1x3 [8 9 9]", "1x3 [1 2 1]", "1x3 [2 1 2]"},
        {realRows(3, {4, 2, 2}), none, "1x1 [2]", "1x1 [4]", "1x1 [2]", "1x1 [1]"},
        {realRows(1, {7, 7, 1}), none, "1x1 [1]", "1x1 [7]", "1x1 [3]", "1x1 [1]"},
        {realRows(1, {7, 7, 1}), Variant(5), "1x1 [1]", "1x1 [7]", "1x1 [3]", "1x1 [1]"},
        {realRows(1, {5}), none, "1x1 [5]", "1x1 [5]", "1x1 [1]", "1x1 [1]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(realText(c.m->MinDim(c.dim)), c.minDim);
        EXPECT_EQ(realText(c.m->MaxDim(c.dim)), c.maxDim);
        EXPECT_EQ(longText(c.m->MinIndex(c.dim)), c.minIndex);
        EXPECT_EQ(longText(c.m->MaxIndex(c.dim)), c.maxIndex);
        // Even where the reduction gives a single element, the result is a separate matrix.
        EXPECT_NE(c.m->MinDim(c.dim), c.m);
    }
}

TEST_F(RealReductions, TrivialDimensionGivesTheReceiverOrOwnPositions) {
    auto row = realRows(1, {9, 8, 7});
    auto column = realRows(3, {9, 8, 7});
    // Across a dimension of length one the extremes are the elements themselves, and the very same
    // object comes back. Changing such a result changes the source.
    EXPECT_EQ(row->MinDim(Variant(1)), row);
    EXPECT_EQ(column->MaxDim(Variant(2)), column);
    // The index members still build a new integer matrix here, holding the running positions 1, 2,
    // 3 and not a 1 for each element.
    EXPECT_EQ(longText(row->MinIndex(Variant(1))), "1x3 [1 2 3]");
    EXPECT_EQ(longText(column->MaxIndex(Variant(2))), "3x1 [1; 2; 3]");
    EXPECT_EQ(column->MinIndex(Variant(2))->TypeOfMatrix, "L");
}

TEST_F(RealReductions, ElementwiseExtremes) {
    auto x = realRows(2, {1, 5, 7, 2});
    auto a = realRows(2, {3, 4, 6, 8});
    EXPECT_EQ(realText(x->MinRR(*a)), "2x2 [1 4; 6 2]");
    EXPECT_EQ(realText(x->MaxRR(*a)), "2x2 [3 5; 7 8]");
    auto r = realRows(1, {2.5, 3});
    auto l = matrixOf<clsLong>(1, std::vector<int32_t>{1, 9});
    // Mixed operands are compared as reals: 2.5 against 1 stays 2.5 and is not cut to an integer.
    EXPECT_EQ(realText(r->MaxRL(*l)), "1x2 [2.5 9]");
    EXPECT_EQ(realText(r->MinRL(*l)), "1x2 [1 3]");
    auto signs = realRows(2, {-1, 2, 3, -4});
    EXPECT_EQ(realText(signs->MinNum(0)), "2x2 [-1 0; 0 -4]");
    EXPECT_EQ(realText(signs->MaxRNum(0)), "2x2 [0 2; 3 0]");
    EXPECT_EQ(realText(realRows(1, {1, 3, 5})->MinNum(2)), "1x3 [1 2 2]");
    EXPECT_TRUE(boxes.texts().empty());
}

// A mismatch shows the box and gives back the receiver, so a null test does not reveal it. A 1x1
// matrix is not spread here; MinNum and MaxRNum take a plain number for that.
TEST_F(RealReductions, ElementwiseSizeMismatchGivesTheReceiver) {
    auto x = realRows(2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(x->MinRR(*realRows(3, {1, 2, 3, 4, 5, 6})), x);
    EXPECT_EQ(x->MaxRR(*realRows(1, {1})), x);
    EXPECT_EQ(x->MinRL(*matrixOf<clsLong>(1, std::vector<int32_t>{1})), x);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, "Matrix dimensions must agree."));
}

TEST_F(RealReductions, TruthTests) {
    auto grid = realRows(2, {1, 0, 2, 3, 4, 0});
    auto row = realRows(1, {1, 0, 2});
    auto column = realRows(2, {5, 0});
    // In [1 0 2; 3 4 0] only the first column is free of zeros, hence all = [1 0 0], while each
    // column has a nonzero element. For a row with dimension 1 or 3, and a column with dimension
    // 2, each element is tested by itself. Negative zero counts as zero.
    const struct { std::shared_ptr<clsMatrix> m; Variant dim; std::string all, any; } cases[] = {
        {grid, none, "1x3 [1 0 0]", "1x3 [1 1 1]"},
        {grid, Variant(2), "2x1 [0; 0]", "2x1 [1; 1]"},
        {grid, Variant(3), "2x1 [0; 0]", "2x1 [1; 1]"},
        {row, none, "1x1 [0]", "1x1 [1]"},
        {row, Variant(1), "1x3 [1 0 1]", "1x3 [1 0 1]"},
        {row, Variant(3), "1x3 [1 0 1]", "1x3 [1 0 1]"},
        {column, none, "1x1 [0]", "1x1 [1]"},
        {column, Variant(2), "2x1 [1; 0]", "2x1 [1; 0]"},
        {realRows(1, {-0.0}), Variant(2), "1x1 [0]", "1x1 [0]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(longText(c.m->All(c.dim)), c.all);
        EXPECT_EQ(longText(c.m->AnyObj(c.dim)), c.any);
    }
    EXPECT_EQ(realRows(2, {1, -2, 3, 4})->AllAll(), 1);
    EXPECT_EQ(realRows(1, {1, 0})->AllAll(), 0);
    EXPECT_EQ(realRows(2, {0, 0, 0, 0})->AnyAny(), 0);
    EXPECT_EQ(realRows(1, {-0.0, 0})->AnyAny(), 0);
    // With no elements, "all" holds and "any" does not. All, which has to build a result by
    // dimension, raises an error instead.
    EXPECT_EQ(clsMatrix::create()->AllAll(), 1);
    EXPECT_EQ(clsMatrix::create()->AnyAny(), 0);
    EXPECT_THROW(clsMatrix::create()->All(), runtime::Error);
}

TEST_F(RealReductions, AbsMIsANewMatrix) {
    auto m = realRows(1, {-1.5, 0, 2});
    m->Name = "A";
    auto a = m->AbsM();
    EXPECT_EQ(realText(a), "1x3 [1.5 0 2]");
    EXPECT_EQ(a->Name, "");
    EXPECT_EQ(realText(m), "1x3 [-1.5 0 2]");
}

// Sum returns a Variant whose content depends on the shape: a number for a vector summed along its
// length, a matrix for a grid, and an empty value for a vector with dimension 3.
TEST_F(RealReductions, SumsAlongEachShape) {
    EXPECT_EQ(realRows(1, {1, 2, 3})->Sum().toDouble(), 6);
    EXPECT_EQ(realRows(1, {7})->Sum().toDouble(), 7);
    // A single element gives a number even for dimension 1, where a longer row gives a matrix.
    EXPECT_EQ(realRows(1, {7})->Sum(Variant(1)).toDouble(), 7);
    EXPECT_EQ(realRows(3, {1, 2, 3})->Sum().toDouble(), 6);
    EXPECT_TRUE(realRows(1, {1, 2, 3})->Sum(Variant(3)).isEmpty());
    EXPECT_TRUE(realRows(3, {1, 2, 3})->Sum(Variant(3)).isEmpty());
    auto object = [](const Variant& v) { return std::dynamic_pointer_cast<clsMatrix>(v.object()); };
    auto row = realRows(1, {1, 2, 3});
    auto copy = object(row->Sum(Variant(1), std::string("S")));
    EXPECT_EQ(realText(copy), "1x3 [1 2 3]");
    // Unlike MinDim and Reverse across a length-one dimension, Sum makes a copy, so the name goes
    // to the new matrix and not to the receiver.
    EXPECT_NE(copy, row);
    EXPECT_EQ(copy->Name, "S");
    auto grid = realRows(2, {1, 2, 3, 4});
    EXPECT_EQ(realText(object(grid->Sum())), "1x2 [4 6]");
    EXPECT_EQ(realText(object(grid->Sum(Variant(2)))), "2x1 [3; 7]");
    // A grid accepts a dimension above 2 and sums along its rows, where a vector gives an empty
    // value.
    EXPECT_EQ(realText(object(grid->Sum(Variant(5)))), "2x1 [3; 7]");
}

TEST_F(RealReductions, ReverseAndCumsum) {
    auto grid = realRows(2, {1, 2, 3, 4});
    // Without a dimension a grid is handled down its columns: the rows change places, and the
    // running sums are 1, 1+3 = 4 and 2, 2+4 = 6. Along dimension 2 they are 1, 3 and 3, 7. A
    // vector with dimension 3 gives no object.
    const struct { std::shared_ptr<clsMatrix> m; Variant dim; std::string reverse, cumsum; } cases[] = {
        {realRows(1, {1, 2, 3}), none, "1x3 [3 2 1]", "1x3 [1 3 6]"},
        {realRows(3, {1, 2, 3}), none, "3x1 [3; 2; 1]", "3x1 [1; 3; 6]"},
        {grid, none, "2x2 [3 4; 1 2]", "2x2 [1 2; 4 6]"},
        {grid, Variant(2), "2x2 [2 1; 4 3]", "2x2 [1 3; 3 7]"},
        {realRows(1, {1, 2, 3}), Variant(3), "no object", "no object"},
        {realRows(3, {1, 2, 3}), Variant(3), "no object", "no object"},
    };
    for (const auto& c : cases) {
        auto reversed = c.m->Reverse(c.dim, std::string("S"));
        EXPECT_EQ(realText(reversed), c.reverse);
        EXPECT_EQ(realText(c.m->Cumsum(c.dim)), c.cumsum);
        if (reversed) {
            EXPECT_EQ(reversed->Name, "S");
        }
    }
    EXPECT_EQ(realText(grid), "2x2 [1 2; 3 4]");
    auto row = realRows(1, {1, 2, 3});
    row->Name = "A";
    EXPECT_EQ(row->Reverse(Variant(1)), row);
    // The receiver is returned and takes the name argument as well. As none was passed, its old
    // name "A" is lost.
    EXPECT_EQ(row->Name, "");
    auto column = realRows(2, {1, 2});
    EXPECT_EQ(column->Cumsum(Variant(2), std::string("C")), column);
    EXPECT_EQ(column->Name, "C");
    auto single = realRows(1, {7});
    EXPECT_EQ(single->Reverse(Variant(1)), single);
}

}  // namespace
}  // namespace matrix::testing
