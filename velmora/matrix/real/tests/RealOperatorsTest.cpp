/*
 * Drives the five arithmetic operators of the real matrix with real, integer, complex, array and
 * plain-number operands, and compares values, shapes, result types and exact message texts. The
 * table tests go through checkRealCases, which calls a typed member by pointer; others call the
 * typed members directly. The last test enters through the Variant operators, which choose a
 * member from the kind of operand. `boxes` keeps collecting messages until it is cleared, so its
 * expected content is either what one call left or the total of several.
 */
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/OperatorTestSupport.h"

namespace matrix::testing {
namespace {

using RealOperators = MessageTest;
using RealMember = std::shared_ptr<clsMatrix> (clsMatrix::*)(const clsMatrix&) const;

// The sizes differ so that a result with rows and columns exchanged cannot match.
auto a2x3() { return rmat(2, 3, {1, 2, 3, 4, 5, 6}); }

// One table row for checkRealCases. An empty shape means that the call must return nullptr, and
// `expected` is then not looked at; `boxes` is compared in both situations.
struct RealCase {
    const char* name;
    RealMember member;
    std::shared_ptr<clsMatrix> receiver, operand;
    std::string shape;             // "" when the size message is expected
    std::vector<double> expected;  // row by row
    std::vector<std::string> boxes;
};

// Applies the rules that hold for each typed real operator: the receiver keeps its elements, and a
// result is a new, unnamed matrix tagged "r". The recorder is passed in because this is a free
// function outside the fixture.
void checkRealCases(const std::vector<RealCase>& cases, runtime::RecordingMessageHost& boxes) {
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Taken before the call, so that an operator working in the receiver's own storage would
        // be noticed.
        const auto before = rowsOf(c.receiver->elements());
        const auto result = ((*c.receiver).*c.member)(*c.operand);
        EXPECT_EQ(boxes.texts(), c.boxes);
        EXPECT_EQ(rowsOf(c.receiver->elements()), before);
        if (c.shape.empty()) {
            EXPECT_EQ(result, nullptr);
            // A refused call has no result object, and the checks below would dereference a null
            // pointer.
            continue;
        }
        // A fatal assertion leaves the whole helper, so the cases after a missing result are not
        // run.
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result, c.receiver);
        EXPECT_EQ(shapeOf(*result), c.shape);
        EXPECT_EQ(result->TypeOfMatrix, "r");
        EXPECT_EQ(result->Name, "");
        EXPECT_EQ(rowsOf(result->elements()), c.expected);
        // A one-row result must be held in an array of rank 1 and not as a 1xN array of rank 2,
        // which is the form a one-row fill has as well.
        if (result->size1 == 1) {
            EXPECT_EQ(result->GetRealAll().array().rank(), 1);
        }
    }
}

