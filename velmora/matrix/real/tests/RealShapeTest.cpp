/*
 * Checks the members that change or extract the shape of a real matrix: transposing, resizing,
 * appending, exchanging lines, reshaping, cutting blocks and building identity matrices. Results
 * are compared as text holding size and rows. Refusals differ by member and are checked with their
 * message: no object, a 1x1 matrix holding -1, an unchanged copy or an exception. Several members
 * write back into their arguments, so the tests pass named variables and read them after the call.
 * For some messages an answer of Cancel ends the program, which appears here as ProgramEnd.
 */
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using RealShape = MessageTest;
using runtime::MsgAnswer;

std::shared_ptr<clsMatrix> realOf(int32_t rows, std::vector<double> v) { return matrixOf<clsMatrix>(rows, std::move(v)); }
std::string shown(const std::shared_ptr<clsMatrix>& m) { return m ? describe<double>(*m) : "no object"; }
// The ruled line inside the longer messages. Texts are compared whole, so its length matters.
const std::string dashes(27, '-');

TEST_F(RealShape, TransposeKeepsTheOneRowRule) {
    const struct { int32_t rows; std::vector<double> v; std::string want; } cases[] = {
        {1, {1, 2, 3}, "3x1 [1; 2; 3]"},
        {3, {1, 2, 3}, "1x3 [1 2 3]"},
        {2, {1, 2, 3, 4, 5, 6}, "3x2 [1 4; 2 5; 3 6]"},
        {1, {7}, "1x1 [7]"},
    };
    for (const auto& c : cases) {
        auto m = realOf(c.rows, c.v);
        m->Name = "A";
        auto t = m->Transpose();
        EXPECT_EQ(shown(t), c.want);
        EXPECT_EQ(t->Name, "");
        // Real elements have no imaginary part to negate, so both transposes must agree.
        EXPECT_EQ(shown(m->CTranspose()), c.want);
        EXPECT_NE(t, m);
    }
    auto m = realOf(1, {1});
    // Conj hands back the receiver itself and no copy, unlike Transpose.
    EXPECT_EQ(m->Conj(), m);
}

TEST_F(RealShape, RedimPreserveGrowsAndCutsColumns) {
    auto row = realOf(1, {1, 2});
    row->Name = "R";
    // Only the number of columns changes: new ones are filled with zeros and surplus ones are
    // dropped. The matrix is altered in place and keeps its name.
    row->RedimPreserve(4);
    EXPECT_EQ(shown(row), "1x4 [1 2 0 0]");
    EXPECT_EQ(row->Name, "R");
    auto m = realOf(2, {1, 2, 3, 4, 5, 6});
    m->RedimPreserve(2);
    EXPECT_EQ(shown(m), "2x2 [1 2; 4 5]");
    auto empty = clsMatrix::create();
    // A matrix that was never filled becomes a single row of zeros.
    empty->RedimPreserve(2);
    EXPECT_EQ(shown(empty), "1x2 [0 0]");
    EXPECT_THROW(m->RedimPreserve(0), runtime::Error);
    // The refused call must leave the earlier 2x2 content in place.
    EXPECT_EQ(shown(m), "2x2 [1 2; 4 5]");
}

TEST_F(RealShape, CatRefreshAppendsAndClearsTheArgument) {
    auto m = realOf(2, {1, 2, 3, 4});
    auto b = realOf(2, {9, 8});
    // The argument is a pointer taken by reference and is null afterwards. A caller that still
    // needs the appended matrix has to keep another pointer to it.
    m->CatRefresh(b);
    EXPECT_EQ(shown(m), "2x3 [1 2 9; 3 4 8]");
    EXPECT_EQ(b, nullptr);
    EXPECT_TRUE(boxes.texts().empty());

    // The receiver appended to itself reads what it held before the call.
    auto self = realOf(1, {1, 2});
    // A second pointer to the same object is passed because CatRefresh clears the one it receives;
    // `self` remains usable for the check below.
    auto alias = self;
    self->CatRefresh(alias);
    EXPECT_EQ(shown(self), "1x4 [1 2 1 2]");

    // A shorter b: each missing element shows the index message and stays zero.
    auto tall = realOf(2, {1, 2});
    auto shortB = realOf(1, {5});
    tall->CatRefresh(shortB);
    EXPECT_EQ(shown(tall), "2x2 [1 5; 2 0]");
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Index exceeds matrix dimensions."}));
}

