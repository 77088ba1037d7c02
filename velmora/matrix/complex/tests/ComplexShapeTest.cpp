// Shape operations, moduli and selection of the complex and complex-object matrices.
#include <cmath>
#include <sstream>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using ComplexShape = MessageTest;

// m x n complex matrix whose element (i, j) is (10 i + j) + (i + j)i: every element tells where it came from.
std::shared_ptr<clsComplexMatrix> labelled(int32_t m, int32_t n) {
    auto c = clsComplexMatrix::create();
    // The size has to be set first, because SetComplex ends the program for an index outside the
    // matrix.
    c->Initial_matrix(m, n);
    for (int32_t i = 1; i <= m; ++i)
        for (int32_t j = 1; j <= n; ++j) c->SetComplex(i, j, 10 * i + j, i + j);
    return c;
}

// "11+2i 12+3i; 21+3i 22+4i" with the storage rank: the matrix in one comparable text.
std::string shown(const clsComplexMatrix& c) {
    std::ostringstream out;
    // The rank is part of the text because a matrix of one row is stored as rank 1 and any other
    // as rank 2; equal elements in the wrong layout must not compare equal.
    out << "rank " << c.GetRealAll().array().rank() << ": ";
    for (int32_t i = 1; i <= c.size1; ++i) {
        // The sign comes from signbit, not from a test for less than zero, so that a negative zero
        // prints as "-0i" and can be told from "+0i". The magnitude then goes through fabs, which
        // keeps a second minus out of the text.
        for (int32_t j = 1; j <= c.size2; ++j)
            out << c.realPart().find(i, j)[0] << (std::signbit(c.imagPart().find(i, j)[0]) ? "-" : "+")
                << std::fabs(c.imagPart().find(i, j)[0]) << "i" << (j < c.size2 ? " " : "");
        if (i < c.size1) out << "; ";
    }
    return out.str();
}

std::shared_ptr<clsLong> indices(Array a) { return clsLong::create()->SetRealAll(a); }

// The rank of the result follows its own shape, not that of the source: 2 x 1 becomes a rank 1
// row, 1 x 2 becomes a rank 2 column, and 1 x 1 counts as a row. CTranspose also negates the
// imaginary parts.
TEST_F(ComplexShape, TransposesFollowTheOneRowRule) {
    struct Case { int32_t m, n; std::string transpose, ctranspose; } cases[] = {
        {1, 1, "rank 1: 11+2i", "rank 1: 11-2i"},
        {1, 2, "rank 2: 11+2i; 12+3i", "rank 2: 11-2i; 12-3i"},
        {2, 1, "rank 1: 11+2i 21+3i", "rank 1: 11-2i 21-3i"},
        {2, 3, "rank 2: 11+2i 21+3i; 12+3i 22+4i; 13+4i 23+5i", "rank 2: 11-2i 21-3i; 12-3i 22-4i; 13-4i 23-5i"},
    };
    for (const auto& c : cases) {
        auto a = labelled(c.m, c.n);
        EXPECT_EQ(shown(*a->Transpose()), c.transpose) << c.m << "x" << c.n;
        EXPECT_EQ(shown(*a->CTranspose()), c.ctranspose) << c.m << "x" << c.n;
        EXPECT_EQ(a->Transpose()->Name, "");
    }
}

// Negating 0 gives -0, which the text shows as "0-0i"; computing 0 - x would give "0+0i" instead.
// The second comparison shows that the receiver is unchanged.
TEST_F(ComplexShape, ConjNegatesOnlyImaginaryPartsIncludingZero) {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(Array::of<double>({1, 0}), Array::of<double>({-2, 0}));
    auto conj = c->Conj();
    EXPECT_EQ(shown(*conj), "rank 1: 1+2i 0-0i");
    EXPECT_EQ(shown(*c), "rank 1: 1-2i 0+0i");
}

