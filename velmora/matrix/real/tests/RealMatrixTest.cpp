/*
 * Checks how a real matrix is filled, read, copied and indexed, and how it takes the imaginary
 * part of a complex one. Contents are compared through GetRealAll, whose array lists elements in
 * storage order, first subscript fastest. The recorder `boxes` collects the message texts between
 * clears, so a refused index can be counted as well as observed.
 */
#include "velmora/matrix/real/clsMatrix.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"

namespace matrix::testing {
namespace {

using RealMatrix = MessageTest;
const std::string indexBox = "Index exceeds matrix dimensions.";

// The first two pairs are the lower and upper bounds of rows and columns. The values are listed
// row by row, which gives [1 2; 3 4].
std::shared_ptr<clsMatrix> grid2x2() { return clsMatrix::create()->SetRealAll(byRows<double>({1, 2}, {1, 2}, {1, 2, 3, 4})); }

TEST_F(RealMatrix, SetRealAllReplacesTheNameAndCopiesTheArray) {
    auto m = clsMatrix::create()->SetRealAll(Array::of<double>({1, 2}), "old");
    m->SetRealAll(Array::of<double>({5}));
    EXPECT_EQ(m->Name, "");
    m->SetRealAll(Array::of<double>({5}), "B");
    EXPECT_EQ(m->Name, "B");
    Variant handedOut = m->GetRealAll();
    // The write goes to the array held by the Variant. Reading 5 afterwards shows that GetRealAll
    // handed out a separate array and not a view of the stored one.
    handedOut.mutableArray().at<double>(1) = 99;
    EXPECT_EQ(m->Real(1, 1), 5);
}

TEST_F(RealMatrix, AFailedFillLeavesTheReceiverAsItWas) {
    auto m = grid2x2();
    m->Name = "A";
    try {
        // The unusable text comes second, so a fill that stored elements while converting them
        // would already have changed the matrix when the error is thrown.
        m->SetRealAll(Array::of<std::string>({"1", "x"}), "new");
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::ErrTypeMismatch);
    }
    EXPECT_EQ(m->size1, 2);
    EXPECT_EQ(m->Name, "A");
    EXPECT_EQ(values<double>(m->GetRealAll()), (std::vector<double>{1, 3, 2, 4}));
}

TEST_F(RealMatrix, FillObjectKeepsTheName) {
    auto m = clsMatrix::create();
    m->Name = "n";
    m->FillObject(4);
    EXPECT_EQ(layout(m->GetRealAll()), "rank 1 [1..4]");
    EXPECT_EQ(values<double>(m->GetRealAll()), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(m->Name, "n");
    EXPECT_EQ(m->TypeOfMatrix, "r");
}

TEST_F(RealMatrix, CopyIsSeparateAndNamed) {
    auto a = grid2x2();
    a->Name = "A";
    auto b = a->CopyObject("B");
    EXPECT_NE(a, b);
    EXPECT_EQ(b->Name, "B");
    b->Real(1, 1, 50);
    EXPECT_EQ(a->Real(1, 1), 1);
    EXPECT_EQ(a->CopyObject()->Name, "");
}

TEST_F(RealMatrix, ElementAccess) {
    auto m = grid2x2();
    EXPECT_EQ(m->Real(2, 1), 3);
    m->Real(1, 2, -7);
    m->Set_elements_matrix(2, 2, 8);
    EXPECT_EQ(values<double>(m->GetRealAll()), (std::vector<double>{1, 3, -7, 8}));
    EXPECT_EQ(m->GetArr(Variant(1), Variant(2)).get<double>(), -7);
    EXPECT_EQ(m->GetArr(Variant(1.4), Variant("2")).get<double>(), -7);  // tested as given, then rounded
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(RealMatrix, ABadIndexShowsTheBoxReadsZeroAndWritesNothing) {
    auto row = clsMatrix::create()->SetRealAll(Array::of<double>({1, 2, 3, 4, 5}));
    auto m = grid2x2();
    struct Case {
        std::shared_ptr<clsMatrix> matrix;
        int32_t i, j;
    };
    // {row, 2, 3} must be refused although column 3 exists: a one-row matrix has only row 1.
    const Case cases[] = {{row, 2, 3}, {row, 0, 1}, {row, 1, 6}, {m, 0, 1}, {m, 3, 1}, {m, 1, 3}, {m, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + "," + std::to_string(c.j));
        const auto before = values<double>(c.matrix->GetRealAll());
        boxes.clear();
        EXPECT_EQ(c.matrix->Real(c.i, c.j), 0.0);
        c.matrix->Real(c.i, c.j, 99);
        c.matrix->Set_elements_matrix(c.i, c.j, 99);
        EXPECT_EQ(values<double>(c.matrix->GetRealAll()), before);
        // One box comes from the read and one from each of the two writes.
        EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, indexBox));
    }
    boxes.clear();
    EXPECT_EQ(m->GetArr(Variant(0), Variant(1)).get<double>(), 0.0);
    EXPECT_EQ(m->GetArr(Variant(2.6), Variant(1)).get<double>(), 0.0);
    // Text that is no number is treated like an index out of range: box and zero, no exception.
    EXPECT_EQ(m->GetArr(Variant("x"), Variant(1)).get<double>(), 0.0);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, indexBox));
}

TEST_F(RealMatrix, ConversionsFromTheComplexParts) {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(byRows<double>({1, 2}, {1, 1}, {1, 2}), byRows<double>({1, 2}, {1, 1}, {3, 4}));
    auto m = clsMatrix::create();
    m->CopyObjectComplexImageToDouble(*c, "I");
    EXPECT_EQ(layout(m->GetRealAll()), "rank 2 [1..2]x[1..1]");
    EXPECT_EQ(values<double>(m->GetRealAll()), (std::vector<double>{3, 4}));
    EXPECT_EQ(m->Name, "I");
}

}  // namespace
}  // namespace matrix::testing
