/*
 * Checks how a complex matrix takes in, stores and hands back its two parts, and what it does when
 * shapes or indices do not fit. The real and imaginary parts are separate arrays of doubles, so a
 * call that replaces one part can leave the two with different shapes. The tests build a matrix,
 * change or copy it, then compare the stored arrays and the message texts that the fixture's boxes
 * object has recorded. Expected lists of values are in column order, although byRows takes its
 * values row by row.
 */
#include "velmora/matrix/complex/clsComplexMatrix.h"

#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using ComplexMatrix = MessageTest;
const std::string indexBox = "Index exceeds matrix dimensions.";
const std::string agreeBox = "Matrix dimensions must agree.";

// Rows (1+5i, 2+6i) and (3+7i, 4+8i). In column order the real part reads 1, 3, 2, 4 and the
// imaginary part 5, 7, 6, 8, which is how the tests below state the unchanged matrix.
std::shared_ptr<clsComplexMatrix> grid2x2() {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(byRows<double>({1, 2}, {1, 2}, {1, 2, 3, 4}), byRows<double>({1, 2}, {1, 2}, {5, 6, 7, 8}));
    return c;
}

// Only the extents have to agree, not the rank or the lower bounds: a rank 1 array of three goes
// with a rank 2 array whose single row is numbered 0. The second part is stored as rank 1 from 1,
// so its last element is then read as (1, 3).
TEST_F(ComplexMatrix, PartsOfOneRowButDifferentRankAgree) {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(Array::of<double>({1, 2, 3}), byRows<double>({0, 0}, {1, 3}, {4, 5, 6}), "Z");
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(layout(c->GetImageAll()), "rank 1 [1..3]");
    EXPECT_EQ(c->Image(1, 3), 6);
    EXPECT_EQ(c->Name, "Z");
}

// The shapes are checked before anything is stored, so a refused call leaves a fresh object with
// size 0 and no type.
TEST_F(ComplexMatrix, PartsOfDifferentShapesAreRefused) {
    auto fresh = clsComplexMatrix::create();
    fresh->SetComplexAll(Array(runtime::ElemType::Double, {1, 2}, {1, 3}), Array(runtime::ElemType::Double, {1, 3}, {1, 2}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{agreeBox});
    EXPECT_EQ(fresh->size1, 0);
    EXPECT_EQ(fresh->TypeOfMatrix, "");

    auto c = grid2x2();
    // The box from the first half is still recorded; without this the comparison below would see
    // two texts.
    boxes.clear();
    c->CopyObjectTwoDoubleToComplex(*clsMatrix::create()->SetRealAll(Array::of<double>({1, 2})),
                                    *clsMatrix::create()->SetRealAll(Array::of<double>({1, 2, 3})));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{agreeBox});
    EXPECT_EQ(values<double>(c->GetImageAll()), (std::vector<double>{5, 7, 6, 8}));
}

// SetRealAll replaces the real part and takes size1 and size2 from it, while the imaginary part
// stays 2 x 2. An index can therefore be inside the matrix but outside one of its parts.
TEST_F(ComplexMatrix, OnePartBuildersLeaveTheOtherPartAndEveryAccessIsChecked) {
    auto c = grid2x2();
    c->SetRealAll(Array::of<double>({1, 2, 3, 4, 5}));
    EXPECT_EQ(c->size1, 1);
    EXPECT_EQ(c->size2, 5);
    EXPECT_EQ(layout(c->GetImageAll()), "rank 2 [1..2]x[1..2]");
    EXPECT_EQ(c->Real(1, 5), 5);
    EXPECT_EQ(c->Image(1, 2), 6);  // element (1, 2) of the old imaginary part
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(c->Image(1, 3), 0);  // inside 1 x 5, outside the stored 2 x 2
    // Column 4 exists in the real part but not in the imaginary one. The real element must still
    // be 4 afterwards, so both parts have to be checked before either is written.
    c->Set_elements_matrix(1, 4, 9, 9);
    EXPECT_EQ(c->Real(1, 4), 4);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, indexBox));
}

TEST_F(ComplexMatrix, ElementAccess) {
    auto c = grid2x2();
    c->Set_elements_matrix(2, 1, 4, -3);
    EXPECT_EQ(c->Real(2, 1), 4);
    EXPECT_EQ(c->Image(2, 1), -3);
    c->Real(1, 1, 10);
    c->Image(1, 1, 11);
    c->SetComplex(1, 2, 12, 13);
    EXPECT_EQ(values<double>(c->GetRealAll()), (std::vector<double>{10, 4, 12, 4}));
    EXPECT_EQ(values<double>(c->GetImageAll()), (std::vector<double>{11, -3, 13, 8}));
    EXPECT_TRUE(boxes.messages.empty());
}

