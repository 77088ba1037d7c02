/*
 * Checks how an integer matrix is filled, converted, read, written and copied. Most tests fill a
 * matrix, act on it and then read back the elements, the name and the recorded message boxes.
 * Elements are handed out in column order, so a grid given by rows comes back in another sequence.
 * Failures come in two forms: conversions that cannot succeed throw and leave the receiver as it
 * was, while a bad index or an unsuitable array shows a box.
 */
#include "velmora/matrix/long/clsLong.h"

#include <functional>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using LongMatrix = MessageTest;
const std::string indexBox = "Index exceeds matrix dimensions.";

// Gives the number of the runtime error that f raises, or 0 when it returns normally. Exceptions
// of other types pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.number();
    }
    return 0;
}

TEST_F(LongMatrix, FloatsAreRoundedHalvesToEven) {
    auto m = clsLong::create();
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while -2.5 gives -2.
    m->SetRealAll_D(Array::of<double>({2.5, 3.5, -2.5, 1.4}));
    EXPECT_EQ(values<int32_t>(m->GetRealAll()), (std::vector<int32_t>{2, 4, -2, 1}));
    auto fromReal = clsLong::create();
    fromReal->CopyObjectDoubleToLong(*clsMatrix::create()->SetRealAll(Array::of<double>({1.5, 2.5})));
    EXPECT_EQ(values<int32_t>(fromReal->GetRealAll()), (std::vector<int32_t>{2, 2}));
}

