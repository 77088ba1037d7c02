/*
 * Checks how the complex-object matrix stores, shares and hands out its element objects. Much
 * turns on object identity: some members hand out the stored object itself, others a copy, and the
 * tests tell them apart by changing one side and reading the other. Further cases cover bad
 * indices, arrays with unusual bounds or unreadable text, results whose objects are made on
 * demand, and the round trip through the complex matrix. Lists read from a matrix of several rows
 * run column by column.
 */
#include "velmora/matrix/complexobj/clsMatrixComplex.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using MatrixComplex = MessageTest;
const std::string indexBox = "Index exceeds matrix dimensions.";

// Returns the stored object itself, or null for an empty slot, where Real would give a copy.
// GetRealAll of a one-row matrix is a one-dimensional array, hence the single index.
ComplexRef slot(const clsMatrixComplex& m, int32_t i, int32_t j) {
    const Variant all = m.GetRealAll();
    return asComplex(m.size1 == 1 ? all.array().at<runtime::ObjectRef>(j) : all.array().at<runtime::ObjectRef>(i, j));
}

TEST_F(MatrixComplex, SetRealAllSharesTheGivenObjects) {
    const auto z = clsComplex::create(1, 2);
    // The array starts at 0 and the matrix at 1, so z at index 1 lands in column 2.
    auto m = clsMatrixComplex::create()->SetRealAll(Array::of<runtime::ObjectRef>({clsComplex::create(), z, nullptr, clsComplex::create()}, 0));
    EXPECT_EQ(m->size2, 4);
    EXPECT_EQ(slot(*m, 1, 2), z);
    slot(*m, 1, 2)->Real = 9;  // through GetRealAll: the matrix changes
    EXPECT_EQ(m->Real(1, 2)->Real, 9);
    EXPECT_EQ(values<double>(m->GetImageArrAll()), (std::vector<double>{0, 2, 0, 0}));  // empty slot reads 0
    // An object that is not a complex number is refused, and the matrix keeps its four columns.
    EXPECT_THROW(m->SetRealAll(Array::of<runtime::ObjectRef>({clsMatrix::create()})), runtime::Error);
    EXPECT_EQ(m->size2, 4);
}

TEST_F(MatrixComplex, RealHandsOutAndTakesCopies) {
    auto m = clsMatrixComplex::create();
    m->Initial_matrix(2, 2);
    const auto z = clsComplex::create(3, 4);
    // The values are copied in, so the later change to z does not reach the matrix.
    m->Real(2, 1, *z);
    z->Real = 0;
    EXPECT_EQ(m->Real(2, 1)->Real, 3);
    // Writes into a returned copy that is dropped at once.
    m->Real(2, 1)->Image = 0;
    EXPECT_EQ(m->Real(2, 1)->Image, 4);
    EXPECT_EQ(m->Real(1, 1)->Real, 0);  // an empty slot reads 0 + 0i
}

TEST_F(MatrixComplex, SetElementsWritesIntoTheSharedObject) {
    auto a = clsMatrixComplex::create()->SetComplexAll(Array::of<double>({1, 2}), Array::of<double>({3, 4}));
    auto b = a->CopyObject("b");
    EXPECT_EQ(b->Name, "b");
    // Set_elements_matrix writes into the existing object, which a and b share, so b reads 7.
    a->Set_elements_matrix(1, 1, *clsComplex::create(7, 8));
    EXPECT_EQ(b->Real(1, 1)->Real, 7);
    // Real with a value puts a new object in a's slot instead; b keeps the old one and still reads
    // 2.
    a->Real(1, 2, *clsComplex::create(5, 6));
    EXPECT_EQ(b->Real(1, 2)->Real, 2);
}

TEST_F(MatrixComplex, ABadIndexInRealEndsTheProgram) {
    auto row = clsMatrixComplex::create()->SetComplexAll(Array::of<double>({1, 2, 3}), Array::of<double>({0, 0, 0}));
    // Column 0, column 4 of 3 and row 2 of 1: each fails once for the read and once for the write,
    // giving two boxes.
    for (auto [i, j] : {std::pair{0, 1}, std::pair{1, 4}, std::pair{2, 1}}) {
        boxes.clear();
        EXPECT_THROW(row->Real(i, j), ProgramEnd);
        EXPECT_THROW(row->Real(i, j, *clsComplex::create(9, 9)), ProgramEnd);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, indexBox));
    }
    EXPECT_EQ(values<double>(row->GetRealArrAll()), (std::vector<double>{1, 2, 3}));
}

TEST_F(MatrixComplex, ABadIndexInSetElementsWritesNothing) {
    auto m = clsMatrixComplex::create()->SetComplexAll(Array::of<double>({1, 2}), Array::of<double>({0, 0}));
    // Unlike Real, this member only shows the box and returns, so the program goes on.
    m->Set_elements_matrix(1, 3, *clsComplex::create(9, 9));
    m->Set_elements_matrix(2, 1, *clsComplex::create(9, 9));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, indexBox));
    EXPECT_EQ(values<double>(m->GetRealArrAll()), (std::vector<double>{1, 2}));
}