// With bottom and right left at 0, a vector takes the first two numbers as first and last
// position: (2, 4) on five elements gives elements 2 to 4. A matrix with several rows and columns
// needs all four numbers. Refusals return null, and the text of the box depends on whether the
// receiver is a row, a column or neither.
TEST_F(ComplexShape, OutMatrixBlocksAndMessages) {
    struct Case { int32_t m, n, top, left, bottom, right; std::string result, box; } cases[] = {
        {1, 5, 2, 4, 0, 0, "rank 1: 12+3i 13+4i 14+5i", ""},
        {5, 1, 2, 4, 0, 0, "rank 2: 21+3i; 31+4i; 41+5i", ""},
        {5, 1, 3, 3, 0, 0, "rank 1: 31+4i", ""},
        {3, 3, 2, 4, 0, 0, "", "Missing two parametrs"},
        {3, 3, 2, 1, 2, 3, "rank 1: 21+3i 22+4i 23+5i", ""},
        {3, 3, 1, 2, 3, 2, "rank 2: 12+3i; 22+4i; 32+5i", ""},
        {3, 3, 3, 1, 2, 2, "", "Index exceeds matrix dimensions Or Top > Buttom  Or  Left > Right."},
        {1, 5, 5, 9, 7, 2, "", "Index exceeds matrix dimensions  Or  Left > Right."},
        {4, 1, 3, 1, 2, 1, "", "Index exceeds matrix dimensions Or Top > Buttom  ."},
    };
    for (const auto& c : cases) {
        // Recorded boxes pile up over the loop, so they are cleared to compare each case with its
        // own message only.
        boxes.clear();
        auto out = labelled(c.m, c.n)->OutMatrix(c.top, c.left, c.bottom, c.right);
        EXPECT_EQ(out ? shown(*out) : "", c.result) << c.top << c.left << c.bottom << c.right;
        EXPECT_EQ(boxes.texts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    }
}

// Elements are taken and placed column by column. The 2 x 3 source gives 11, 21, 12, 22, 13, 23,
// so the columns of the 3 x 2 result are (11, 21, 12) and (22, 13, 23).
TEST_F(ComplexShape, NewSizeReshapesInColumnOrder) {
    auto a = labelled(2, 3);
    EXPECT_EQ(shown(*a->NewSizeOfMatrix(3, 2)), "rank 2: 11+2i 22+4i; 21+3i 13+4i; 12+3i 23+5i");
    EXPECT_EQ(shown(*labelled(2, 2)->NewSizeOfMatrix(1, 4)), "rank 1: 11+2i 21+3i 12+3i 22+4i");
    auto row = labelled(1, 4);
    // Asking for the present size returns the receiver itself, not a copy, so later changes
    // through either pointer show in both.
    EXPECT_EQ(row->NewSizeOfMatrix(1, 4), row);
    EXPECT_NE(row->NewSizeOfMatrix(4, 1), row);
    EXPECT_TRUE(boxes.messages.empty());

    // 4 x 4 needs 16 elements and the source has 6. After the box the caller still gets a matrix:
    // a separate copy in the old shape, not null.
    auto copy = a->NewSizeOfMatrix(4, 4);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Parameters Must be as NewSize1*NewSize2=size1*size2"});
    EXPECT_NE(copy, a);
    EXPECT_EQ(shown(*copy), shown(*a));
}

// RedimPreserve changes the number of columns only, filling new ones with 0+0i and dropping those
// past the new end.
TEST_F(ComplexShape, RedimCatAndRearrangeChangeTheReceiver) {
    auto row = labelled(1, 3);
    row->RedimPreserve(5);
    EXPECT_EQ(shown(*row), "rank 1: 11+2i 12+3i 13+4i 0+0i 0+0i");
    auto wide = labelled(2, 3);
    wide->RedimPreserve(2);
    EXPECT_EQ(shown(*wide), "rank 2: 11+2i 12+3i; 21+3i 22+4i");

    auto a = labelled(2, 2);
    std::shared_ptr<clsComplexMatrix> b = labelled(2, 1);
    // The columns of b are appended on the right and the caller's pointer is then set to null, so
    // b cannot be used after this call.
    a->CatRefresh(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(shown(*a), "rank 2: 11+2i 12+3i 11+2i; 21+3i 22+4i 21+3i");

    // Without a third argument two rows are swapped; with 2 it is two columns.
    a->Rearrange(1, 2);
    EXPECT_EQ(shown(*a), "rank 2: 21+3i 22+4i 21+3i; 11+2i 12+3i 11+2i");
    // After the concatenation columns 1 and 3 hold the same values, so this swap leaves the text
    // as it was. The labelled 2 x 3 matrix below has distinct columns and shows the exchange.
    a->Rearrange(1, 3, runtime::Variant(2));
    EXPECT_EQ(shown(*a), "rank 2: 21+3i 22+4i 21+3i; 11+2i 12+3i 11+2i");
    auto c = labelled(2, 3);
    c->Rearrange(1, 3, runtime::Variant(2));
    EXPECT_EQ(shown(*c), "rank 2: 13+4i 12+3i 11+2i; 23+5i 22+4i 21+3i");
    EXPECT_TRUE(boxes.messages.empty());

    // The refusal box waits for an answer, which has to be queued before the call. Ok returns with
    // the matrix unchanged; Cancel, queued further down, ends the program.
    boxes.answers.push_back(runtime::MsgAnswer::Ok);
    c->Rearrange(1, 4, runtime::Variant(2));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Error using Rearrange\r\n---------------------------\r\nNumber of Columns must be <=Size2 ."});
    EXPECT_EQ(shown(*c), "rank 2: 13+4i 12+3i 11+2i; 23+5i 22+4i 21+3i");
    boxes.answers.push_back(runtime::MsgAnswer::Cancel);
    EXPECT_THROW(c->Rearrange(3, 1), ProgramEnd);
}

// The second matrix has no row 2, so reading its element (2, 1) shows the box and yields 0+0i. The
// concatenation still goes through: the first matrix gains its third column, with zero in the
// missing place.
TEST_F(ComplexShape, CatRefreshWithTooFewRowsShowsTheIndexBox) {
    auto a = labelled(2, 2);
    std::shared_ptr<clsComplexMatrix> b = labelled(1, 1);
    a->CatRefresh(b);
    EXPECT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.texts().front(), "Index exceeds matrix dimensions.");
    EXPECT_EQ(shown(*a), "rank 2: 11+2i 12+3i 11+2i; 21+3i 22+4i 0+0i");
}

// The squares of 3e200 and 4e200 are about 1e401, far beyond the largest double, near 1.8e308. A
// plain square root of the sum of squares would give infinity, so the modulus has to be computed
// in a scaled way to reach 5e200.
TEST_F(ComplexShape, ModulusKeepsShapeAndStaysFiniteNearTheDoubleRange) {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(byRows<double>({1, 2}, {1, 1}, {-2, 3e200}), byRows<double>({1, 2}, {1, 1}, {0, 4e200}));
    auto m = c->AbsM();
    EXPECT_EQ(m->TypeOfMatrix, "r");
    EXPECT_EQ(layout(m->GetRealAll()), "rank 2 [1..2]x[1..1]");
    EXPECT_EQ(m->Real(1, 1), 2);
    EXPECT_DOUBLE_EQ(m->Real(2, 1), 5e200);
    auto one = clsComplexMatrix::create();
    one->SetComplexAll(Array::of<double>({3}), Array::of<double>({4}));
    EXPECT_EQ(values<double>(one->AbsM()->GetRealAll()), std::vector<double>{5});
}

// Dimension 1 picks columns and 2 picks rows, in the order of the index vector, so {3, 1} also
// reverses them. The two numbers before it limit the other dimension, and 0, 0 takes all of it:
// with 2, 3 and dimension 1 only rows 2 and 3 remain.
TEST_F(ComplexShape, SelectionByIndexVector) {
    auto a = labelled(3, 3);
    // An index matrix is read in column order: rows (1, 3) and (2, 1) give 1, 2, 3, 1. A repeated
    // index repeats its column, so with row 1 alone the result is 11, 12, 13, 11.
    struct Case { Array idx; int32_t first, last; runtime::Variant dim; std::string result; } cases[] = {
        {Array::of<int32_t>({3, 1}), 0, 0, runtime::Variant(1), "rank 2: 13+4i 11+2i; 23+5i 21+3i; 33+6i 31+4i"},
        {Array::of<int32_t>({3, 1}), 0, 0, runtime::Variant(2), "rank 2: 31+4i 32+5i 33+6i; 11+2i 12+3i 13+4i"},
        {Array::of<int32_t>({3, 1}), 2, 3, runtime::Variant(1), "rank 2: 23+5i 21+3i; 33+6i 31+4i"},
        {Array::of<int32_t>({2}), 2, 2, runtime::Variant(1), "rank 1: 22+4i"},
        {byRows<int32_t>({1, 2}, {1, 2}, {1, 3, 2, 1}), 1, 1, runtime::Variant(1), "rank 1: 11+2i 12+3i 13+4i 11+2i"},
    };
    for (auto& c : cases) {
        // The selection takes a raw pointer, so the index matrix is held here for the length of
        // the call.
        auto b = indices(c.idx);
        auto out = a->OutMatrixByVector(b.get(), c.first, c.last, c.dim);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(shown(*out), c.result);
    }
    auto row = labelled(1, 5);
    EXPECT_EQ(shown(*row->OutMatrixByVector(indices(Array::of<int32_t>({2, 4})).get(), 0, 0, runtime::Variant(1))),
              "rank 1: 12+3i 14+5i");
    EXPECT_TRUE(boxes.messages.empty());
}

// A null index matrix, an empty one and a range past the end each show their own box and return
// null. A bad value inside the index vector throws instead, so callers have two kinds of failure
// to handle.
TEST_F(ComplexShape, SelectionRefusals) {
    auto a = labelled(3, 4);
    auto b = indices(Array::of<int32_t>({1}));
    EXPECT_EQ(a->OutMatrixByVector(nullptr), nullptr);
    EXPECT_EQ(a->OutMatrixByVector(clsLong::create().get()), nullptr);
    EXPECT_EQ(a->OutMatrixByVector(b.get(), 0, 4, runtime::Variant(1)), nullptr);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"The first parametr must be object- (clsLong)",
                                                       "Subscript indices must be integer values.",
                                                       "Index exceeds matrix dimensions."}));
    // The same range is accepted here, because with dimension 2 it runs over the four columns and
    // not over the three rows.
    EXPECT_NE(a->OutMatrixByVector(b.get(), 0, 4, runtime::Variant(2)), nullptr);
    // An index outside the matrix is refused before any element is read.
    EXPECT_THROW(a->OutMatrixByVector(indices(Array::of<int32_t>({5})).get(), 0, 0, runtime::Variant(1)), runtime::Error);
    EXPECT_THROW(a->OutMatrixByVector(indices(Array::of<int32_t>({0})).get(), 0, 0, runtime::Variant(1)), runtime::Error);
}