TEST_F(LongMatrix, AnOverflowMidwayLeavesTheReceiverAsItWas) {
    auto m = clsLong::create()->SetRealAll(Array::of<int32_t>({7, 8, 9}), "keep");
    // The last value rounds to 2147483648, one past the range. The first two would fit, so
    // unchanged elements prove that the conversion finishes before anything is stored.
    EXPECT_EQ(errorOf([&] { m->SetRealAll_D(Array::of<double>({1, 2, 2147483647.5}), "new"); }), runtime::ErrOverflow);
    EXPECT_EQ(m->Name, "keep");
    EXPECT_EQ(m->size2, 3);
    EXPECT_EQ(values<int32_t>(m->GetRealAll()), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(errorOf([&] { m->Set_elements_matrix(1, 1, -3e9); }), runtime::ErrOverflow);
    EXPECT_EQ(m->Real(1, 1), 7);
}

TEST_F(LongMatrix, AnArrayWithoutElementsIsError9AndChangesNothing) {
    auto m = clsLong::create()->SetRealAll(Array::of<int32_t>({7, 8, 9}), "keep");
    // The new name must not be taken over either, which is why the receiver is called "keep".
    EXPECT_EQ(errorOf([&] { m->SetRealAll(Array::of<int32_t>({}), "new"); }), runtime::ErrSubscript);
    EXPECT_EQ(errorOf([&] { m->SetRealAll_D(Array::of<double>({}), "new"); }), runtime::ErrSubscript);
    // What a matrix never filled hands out: its copy and the conversions from it fail the same way.
    EXPECT_EQ(errorOf([&] { clsLong::create()->CopyObject(); }), runtime::ErrSubscript);
    EXPECT_EQ(errorOf([&] { m->CopyObjectDoubleToLong(*clsMatrix::create()); }), runtime::ErrSubscript);
    EXPECT_EQ(errorOf([&] { m->CopyObjectComplexImageToLong(*clsComplexMatrix::create()); }), runtime::ErrSubscript);
    EXPECT_EQ(m->Name, "keep");
    EXPECT_EQ(values<int32_t>(m->GetRealAll()), (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(LongMatrix, ImaginaryPartsOfAComplexMatrixAreRounded) {
    auto c = clsComplexMatrix::create();
    // The imaginary parts by rows are 0.5, 1.5 and -2.5, 7. Rounded to even and read by columns
    // they become 0, -2, 2, 7; the real parts leave no trace.
    c->SetComplexAll(byRows<double>({1, 2}, {1, 2}, {1, 2, 3, 4}), byRows<double>({1, 2}, {1, 2}, {0.5, 1.5, -2.5, 7}));
    auto m = clsLong::create();
    m->CopyObjectComplexImageToLong(*c, "im");
    EXPECT_EQ(layout(m->GetRealAll()), "rank 2 [1..2]x[1..2]");
    EXPECT_EQ(values<int32_t>(m->GetRealAll()), (std::vector<int32_t>{0, -2, 2, 7}));
    EXPECT_EQ(m->Name, "im");
}

TEST_F(LongMatrix, WholeNumberTest) {
    auto m = clsLong::create();
    // Values count, not their types: 4.0 and the text "6" are accepted as whole numbers. A single
    // number is refused because it is not an array.
    EXPECT_TRUE(m->IsLong(Array::of<Variant>({Variant(2), Variant(4.0), Variant("6")})));
    EXPECT_FALSE(m->IsLong(Array::of<double>({2.5})));
    EXPECT_FALSE(m->IsLong(Variant(5)));
    EXPECT_FALSE(m->IsLong(Array::of<std::string>({"two"})));
}

TEST_F(LongMatrix, SetArray) {
    auto m = clsLong::create();
    // The bounds 0..0 by 1..3 describe one row, which is handed out as a one-dimensional array;
    // the empty Variant is stored as 0.
    m->SetArray(byRows<Variant>({0, 0}, {1, 3}, {Variant(1), Variant("2"), Variant()}), "v");
    EXPECT_EQ(layout(m->GetRealAll()), "rank 1 [1..3]");
    EXPECT_EQ(values<int32_t>(m->GetRealAll()), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_TRUE(boxes.messages.empty());
    // One fraction refuses the whole array, so neither the 1 before it nor the name "w" gets
    // through.
    m->SetArray(Array::of<Variant>({Variant(1), Variant(2.5)}), "w");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Incorect type of matrix"});
    EXPECT_EQ(m->Name, "v");
    EXPECT_EQ(values<int32_t>(m->GetRealAll()), (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(LongMatrix, ElementAccess) {
    auto m = clsLong::create();
    m->Initial_matrix(3, 2);
    m->Real(3, 2, -1);
    m->Set_elements_matrix(1, 2, 2.5);
    EXPECT_EQ(m->Real(3, 2), -1);
    // Set_elements_matrix takes a floating value and rounds it like the array conversions, so 2.5
    // is held as 2.
    EXPECT_EQ(m->GetArr(1, 2).get<int32_t>(), 2);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(LongMatrix, ABadIndexShowsTheBoxReadsZeroAndWritesNothing) {
    auto grid = clsLong::create()->SetRealAll(byRows<int32_t>({1, 2}, {1, 2}, {1, 2, 3, 4}));
    auto row = clsLong::create()->SetRealAll(Array::of<int32_t>({5, 6, 7}));
    struct Case {
        std::shared_ptr<clsLong> matrix;
        int32_t i, j;
    };
    // (2, 1) of a row is not element (1, 1), and (1, 4) is not outside the storage.
    for (const Case& c : {Case{grid, 0, 1}, Case{row, 2, 1}, Case{row, 1, 4}}) {
        const auto before = values<int32_t>(c.matrix->GetRealAll());
        // Boxes pile up across the cases, so they are cleared to keep the count below exact.
        boxes.clear();
        EXPECT_EQ(c.matrix->Real(c.i, c.j), 0);
        EXPECT_EQ(c.matrix->GetArr(c.i, c.j).get<int32_t>(), 0);
        c.matrix->Real(c.i, c.j, 9);
        c.matrix->Set_elements_matrix(c.i, c.j, 9);
        EXPECT_EQ(values<int32_t>(c.matrix->GetRealAll()), before);
        // Two reads and two writes, one box for each.
        EXPECT_EQ(boxes.texts(), std::vector<std::string>(4, indexBox));
    }
}

TEST_F(LongMatrix, CopyIsSeparate) {
    auto a = clsLong::create()->SetRealAll(byRows<int32_t>({1, 2}, {1, 3}, {1, 2, 3, 4, 5, 6}));
    auto b = a->CopyObject("x");
    EXPECT_EQ(b->Name, "x");
    // The write goes to the copy; a store shared by both would show 0 in the original.
    b->Real(2, 3, 0);
    EXPECT_EQ(a->Real(2, 3), 6);
}

}  // namespace
}  // namespace matrix::testing