TEST_F(RealShape, EyeFromNumbersAndFromASizeObject) {
    // Only serves as an object to call clsEye on; it is never filled, so the result comes from the
    // arguments alone.
    auto any = clsMatrix::create();
    auto size = realOf(1, {3, 2});
    // A 1x2 matrix [3 2] is accepted as a size and means 3 rows and 2 columns. With a single
    // number the result is square.
    const struct { Variant n, m; std::string want; } cases[] = {
        {Variant(3.0), Variant::missing(), "3x3 [1 0 0; 0 1 0; 0 0 1]"},
        {Variant(2.5), Variant::missing(), "2x2 [1 0; 0 1]"},  // halves to even
        {Variant(2.0), Variant(3.0), "2x3 [1 0 0; 0 1 0]"},
        {Variant(3.0), Variant(2.0), "3x2 [1 0; 0 1; 0 0]"},
        {Variant(runtime::ObjectRef(size)), Variant::missing(), "3x2 [1 0; 0 1; 0 0]"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(any->clsEye(c.n, c.m)), c.want);
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(RealShape, EyeRefusesAnObjectThatIsNotASize) {
    auto any = clsMatrix::create();
    auto notSize = realOf(1, {3, 2, 1});
    // Three elements do not form a size. The refusal is a 1x1 matrix holding -1, so a null test
    // does not reveal it.
    EXPECT_EQ(shown(any->clsEye(Variant(runtime::ObjectRef(notSize)))), "1x1 [-1]");
    // The object is a valid size here, but it may not be combined with a second argument.
    EXPECT_EQ(shown(any->clsEye(Variant(runtime::ObjectRef(realOf(1, {3, 2}))), Variant(2.0))), "1x1 [-1]");
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0].text,
              "Error using Eye\r\n" + dashes + "\r\nUnknown command option. Imposible argument must be size()");
    EXPECT_EQ(boxes.messages[0].buttons, runtime::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.messages[0].icon, runtime::MsgIcon::Exclamation);
    // Without a queued answer the calls above returned after their message; Cancel makes the same
    // call throw.
    boxes.answers.push_back(MsgAnswer::Cancel);
    EXPECT_THROW(any->clsEye(Variant(runtime::ObjectRef(notSize))), ProgramEnd);
}

TEST_F(RealShape, RearrangeExchangesLinesNegatingAtOddDistance) {
    const struct { int32_t rows; std::vector<double> v; int32_t n, m; int16_t index; std::string want; } cases[] = {
        {2, {1, 2, 3, 4}, 1, 2, 1, "2x2 [3 4; -1 -2]"},
        {3, {1, 2, 3, 4, 5, 6}, 1, 3, 1, "3x2 [5 6; 3 4; 1 2]"},
        {2, {1, 2, 3, 4}, 2, 2, 1, "2x2 [1 2; 3 4]"},
        {2, {1, 2, 3, 4}, 1, 2, 2, "2x2 [2 -1; 4 -3]"},
        {2, {1, 2, 3, 4}, 2, 1, 7, "2x2 [-3 -4; 1 2]"},  // any index but 2 means rows
    };
    for (const auto& c : cases) {
        auto m = realOf(c.rows, c.v);
        // The index is passed by reference and normalised by the call: 7 comes back as 1. A copy
        // is used because the table is const.
        int16_t index = c.index;
        EXPECT_EQ(shown(m->Rearrange(c.n, c.m, index)), c.want);
        EXPECT_EQ(shown(m), describe<double>(*realOf(c.rows, c.v)));  // receiver unchanged
        EXPECT_EQ(index, c.index == 2 ? 2 : 1);
    }
}

