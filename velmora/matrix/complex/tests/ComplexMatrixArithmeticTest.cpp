/*
 * Checks complex matrix arithmetic mostly through two tables, one for elementwise operations and
 * one for matrix products. A case names itself, builds its operands and calls one variant inside a
 * lambda, then lists the expected rows, columns, values and message boxes. One parameterised test
 * runs both tables. Matrix literals and expected values are written row by row, and a result of 0
 * x 0 without values stands for a refused or missing result. The separate tests cover what a table
 * cannot show: the wrappers' results after a size mismatch, unchanged operands, parts of different
 * extents and the choice of variant by operand kind.
 */
#include <climits>

#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/ArithmeticTestSupport.h"

namespace matrix::testing {
namespace {

using Ref = std::shared_ptr<clsComplexMatrix>;
using Case = ArithmeticCase<Ref>;
using ComplexMatrixArithmetic = MessageTest;
// The imaginary unit from which the complex literals are built: 3. - i1 is the element 3 - 1i.
constexpr Z i1{0, 1};

// Joins the message recording of MessageTest with the case parameter. GoogleTest makes a new
// fixture object for each case.
class ComplexMatrixTable : public MessageTest, public ::testing::WithParamInterface<Case> {};

// The boxes are compared along with the result, so a case with an empty box list also fails when
// an unexpected box appears.
TEST_P(ComplexMatrixTable, ResultAndBoxes) { checkCase(GetParam(), boxes); }

// GoogleTest uses this as the last part of the test name, so the names must be unique within a
// table and hold no spaces or punctuation.
std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.what; }

// A function and not a shared constant: each call builds a new matrix, so no case can disturb
// another. The first row is 1 + 2i, 3 - i and the second i, -2.
Ref g22() { return cmat(2, 2, {1. + 2. * i1, 3. - i1, i1, -2.}); }
// Paired with g32 this fits a matrix product but not an elementwise operation, so the same two
// matrices serve a successful case and a refused one.
Ref g23() { return cmat(2, 3, {1, i1, 2, 0, 1. + i1, -1}); }
Ref g32() { return cmat(3, 2, {1, 0, 2. * i1, 1, 1, 1. - i1}); }

// The lambdas delay the calls until the test runs, when the fixture is there to record the boxes.
// In TwoZeroDivisorsOneBox the divisors by rows are 0, 1, 0, i: the first column becomes 1e306, 3
// - i stays as it is, and -2 / i gives 2i.
const std::vector<Case> elementwiseCases = {
    // Sums and differences: a 1 x 1 side is a scalar on either side; the difference is receiver - operand.
    {"ScalarReceiverMinusRow", [] { return cmat(1, 1, {5. + i1})->MinusC(*cmat(1, 3, {1, 2, 3})); }, 1, 3,
     {4. + i1, 3. + i1, 2. + i1}, {}},
    {"ScalarReceiverPlusColumn", [] { return cmat(1, 1, {1. + i1})->PlusC(*cmat(3, 1, {1. + i1, 2, 3. - i1})); }, 3, 1,
     {2. + 2. * i1, 3. + i1, 4.}, {}},
    {"PlusScalarRealOperand", [] { return g22()->PlusR(*rmat(1, 1, {2})); }, 2, 2, {3. + 2. * i1, 5. - i1, 2. + i1, 0.}, {}},
    {"ImaginaryReceiverPlusIntegers", [] { return cmat(1, 1, {3. * i1})->PlusL(*lmat(2, 2, {1, 2, 3, 4})); }, 2, 2,
     {1. + 3. * i1, 2. + 3. * i1, 3. + 3. * i1, 4. + 3. * i1}, {}},
    {"PlusShapesDiffer", [] { return g23()->PlusC(*g32()); }, 0, 0, {}, {sizeBox("Plus")}},
    {"MinusRowAndColumnOfOneLength", [] { return cmat(1, 3, {1, 2, 3})->MinusR(*rmat(3, 1, {1, 2, 3})); }, 0, 0, {},
     {sizeBox("Minus")}},
    {"MinusLargestInteger", [] { return cmat(1, 2, {0, i1})->MinusL(*lmat(1, 2, {INT32_MAX, INT32_MIN})); }, 1, 2,
     {-2147483647., 2147483648. + i1}, {}},
    {"MinusItself", [] { auto m = g22(); return m->MinusC(*m); }, 2, 2, {0., 0., 0., 0.}, {}},
    {"PlusComplexNumber", [] { return cmat(2, 1, {0, 0})->PlusComplexNum(*clsComplex::create(1, 2)); }, 2, 1,
     {1. + 2. * i1, 1. + 2. * i1}, {}},
    {"MinusComplexNumber", [] { return cmat(2, 1, {0, 0})->MinusComplexNum(*clsComplex::create(1, 2)); }, 2, 1,
     {-1. - 2. * i1, -1. - 2. * i1}, {}},
    {"PlusNumberOnScalar", [] { return cmat(1, 1, {i1})->PlusNum(2); }, 1, 1, {2. + i1}, {}},
    {"MinusNumber", [] { return g22()->MinusNum(1); }, 2, 2, {2. * i1, 2. - i1, -1. + i1, -3.}, {}},
    {"PlusArrayFromZero",
     [] { return cmat(1, 1, {i1})->PlusRArray(byRows<double>({0, 1}, {0, 3}, {1, 2, 3, 4, 5, 6, 7, 8})); }, 2, 4,
     {1. + i1, 2. + i1, 3. + i1, 4. + i1, 5. + i1, 6. + i1, 7. + i1, 8. + i1}, {}},
    // Elementwise products.
    {"ImaginaryUnitSquared", [] { return cmat(1, 1, {i1})->TimesC(*cmat(1, 1, {i1})); }, 1, 1, {-1.}, {}},
    {"ScalarReceiverTimesColumn", [] { return cmat(1, 1, {2. + i1})->TimesC(*cmat(3, 1, {1, i1, 1. - i1})); }, 3, 1,
     {2. + i1, -1. + 2. * i1, 3. - i1}, {}},
    {"TimesScalarReal", [] { return g22()->TimesR(*rmat(1, 1, {2})); }, 2, 2, {2. + 4. * i1, 6. - 2. * i1, 2. * i1, -4.}, {}},
    {"TimesRowAndColumn", [] { return cmat(1, 3, {1, 2, 3})->TimesC(*cmat(3, 1, {1, 2, 3})); }, 0, 0, {},
     {sizeBox("Times")}},
    {"TimesLargestInteger", [] { return cmat(1, 2, {1. + i1, 3})->TimesL(*lmat(1, 2, {INT32_MAX, -2})); }, 1, 2,
     {2147483647. + 2147483647. * i1, -6.}, {}},
    {"TimesItselfSquaresEachElement", [] { auto m = g22(); return m->TimesC(*m); }, 2, 2,
     {-3. + 4. * i1, 8. - 6. * i1, -1., 4.}, {}},
    {"TimesComplexNumberOnScalar", [] { return cmat(1, 1, {2})->TimesComplexNum(*clsComplex::create(0, 1)); }, 1, 1,
     {2. * i1}, {}},
    {"TimesNumber", [] { return cmat(1, 2, {1. + i1, -2})->TimesNum(0.5); }, 1, 2, {0.5 + 0.5 * i1, -1.}, {}},
    {"TimesIntegerArrayWithBounds",
     [] { return cmat(1, 1, {i1})->TimesLArray(Array::of<int32_t>({1, 2, 3}, 0)); }, 1, 3, {i1, 2. * i1, 3. * i1}, {}},
    // Quotients: the receiver is the dividend; a zero divisor gives 1e306 + 0i and one box per call.
    {"ComplexQuotient", [] { return cmat(1, 1, {1. + 2. * i1})->RdivideC(*cmat(1, 1, {3. + 4. * i1})); }, 1, 1,
     {0.44 + 0.08 * i1}, {}},
    {"OneOverI", [] { return cmat(1, 1, {1})->RdivideC(*cmat(1, 1, {i1})); }, 1, 1, {-i1}, {}},
    {"ScalarReceiverOverRealRow", [] { return cmat(1, 1, {1. + i1})->RdivideR(*rmat(1, 3, {1, 0, 2})); }, 1, 3,
     {1. + i1, 1e306, 0.5 + 0.5 * i1}, {divideBox}},
    {"ScalarReceiverOverColumn", [] { return cmat(1, 1, {2})->RdivideC(*cmat(3, 1, {1, 2. * i1, 4})); }, 3, 1,
     {2., -i1, 0.5}, {}},
    {"TwoZeroDivisorsOneBox", [] { return g22()->RdivideC(*cmat(2, 2, {0, 1, 0, i1})); }, 2, 2,
     {1e306, 3. - i1, 1e306, 2. * i1}, {divideBox}},
    {"ZeroOverZero", [] { return cmat(1, 1, {0})->RdivideC(*cmat(1, 1, {0})); }, 1, 1, {1e306}, {divideBox}},
    {"NegativeOverNumberZero", [] { return cmat(1, 1, {-5. - 5. * i1})->RdivideNum(-0.0); }, 1, 1, {1e306}, {divideBox}},
    {"NumberZeroTwiceTwoBoxes", [] { g22()->RdivideNum(0); return g22()->RdivideNum(0); }, 2, 2,
     {1e306, 1e306, 1e306, 1e306}, {divideBox, divideBox}},
    {"UnderflowingComplexDivisorIsZero", [] { return cmat(1, 1, {1})->RdivideC(*cmat(1, 1, {1e-170})); }, 1, 1, {1e306},
     {divideBox}},
    {"TinyRealDivisorDivides", [] { return cmat(1, 1, {1})->RdivideR(*rmat(1, 1, {1e-170})); }, 1, 1, {1e170}, {}},
    {"IntegerDivisors", [] { return cmat(1, 2, {8. + 4. * i1, 1})->RdivideL(*lmat(1, 2, {4, 0})); }, 1, 2,
     {2. + i1, 1e306}, {divideBox}},
    {"QuotientByItself", [] { auto m = cmat(1, 3, {1. + 2. * i1, 0, -3}); return m->RdivideC(*m); }, 1, 3,
     {1., 1e306, 1.}, {divideBox}},
    {"QuotientShapesDifferNoDivideBox", [] { return g23()->RdivideC(*cmat(3, 2, {0, 0, 0, 0, 0, 0})); }, 0, 0, {},
     {sizeBox("Rdivide")}},
    {"OverComplexNumber", [] { return cmat(1, 2, {1. + 2. * i1, 0})->RdivideComplexNum(*clsComplex::create(3, 4)); },
     1, 2, {0.44 + 0.08 * i1, 0.}, {}},
    // Operands and receivers without elements.
    {"UnfilledOperandDoesNotPair", [] { return cmat(1, 1, {1})->PlusR(*clsMatrix::create()); }, 0, 0, {},
     {sizeBox("Plus")}},
    {"UnfilledReceiverGivesNoObject", [] { return clsComplexMatrix::create()->TimesNum(2); }, 0, 0, {}, {}},
};
// The prefix keeps the tables apart, giving names such as
// Elementwise/ComplexMatrixTable.ResultAndBoxes/MinusItself.
INSTANTIATE_TEST_SUITE_P(Elementwise, ComplexMatrixTable, ::testing::ValuesIn(elementwiseCases), caseName);

// RowTimesColumnHasNoConjugation works out as (1 + i)(1 + i) + 2 * 3 + i * 2 = 2i + 6 + 2i = 6 +
// 4i; conjugating the row would give 8 - 2i. In TwoByThreeTimesThreeByTwo the first element is 1 *
// 1 + i * 2i + 2 * 1 = 1.
const std::vector<Case> productCases = {
    {"ScalarReceiverTimesMatrix", [] { return cmat(1, 1, {2. + i1})->MtimesC(*g23()); }, 2, 3,
     {2. + i1, -1. + 2. * i1, 4. + 2. * i1, 0., 1. + 3. * i1, -2. - i1}, {}},
    {"ScalarReceiverTimesRow", [] { return cmat(1, 1, {2. + i1})->MtimesC(*cmat(1, 3, {1, i1, 2})); }, 1, 3,
     {2. + i1, -1. + 2. * i1, 4. + 2. * i1}, {}},
    {"RowTimesColumnHasNoConjugation", [] { return cmat(1, 3, {1. + i1, 2, i1})->MtimesC(*cmat(3, 1, {1. + i1, 3, 2})); },
     1, 1, {6. + 4. * i1}, {}},
    {"ColumnTimesRow", [] { return cmat(3, 1, {1, i1, 2})->MtimesC(*cmat(1, 2, {1. + i1, 3})); }, 3, 2,
     {1. + i1, 3., -1. + i1, 3. * i1, 2. + 2. * i1, 6.}, {}},
    {"InnerSizesDiffer", [] { return g23()->MtimesC(*g23()); }, 0, 0, {}, {sizeBox("Mtimes")}},
    {"TwoByThreeTimesThreeByTwo", [] { return g23()->MtimesC(*g32()); }, 2, 2, {1., 2. - i1, -3. + 2. * i1, 2. * i1}, {}},
    {"RowTimesScalarOperand", [] { return cmat(1, 4, {1, i1, 2, -1})->MtimesR(*rmat(1, 1, {3})); }, 1, 4,
     {3., 3. * i1, 6., -3.}, {}},
    {"TimesImaginaryUnit", [] { return g22()->MtimesComplexNum(*clsComplex::create(0, 1)); }, 2, 2,
     {-2. + i1, 1. + 3. * i1, -1., -2. * i1}, {}},
    {"TimesLargestInteger", [] { return cmat(1, 1, {1. + i1})->MtimesL(*lmat(1, 1, {INT32_MAX})); }, 1, 1,
     {2147483647. + 2147483647. * i1}, {}},
    {"TimesNumberZero", [] { return g22()->MtimesNum(0); }, 2, 2, {0., 0., 0., 0.}, {}},
    {"SquareOfItself", [] { auto m = g22(); return m->MtimesC(*m); }, 2, 2,
     {-2. + 7. * i1, -1. + 7. * i1, -2. - i1, 5. + 3. * i1}, {}},
    {"TimesRealMatrix", [] { return g23()->MtimesR(*rmat(3, 1, {1, 2, 3})); }, 2, 1, {7. + 2. * i1, -1. + 2. * i1}, {}},
    {"TimesIntegerMatrix", [] { return g23()->MtimesL(*lmat(3, 1, {1, 2, 3})); }, 2, 1, {7. + 2. * i1, -1. + 2. * i1}, {}},
    {"ArrayWithBounds", [] { return cmat(1, 2, {1, i1})->MtimesRArray(byRows<double>({0, 1}, {-1, -1}, {2, 3})); }, 1, 1,
     {2. + 3. * i1}, {}},
};
// Under its own prefix this table may reuse a case name, as it does with TimesLargestInteger.
INSTANTIATE_TEST_SUITE_P(Product, ComplexMatrixTable, ::testing::ValuesIn(productCases), caseName);

// After the size box the product wrappers give a never-filled matrix, the other wrappers no object.
TEST_F(ComplexMatrixArithmetic, ProductWrappersGiveAnUnfilledMatrixAfterTheSizeBox) {
    // The operand is 3 x 2 against a 2 x 2 receiver, so it fits neither the product (inner sizes 2
    // and 3) nor the elementwise call below.
    const Ref hollow = g22()->MtimesMC(*mcmat(3, 2, {1, 2, 3, 4, 5, 6}));
    // Must be an ASSERT, since the next lines dereference the pointer.
    ASSERT_TRUE(hollow);
    EXPECT_EQ(hollow->size1, 0);
    EXPECT_EQ(hollow->TypeOfMatrix, "");
    // The same operand through an elementwise wrapper gives null, not an unfilled matrix.
    EXPECT_FALSE(g22()->TimesMC(*mcmat(3, 2, {1, 2, 3, 4, 5, 6})));
    // The texts are compared in call order, one box for each refused call.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{sizeBox("Mtimes"), sizeBox("Times")}));
}

TEST_F(ComplexMatrixArithmetic, ReceiverAndOperandAreUnchanged) {
    const Ref m = g22();
    const auto operand = rmat(2, 2, {1, 0, 2, 3});
    // The operand holds a zero, so the zero-divisor replacement is exercised too; the 0 must still
    // be in the operand afterwards.
    m->RdivideR(*operand);
    // The receiver is its own operand here, so both sides read the same stores while the product
    // is formed.
    m->MtimesC(*m);
    expectComplexMatrix(m, 2, 2, {1. + 2. * i1, 3. - i1, i1, -2.});
    // GetRealAll is read back by columns, so the rows 1, 0 and 2, 3 appear as 1, 2, 0, 3.
    EXPECT_EQ(values<double>(operand->GetRealAll()), (std::vector<double>{1, 2, 0, 3}));
}

// A receiver whose parts were filled apart (one part 1 x 3, the other 2 x 2): the shape is the real
// part's, and imaginary elements the other store lacks read 0; nothing is read outside a store.
TEST_F(ComplexMatrixArithmetic, PartsOfDifferentExtentsReadAsTheAccessorsDo) {
    auto m = clsComplexMatrix::create();
    // Gives both parts the extent 2 x 2 at first; the later SetRealAll replaces the real part
    // alone with a 1 x 3 one.
    m->Initial_matrix(2, 2);
    m->Image(1, 2, 5);
    m->SetRealAll(Array::of<double>({1, 2, 3}));
    // Element (1, 2) is 2 + 1 with the imaginary 5 set above, hence 3 + 5i. Element (1, 3) lies
    // outside the 2 x 2 imaginary store, so it reads 0 there and gives 4.
    expectComplexMatrix(m->PlusNum(1), 1, 3, {2., 3. + 5. * i1, 4.});
}

// The operator sends every kind of operand to its variant: Minus on 3 + 0i, one value per kind.
TEST_F(ComplexMatrixArithmetic, DispatchSendsEachKindToItsVariant) {
    // A 1 x 1 receiver takes on the shape of each operand, so one matrix serves the whole list.
    const Ref three = cmat(1, 1, {3});
    // Each pair holds an operand and the expected row of results. The text array shows the
    // parsing: 3 minus "1+1i" is 2 - i. The empty Variant at the end acts as 0 and leaves 3.
    const std::vector<std::pair<Variant, std::vector<Z>>> rows = {
        {Variant(runtime::ObjectRef(clsComplex::create(1, 1))), {2. - i1}},
        {Variant(runtime::ObjectRef(rmat(1, 1, {0.5}))), {2.5}},
        {Variant(runtime::ObjectRef(lmat(1, 2, {1, 2}))), {2., 1.}},
        {Variant(runtime::ObjectRef(cmat(1, 1, {i1}))), {3. - i1}},
        {Variant(runtime::ObjectRef(mcmat(1, 2, {1, i1}))), {2., 3. - i1}},
        {Variant(Array::of<double>({1, 2})), {2., 1.}},
        {Variant(Array::of<double>({0.5, 1.5})), {2.5, 1.5}},
        {Variant(complexArray({0, 0}, {0, 1}, {i1, 1})), {3. - i1, 2.}},
        {Variant(Array::of<std::string>({"1+1i", "2"})), {2. - i1, 1.}},
        {Variant(2.0), {1.}},
        {Variant("2"), {1.}},
        {Variant(), {3.}},
    };
    // The expected shape is one row with as many columns as the list has values, so an operand
    // added here must be a scalar or a row.
    for (const auto& [operand, expected] : rows) {
        const Variant result = three->Minus(operand);
        // Stops the test before object() is read from a Variant that holds none.
        ASSERT_TRUE(result.isObject());
        const auto m = std::dynamic_pointer_cast<clsComplexMatrix>(result.object());
        expectComplexMatrix(m, 1, static_cast<int>(expected.size()), expected);
    }
    // None of the conversions above, from text included, may show a box.
    EXPECT_TRUE(boxes.messages.empty());

    auto text = clsString::create();
    text->SetRealAll(Array::of<std::string>({"a"}));
    // A text matrix has no matching variant, so the operator returns an empty Variant and not an
    // object Variant holding null.
    EXPECT_TRUE(three->Plus(Variant(runtime::ObjectRef(text))).isEmpty());
    // Texts that do not read as numbers are refused in the same way, although the text array in
    // the list above was accepted.
    EXPECT_TRUE(three->Rdivide(Variant(Array::of<std::string>({"x", "y"}))).isEmpty());
    // The two refusals leave a single box between them.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{incorrectTypeBox});

    // Product with a complex-object matrix of the wrong size: the never-filled matrix comes through.
    boxes.clear();
    // Goes through the operator this time, to show that dispatch passes on the wrapper's unfilled
    // matrix and does not turn it into an empty result.
    const Variant hollow = g22()->MTimes(Variant(runtime::ObjectRef(mcmat(3, 2, {1, 2, 3, 4, 5, 6}))));
    ASSERT_TRUE(hollow.isObject() && hollow.object());
    EXPECT_EQ(std::dynamic_pointer_cast<clsComplexMatrix>(hollow.object())->size1, 0);
    // The elementwise counterpart gives a Variant that is still an object but holds null, which is
    // why isObject and object() are tested separately.
    const Variant none = g22()->Times(Variant(runtime::ObjectRef(mcmat(3, 2, {1, 2, 3, 4, 5, 6}))));
    ASSERT_TRUE(none.isObject());
    EXPECT_FALSE(none.object());
}

}  // namespace
}  // namespace matrix::testing