// A 1x1 operand on either side is spread over the other one; otherwise both sizes must agree. 2x3
// with 3x2 is refused although both have six elements, and a row does not combine with a column.
// [5] - 2x3 and [6] ./ row show that operand order is kept when the left side is the one being
// spread.
TEST_F(RealOperators, ElementwiseShapesAndValues) {
    const auto a = a2x3();
    const auto b = rmat(2, 3, {6, 5, 4, 3, 2, 1});
    const auto three = rmat(1, 1, {3});
    const auto square = rmat(2, 2, {1, 2, 3, 4});
    const auto row = rmat(1, 3, {1, 2, 3});
    const auto column = rmat(3, 1, {1, 2, 3});
    const auto a3x2 = rmat(3, 2, {1, 2, 3, 4, 5, 6});
    // In the "zero divisors" case 6/2 gives 3, while -4/0 and 0/-0.0 both become 1e306: the sign
    // of the dividend is not carried over, and negative zero counts as zero. Two such elements in
    // one call still show one box.
    checkRealCases(
        {
            {"2x3 .* 2x3", &clsMatrix::TimesR, a, b, "2x3", {6, 10, 12, 12, 10, 6}, {}},
            {"[3] .* 2x2", &clsMatrix::TimesR, three, square, "2x2", {3, 6, 9, 12}, {}},
            {"2x2 .* [3]", &clsMatrix::TimesR, square, three, "2x2", {3, 6, 9, 12}, {}},
            {"row .* row", &clsMatrix::TimesR, row, rmat(1, 3, {4, 5, 6}), "1x3", {4, 10, 18}, {}},
            {"row .* column", &clsMatrix::TimesR, row, column, "", {}, {sizeBox("Times")}},
            {"2x3 .* 3x2", &clsMatrix::TimesR, a, a3x2, "", {}, {sizeBox("Times")}},
            {"[2] + [3]", &clsMatrix::PlusR, rmat(1, 1, {2}), three, "1x1", {5}, {}},
            {"2x3 + 2x3", &clsMatrix::PlusR, a, b, "2x3", {7, 7, 7, 7, 7, 7}, {}},
            {"row + column", &clsMatrix::PlusR, row, column, "", {}, {sizeBox("Plus")}},
            {"[5] - 2x3", &clsMatrix::MinusR, rmat(1, 1, {5}), a, "2x3", {4, 3, 2, 1, 0, -1}, {}},
            {"2x3 - [2]", &clsMatrix::MinusR, a, rmat(1, 1, {2}), "2x3", {-1, 0, 1, 2, 3, 4}, {}},
            {"2x3 - 3x2", &clsMatrix::MinusR, a, a3x2, "", {}, {sizeBox("Minus")}},
            {"2x3 ./ 2x3", &clsMatrix::RdivideR, b, rmat(2, 3, {2, 4, 8, -2, 4, 0.5}), "2x3",
             {3, 1.25, 0.5, -1.5, 0.5, 2}, {}},
            {"[6] ./ row", &clsMatrix::RdivideR, rmat(1, 1, {6}), row, "1x3", {6, 3, 2}, {}},
            {"zero divisors", &clsMatrix::RdivideR, rmat(1, 3, {6, -4, 0}), rmat(1, 3, {2, 0, -0.0}),
             "1x3", {3, 1e306, 1e306}, {divideBox}},
            {"2x3 ./ 3x2", &clsMatrix::RdivideR, a, a3x2, "", {}, {sizeBox("Rdivide")}},
        },
        boxes);
}