TEST_F(RealShape, RearrangeOutOfRange) {
    auto m = realOf(3, {1, 2, 3});
    EXPECT_EQ(shown(m->Rearrange(4, 1)), "1x1 [-1]");
    int16_t columns = 2;
    EXPECT_EQ(shown(m->Rearrange(1, 2, columns)), "1x1 [-1]");
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                                 "Error using Rearrange\r\n" + dashes + "\r\nNumber of rows must be <=Size1 .",
                                 "Error using Rearrange\r\n" + dashes + "\r\nNumber of Columns must be <=Size2 ."}));
    boxes.clear();
    EXPECT_EQ(m->Rearrange(0, 1), nullptr);  // no line 0: refused before any element is read
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Index exceeds matrix dimensions."}));
    boxes.answers.push_back(MsgAnswer::Cancel);
    EXPECT_THROW(m->Rearrange(5, 1), ProgramEnd);
}

TEST_F(RealShape, NewSizeReadsColumnOrder) {
    auto m = realOf(2, {1, 2, 3, 4, 5, 6});
    // The elements are read down the columns, 1 4 2 5 3 6, and written down the new ones: 1 4 2
    // fills the first column and 5 3 6 the second.
    EXPECT_EQ(shown(m->NewSizeOfMatrix(3, 2)), "3x2 [1 5; 4 3; 2 6]");
    EXPECT_EQ(shown(m->NewSizeOfMatrix(1, 6)), "1x6 [1 4 2 5 3 6]");
    EXPECT_EQ(shown(m->NewSizeOfMatrix(6, 1)), "6x1 [1; 4; 2; 5; 3; 6]");
    EXPECT_TRUE(boxes.texts().empty());
    // 2*2 = 4 does not match the 6 elements, so the message is shown and a copy in the old shape
    // is returned.
    auto copy = m->NewSizeOfMatrix(2, 2);
    EXPECT_EQ(shown(copy), "2x3 [1 2 3; 4 5 6]");
    EXPECT_NE(copy, m);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Parameters Must be as NewSize1*NewSize2=size1*size2"}));
    auto row = realOf(1, {1, 2});
    // The row already has the requested size, and the receiver itself comes back, not a copy.
    EXPECT_EQ(row->NewSizeOfMatrix(1, 2), row);
    // The product of -2 and -3 is 6 and would pass the element count, so negative sizes have to
    // fail in another way.
    EXPECT_THROW(m->NewSizeOfMatrix(-2, -3), runtime::Error);
}

