/*
 * Checks the methods that reshape, select from, reduce and test an integer matrix. Most tests are
 * tables: a small matrix is built from its row count and values, the method runs, and the result
 * is compared as text such as "2x2 [1 2; 3 4]". Pointer comparisons tell methods that return the
 * receiver from those that build a new matrix. Refusals are checked through the recorded boxes,
 * the error number and the receiver's unchanged contents. The helpers below and the box record of
 * the fixture are shared by all tests.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/core/tests/OperatorTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using LongShape = MessageTest;
using LongReductions = MessageTest;
using runtime::MsgAnswer;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// Passed where a caller leaves out the optional dimension, which is not the same as passing 1: the
// reductions below treat a single row differently.
const Variant none = Variant::missing();
const std::string indexBox = "Index exceeds matrix dimensions.";

// Values are listed by rows and the column count follows from their number: L(2, {1, 2, 3, 4, 5,
// 6}) is [1 2 3; 4 5 6].
std::shared_ptr<clsLong> L(int32_t rows, std::vector<int32_t> v) { return matrixOf<clsLong>(rows, std::move(v)); }
// A null result becomes "no object", so a table can expect it like any other text.
std::string text(const std::shared_ptr<clsLong>& m) { return m ? describe<int32_t>(*m) : "no object"; }
std::string text(const std::shared_ptr<clsMatrix>& m) { return m ? describe<double>(*m) : "no object"; }

// ---- Shape ------------------------------------------------------------------------------------

TEST_F(LongShape, TransposeKeepsTheOneRowRule) {
    const struct { int32_t rows; std::vector<int32_t> v; std::string want; } cases[] = {
        {1, {1, 2, 3}, "3x1 [1; 2; 3]"},
        {3, {1, 2, 3}, "1x3 [1 2 3]"},
        {2, {1, 2, 3, 4, 5, 6}, "3x2 [1 4; 2 5; 3 6]"},
        {1, {7}, "1x1 [7]"},
    };
    for (const auto& c : cases) {
        auto m = L(c.rows, c.v);
        // The name is set so that the empty name of the result proves it is not carried over.
        m->Name = "m";
        const auto t = m->Transpose();
        EXPECT_EQ(text(t), c.want);
        // Even the 1x1 matrix, which looks the same transposed, must come back as a new object.
        EXPECT_NE(t, m);
        EXPECT_EQ(t->Name, "");
        EXPECT_EQ(text(m->CTranspose()), c.want);
    }
    // A matrix never filled has nothing to transpose and raises the subscript error.
    EXPECT_EQ(errorNumberOf([] { clsLong::create()->Transpose(); }), runtime::ErrSubscript);
}

TEST_F(LongShape, ConjIsTheReceiverItself) {
    auto m = L(1, {1, 2});
    auto c = m->Conj();
    EXPECT_EQ(c, m);
    // Writing through the result shows in m, as both pointers lead to one matrix.
    c->Real(1, 2, 9);
    EXPECT_EQ(m->Real(1, 2), 9);
}

TEST_F(LongShape, RedimPreserveGrowsAndCutsColumnsInPlace) {
    // New columns hold 0 and cut ones are lost from the right; the number of rows stays. A single
    // row follows the same rule.
    const struct { int32_t rows; std::vector<int32_t> v; int32_t j; std::string want; } cases[] = {
        {2, {1, 2, 3, 4, 5, 6}, 5, "2x5 [1 2 3 0 0; 4 5 6 0 0]"},
        {2, {1, 2, 3, 4, 5, 6}, 2, "2x2 [1 2; 4 5]"},
        {1, {7, 8}, 3, "1x3 [7 8 0]"},
        {1, {7, 8}, 1, "1x1 [7]"},
    };
    for (const auto& c : cases) {
        auto m = L(c.rows, c.v);
        m->Name = "kept";
        m->RedimPreserve(c.j);
        EXPECT_EQ(text(m), c.want);
        EXPECT_EQ(m->Name, "kept");
    }
    auto m = L(1, {7, 8});
    // No columns at all is an error, and the line after it checks that the failed call left the
    // old elements in place.
    EXPECT_EQ(errorNumberOf([&] { m->RedimPreserve(0); }), runtime::ErrSubscript);
    EXPECT_EQ(text(m), "1x2 [7 8]");
}

TEST_F(LongShape, CatRefreshAppendsAndClearsTheArgument) {
    auto m = L(2, {1, 2, 3, 4});
    auto b = L(2, {5, 6});
    m->CatRefresh(b);
    EXPECT_EQ(text(m), "2x3 [1 2 5; 3 4 6]");
    EXPECT_EQ(b, nullptr);

    // The receiver appended to itself reads the columns it had before the call.
    auto self = L(2, {1, 2, 3, 4});
    // A second pointer is needed because CatRefresh clears the one it is given; self keeps the
    // matrix alive.
    auto alias = self;
    self->CatRefresh(alias);
    EXPECT_EQ(text(self), "2x4 [1 2 1 2; 3 4 3 4]");
    EXPECT_EQ(alias, nullptr);
    EXPECT_TRUE(boxes.messages.empty());

    // A shorter argument: the missing row shows the index box and stays 0.
    auto shortArg = L(1, {5});
    auto grid = L(2, {1, 2, 3, 4});
    grid->CatRefresh(shortArg);
    EXPECT_EQ(text(grid), "2x3 [1 2 5; 3 4 0]");
    // One box for the one element missing from row 2; the value 5 of row 1 is appended without
    // one.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{indexBox}));

    std::shared_ptr<clsLong> nothing;
    EXPECT_EQ(errorNumberOf([&] { grid->CatRefresh(nothing); }), runtime::ErrObjectNotSet);

    // Sizes claimed beyond the elements held are not believed.
    auto forged = L(2, {7, 8});
    // The store still holds one column, so the smaller of 1000000000 and 1 is used and a single
    // column is appended.
    forged->size2 = 1000000000;
    auto small = L(2, {1, 2});
    small->CatRefresh(forged);
    EXPECT_EQ(text(small), "2x2 [1 7; 2 8]");
}

TEST_F(LongShape, RearrangeExchangesLinesNegatingAtOddDistance) {
    // Old line n arrives at place m negated when the distance between n and m is odd; old line m
    // moves as it is. So 1 and 2 give [3 4; -1 -2], 1 and 3 negate nothing, and equal numbers
    // leave the matrix alone. Columns 4 and 1 are 3 apart, so the old fourth element arrives first
    // as -4.
    const struct { int32_t rows; std::vector<int32_t> v; int32_t n, m; Variant dim; std::string want; } cases[] = {
        {2, {1, 2, 3, 4}, 1, 2, Variant(1), "2x2 [3 4; -1 -2]"},
        {3, {1, 2, 3}, 1, 3, Variant(1), "3x1 [3; 2; 1]"},
        {2, {1, 2, 3, 4}, 1, 2, Variant(2), "2x2 [2 -1; 4 -3]"},
        {2, {1, 2, 3, 4}, 2, 2, Variant(1), "2x2 [1 2; 3 4]"},
        {2, {1, 2, 3, 4}, 2, 1, Variant(7), "2x2 [-2 1; -4 3]"},  // anything but 1 means columns
        {1, {1, 2, 3, 4}, 4, 1, Variant(2), "1x4 [-4 2 3 1]"},
        // The most negative integer may move unchanged; only the old line n is negated.
        {2, {1, 2, kMin, 4}, 1, 2, Variant(1), "2x2 [-2147483648 4; -1 -2]"},
    };
    for (const auto& c : cases) {
        auto m = L(c.rows, c.v);
        m->Rearrange(c.n, c.m, c.dim);
        EXPECT_EQ(text(m), c.want);
    }
    auto byDefault = L(2, {1, 2, 3, 4});
    // Without a dimension rows are exchanged, as with 1.
    byDefault->Rearrange(1, 2);
    EXPECT_EQ(text(byDefault), "2x2 [3 4; -1 -2]");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(LongShape, RearrangeRefusals) {
    // The framed text puts a rule of 27 dashes between the heading and the reason.
    const std::string dashes(27, '-');
    auto m = L(2, {1, 2, 3, 4});
    m->Rearrange(1, 5, Variant(1));
    // The limit follows the dimension: column 3 of 2 is refused with the text for columns.
    m->Rearrange(3, 1, Variant(2));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                                 "Error using Rearrange\r\n" + dashes + "\r\nNumber of rows must be <=Size1 .",
                                 "Error using Rearrange\r\n" + dashes + "\r\nNumber of Columns must be <=Size2 ."}));
    // The box offers Cancel because that answer ends the program, as checked at the end of this
    // test.
    EXPECT_EQ(boxes.messages[0].buttons, runtime::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.messages[0].icon, runtime::MsgIcon::Exclamation);
    EXPECT_EQ(text(m), "2x2 [1 2; 3 4]");

    boxes.clear();
    m->Rearrange(0, 1);  // no line 0: refused before any element changes
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{indexBox}));
    EXPECT_EQ(text(m), "2x2 [1 2; 3 4]");

    // Negating the most negative integer would wrap: error 6 and nothing changed.
    auto edge = L(2, {kMin, 2, 3, 4});
    // Row 1 holds the smallest integer and would be negated at distance 1. The exchange runs on a
    // copy, so the 2 beside it keeps its sign and place too.
    EXPECT_EQ(errorNumberOf([&] { edge->Rearrange(1, 2); }), runtime::ErrOverflow);
    EXPECT_EQ(text(edge), "2x2 [-2147483648 2; 3 4]");

    // The queued answer is taken by the next box. The earlier refusals had none queued and simply
    // returned.
    boxes.answers.push_back(MsgAnswer::Cancel);
    EXPECT_THROW(m->Rearrange(9, 1), ProgramEnd);
    EXPECT_EQ(text(m), "2x2 [1 2; 3 4]");
}

// ---- Selection --------------------------------------------------------------------------------

TEST_F(LongShape, OutMatrixBlocksAndShortcuts) {
    // A row, a column and a square are needed because the two-number shortcut applies to the first
    // two alone.
    auto row = L(1, {9, 8, 7, 6});
    auto column = L(4, {9, 8, 7, 6});
    auto square = L(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // With both ends 0, the two numbers are the first and last position along a row or column: 2
    // and 3 of {9, 8, 7, 6} give 8 and 7. A true grid has no such reading and reports missing
    // parameters. The refusal text also depends on the shape, and an end beyond the matrix shares
    // its text with a reversed range.
    const struct { std::shared_ptr<clsLong> m; int32_t top, left, bottom, right; std::string want, box; } cases[] = {
        {row, 2, 3, 0, 0, "1x2 [8 7]", ""},
        {column, 2, 3, 0, 0, "2x1 [8; 7]", ""},
        {column, 3, 3, 0, 0, "1x1 [7]", ""},
        {square, 2, 1, 2, 3, "1x3 [4 5 6]", ""},
        {square, 1, 2, 3, 3, "3x2 [2 3; 5 6; 8 9]", ""},
        {L(2, {1, 2, 3, 4}), 2, 3, 0, 0, "no object", "Missing two parametrs"},
        {row, 3, 2, 0, 0, "no object", "Index exceeds matrix dimensions  Or  Left > Right."},
        {row, 0, 2, 0, 0, "no object", "Index exceeds matrix dimensions  Or  Left > Right."},
        {column, 2, 5, 0, 0, "no object", "Index exceeds matrix dimensions Or Top > Buttom  ."},
        {square, 3, 1, 2, 2, "no object", "Index exceeds matrix dimensions Or Top > Buttom  Or  Left > Right."},
        {square, 1, 1, 4, 1, "no object", "Index exceeds matrix dimensions Or Top > Buttom  Or  Left > Right."},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // The method takes both ends by reference and may write to them, so it gets copies, not
        // the constant table fields.
        int32_t bottom = c.bottom, right = c.right;
        EXPECT_EQ(text(c.m->OutMatrix(c.top, c.left, bottom, right)), c.want);
        EXPECT_EQ(boxes.texts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    }
    // The shortcut writes the range it used back into the caller's variables.
    int32_t bottom = 0, right = 0;
    row->OutMatrix(2, 3, bottom, right);
    // Positions 2 to 3 of a row mean row 1, columns 2 to 3, so the end is (1, 3); for the column
    // below it is (3, 1).
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(right, 3);
    bottom = right = 0;
    column->OutMatrix(2, 3, bottom, right);
    EXPECT_EQ(bottom, 3);
    EXPECT_EQ(right, 1);
}

TEST_F(LongShape, NewSizeReadsColumnOrder) {
    // The matrix is [1 3 5; 2 4 6], whose columns read 1 to 6 in turn. Each reshaped result
    // therefore counts upwards down its columns, and a walk by rows would show at once.
    auto m = L(2, {1, 3, 5, 2, 4, 6});
    EXPECT_EQ(text(m->NewSizeOfMatrix(3, 2)), "3x2 [1 4; 2 5; 3 6]");
    const auto flat = m->NewSizeOfMatrix(1, 6);
    EXPECT_EQ(text(flat), "1x6 [1 2 3 4 5 6]");
    EXPECT_EQ(flat->NewSizeOfMatrix(1, 6), flat);  // a row stays itself
    EXPECT_EQ(text(flat->NewSizeOfMatrix(6, 1)), "6x1 [1; 2; 3; 4; 5; 6]");
    EXPECT_TRUE(boxes.messages.empty());

    // 4 times 2 is 8, not 6, so the box appears and a separate copy of the unchanged matrix is
    // returned.
    const auto copy = m->NewSizeOfMatrix(4, 2);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Parameters Must be as NewSize1*NewSize2=size1*size2"}));
    EXPECT_NE(copy, m);
    EXPECT_EQ(text(copy), text(m));

    // The product 6 matches the element count, so the negative sizes need their own test.
    EXPECT_EQ(errorNumberOf([&] { m->NewSizeOfMatrix(-2, -3); }), runtime::ErrSubscript);
    // 0 times 5 equals the 0 elements of an unfilled matrix, so the count agrees and the size test
    // raises.
    EXPECT_EQ(errorNumberOf([] { clsLong::create()->NewSizeOfMatrix(0, 5); }), runtime::ErrSubscript);
    // Here the count differs, so the error comes from copying a matrix that was never filled.
    EXPECT_EQ(errorNumberOf([] { clsLong::create()->NewSizeOfMatrix(2, 2); }), runtime::ErrSubscript);
}

TEST_F(LongShape, OutMatrixByVectorPicksColumnsOrRows) {
    auto grid = L(2, {1, 2, 3, 4, 5, 6});
    // The same indices held as a row, as a column and with other lower bounds.
    auto shifted = clsLong::create()->SetRealAll(Array::of<int32_t>({3, 1}, 0));
    auto shiftedColumn = clsLong::create()->SetRealAll(byRows<int32_t>({0, 1}, {5, 5}, {3, 1}));
    const struct { std::shared_ptr<clsLong> m, b; int32_t first, last; Variant dim; std::string want; int32_t f, l; } cases[] = {
        {grid, L(1, {3, 1}), 0, 0, Variant(1), "2x2 [3 1; 6 4]", 1, 2},
        {grid, L(2, {3, 1}), 0, 0, Variant(1), "2x2 [3 1; 6 4]", 1, 2},
        {grid, shifted, 0, 0, Variant(1), "2x2 [3 1; 6 4]", 1, 2},
        {grid, shiftedColumn, 0, 0, Variant(1), "2x2 [3 1; 6 4]", 1, 2},
        {grid, L(1, {2}), 2, 3, Variant(2), "1x2 [5 6]", 2, 3},
        {grid, L(1, {2, 1, 2}), 0, 0, Variant(2), "3x3 [4 5 6; 1 2 3; 4 5 6]", 1, 3},
        {grid, L(1, {1}), 2, 0, Variant(1), "1x1 [4]", 2, 2},
        {L(1, {10, 20, 30}), L(1, {3, 1}), 0, 0, Variant(1), "1x2 [30 10]", 1, 1},
    };
    for (const auto& c : cases) {
        // Fresh copies for each case, as the call overwrites them with the range it used.
        int32_t first = c.first, last = c.last;
        EXPECT_EQ(text(c.m->OutMatrixByVector(c.b, first, last, c.dim)), c.want);
        EXPECT_EQ(first, c.f);
        EXPECT_EQ(last, c.l);
    }
    // The short form supplies a zero range itself and drops what is written back.
    EXPECT_EQ(text(L(1, {10, 20, 30})->OutMatrixByVector(L(1, {3, 1}))), "1x2 [30 10]");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(LongShape, OutMatrixByVectorRefusals) {
    auto grid = L(2, {1, 2, 3, 4, 5, 6});
    auto forged = L(1, {1});
    // The type test reads this label, not the C++ class, so a relabelled integer matrix is
    // refused.
    forged->TypeOfMatrix = "r";
    auto noIndices = clsLong::create();
    // The label lets an unfilled matrix past the type test, so that the lack of indices itself is
    // reached. Without it the box about integer indices would come first, as the case with a plain
    // create() shows.
    noIndices->TypeOfMatrix = "L";
    // A case expects either a box with no error or an error with no box. The grid has 2 rows and 3
    // columns, so index 3 is valid along dimension 1 but out of range along dimension 2.
    const struct { std::shared_ptr<clsLong> b; int32_t first, last; int32_t dim; std::string box; int error; } cases[] = {
        // Ranges beyond the other dimension: the box and no object.
        {L(1, {1}), 3, 0, 1, indexBox, 0},
        {L(1, {1}), 1, 3, 1, indexBox, 0},
        {L(1, {1}), 0, 4, 2, indexBox, 0},
        {forged, 0, 0, 1, "Subscript indices must be integer values.", 0},
        {clsLong::create(), 0, 0, 1, "Subscript indices must be integer values.", 0},
        // Indices outside the matrix, a range ending before it starts, no indices: error 9.
        {L(1, {4}), 0, 0, 1, "", runtime::ErrSubscript},
        {L(1, {0}), 0, 0, 1, "", runtime::ErrSubscript},
        {L(1, {1, -1}), 0, 0, 1, "", runtime::ErrSubscript},
        {L(1, {3}), 0, 0, 2, "", runtime::ErrSubscript},
        {L(1, {kMax}), 0, 0, 2, "", runtime::ErrSubscript},
        {L(1, {1}), 2, 1, 1, "", runtime::ErrSubscript},
        {noIndices, 0, 0, 1, "", runtime::ErrSubscript},
    };
    for (const auto& c : cases) {
        boxes.clear();
        int32_t first = c.first, last = c.last;
        std::shared_ptr<clsLong> result;
        EXPECT_EQ(errorNumberOf([&] { result = grid->OutMatrixByVector(c.b, first, last, Variant(c.dim)); }), c.error);
        // A throw leaves the variable null, so this check holds for both kinds of refusal.
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(boxes.texts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    }
    EXPECT_EQ(errorNumberOf([&] { grid->OutMatrixByVector(nullptr); }), runtime::ErrObjectNotSet);
}

// ---- Extremes ---------------------------------------------------------------------------------

TEST_F(LongReductions, MinMaxAndMinmax) {
    // Odd and even counts, extremes at either end and matrices of equal values are mixed, so a
    // scan that starts wrongly or skips an element is caught. Starting from 0 would fail for {7}
    // and for three smallest integers.
    const struct { int32_t rows; std::vector<int32_t> v; int32_t mn, mx; } cases[] = {
        {1, {7}, 7, 7},
        {1, {3, 1, 1, 2}, 1, 3},
        {1, {5, 1, 3, 7}, 1, 7},  // even count, the first pair falling
        {1, {2, 9, 8, 1, 0}, 0, 9},
        {4, {4, 2, 9, 2}, 2, 9},
        {3, {4, 2, 9}, 2, 9},
        {2, {1, 5, 3, 4}, 1, 5},
        {2, {3, -8, 6, 0, 7, -8}, -8, 7},
        {1, {kMax, kMin}, kMin, kMax},
        {2, {0, kMin, kMax, 0}, kMin, kMax},
        {1, {kMin, kMin, kMin}, kMin, kMin},
    };
    for (const auto& c : cases) {
        auto m = L(c.rows, c.v);
        EXPECT_EQ(m->Min(), c.mn);
        EXPECT_EQ(m->Max(), c.mx);
        // Minmax puts the minimum first in a 1x2 matrix.
        EXPECT_EQ(text(m->Minmax()), "1x2 [" + std::to_string(c.mn) + " " + std::to_string(c.mx) + "]");
    }
}

TEST_F(LongReductions, AMatrixNeverFilledHasNoExtremes) {
    auto empty = clsLong::create();
    // The calls are stored and run one by one, so each must raise by itself.
    const std::function<void()> calls[] = {
        [&] { empty->Min(); },         [&] { empty->Max(); },           [&] { empty->Minmax(); },
        [&] { empty->MinDim(none); },  [&] { empty->MaxDim(Variant(1)); }, [&] { empty->MinIndex(none); },
        [&] { empty->MaxIndex(none); },
    };
    for (const auto& call : calls) EXPECT_EQ(errorNumberOf(call), runtime::ErrSubscript);
}

// An omitted dimension or 1 reduces each column of a grid, and other values reduce each row. For
// [1 5; 3 4] the column minima are 1 and 4, found at rows 1 and 2.
TEST_F(LongReductions, ExtremesAlongADimensionRestartForEveryLine) {
    auto grid = L(2, {1, 5, 3, 4});
    auto ties = L(2, {2, 2, 1, 5, 1, 1});
    // Each line holds both ends of the integer range, so an extreme carried over from the line
    // before would give a wrong index.
    auto limits = L(2, {kMin, kMax, kMax, kMin});
    // On a single row, leaving the dimension out reduces the whole row to 1x1. Passing 1 does not,
    // and is covered by the next test.
    const struct { std::shared_ptr<clsLong> m; Variant dim; std::string minDim, maxDim, minIndex, maxIndex; } cases[] = {
        {grid, none, "1x2 [1 4]", "1x2 [3 5]", "1x2 [1 2]", "1x2 [2 1]"},
        {grid, Variant(2), "2x1 [1; 3]", "2x1 [5; 4]", "2x1 [1; 1]", "2x1 [2; 2]"},
        {grid, Variant(5), "2x1 [1; 3]", "2x1 [5; 4]", "2x1 [1; 1]", "2x1 [2; 2]"},
        // Of equal values the first in the line wins.
        {ties, Variant(1), "1x3 [2 1 1]", "1x3 [5 2 1]", "1x3 [1 2 1]", "1x3 [2 1 1]"},
        {ties, Variant(2), "2x1 [1; 1]", "2x1 [2; 5]", "2x1 [3; 2]", "2x1 [1; 1]"},
        {limits, Variant(1), "1x2 [-2147483648 -2147483648]", "1x2 [2147483647 2147483647]", "1x2 [1 2]", "1x2 [2 1]"},
        // A whole row or column reduces to 1 x 1.
        {L(1, {3, 1, 1, 2}), none, "1x1 [1]", "1x1 [3]", "1x1 [2]", "1x1 [1]"},
        {L(1, {3, 1, 1, 2}), Variant(5), "1x1 [1]", "1x1 [3]", "1x1 [2]", "1x1 [1]"},
        {L(4, {4, 2, 9, 2}), none, "1x1 [2]", "1x1 [9]", "1x1 [2]", "1x1 [3]"},
        {L(1, {7}), none, "1x1 [7]", "1x1 [7]", "1x1 [1]", "1x1 [1]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.m->MinDim(c.dim)), c.minDim);
        EXPECT_EQ(text(c.m->MaxDim(c.dim)), c.maxDim);
        EXPECT_EQ(text(c.m->MinIndex(c.dim)), c.minIndex);
        EXPECT_EQ(text(c.m->MaxIndex(c.dim)), c.maxIndex);
        // A reduction builds a new matrix even for 1x1; only the trivial dimension returns the
        // receiver.
        EXPECT_NE(c.m->MinDim(c.dim), c.m);
    }
}

// Along dimension 1 a row has one element per line, so there is nothing to reduce and the receiver
// itself comes back, not a copy. The index methods then give positions 1, 2, 3 and so on, not a 1
// for each line.
TEST_F(LongReductions, ATrivialDimensionGivesTheReceiverOrOwnPositions) {
    const struct { std::shared_ptr<clsLong> m; Variant dim; std::string positions; } cases[] = {
        {L(1, {3, 1, 1, 2}), Variant(1), "1x4 [1 2 3 4]"},
        {L(4, {4, 2, 9, 2}), Variant(2), "4x1 [1; 2; 3; 4]"},
        {L(1, {7}), Variant(1), "1x1 [1]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.m->MinDim(c.dim), c.m);
        EXPECT_EQ(c.m->MaxDim(c.dim), c.m);
        EXPECT_EQ(text(c.m->MinIndex(c.dim)), c.positions);
        EXPECT_EQ(text(c.m->MaxIndex(c.dim)), c.positions);
    }
}

TEST_F(LongReductions, ElementwiseAgainstAnIntegerMatrix) {
    EXPECT_EQ(text(L(1, {1, 5, 3})->MinLL(*L(1, {2, 2, 2}))), "1x3 [1 2 2]");
    EXPECT_EQ(text(L(1, {1, 5, 3})->MaxLL(*L(1, {2, 2, 2}))), "1x3 [2 5 3]");
    // The smallest and largest integers meet here, where comparing through a 32-bit difference
    // would overflow.
    EXPECT_EQ(text(L(2, {kMin, 4, kMax, -4})->MinLL(*L(2, {0, kMin, 0, kMax}))), "2x2 [-2147483648 -2147483648; 0 -4]");
    EXPECT_EQ(text(L(2, {kMin, 4, kMax, -4})->MaxLL(*L(2, {0, kMin, 0, kMax}))), "2x2 [0 4; 2147483647 2147483647]");
    EXPECT_TRUE(boxes.messages.empty());

    auto m = L(2, {1, 2, 3, 4});
    // A different column count, a single element and the same four values as a row. A 1x1 operand
    // does not spread here as it does in the arithmetic operators.
    const std::shared_ptr<clsLong> operands[] = {L(2, {1, 2, 3, 4, 5, 6}), L(1, {9}), L(1, {1, 2, 3, 4})};
    for (const auto& a : operands) {
        boxes.clear();
        // A mismatch returns the receiver itself after the box, so the caller gets no null
        // pointer.
        EXPECT_EQ(m->MinLL(*a), m);
        EXPECT_EQ(m->MaxLL(*a), m);
        EXPECT_EQ(boxes.texts(), (std::vector<std::string>(2, "Matrix dimensions must agree.")));
    }
}

// The bound may be a fraction or lie outside the integer range: -3e9 is below each 32-bit value,
// so the result must be real.
TEST_F(LongReductions, ElementwiseAgainstANumberGivesARealMatrix) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(text(L(1, {1, 5})->MinNum(2.5)), "1x2 [1 2.5]");
    EXPECT_EQ(text(L(1, {1, 5})->MaxRNum(2.5)), "1x2 [2.5 5]");
    EXPECT_EQ(text(L(2, {kMin, kMax})->MinNum(-3e9)), "2x1 [-3e+09; -3e+09]");
    EXPECT_EQ(text(L(2, {kMin, kMax})->MaxRNum(3e9)), "2x1 [3e+09; 3e+09]");
    EXPECT_EQ(text(L(1, {kMin, kMax})->MaxRNum(0)), "1x2 [0 2.14748e+09]");
    // A NaN bound: the minimum gives NaN everywhere, the maximum keeps the elements.
    const auto lowest = L(1, {1, 2})->MinNum(nan);
    // NaN differs even from itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(lowest->Real(1, 1)) && std::isnan(lowest->Real(1, 2)));
    EXPECT_EQ(text(L(1, {1, 2})->MaxRNum(nan)), "1x2 [1 2]");
}

// ---- Truth tests ------------------------------------------------------------------------------

TEST_F(LongReductions, TruthTestsAlongEachShape) {
    auto zero = L(1, {0});
    auto row = L(1, {1, 0, 2});
    auto column = L(2, {3, 0});
    auto grid = L(2, {1, 0, 2, 4, 0, 0});
    auto zeros = L(2, {0, 0, 0, 0});
    // On a grid an omitted dimension or 1 tests each column, and other values test each row. [1 0
    // 2; 4 0 0] gives all = 1 0 0 and any = 1 0 1 by columns. For a row, omission tests the whole
    // line, while 1 turns each element into 0 or 1. Negative values, the smallest integer
    // included, count as true.
    const struct { std::shared_ptr<clsLong> m; Variant dim; std::string all, any; } cases[] = {
        {zero, none, "1x1 [0]", "1x1 [0]"},
        {zero, Variant(1), "1x1 [0]", "1x1 [0]"},
        {zero, Variant(2), "1x1 [0]", "1x1 [0]"},
        {L(1, {-5}), none, "1x1 [1]", "1x1 [1]"},
        {L(1, {kMin}), none, "1x1 [1]", "1x1 [1]"},
        {row, none, "1x1 [0]", "1x1 [1]"},
        {row, Variant(1), "1x3 [1 0 1]", "1x3 [1 0 1]"},
        {column, none, "1x1 [0]", "1x1 [1]"},
        {column, Variant(2), "2x1 [1; 0]", "2x1 [1; 0]"},
        {grid, none, "1x3 [1 0 0]", "1x3 [1 0 1]"},
        {grid, Variant(2), "2x1 [0; 0]", "2x1 [1; 1]"},
        {grid, Variant(3), "2x1 [0; 0]", "2x1 [1; 1]"},
        {zeros, none, "1x2 [0 0]", "1x2 [0 0]"},
        {zeros, Variant(2), "2x1 [0; 0]", "2x1 [0; 0]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.m->All(c.dim)), c.all);
        EXPECT_EQ(text(c.m->AnyObj(c.dim)), c.any);
    }
}

TEST_F(LongReductions, TruthOfTheWholeMatrix) {
    // The unfilled matrix gives 1 for all and 0 for any, the usual answers for an empty set, where
    // the extremes above raise an error instead.
    const struct { std::shared_ptr<clsLong> m; int32_t all, any; } cases[] = {
        {L(1, {0}), 0, 0},           {L(1, {-5}), 1, 1},          {L(1, {1, 0, 2}), 0, 1},
        {L(2, {1, 2, 3, 4}), 1, 1},  {L(2, {0, 0, 0, 0}), 0, 0},  {L(3, {0, 0, kMax}), 0, 1},
        {clsLong::create(), 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.m->AllAll(), c.all);
        EXPECT_EQ(c.m->AnyAny(), c.any);
    }
}

}  // namespace
}  // namespace matrix::testing