TEST_F(MatrixComplex, SetComplexAllMakesOneNewObjectPerElementAndIgnoresWhatItCannotRead) {
    auto m = clsMatrixComplex::create()->SetComplexAll(byRows<double>({1, 2}, {1, 2}, {1, 2, 3, 4}),
                                                       byRows<double>({1, 2}, {1, 2}, {5, 6, 7, 8}));
    slot(*m, 1, 1)->Real = 100;
    // The rows are {1, 2} and {3, 4}, so by columns the list is 1, 3, 2, 4, with the 1 now
    // replaced by 100.
    EXPECT_EQ(values<double>(m->GetRealArrAll()), (std::vector<double>{100, 3, 2, 4}));

    // Imaginary parts missing at the end read 0.
    auto shortImag = clsMatrixComplex::create()->SetComplexAll(Array::of<double>({1, 2, 3, 4}), Array::of<double>({5, 6}));
    EXPECT_EQ(values<double>(shortImag->GetImageArrAll()), (std::vector<double>{5, 6, 0, 0}));

    auto column = clsMatrixComplex::create()->SetComplexAll(byRows<double>({0, 2}, {0, 0}, {1, 2, 3}),
                                                            byRows<double>({0, 2}, {0, 0}, {4, 5, 6}));
    EXPECT_EQ(column->size1, 3);
    EXPECT_EQ(layout(column->GetImageArr()), "rank 2 [1..3]x[1..1]");
    EXPECT_EQ(values<double>(column->GetImageArr()), (std::vector<double>{4, 5, 6}));

    auto text = clsMatrixComplex::create()->SetComplexAll(Array::of<std::string>({"1", "x"}), Array::of<double>({2, 3}, 5));
    // The text x cannot be read as a number and gives 0.
    EXPECT_EQ(values<double>(text->GetRealArr()), (std::vector<double>{1, 0}));
    EXPECT_EQ(values<double>(text->GetImageArr()), (std::vector<double>{0, 0}));  // read at Arr's indices 1, 2
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(MatrixComplex, DestructorEmptiesTheSlotsAndKeepsTheShape) {
    auto m = clsMatrixComplex::create()->SetComplexAll(Array::of<double>({1, 2, 3}), Array::of<double>({4, 5, 6}), "d");
    m->fftm(8);
    m->ifftm(8);
    EXPECT_EQ(values<double>(m->GetRealArrAll()), (std::vector<double>{1, 2, 3}));
    m->Destructor();
    EXPECT_EQ(m->size1, 1);
    EXPECT_EQ(m->size2, 3);
    EXPECT_EQ(m->Name, "d");
    EXPECT_EQ(slot(*m, 1, 2), nullptr);
    m->Set_elements_matrix(1, 2, *clsComplex::create(7, 7));  // an empty slot gets a new object
    EXPECT_EQ(values<double>(m->GetRealArrAll()), (std::vector<double>{0, 7, 0}));
}

// A function's result makes its element objects only when they are asked for, and behaves as a
// matrix that holds them from the start: objects handed out once and shared, sizes rewritten beyond
// the store, the members that empty or replace the content.
TEST_F(MatrixComplex, AComputedResultBehavesAsOneThatHoldsItsObjects) {
    const auto source = clsMatrixComplex::create()->SetComplexAll(Array::of<double>({4, 9, 16}), Array::of<double>({0, 0, 0}));
    auto r = source->SqrM();
    EXPECT_EQ(r->Real(1, 3)->Real, 4);
    const ComplexRef first = slot(*r, 1, 1);
    // Asking twice must give the same object; making a new one each time would lose the write of 7
    // below.
    EXPECT_EQ(slot(*r, 1, 1), first);
    first->Real = 7;
    auto shared = r->Transpose();
    // The transpose shares r's objects, so this write shows there as 8 + 1i beside the earlier 7.
    r->Set_elements_matrix(1, 2, *clsComplex::create(8, 1));
    EXPECT_EQ(values<double>(shared->GetRealArrAll()), (std::vector<double>{7, 8, 4}));
    EXPECT_EQ(values<double>(shared->GetImageArrAll()), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(slot(*source->SqrM()->CopyObject("c"), 1, 2)->Real, 3);

    auto widened = source->SqrM();
    // size2 now exceeds the three stored columns; the fourth reads 0.
    widened->size2 = 4;
    EXPECT_EQ(values<double>(widened->GetRealArrAll()), (std::vector<double>{2, 3, 4, 0}));
    auto emptied = source->SqrM();
    emptied->Destructor();
    EXPECT_EQ(slot(*emptied, 1, 3), nullptr);
    EXPECT_EQ(values<double>(emptied->GetRealArrAll()), (std::vector<double>{0, 0, 0}));
    auto refilled = source->SqrM();
    refilled->Initial_matrix(2, 1);
    EXPECT_EQ(values<double>(refilled->GetRealArrAll()), (std::vector<double>{0, 0}));
    EXPECT_EQ(values<double>(source->SqrM()->SetRealAll(Array::of<runtime::ObjectRef>({first}))->GetRealArrAll()),
              (std::vector<double>{7}));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(MatrixComplex, ToAndFromTheComplexMatrixElementForElement) {
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(byRows<double>({1, 2}, {1, 3}, {1, 2, 3, 4, 5, 6}), byRows<double>({1, 2}, {1, 3}, {-1, -2, -3, -4, -5, -6}));
    auto mc = clsMatrixComplex::create()->CopyObject_C(*c, "m");
    EXPECT_EQ(mc->Name, "m");
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= 3; ++j) {
            EXPECT_EQ(mc->Real(i, j)->Real, c->Real(i, j));
            EXPECT_EQ(mc->Real(i, j)->Image, c->Image(i, j));
        }
    auto back = clsComplexMatrix::create()->CopyObject_mc(*mc);
    EXPECT_EQ(values<double>(back->GetRealAll()), values<double>(c->GetRealAll()));
    EXPECT_EQ(values<double>(back->GetImageAll()), values<double>(c->GetImageAll()));
}

}  // namespace
}  // namespace matrix::testing
