/*
 * Checks the arithmetic of a complex number as the left operand, against matrices, arrays and
 * single numbers. Matrix and array operands run through a table whose cases pair a call with the
 * shape, elements and boxes it must give, and checkCase compares them. Single numbers and their
 * zero divisors have tests of their own, since they return a clsComplex instead of a matrix. The
 * last test goes through the operators that take a Variant and checks which kind of result each
 * operand leads to. The tests read the messages shown from the fixture's boxes.
 */
#include <climits>

#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/ArithmeticTestSupport.h"

namespace matrix::testing {
namespace {

using MatrixRef = std::shared_ptr<clsComplexMatrix>;
using Case = ArithmeticCase<MatrixRef>;
using ComplexOperators = MessageTest;
constexpr Z i1{0, 1};

// Each call creates a new object, so a case cannot see a change that another one made to its
// operand.
ComplexRef z12() { return clsComplex::create(1, 2); }
ComplexRef z11() { return clsComplex::create(1, 1); }

// Joins the fixture that records the boxes with a parameter, so that every table row runs as a
// separate test with its own fixture object.
class ComplexNumberTable : public MessageTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ComplexNumberTable, ResultAndBoxes) { checkCase(GetParam(), boxes); }

// Each row holds a name, the call, rows, columns, the elements row by row and the box texts. The
// call is a lambda so that it runs inside its test and not while this list is initialised.
// INT32_MAX times 2 must give 4294967294, so integers are multiplied as doubles. In a matrix, a
// divisor of 1e-200 counts as zero because its square underflows. A zero divisor gives 1e306 + 0i,
// but RdivideLArray puts 1e306 in both parts.
const std::vector<Case> matrixCases = {
    // A matrix or array operand gives a complex matrix of its shape, even 1 x 1.
    {"ScalarMatrixGivesMatrix", [] { return z12()->MtimesR(*rmat(1, 1, {2})); }, 1, 1, {2. + 4. * i1}, {}},
    {"IntegerColumn", [] { return z12()->TimesL(*lmat(3, 1, {1, -2, INT32_MAX})); }, 3, 1,
     {1. + 2. * i1, -2. - 4. * i1, 2147483647. + 4294967294. * i1}, {}},
    {"RealReceiverStillComplex", [] { return clsComplex::create(2, 0)->MtimesR(*rmat(1, 2, {1, -1})); }, 1, 2, {2., -2.},
     {}},
    {"ObjectMatrix", [] { return z12()->MtimesMC(*mcmat(2, 1, {i1, 1})); }, 2, 1, {-2. + i1, 1. + 2. * i1}, {}},
    {"ComplexMatrix", [] { return z12()->TimesC(*cmat(1, 2, {1. - 2. * i1, 0})); }, 1, 2, {5., 0.}, {}},
    {"ArrayFromZero", [] { return z12()->MtimesRArray(Array::of<double>({1.5, 2, 3}, 0)); }, 1, 3,
     {1.5 + 3. * i1, 2. + 4. * i1, 3. + 6. * i1}, {}},
    {"ComplexArrayOfOneRow", [] { return z12()->TimesCArray(complexArray({0, 0}, {2, 3}, {i1, 2})); }, 1, 2,
     {-2. + i1, 2. + 4. * i1}, {}},
    {"TwoDimensionalArrayFromZero",
     [] { return z12()->PlusLArray(byRows<int32_t>({0, 1}, {0, 3}, {1, 2, 3, 4, 5, 6, 7, 8})); }, 2, 4,
     {2. + 2. * i1, 3. + 2. * i1, 4. + 2. * i1, 5. + 2. * i1, 6. + 2. * i1, 7. + 2. * i1, 8. + 2. * i1, 9. + 2. * i1},
     {}},
    // Sums keep q for real elements; differences are the number minus each element.
    {"PlusReal", [] { return z12()->PlusR(*rmat(2, 1, {1, -1})); }, 2, 1, {2. + 2. * i1, 2. * i1}, {}},
    {"PlusComplex", [] { return z12()->PlusC(*cmat(1, 2, {i1, -1. - 2. * i1})); }, 1, 2, {1. + 3. * i1, 0.}, {}},
    {"MinusRow", [] { return z12()->MinusR(*rmat(1, 2, {3, 5})); }, 1, 2, {-2. + 2. * i1, -4. + 2. * i1}, {}},
    {"MinusObjects", [] { return z12()->MinusMC(*mcmat(1, 1, {1. + 2. * i1})); }, 1, 1, {0.}, {}},
    {"MinusComplexArray", [] { return z12()->MinusCArray(complexArray({1, 2}, {1, 1}, {i1, 1})); }, 2, 1,
     {1. + i1, 2. * i1}, {}},
    // Quotients: the number over each element; zero divisors once per call.
    {"OverRealRow", [] { return z11()->RdivideR(*rmat(1, 3, {1, 0, 2})); }, 1, 3, {1. + i1, 1e306, 0.5 + 0.5 * i1},
     {divideBox}},
    {"OverIntegerArray", [] { return z11()->RdivideLArray(Array::of<int32_t>({0, 0, 2})); }, 1, 3,
     {1e306 + 1e306 * i1, 1e306 + 1e306 * i1, 0.5 + 0.5 * i1}, {divideBox}},
    {"OverRealArray", [] { return z11()->RdivideRArray(Array::of<double>({0, -0.0, 2})); }, 1, 3,
     {1e306, 1e306, 0.5 + 0.5 * i1}, {divideBox}},
    {"OverIntegerMatrix", [] { return z11()->RdivideL(*lmat(1, 2, {0, 4})); }, 1, 2, {1e306, 0.25 + 0.25 * i1}, {divideBox}},
    {"UnderflowingElementIsZero", [] { return z11()->RdivideC(*cmat(1, 2, {1e-200, 2. * i1})); }, 1, 2,
     {1e306, 0.5 - 0.5 * i1}, {divideBox}},
    {"OverObjects", [] { return z12()->RdivideMC(*mcmat(1, 1, {1. + 2. * i1})); }, 1, 1, {1.}, {}},
    {"OverComplexArray", [] { return z12()->RdivideCArray(complexArray({1, 1}, {1, 2}, {0, 2. * i1})); }, 1, 2,
     {1e306, 1. - 0.5 * i1}, {divideBox}},
    // An operand without elements: no object, no box.
    {"UnfilledOperand", [] { return z12()->PlusR(*clsMatrix::create()); }, 0, 0, {}, {}},
};
// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits only; googletest rejects blanks and duplicates.
INSTANTIATE_TEST_SUITE_P(MatrixOperands, ComplexNumberTable, ::testing::ValuesIn(matrixCases),
                         [](const auto& info) { return info.param.what; });

// Number operands give a new clsComplex (tag and name empty).
TEST_F(ComplexOperators, NumberOperands) {
    const auto z = clsComplex::create(3, 4);
    // The first product is (1 + 2i)(3 + 4i) = 3 + 4i + 6i - 8 = -5 + 10i. The quotient is (3 +
    // 4i)(1 - 2i) / 5 = (11 - 2i) / 5 = 2.2 - 0.4i, and division by 2i gives (4 - 3i) / 2 = 2 -
    // 1.5i.
    const std::vector<std::tuple<std::string, ComplexRef, Z>> rows = {
        {"times", z12()->MtimesComplexNum(*z), -5. + 10. * i1},
        {"times number", z12()->TimesNum(-2), -2. - 4. * i1},
        {"sum", z12()->PlusComplexNum(*z), 4. + 6. * i1},
        {"difference", z12()->MinusComplexNum(*z), -2. - 2. * i1},
        {"plus number", z12()->PlusNum(0), 1. + 2. * i1},
        {"minus number", z12()->MinusNum(3), -2. + 2. * i1},
        {"quotient", z->RdivideComplexNum(*z12()), 2.2 - 0.4 * i1},
        {"quotient by number", z->RdivideNum(2), 1.5 + 2. * i1},
        {"quotient by imaginary", z->RdivideComplexNum(*clsComplex::create(0, 2)), 2. - 1.5 * i1},
    };
    for (const auto& [what, result, expected] : rows) {
        ASSERT_TRUE(result) << what;
        EXPECT_EQ(Z(result->Real, result->Image), expected) << what;
        // The empty tag tells a number from a complex matrix, whose tag is "c".
        EXPECT_EQ(result->TypeOfMatrix, "") << what;
    }
    const auto self = z12();
    // The same object is both operands here. The result must be another object, and the receiver
    // must still hold 1 + 2i afterwards.
    const auto zero = self->MinusComplexNum(*self);
    EXPECT_NE(zero, self);
    EXPECT_EQ(Z(zero->Real, zero->Image), Z(0, 0));
    EXPECT_EQ(Z(self->Real, self->Image), Z(1, 2));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ComplexOperators, ZeroDivisorsOfNumbers) {
    // All three quotients are computed while the list is built, before the loop body runs. The
    // repeated RdivideNum(0) shows that a box is not held back because an earlier call already
    // showed it.
    for (const ComplexRef& q : {z12()->RdivideNum(0), z12()->RdivideNum(0), z12()->RdivideComplexNum(*clsComplex::create())})
        EXPECT_EQ(Z(q->Real, q->Image), Z(1e306, 0));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, divideBox));  // one box on every call

    // Parts not both 0 but a squared modulus that underflows: the true quotient, no box.
    boxes.clear();
    // The squared modulus 1e-400 is 0 as a double, so the quotient cannot come from dividing by
    // it. The same divisor as a matrix element counts as zero in the table above.
    const auto q = clsComplex::create(3, 4)->RdivideComplexNum(*clsComplex::create(1e-200, 0));
    EXPECT_DOUBLE_EQ(q->Real, 3e200);
    EXPECT_DOUBLE_EQ(q->Image, 4e200);
    EXPECT_TRUE(boxes.messages.empty());

    // A quotient beyond the double range: the substitute with its sign and "Overflow.".
    const auto far = clsComplex::create(-1e300, 0)->RdivideComplexNum(*clsComplex::create(1e-200, 0));
    // The true quotient is -1e500, far beyond the largest double of about 1.8e308.
    EXPECT_EQ(Z(far->Real, far->Image), Z(-1e305, 0));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Overflow."});
}