// --- the complex-object matrix ---------------------------------------------------------------------

std::shared_ptr<clsMatrixComplex> objects(int32_t m, int32_t n) {
    return clsMatrixComplex::create()->CopyObject_C(*labelled(m, n));
}

// Converting to a complex matrix lets the text helper above be reused. Its prefix "rank N: " is
// eight characters long and describes the converted copy, so it is cut off and the object matrix's
// own size and rank are appended.
std::string shownObjects(const clsMatrixComplex& c) {
    return shown(*clsComplexMatrix::create()->CopyObject_mc(c)).substr(8) + " (" + std::to_string(c.size1) + "x" +
           std::to_string(c.size2) + ", rank " + std::to_string(c.GetRealAll().array().rank()) + ")";
}

// Transpose rearranges references to the same element objects, while Conj creates new ones. Code
// that edits elements after a transpose therefore changes both matrices.
TEST_F(ComplexShape, ObjectTransposeSharesAndConjugateMakesNewObjects) {
    auto a = objects(1, 3);
    auto t = a->Transpose();
    EXPECT_EQ(shownObjects(*t), "11+2i; 12+3i; 13+4i (3x1, rank 2)");
    // The setter writes into the existing object instead of putting a new one in the slot, so the
    // transposed matrix sees 7 at (2, 1).
    a->Set_elements_matrix(1, 2, *clsComplex::create(7, 7));
    EXPECT_EQ(t->elements().find(2, 1)[0]->Real, 7);

    auto conj = a->Conj();
    EXPECT_EQ(shownObjects(*conj), "11-2i 7-7i 13-4i (1x3, rank 1)");
    EXPECT_NE(conj->elements().find(1, 1)[0], a->elements().find(1, 1)[0]);
    EXPECT_EQ(shownObjects(*objects(2, 3)->CTranspose()), "11-2i 21-3i; 12-3i 22-4i; 13-4i 23-5i (3x2, rank 2)");
    EXPECT_EQ(shownObjects(*objects(3, 1)->Transpose()), "11+2i 21+3i 31+4i (1x3, rank 1)");

    // An empty slot conjugates as 0 + 0i.
    auto empty = clsMatrixComplex::create();
    empty->Initial_matrix(1, 2);
    EXPECT_EQ(shownObjects(*empty->Conj()), "0-0i 0-0i (1x2, rank 1)");
}