// Both bounds are tested separately: (2, 3) has a valid column but a row past the end, (0, 1) a
// row below 1, and (1, 6) a column past 5. Reads answer 0 and writes are dropped, with one box for
// each of the five calls.
TEST_F(ComplexMatrix, ABadIndexShowsTheBoxAndChangesNothing) {
    auto row = clsComplexMatrix::create();
    row->SetComplexAll(Array::of<double>({1, 2, 3, 4, 5}), Array::of<double>({0, 0, 0, 0, 0}));
    EXPECT_EQ(row->Real(2, 3), 0);
    EXPECT_EQ(row->Image(0, 1), 0);
    row->Real(2, 3, 9);
    row->Image(1, 6, 9);
    row->Set_elements_matrix(2, 1, 9, 9);
    EXPECT_EQ(values<double>(row->GetRealAll()), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(values<double>(row->GetImageAll()), (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(5, indexBox));
}

// Unlike Set_elements_matrix, which returns after the box, SetComplex ends the program on a bad
// index. ProgramEnd stands in for that end, so the test can go on to look at the matrix.
TEST_F(ComplexMatrix, SetComplexOutsideEndsTheProgramWritingNothing) {
    auto c = grid2x2();
    EXPECT_THROW(c->SetComplex(0, 1, 2.5, 1), ProgramEnd);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{indexBox});
    EXPECT_EQ(values<double>(c->GetRealAll()), (std::vector<double>{1, 3, 2, 4}));
}

// One row given as a rank 2 array comes back as rank 1. An array holding an object of another
// class throws and leaves the earlier two columns in place.
TEST_F(ComplexMatrix, ComplexArraysInAndOut) {
    auto c = clsComplexMatrix::create();
    c->SetComplexArray(byRows<runtime::ObjectRef>({1, 1}, {1, 2}, {clsComplex::create(1, 2), clsComplex::create(3, -1)}));
    EXPECT_EQ(layout(c->GetRealAll()), "rank 1 [1..2]");
    EXPECT_EQ(values<double>(c->GetImageAll()), (std::vector<double>{2, -1}));

    auto g = grid2x2();
    const Variant numbers = g->GetComplexArray();
    EXPECT_EQ(layout(numbers), "rank 2 [1..2]x[1..2]");
    const auto z = asComplex(numbers.array().at<runtime::ObjectRef>(2, 1));
    EXPECT_EQ(z->Real, 3);
    EXPECT_EQ(z->Image, 7);
    // GetComplexArray builds its element objects from the stored doubles, so changing one does not
    // reach the matrix.
    z->Real = 100;
    EXPECT_EQ(g->Real(2, 1), 3);

    EXPECT_THROW(c->SetComplexArray(Array::of<runtime::ObjectRef>({clsMatrix::create()})), runtime::Error);
    EXPECT_EQ(c->size2, 2);
}

TEST_F(ComplexMatrix, CopyIsSeparateAndNamed) {
    auto a = grid2x2();
    auto b = a->CopyObject("Z");
    EXPECT_EQ(b->Name, "Z");
    b->SetComplex(1, 1, 0, 0);
    EXPECT_EQ(a->Real(1, 1), 1);
    EXPECT_EQ(a->Image(1, 1), 5);
}

// The part that is not supplied gets the shape of the supplied one, filled with zeros.
TEST_F(ComplexMatrix, OnePartConversionsFillTheOtherWithZeros) {
    auto c = clsComplexMatrix::create();
    c->CopyObjectDoubleToComplexImage(*clsMatrix::create()->SetRealAll(Array::of<double>({4, 5})), "I");
    EXPECT_EQ(values<double>(c->GetRealAll()), (std::vector<double>{0, 0}));
    EXPECT_EQ(values<double>(c->GetImageAll()), (std::vector<double>{4, 5}));
    EXPECT_EQ(c->Name, "I");
    // Reusing c shows that a conversion replaces the earlier 1 x 2 contents and shape; the
    // integers arrive as doubles.
    c->CopyObjectLongToComplexImage(*clsLong::create()->SetRealAll(byRows<int32_t>({1, 2}, {1, 1}, {7, 8})));
    EXPECT_EQ(layout(c->GetRealAll()), "rank 2 [1..2]x[1..1]");
    EXPECT_EQ(values<double>(c->GetImageAll()), (std::vector<double>{7, 8}));
}

}  // namespace
}  // namespace matrix::testing