// The operators send every kind to its variant; Times and MTimes agree on every kind.
TEST_F(ComplexOperators, DispatchSendsEachKindToItsVariant) {
    const auto z = z12();
    // The second entry is the tag the result must carry: empty for a number, "c" for a complex
    // matrix. The text "2" counts as a number, and an array of texts such as "1-1i" is read as
    // complex elements.
    const std::vector<std::pair<Variant, std::string>> operands = {
        {Variant(runtime::ObjectRef(clsComplex::create(0, 1))), ""},
        {Variant(2.0), ""},
        {Variant("2"), ""},
        {Variant(runtime::ObjectRef(rmat(1, 1, {2}))), "c"},
        {Variant(runtime::ObjectRef(lmat(1, 2, {1, 2}))), "c"},
        {Variant(runtime::ObjectRef(cmat(2, 1, {i1, 1}))), "c"},
        {Variant(runtime::ObjectRef(mcmat(1, 1, {i1}))), "c"},
        {Variant(Array::of<double>({1, 2})), "c"},
        {Variant(Array::of<double>({0.5, 2})), "c"},
        {Variant(Array::of<std::string>({"1-1i"})), "c"},
    };
    // Reduces either kind of result to one value, the number itself or element (1, 1), so that
    // results can be compared without knowing their class. It needs a variant that holds one of
    // these two classes.
    auto firstOf = [](const Variant& v) {
        const auto obj = v.object();
        if (auto n = std::dynamic_pointer_cast<clsComplex>(obj)) return Z(n->Real, n->Image);
        const auto m = std::dynamic_pointer_cast<clsComplexMatrix>(obj);
        return Z(m->Real(1, 1), m->Image(1, 1));
    };
    for (const auto& [operand, tag] : operands) {
        const Variant product = z->MTimes(operand), elementwise = z->Times(operand);
        ASSERT_TRUE(product.isObject() && product.object());
        EXPECT_EQ(std::dynamic_pointer_cast<LibraryObject>(product.object())->TypeOfMatrix, tag);
        // The left operand is a single number, so the matrix product has no rows and columns to
        // combine and must equal the elementwise one.
        EXPECT_EQ(firstOf(product), firstOf(elementwise));
        for (const Variant& other : {z->Plus(operand), z->Minus(operand), z->Rdivide(operand)})
            EXPECT_EQ(std::dynamic_pointer_cast<LibraryObject>(other.object())->TypeOfMatrix, tag);
    }
    // 1 + 2i - 0.5 = 0.5 + 2i: the element is taken from the number, not the other way round. In
    // the next line (1 + 2i) / i = 2 - i.
    EXPECT_EQ(firstOf(z->Minus(Variant(Array::of<double>({0.5, 2})))), Z(0.5, 2));
    EXPECT_EQ(firstOf(z->Rdivide(Variant(runtime::ObjectRef(clsComplex::create(0, 1))))), Z(2, -1));
    EXPECT_TRUE(boxes.messages.empty());

    auto text = clsString::create();
    text->SetRealAll(Array::of<std::string>({"a"}));
    // A string matrix and an array whose text is not a number both give an Empty variant, and the
    // two calls together show exactly one box.
    EXPECT_TRUE(z->MTimes(Variant(runtime::ObjectRef(text))).isEmpty());
    EXPECT_TRUE(z->Plus(Variant(Array::of<std::string>({"x"}))).isEmpty());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{incorrectTypeBox});
    // The receiver has been through every operator by now and must still hold its first value.
    EXPECT_EQ(Z(z->Real, z->Image), Z(1, 2));
}

}  // namespace
}  // namespace matrix::testing