// In this form the last two arguments are references and receive the range actually used. For a
// row, positions 2 to 4 settle as bottom 1 and right 4; for a column, bottom becomes 4.
TEST_F(ComplexShape, ObjectOutMatrixWritesBackTheSettledRange) {
    auto row = objects(1, 6);
    int32_t bottom = 0, right = 0;
    auto out = row->OutMatrix(2, 4, bottom, right);
    EXPECT_EQ(shownObjects(*out), "12+3i 13+4i 14+5i (1x3, rank 1)");
    EXPECT_EQ(out->elements().find(1, 1)[0], row->elements().find(1, 2)[0]);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(right, 4);
    // The first call left 1 and 4 here. Both must be 0 again, or the next call would take them as
    // given bounds instead of reading 2 and 4 as positions.
    bottom = right = 0;
    EXPECT_EQ(shownObjects(*objects(6, 1)->OutMatrix(2, 4, bottom, right)), "21+3i; 31+4i; 41+5i (3x1, rank 2)");
    EXPECT_EQ(bottom, 4);
    EXPECT_EQ(objects(3, 3)->OutMatrix(2, 4), nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Missing two parametrs"});
}

// Elements move in column order, as for the complex matrix, and the present size again returns the
// receiver. The copy returned after a refusal is a new matrix whose slots still refer to the
// receiver's element objects.
TEST_F(ComplexShape, ObjectNewSize) {
    auto a = objects(2, 3);
    EXPECT_EQ(shownObjects(*a->NewSizeOfMatrix(1, 6)), "11+2i 21+3i 12+3i 22+4i 13+4i 23+5i (1x6, rank 1)");
    auto row = objects(1, 4);
    EXPECT_EQ(row->NewSizeOfMatrix(1, 4), row);
    EXPECT_EQ(shownObjects(*row->NewSizeOfMatrix(4, 1)), "11+2i; 12+3i; 13+4i; 14+5i (4x1, rank 2)");
    auto copy = a->NewSizeOfMatrix(4, 2);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Parameters Must be as NewSize1*NewSize2=size1*size2"});
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->elements().find(2, 3)[0], a->elements().find(2, 3)[0]);
}