TEST_F(RealShape, OutMatrixBlocksAndShortcuts) {
    const auto row = realOf(1, {1, 2, 3, 4, 5, 6});
    const auto column = realOf(5, {1, 2, 3, 4, 5});
    const auto square = realOf(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // With the last two arguments 0, a vector takes the first two as a from-to range: 2 and 3 on
    // the row give [2 3]. A grid has no such shortcut and reports the missing values. For a
    // one-row matrix a bottom of 9 is accepted, as only the columns count there.
    const struct { std::shared_ptr<clsMatrix> m; int32_t top, left, buttom, right; std::string want, box; } cases[] = {
        {row, 2, 3, 0, 0, "1x2 [2 3]", ""},
        {column, 2, 3, 0, 0, "2x1 [2; 3]", ""},
        {column, 4, 4, 0, 0, "1x1 [4]", ""},
        {square, 2, 3, 0, 0, "no object", "Missing two parametrs"},
        {square, 2, 1, 3, 2, "2x2 [4 5; 7 8]", ""},
        {square, 2, 1, 2, 3, "1x3 [4 5 6]", ""},
        {square, 3, 1, 2, 2, "no object", "Index exceeds matrix dimensions Or Top > Buttom  Or  Left > Right."},
        {square, 1, 1, 4, 1, "no object", "Index exceeds matrix dimensions Or Top > Buttom  Or  Left > Right."},
        {row, 1, 4, 9, 6, "1x3 [4 5 6]", ""},
        {row, 0, 2, 0, 0, "no object", "Index exceeds matrix dimensions  Or  Left > Right."},
        {row, 5, 7, 0, 0, "no object", "Index exceeds matrix dimensions  Or  Left > Right."},
        {column, 0, 2, 0, 0, "no object", "Index exceeds matrix dimensions Or Top > Buttom  ."},
        {column, 3, 6, 0, 0, "no object", "Index exceeds matrix dimensions Or Top > Buttom  ."},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // Fresh variables for each case, because the call can overwrite both.
        int32_t buttom = c.buttom, right = c.right;
        EXPECT_EQ(shown(c.m->OutMatrix(c.top, c.left, buttom, right)), c.want) << c.top << "," << c.left;
        EXPECT_EQ(boxes.texts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    }
    int32_t buttom = 0, right = 0;
    row->OutMatrix(2, 3, buttom, right);
    EXPECT_EQ(std::make_pair(buttom, right), std::make_pair(1, 3));  // the shortcut's values reach the caller
}

TEST_F(RealShape, OutMatrixByVectorPicksColumnsOrRows) {
    auto m = realOf(3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Builds the integer index vector with a chosen lower bound.
    auto indices = [](int32_t lower, std::vector<int32_t> v) {  // any lower bound: the values count
        return clsLong::create()->SetRealAll(Array::of<int32_t>(std::move(v), lower));
    };
    // Dimension 1 picks columns and limits the rows to first..last; dimension 2 picks rows and
    // limits the columns. The order of the indices is kept, so {3, 1} puts column 3 before column
    // 1. A 0 means the start or the end of the range: first 2 and last 0 on three rows give rows 2
    // to 3.
    const struct { std::vector<int32_t> idx; int32_t lower, first, last; int32_t dim; std::string want; } cases[] = {
        {{3, 1}, 0, 0, 0, 1, "3x2 [3 1; 7 5; 11 9]"},
        {{3, 1}, 1, 2, 0, 1, "2x2 [7 5; 11 9]"},
        {{2}, -4, 0, 0, 2, "1x4 [5 6 7 8]"},
        {{3, 1}, 1, 2, 3, 2, "2x2 [10 11; 2 3]"},
    };
    for (const auto& c : cases) {
        int32_t first = c.first, last = c.last;
        EXPECT_EQ(shown(m->OutMatrixByVector(indices(c.lower, c.idx), first, last, Variant(c.dim))), c.want);
    }
    int32_t first = 0, last = 0;
    m->OutMatrixByVector(indices(1, {1}), first, last);
    // The zeros are replaced in the caller's variables by the range actually used, rows 1 to 3.
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 3));
    EXPECT_TRUE(boxes.texts().empty());

    // A one-row receiver is read as a matrix of one row.
    EXPECT_EQ(shown(realOf(1, {4, 5, 6})->OutMatrixByVector(indices(1, {3, 1}))), "1x2 [6 4]");
}

TEST_F(RealShape, OutMatrixByVectorRefusals) {
    auto m = realOf(2, {1, 2, 3, 4, 5, 6});
    auto forged = clsLong::create()->SetRealAll(Array::of<int32_t>({1}));
    // The index check goes by the type tag and not by the C++ class, so an integer matrix tagged
    // "r" is refused.
    forged->TypeOfMatrix = "r";
    // The receiver is 2x3, so index 3 is valid for columns but not for rows, and 4 for neither. A
    // first of 3 exceeds the two rows, and a first of 2 with a last of 1 is an empty range. Each
    // refusal shows one message and gives no object.
    const struct { std::shared_ptr<clsLong> b; int32_t first, last, dim; std::string box; } cases[] = {
        {nullptr, 0, 0, 1, "The first parametr must be object- (clsLong)"},
        {forged, 0, 0, 1, "Subscript indices must be integer values."},
        {clsLong::create()->SetRealAll(Array::of<int32_t>({0})), 0, 0, 1, "Index exceeds matrix dimensions."},
        {clsLong::create()->SetRealAll(Array::of<int32_t>({4})), 0, 0, 1, "Index exceeds matrix dimensions."},
        {clsLong::create()->SetRealAll(Array::of<int32_t>({3})), 0, 0, 2, "Index exceeds matrix dimensions."},
        {clsLong::create()->SetRealAll(Array::of<int32_t>({1})), 3, 0, 1, "Index exceeds matrix dimensions."},
        {clsLong::create()->SetRealAll(Array::of<int32_t>({1})), 2, 1, 1, "Index exceeds matrix dimensions."},
        {clsLong::create(), 0, 0, 1, "Subscript indices must be integer values."},  // never filled: no tag
    };
    for (const auto& c : cases) {
        boxes.clear();
        int32_t first = c.first, last = c.last;
        EXPECT_EQ(m->OutMatrixByVector(c.b, first, last, Variant(c.dim)), nullptr);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.box});
    }
}

}  // namespace
}  // namespace matrix::testing