// The product needs as many columns on the left as rows on the right, unless one side is 1x1 and
// scales the other. Example for row * 3x2: 1*1 + 2*3 + 3*5 = 22 and 1*2 + 2*4 + 3*6 = 28.
TEST_F(RealOperators, MatrixProductShapesAndValues) {
    const auto a = a2x3();
    const auto b3x4 = rmat(3, 4, {1, 0, 2, -1, 0, 1, 1, 2, 3, -2, 0, 1});
    const auto c4x3 = rmat(4, 3, {1, 2, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1});
    const auto d3x2 = rmat(3, 2, {1, 2, 3, 4, 5, 6});
    // Column * row is a true product with inner size 1, giving 3x2 from 3x1 and 1x2. Row * row
    // fails because 3 columns meet 1 row, where the elementwise product of the same operands would
    // be allowed.
    checkRealCases(
        {
            {"[2] * 2x3", &clsMatrix::MtimesR, rmat(1, 1, {2}), a, "2x3", {2, 4, 6, 8, 10, 12}, {}},
            {"2x3 * [2]", &clsMatrix::MtimesR, a, rmat(1, 1, {2}), "2x3", {2, 4, 6, 8, 10, 12}, {}},
            {"[2] * [3]", &clsMatrix::MtimesR, rmat(1, 1, {2}), rmat(1, 1, {3}), "1x1", {6}, {}},
            {"row * 3x2", &clsMatrix::MtimesR, rmat(1, 3, {1, 2, 3}), d3x2, "1x2", {22, 28}, {}},
            {"column * row", &clsMatrix::MtimesR, rmat(3, 1, {1, 2, 3}), rmat(1, 2, {4, 5}), "3x2",
             {4, 5, 8, 10, 12, 15}, {}},
            {"2x3 * 3x4", &clsMatrix::MtimesR, a, b3x4, "2x4", {10, -4, 4, 6, 22, -7, 13, 12}, {}},
            {"4x3 * 3x2", &clsMatrix::MtimesR, c4x3, d3x2, "4x2", {7, 10, 8, 10, 7, 10, 9, 12}, {}},
            {"3x2 * column", &clsMatrix::MtimesR, d3x2, rmat(3, 1, {1, 2, 3}), "", {}, {sizeBox("Mtimes")}},
            {"row * row", &clsMatrix::MtimesR, rmat(1, 3, {1, 2, 3}), rmat(1, 3, {1, 2, 3}), "", {},
             {sizeBox("Mtimes")}},
            {"A * A", &clsMatrix::MtimesR, d3x2, d3x2, "", {}, {sizeBox("Mtimes")}},
            {"square * itself", &clsMatrix::MtimesR, rmat(2, 2, {1, 2, 3, 4}), rmat(2, 2, {1, 2, 3, 4}),
             "2x2", {7, 10, 15, 22}, {}},
        },
        boxes);
    // The same object is receiver and operand here. Were the result written into it during the
    // call, later sums would read changed elements; the first one is 1*1 + 2*3 = 7.
    auto self = rmat(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(rowsOf(self->MtimesR(*self)->elements()), (std::vector<double>{7, 10, 15, 22}));
    EXPECT_EQ(rowsOf(self->elements()), (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(RealOperators, IntegerOperandsAreWidenedAndGiveRealResults) {
    const auto a = a2x3();
    const auto l = lmat(2, 3, {1, 1, 1, 2, 2, 2});
    EXPECT_EQ(rowsOf(a->PlusL(*l)->elements()), (std::vector<double>{2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(rowsOf(a->MinusL(*l)->elements()), (std::vector<double>{0, 1, 2, 2, 3, 4}));
    EXPECT_EQ(rowsOf(a->TimesL(*l)->elements()), (std::vector<double>{1, 2, 3, 8, 10, 12}));
    // 5/2 must give 2.5, so the integer operand is widened before dividing and no integer division
    // takes place.
    EXPECT_EQ(rowsOf(a->RdivideL(*l)->elements()), (std::vector<double>{1, 2, 3, 2, 2.5, 3}));
    // The rows give 1 - 3 = -2 and 4 - 6 = -2.
    EXPECT_EQ(rowsOf(a->MtimesL(*lmat(3, 1, {1, 0, -1}))->elements()), (std::vector<double>{-2, -2}));
    // The single integer zero divides six elements and still shows one box. The list compared
    // below also covers the calls above, so it proves that they showed none.
    const auto zero = a->RdivideL(*lmat(1, 1, {0}));
    EXPECT_EQ(rowsOf(zero->elements()), std::vector<double>(6, 1e306));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{divideBox});
}

// A complex operand makes the result complex, even where each imaginary part is zero. A 1x1
// operand is spread just as with real operands.
TEST_F(RealOperators, ComplexOperandsGiveComplexResults) {
    const auto sq = rmat(2, 2, {1, 2, 3, 4});
    const auto z = cmat(1, 1, {Z(1, 2)});
    expectComplexMatrix(sq->MtimesC(*z), 2, 2, {Z(1, 2), Z(2, 4), Z(3, 6), Z(4, 8)});
    expectComplexMatrix(sq->TimesC(*z), 2, 2, {Z(1, 2), Z(2, 4), Z(3, 6), Z(4, 8)});
    const auto ones = cmat(2, 2, {Z(1, 2), Z(1, 2), Z(1, 2), Z(1, 2)});
    // Subtraction must also negate the imaginary part: 1 - (1+2i) = 0-2i.
    expectComplexMatrix(sq->MinusC(*ones), 2, 2, {Z(0, -2), Z(1, -2), Z(2, -2), Z(3, -2)});
    expectComplexMatrix(sq->PlusC(*ones), 2, 2, {Z(2, 2), Z(3, 2), Z(4, 2), Z(5, 2)});
    // The real side is the one being spread: 5 - (1+3i) = 4-3i and 5 - (2-4i) = 3+4i.
    expectComplexMatrix(rmat(1, 1, {5})->MinusC(*cmat(1, 2, {Z(1, 3), Z(2, -4)})), 1, 2, {Z(4, -3), Z(3, 4)});
    expectComplexMatrix(sq->PlusComplexNum(*clsComplex::create(3, -4)), 2, 2, {Z(4, -4), Z(5, -4), Z(6, -4), Z(7, -4)});
    expectComplexMatrix(sq->MinusComplexNum(*clsComplex::create(3, -4)), 2, 2, {Z(-2, 4), Z(-1, 4), Z(0, 4), Z(1, 4)});
    expectComplexMatrix(sq->MtimesComplexNum(*clsComplex::create(0, 0)), 2, 2, {Z(0, 0), Z(0, 0), Z(0, 0), Z(0, 0)});
    expectComplexMatrix(sq->TimesC(*cmat(2, 2, {Z(1, 0), Z(1, 0), Z(1, 0), Z(1, 0)})), 2, 2, {Z(1, 0), Z(2, 0), Z(3, 0), Z(4, 0)});
    // A complex column: [1 2] * [1+2i; 3-1i] = 7 + 0i.
    expectComplexMatrix(rmat(1, 2, {1, 2})->MtimesC(*cmat(2, 1, {Z(1, 2), Z(3, -1)})), 1, 1, {Z(7, 0)});
    // The recorder was not cleared in between, so this one check covers each call above it.
    EXPECT_TRUE(boxes.messages.empty());
    // A 1x2 operand is not repeated over the rows of a 2x2 receiver. Only a 1x1 operand is spread,
    // so this is a size error.
    EXPECT_EQ(sq->PlusC(*cmat(1, 2, {Z(1, 0), Z(2, 0)})), nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{sizeBox("Plus")});
}

TEST_F(RealOperators, ComplexQuotients) {
    // [2] ./ [1+i, 0] = [1-i, 1e306+0i], one box.
    expectComplexMatrix(rmat(1, 1, {2})->RdivideC(*cmat(1, 2, {Z(1, 1), Z(0, 0)})), 1, 2, {Z(1, -1), Z(1e306, 0)});
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{divideBox});
    boxes.clear();
    // x / 2i = -(x/2) i.
    expectComplexMatrix(rmat(1, 2, {4, -6})->RdivideComplexNum(*clsComplex::create(0, 2)), 1, 2, {Z(0, -2), Z(0, 3)});
    // The squares of 1e-163 underflow: a zero divisor.
    expectComplexMatrix(rmat(1, 1, {1})->RdivideComplexNum(*clsComplex::create(1e-163, 1e-163)), 1, 1, {Z(1e306, 0)});
    // Squares beyond the range, quotient within it: the true value.
    expectComplexMatrix(rmat(1, 1, {1e300})->RdivideComplexNum(*clsComplex::create(1e300, 0)), 1, 1, {Z(1, 0)});
    // Three quotients were formed since the clear. Only the one whose divisor underflows to zero
    // may show the box; the large divisor must not count as a zero or as an overflow.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{divideBox});
}

// The limit of one box holds within a call and not for the life of the matrix. The first call
// brings the count to 1, the second to 2.
TEST_F(RealOperators, ZeroDivisorsShowOneBoxPerCall) {
    const auto m = rmat(2, 2, {1, -2, 0, 4});
    for (int call = 1; call <= 2; ++call) {
        // The substitute is the same for the elements 1, -2, 0 and 4, so neither a negative
        // dividend nor 0/0 gets a value of its own.
        EXPECT_EQ(rowsOf(m->RdivideNum(0)->elements()), std::vector<double>(4, 1e306));
        EXPECT_EQ(boxes.messages.size(), static_cast<size_t>(call));
    }
    EXPECT_EQ(rowsOf(m->RdivideNum(4)->elements()), (std::vector<double>{0.25, -0.5, 0, 1}));
    // Dividing by 4 adds no box, so the count stays where the two zero divisions left it.
    EXPECT_EQ(boxes.messages.size(), 2u);
}

// A result too large for a double becomes 1e305 with its sign kept, and the other elements are
// computed as usual. 1e308 * 10 exceeds the largest double, about 1.8e308, while 1 * 10 stays 10.
TEST_F(RealOperators, ResultsOutsideTheRangeTakeTheSubstitute) {
    const auto big = rmat(1, 3, {1e308, -1e308, 1});
    EXPECT_EQ(rowsOf(big->TimesNum(10)->elements()), (std::vector<double>{1e305, -1e305, 10}));
    EXPECT_EQ(rowsOf(big->MtimesNum(10)->elements()), (std::vector<double>{1e305, -1e305, 10}));
    // The sum overflows too: 1e308 + 1e308 = 2e308.
    EXPECT_EQ(rowsOf(big->PlusR(*big)->elements()), (std::vector<double>{1e305, -1e305, 2}));
    // 2 / 1e-310 is about 2e310. The divisor is tiny but not zero, so the overflow substitute
    // 1e305 is expected and not the 1e306 of a zero divisor.
    EXPECT_EQ(rowsOf(rmat(1, 1, {2})->RdivideR(*rmat(1, 1, {1e-310}))->elements()),
              std::vector<double>{1e305});
    // Four calls, four boxes: the first three calls each have two elements out of range and still
    // show a single message.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(4, "Overflow."));
}

TEST_F(RealOperators, ArrayAndObjectOperandsAreConvertedFirst) {
    const auto a = a2x3();
    // Arrays keep their own bounds; their elements pair by position.
    const auto reals = byRows<double>({0, 1}, {-1, 1}, {0.5, 0.5, 0.5, 1, 1, 1});
    // The array's rows run from 0 to 1 and its columns from -1 to 1. Its first element still meets
    // a(1, 1): 1 - 0.5 = 0.5, and in the second row 4 - 1 = 3.
    EXPECT_EQ(rowsOf(a->MinusRArray(reals)->elements()), (std::vector<double>{0.5, 1.5, 2.5, 3, 4, 5}));
    const auto integers = byRows<int32_t>({-2, -1}, {3, 5}, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(rowsOf(a->TimesLArray(integers)->elements()), (std::vector<double>{1, 4, 9, 16, 25, 36}));
    // The last argument is the lower bound of the array, 0 here and 5 further down. Neither may
    // shift the pairing: 2/(1+i) = 1-i and 4/(2i) = -2i.
    const auto numbers = Array::of<runtime::ObjectRef>({clsComplex::create(1, 1), clsComplex::create(0, 2)}, 0);
    expectComplexMatrix(rmat(1, 2, {2, 4})->RdivideCArray(numbers), 1, 2, {Z(1, -1), Z(0, -2)});
    auto objects = clsMatrixComplex::create()->SetRealAll(
        Array::of<runtime::ObjectRef>({clsComplex::create(1, 2), clsComplex::create(3, 4)}));
    expectComplexMatrix(rmat(1, 1, {2})->TimesMC(*objects), 1, 2, {Z(2, 4), Z(6, 8)});
    EXPECT_EQ(rowsOf(rmat(1, 3, {1, 2, 3})->TimesRArray(Array::of<double>({1, 2, 3}, 5))->elements()),
              (std::vector<double>{1, 4, 9}));
    EXPECT_TRUE(boxes.messages.empty());

    // After the size message the product's converting members give a new unfilled matrix, the
    // others no object.
    const auto nine = rmat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // A rank 1 array counts as one row, so this is 3x3 * 1x3 and the inner sizes 3 and 1 do not
    // agree.
    const auto unfilled = nine->MtimesRArray(Array::of<double>({1, 2, 3}));
    ASSERT_NE(unfilled, nullptr);
    // A null test does not detect a refusal by these members. The caller has to look at the size
    // or at the empty type tag.
    EXPECT_EQ(shapeOf(*unfilled), "0x0");
    EXPECT_EQ(unfilled->TypeOfMatrix, "");
    const auto unfilledComplex = nine->MtimesCArray(numbers);
    ASSERT_NE(unfilledComplex, nullptr);
    EXPECT_EQ(shapeOf(*unfilledComplex), "0x0");
    EXPECT_EQ(nine->TimesRArray(Array::of<double>({1, 2, 3})), nullptr);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{sizeBox("Mtimes"), sizeBox("Mtimes"), sizeBox("Times")}));
}

// With a side that was never filled, the typed members return nullptr and show no message, unlike
// a size mismatch, which also returns nullptr but shows a box.
TEST_F(RealOperators, UnfilledSidesGiveNoObject) {
    const auto empty = clsMatrix::create();
    EXPECT_EQ(a2x3()->PlusR(*empty), nullptr);
    EXPECT_EQ(empty->MtimesR(*a2x3()), nullptr);
    EXPECT_EQ(empty->TimesNum(2), nullptr);
    EXPECT_EQ(a2x3()->RdivideC(*clsComplexMatrix::create()), nullptr);
    EXPECT_TRUE(boxes.messages.empty());
}

// The operators share one classification; Plus stands for all five here.
TEST_F(RealOperators, OperatorSendsEachKindToItsMember) {
    const auto receiver = rmat(1, 2, {1, 2});
    // `re` is compared for "r" and "c" results and `im` for "c" only. The two remaining tags carry
    // no values, so both lists stay empty there.
    struct Case {
        const char* name;
        Variant operand;
        const char* resultTag;  // "r", "c", "null" (no object) or "" (empty value)
        std::vector<double> re, im;
        std::vector<std::string> boxes;
    };
        // A size mismatch still yields an object value, holding null, while an operand of an
        // unusable kind yields an empty value. An unfilled matrix shows the type box here although
        // PlusR itself stays silent about one. An array of texts gives an empty value without a
        // box, while a single text shows one. Numeric text counts as a number: [1 2] + "2" = [3
        // 4].
        const Case cases[] = {
        {"complex number", runtime::ObjectRef(clsComplex::create(1, 2)), "c", {2, 3}, {2, 2}, {}},
        {"real matrix", runtime::ObjectRef(rmat(1, 2, {10, 20})), "r", {11, 22}, {}, {}},
        {"integer matrix", runtime::ObjectRef(lmat(1, 2, {10, 20})), "r", {11, 22}, {}, {}},
        {"complex matrix", runtime::ObjectRef(cmat(1, 2, {Z(10, 1), Z(20, -1)})), "c", {11, 22}, {1, -1}, {}},
        {"complex-object matrix",
         runtime::ObjectRef(clsMatrixComplex::create()->SetRealAll(
             Array::of<runtime::ObjectRef>({clsComplex::create(10, 1), clsComplex::create(20, -1)}))),
         "c", {11, 22}, {1, -1}, {}},
        {"integer array", Array::of<int32_t>({10, 20}), "r", {11, 22}, {}, {}},
        {"whole floats", Array::of<double>({10, 20}), "r", {11, 22}, {}, {}},
        {"real array", Array::of<double>({0.5, 1.5}), "r", {1.5, 3.5}, {}, {}},
        {"complex array", Array::of<runtime::ObjectRef>({clsComplex::create(0, 1), clsComplex::create(0, 2)}), "c",
         {1, 2}, {1, 2}, {}},
        {"number", Variant(10.0), "r", {11, 12}, {}, {}},
        {"numeric text", Variant("2"), "r", {3, 4}, {}, {}},
        {"size mismatch", runtime::ObjectRef(rmat(1, 3, {1, 2, 3})), "null", {}, {}, {sizeBox("Plus")}},
        {"text", Variant("x"), "", {}, {}, {incorrectTypeBox}},
        {"text matrix", runtime::ObjectRef(clsString::create()->SetRealAll(Array::of<std::string>({"a"}))), "", {}, {},
         {incorrectTypeBox}},
        {"unfilled matrix", runtime::ObjectRef(clsMatrix::create()), "", {}, {}, {incorrectTypeBox}},
        {"array of texts", Array::of<std::string>({"a", "b"}), "", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a message left by one operand is not counted for the
        // next.
        boxes.clear();
        const Variant result = receiver->Plus(c.operand);
        EXPECT_EQ(boxes.texts(), c.boxes);
        const std::string tag = c.resultTag;
        if (tag.empty()) {
            EXPECT_TRUE(result.isEmpty());
        } else if (tag == "null") {
            // The value has to be known to hold an object before its pointer is read. Null inside
            // an object value is a different outcome from the empty value tested above.
            ASSERT_TRUE(result.isObject());
            EXPECT_EQ(result.object(), nullptr);
        } else if (tag == "r") {
            // heldBy gives null when the value holds another class, so the assertion also checks
            // that the result has the real type.
            const auto m = heldBy<clsMatrix>(result);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(rowsOf(m->elements()), c.re);
        } else {
            const auto m = heldBy<clsComplexMatrix>(result);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(rowsOf(m->realPart()), c.re);
            EXPECT_EQ(rowsOf(m->imagPart()), c.im);
        }
    }
    // Each operator reaches its own family.
    const Variant two(2.0);
    // With [1 2] and 2, the Plus family would give 3 and 4, which none of these four expectations
    // accepts.
    EXPECT_EQ(rowsOf(heldBy<clsMatrix>(receiver->MTimes(two))->elements()), (std::vector<double>{2, 4}));
    EXPECT_EQ(rowsOf(heldBy<clsMatrix>(receiver->Times(two))->elements()), (std::vector<double>{2, 4}));
    EXPECT_EQ(rowsOf(heldBy<clsMatrix>(receiver->Minus(two))->elements()), (std::vector<double>{-1, 0}));
    EXPECT_EQ(rowsOf(heldBy<clsMatrix>(receiver->Rdivide(two))->elements()), (std::vector<double>{0.5, 1}));
}

}  // namespace
}  // namespace matrix::testing