// The modulus of an empty slot is 0. A selection refers to the receiver's own element objects
// rather than to copies of them.
TEST_F(ComplexShape, ObjectModulusAndSelection) {
    auto c = clsMatrixComplex::create()->SetComplexAll(Array::of<double>({3, 0}), Array::of<double>({4, -2}));
    EXPECT_EQ(values<double>(c->AbsM()->GetRealAll()), (std::vector<double>{5, 2}));
    auto empty = clsMatrixComplex::create();
    empty->Initial_matrix(1, 1);
    EXPECT_EQ(values<double>(empty->AbsM()->GetRealAll()), std::vector<double>{0});

    auto a = objects(3, 4);
    // With neither range nor dimension given, the index vector picks columns and every row is
    // kept.
    auto picked = a->OutMatrixByVector(indices(Array::of<int32_t>({2, 4})).get());
    EXPECT_EQ(shownObjects(*picked), "12+3i 14+5i; 22+4i 24+6i; 32+5i 34+7i (3x2, rank 2)");
    EXPECT_EQ(picked->elements().find(1, 1)[0], a->elements().find(1, 2)[0]);
    // Passed as variables, the limits are written back: 0, 0 settles as 1 to 4, the columns of the
    // 3 x 4 matrix.
    int32_t first = 0, last = 0;
    auto rows = a->OutMatrixByVector(indices(Array::of<int32_t>({3, 1})).get(), first, last, runtime::Variant(2));
    EXPECT_EQ(shownObjects(*rows), "31+4i 32+5i 33+6i 34+7i; 11+2i 12+3i 13+4i 14+5i (2x4, rank 2)");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    // With dimension 1 the range runs over the three rows, so a start of 5 is outside and the call
    // returns null.
    first = 5;
    last = 0;
    EXPECT_EQ(a->OutMatrixByVector(indices(Array::of<int32_t>({1})).get(), first, last, runtime::Variant(1)), nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Index exceeds matrix dimensions."});

    // The selection keeps its objects alive after the receiver is gone.
    a.reset();
    // Element (3, 2) of the selection is the receiver's (3, 4), whose label is 34.
    EXPECT_EQ(picked->elements().find(3, 2)[0]->Real, 34);
}

}  // namespace
}  // namespace matrix::testing
