// The elementwise functions of the complex matrix ("c") and the complex-object matrix ("mc").
#include <cmath>
#include <complex>

#include "velmora/matrix/core/tests/ArithmeticTestSupport.h"

namespace matrix::testing {
namespace {

using CRef = std::shared_ptr<clsComplexMatrix>;
using McRef = std::shared_ptr<clsMatrixComplex>;
// Expected values on the branch cuts use this constant instead of full-precision pi. It lies about
// 3.2e-15 below pi, which the exact and 1e-15 cases can notice.
constexpr double P = 3.14159265358979;  // the library's pi
const double lnSub = std::log(1e306);   // ln of the singular points' substitute argument
// This is the logarithm of the modulus of 1e306 + 1e306i, for singular points where both parts are
// substituted. The modulus is 1e306 times the root of 2, hence the added half of ln 2. Its angle
// is a quarter of pi, which the table writes as std::atan(1.0).
const double lnSubDiagonal = std::log(1e306) + 0.5 * std::log(2.0);

// One function as a member of each class.
struct Member {
    const char* name;
    CRef (clsComplexMatrix::*c)() const;
    McRef (clsMatrixComplex::*mc)() const;
};
// One token yields the printed name and both member pointers, so a failure message cannot name a
// different function from the one called.
#define ELEMENT_FUNCTION(f) Member{#f, &clsComplexMatrix::f, &clsMatrixComplex::f}
// These objects must stay above the case table. Namespace-scope variables in one source file are
// initialised in order of definition, and the table copies them while it is being built.
const Member SinM = ELEMENT_FUNCTION(SinM), SinhM = ELEMENT_FUNCTION(SinhM), CosM = ELEMENT_FUNCTION(CosM),
             CoshM = ELEMENT_FUNCTION(CoshM), ExpM = ELEMENT_FUNCTION(ExpM), TanM = ELEMENT_FUNCTION(TanM),
             TanhM = ELEMENT_FUNCTION(TanhM), CotM = ELEMENT_FUNCTION(CotM), CothM = ELEMENT_FUNCTION(CothM),
             SecM = ELEMENT_FUNCTION(SecM), SechM = ELEMENT_FUNCTION(SechM), CscM = ELEMENT_FUNCTION(CscM),
             CschM = ELEMENT_FUNCTION(CschM), LogM = ELEMENT_FUNCTION(LogM), Log2M = ELEMENT_FUNCTION(Log2M),
             Log10M = ELEMENT_FUNCTION(Log10M), SqrM = ELEMENT_FUNCTION(SqrM), AsinM = ELEMENT_FUNCTION(AsinM),
             AsinhM = ELEMENT_FUNCTION(AsinhM), AcosM = ELEMENT_FUNCTION(AcosM), AcoshM = ELEMENT_FUNCTION(AcoshM),
             AtanM = ELEMENT_FUNCTION(AtanM), AtanhM = ELEMENT_FUNCTION(AtanhM), AcotM = ELEMENT_FUNCTION(AcotM),
             AcothM = ELEMENT_FUNCTION(AcothM), AsecM = ELEMENT_FUNCTION(AsecM), AsechM = ELEMENT_FUNCTION(AsechM),
             AcscM = ELEMENT_FUNCTION(AcscM), AcschM = ELEMENT_FUNCTION(AcschM);
#undef ELEMENT_FUNCTION

// The values of a complex-object matrix row by row.
std::vector<Z> mcValuesOf(const clsMatrixComplex& m) {
    // The real and imaginary parts are fetched as two separate stores and joined again by
    // position. Indexes run from 1, and the result of find is dereferenced unchecked, so every
    // position within size1 x size2 has to be filled.
    const Store<double> re = m.parts(&clsComplex::Real), im = m.parts(&clsComplex::Image);
    std::vector<Z> out;
    for (int32_t i = 1; i <= m.size1; ++i)
        for (int32_t j = 1; j <= m.size2; ++j) out.emplace_back(*re.find(i, j), *im.find(i, j));
    return out;
}

// Exact where tol is 0, else each part within tol relative to the larger of |want| and 1.
void expectValues(const std::vector<Z>& got, const std::vector<Z>& want, double tol, const std::string& what) {
    // A fatal assertion leaves only this helper, and the calling test goes on. It has to come
    // first because the loop indexes both vectors by the length of got.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t k = 0; k < got.size(); ++k) {
        if (tol == 0) {
            EXPECT_EQ(got[k], want[k]) << what << " element " << k;
            continue;
        }
        // The scale is at least 1, so small values are held to an absolute tolerance: with tol
        // 1e-14, a wanted 1e-65 accepts anything within 1e-14 of it. A wanted 1e170 gets a margin
        // of 1e156. Both parts share the scale of the whole number, so a small part beside a large
        // one is checked only loosely.
        const double scale = std::max(1.0, std::abs(want[k]));
        EXPECT_NEAR(got[k].real(), want[k].real(), tol * scale) << what << " element " << k;
        EXPECT_NEAR(got[k].imag(), want[k].imag(), tol * scale) << what << " element " << k;
    }
}

// One row of the table: rows x cols values listed row by row, the results wanted from both
// classes, and the message boxes in the order they must appear. An empty box list demands silence.
struct Case {
    const char* what;
    Member f;
    int rows, cols;
    std::vector<Z> in;
    std::vector<Z> want;
    double tol;
    std::vector<std::string> boxes;
};

// The guard sits at 709 and not at the real limit of double: exp(709.5) would still fit, yet the
// table wants 1e305 in both parts and a box for it.
const double e709 = std::exp(709.0);
// Sine, cosine and their hyperbolic forms guard the size of the exponent in either direction, so
// sinh(-800) gets the substitute, while ExpM quietly gives 0 at -800. TanM has no such limit:
// 1000i gives i. At singular points the substitute passes through the rest of the formula: AtanM
// at -i takes half of the logarithm's -1e306, hence -5e305, and AtanhM at 1 gives ln(1e306) / 2.
// LogM of -1 with imaginary part -0.0 wants +P, where std::log would give a negative angle. Coth
// at 0 is left out because the classes differ there.
const std::vector<Case> sharedCases = {
    // The exponential's guard: 709 still computes, beyond it the substitute and one box.
    {"SinGuard", SinM, 1, 3, {{1, 709}, {1, 709.5}, {-3, -800}},
     {{std::sin(1.0) * std::cosh(709.0), std::cos(1.0) * std::sinh(709.0)}, {1e305, 1e305}, {1e305, 1e305}}, 1e-14,
     {"Overflow"}},
    {"SinhGuard", SinhM, 2, 1, {{-800, 0}, {709, 1}},
     {{1e305, 1e305}, {std::cos(1.0) * std::sinh(709.0), std::sin(1.0) * std::cosh(709.0)}}, 1e-14, {"Overflow."}},
    {"CosGuard", CosM, 1, 1, {{0, -800}}, {{1e305, 1e305}}, 0, {"Overflow."}},
    {"CoshGuardOnRealPartOnly", CoshM, 1, 2, {{0, 800}, {-710, 0}}, {{std::cos(800.0), 0}, {1e305, 1e305}}, 1e-14,
     {"Overflow."}},
    {"ExpGuardIsSigned", ExpM, 1, 3, {{-800, 2}, {709.5, 0}, {709, 0}}, {{0, 0}, {1e305, 1e305}, {e709, 0}}, 1e-15,
     {"Overflow."}},
    {"ExpOfLibraryPi", ExpM, 1, 1, {{0, P}}, {{-1, std::sin(P)}}, 0, {}},
    // Quotients: zero denominators, and the true value where the exponential's part is large.
    {"TanAtZeroIsSilent", TanM, 1, 3, {{0, 0}, {0, 1000}, {1, 15}}, {{0, 0}, {0, 1}, std::tan(Z(1, 15))}, 1e-14, {}},
    {"CotAtZero", CotM, 2, 2, {{0, 0}, {1, 0}, {0, 0}, {0, 2}},
     {{1e306, 0}, {1 / std::tan(1.0), 0}, {1e306, 0}, 1. / std::tan(Z(0, 2))}, 1e-14, {"Divide by zero."}},
    {"SecAtZeroAndLargeImaginary", SecM, 1, 2, {{0, 0}, {0, 150}}, {{1, 0}, {1 / std::cosh(150.0), 0}}, 1e-14, {}},
    {"CscAtZero", CscM, 1, 1, {{0, 0}}, {{1e306, 1e306}}, 0, {"Divide by zero."}},
    {"CschAtZero", CschM, 1, 1, {{0, 0}}, {{1e306, 1e306}}, 0, {"Divide by zero."}},
    {"SechAtZeroAndLargeReal", SechM, 1, 2, {{0, 0}, {-150, 0}}, {{1, 0}, {1 / std::cosh(150.0), 0}}, 1e-14, {}},
    {"TanhOfLargeReal", TanhM, 1, 2, {{0, 0}, {150, 1}}, {{0, 0}, {1, 0}}, 1e-15, {}},
    {"CothOfTinyIsItsReciprocal", CothM, 1, 2, {{1e-170, 0}, {2, 0}}, {{1e170, 0}, {1 / std::tanh(2.0), 0}}, 1e-14, {}},
    // Logarithms and the root.
    {"LogOfZeroOneMinusOne", LogM, 1, 3, {{0, 0}, {1, 0}, {-1, 0}}, {{-1e306, 0}, {0, 0}, {0, P}}, 0, {"Log of zero."}},
    {"LogOfNegativeZeroImaginary", LogM, 2, 2, {{-1, -0.0}, {0, 1}, {0, -1}, {0, 0}},
     {{0, P}, {0, P / 2}, {0, -P / 2}, {-1e306, 0}}, 0, {"Log of zero."}},
    {"LogOfHugeKeepsRange", LogM, 1, 1, {{1e300, 1e300}}, {{300 * std::log(10.0) + 0.5 * std::log(2.0), P / 4}}, 1e-15,
     {}},
    {"Log2ZeroIsNotScaled", Log2M, 1, 2, {{8, 0}, {0, 0}}, {{3, 0}, {-1e306, 0}}, 1e-15, {"Log of zero."}},
    {"Log10OfNegative", Log10M, 2, 1, {{-100, 0}, {10, 0}}, {{2, P / std::log(10.0)}, {1, 0}}, 1e-15, {}},
    {"SqrHalfAngleOfLibraryPi", SqrM, 1, 3, {{3, 4}, {-4, -0.0}, {0, 0}}, {{2, 1}, {2 * std::cos(P / 2), 2}, {0, 0}},
     1e-15, {}},
    // Inverse functions: values (with the library's pi on the cuts), singular points, and their boxes
    // before the logarithm's.
    {"AsinOnAndOffTheCut", AsinM, 1, 2, {{0.5, 0}, {2, 0}}, {{0.5235987755982989, 0}, {P / 2, -1.3169578969248166}},
     1e-13, {}},
    {"AcoshLeftHalfPlane", AcoshM, 1, 3, {{-2, 0}, {0.5, 0}, {1, 0}},
     {{-1.3169578969248166, P}, {0, 1.0471975511965976}, {0, 0}}, 1e-13, {}},
    {"AsinhLargeNegativeDoesNotCancel", AsinhM, 1, 2, {{-1e7, 0}, {1, 1}},
     {{-16.811242831518264, 0}, {1.0612750619050357, 0.6662394324925153}}, 1e-13, {}},
    {"AtanSingularThenLogOfZero", AtanM, 1, 3, {{0, -1}, {0, 1}, {-0.0, 1}},
     {{0, -5e305}, {-std::atan(1.0) / 2, lnSubDiagonal / 2}, {-std::atan(1.0) / 2, lnSubDiagonal / 2}}, 1e-14,
     {"Singularity in Atan", "Log of zero."}},
    {"AcotPolesAtBothUnits", AcotM, 1, 2, {{0, 1}, {0, -1}},
     {{-std::atan(1.0) / 2, lnSubDiagonal / 2}, {-std::atan(1.0) / 2, lnSubDiagonal / 2}}, 1e-14,
     {"Singularity in Acot."}},
    {"AtanhSingularIsExact", AtanhM, 1, 4, {{1, 0}, {-1, 0}, {1, 1e-10}, {2, 0}},
     {{lnSub / 2, 0}, {-5e305, 0}, std::atanh(Z(1, 1e-10)), {0.5493061443340549, P / 2}}, 1e-13,
     {"Singularity in Atanh", "Log of zero."}},
    {"AcothSingular", AcothM, 1, 3, {{1, 0}, {-1, 0}, {0, 0}}, {{lnSub / 2, 0}, {-5e305, 0}, {0, P / 2}}, 1e-14,
     {"Divide by zero.", "Log of zero."}},
    {"AsecAtZero", AsecM, 1, 2, {{0, 0}, {2, 0}}, {{std::atan(1.0), -lnSubDiagonal}, {1.0471975511965976, 0}}, 1e-14,
     {"Divide by zero."}},
    {"AsechAtZero", AsechM, 1, 3, {{0, 0}, {2, 0}, {0.5, 0}},
     {{lnSubDiagonal, std::atan(1.0)}, {0, 1.0471975511965976}, {1.3169578969248166, 0}}, 1e-13, {"Divide by zero."}},
    {"AcscAtZero", AcscM, 1, 1, {{0, 0}}, {{std::atan(1.0), -lnSubDiagonal}}, 1e-14, {"Divide by zero."}},
    {"AcschAtZero", AcschM, 1, 2, {{0, 0}, {1, 1}}, {{lnSubDiagonal, std::atan(1.0)}, {0.5306375309525178, -0.4522784471511907}},
     1e-13, {"Divide by zero."}},
};

// The fixture joins the message recording of MessageTest with a table row as parameter, so every
// row runs as a test of its own with its own record.
class ComplexElementFunctionTable : public MessageTest, public ::testing::WithParamInterface<Case> {};

// Both classes give the case's values, shape and boxes; the receiver stays as it was.
TEST_P(ComplexElementFunctionTable, BothClasses) {
    const Case& c = GetParam();
    const auto cm = cmat(c.rows, c.cols, c.in);
    // The outer parentheses are required, since a call binds tighter than .* does. The matrix
    // keeps its own variable so that it can be compared with the input after the call.
    const CRef r = ((*cm).*c.f.c)();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size1, c.rows);
    EXPECT_EQ(r->size2, c.cols);
    EXPECT_EQ(layout(r->GetRealAll()), layoutFor(c.rows, c.cols));
    EXPECT_EQ(r->TypeOfMatrix, "c");
    expectValues(valuesOf(*r), c.want, c.tol, "c");
    EXPECT_EQ(valuesOf(*cm), c.in);
    EXPECT_EQ(boxes.texts(), c.boxes);
    // Without this the second class would be compared against the boxes of both calls.
    boxes.clear();

    const auto mc = mcmat(c.rows, c.cols, c.in);
    const McRef m = ((*mc).*c.f.mc)();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->TypeOfMatrix, "mc");
    EXPECT_EQ(m->Name, "");
    EXPECT_EQ(layout(m->GetRealAll()), layoutFor(c.rows, c.cols));
    const auto got = mcValuesOf(*m);
    expectValues(got, c.want, c.tol, "mc");
    // This comparison has no tolerance. Two results that each lie within c.tol of the wanted value
    // still fail if they differ in the last bit, so a formula must change in both classes
    // together.
    EXPECT_EQ(got, valuesOf(*r)) << "the two classes agree element for element";
    EXPECT_EQ(mcValuesOf(*mc), c.in);
    EXPECT_EQ(boxes.texts(), c.boxes);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so the `what` of a new row has to follow the same rule.
INSTANTIATE_TEST_SUITE_P(Cases, ComplexElementFunctionTable, ::testing::ValuesIn(sharedCases),
                         [](const auto& info) { return std::string(info.param.what); });

using ComplexElementFunctions = MessageTest;

TEST_F(ComplexElementFunctions, BoxOncePerCallAndAgainOnTheNextCall) {
    // Three of the four elements exceed the guard, yet each call shows one box. The second round
    // proves that the memory of having warned belongs to the call and not to the matrix or the
    // program.
    const auto cm = cmat(2, 2, {Z(0, 800), Z(0, -900), Z(1, 0), Z(0, 710)});
    for (int call = 0; call < 2; ++call) {
        expectComplexMatrix(cm->CosM(), 2, 2, {{1e305, 1e305}, {1e305, 1e305}, {std::cos(1.0), 0}, {1e305, 1e305}});
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Overflow."});
        boxes.clear();
    }
}

// coth at 0 is the one place where the classes differ: the complex matrix's box and substitute
// depend on its storage. A tiny element beside it is no zero: it gets its reciprocal.
TEST_F(ComplexElementFunctions, CothAtZeroByClassAndShape) {
    // A single row gives 1e306 in both parts and a box text ending in two points. The text is
    // compared exactly, so the second point matters. Two zeros still produce one box.
    expectComplexMatrix(cmat(1, 3, {0, 0, Z(1e-170, 0)})->CothM(), 1, 3, {{1e306, 1e306}, {1e306, 1e306}, {1e170, 0}});
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Divide by zero.."});
    boxes.clear();
    // A single column gives 1e308 instead, and its box ends in one point.
    expectComplexMatrix(cmat(2, 1, {0, Z(1e-170, 0)})->CothM(), 2, 1, {{1e308, 1e308}, {1e170, 0}});
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Divide by zero."});
    boxes.clear();
    // The complex-object matrix gives 1e306 for a single row too, but with the one-point text.
    EXPECT_EQ(mcValuesOf(*mcmat(1, 2, {0, Z(1e-170, 0)})->CothM()), (std::vector<Z>{{1e306, 1e306}, {1e170, 0}}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Divide by zero."});
}

// Away from the cuts every function is its textbook value.
TEST_F(ComplexElementFunctions, AgreeWithTextbookValues) {
    using Fn = std::function<Z(Z)>;
    // Functions without a standard counterpart are expressed through others: CotM as 1 / tan(z),
    // Log2M as ln(z) / ln 2, and the inverse ones by inverting the argument, as in AcotM = atan(1
    // / z).
    const std::vector<std::pair<Member, Fn>> functions = {
        {SinM, [](Z z) { return std::sin(z); }},     {SinhM, [](Z z) { return std::sinh(z); }},
        {CosM, [](Z z) { return std::cos(z); }},     {CoshM, [](Z z) { return std::cosh(z); }},
        {ExpM, [](Z z) { return std::exp(z); }},     {TanM, [](Z z) { return std::tan(z); }},
        {TanhM, [](Z z) { return std::tanh(z); }},   {CotM, [](Z z) { return 1. / std::tan(z); }},
        {CothM, [](Z z) { return 1. / std::tanh(z); }}, {SecM, [](Z z) { return 1. / std::cos(z); }},
        {SechM, [](Z z) { return 1. / std::cosh(z); }}, {CscM, [](Z z) { return 1. / std::sin(z); }},
        {CschM, [](Z z) { return 1. / std::sinh(z); }}, {LogM, [](Z z) { return std::log(z); }},
        {Log2M, [](Z z) { return std::log(z) / std::log(2.0); }}, {Log10M, [](Z z) { return std::log10(z); }},
        {SqrM, [](Z z) { return std::sqrt(z); }},    {AsinM, [](Z z) { return std::asin(z); }},
        {AsinhM, [](Z z) { return std::asinh(z); }}, {AcosM, [](Z z) { return std::acos(z); }},
        {AcoshM, [](Z z) { return std::acosh(z); }}, {AtanM, [](Z z) { return std::atan(z); }},
        {AtanhM, [](Z z) { return std::atanh(z); }}, {AcotM, [](Z z) { return std::atan(1. / z); }},
        {AcothM, [](Z z) { return std::atanh(1. / z); }}, {AsecM, [](Z z) { return std::acos(1. / z); }},
        {AsechM, [](Z z) { return std::acosh(1. / z); }}, {AcscM, [](Z z) { return std::asin(1. / z); }},
        {AcschM, [](Z z) { return std::asinh(1. / z); }},
    };
    // The right half plane, off every cut; tiny, unit-sized and large moduli.
    const std::vector<Z> points = {{0.3, 0.4}, {2, -3}, {0.7, -0.2}, {1.5, 2.5}, {0.01, 0.02}, {40, -30}};
    // The largest parts, 40 and -30, stay far below the guard of 709, so no substitute may appear.
    // One pair of matrices serves all functions, which works because the calls leave their
    // receiver unchanged.
    const auto cm = cmat(2, 3, points);
    const auto mc = mcmat(2, 3, points);
    for (const auto& [f, textbook] : functions) {
        std::vector<Z> want;
        for (const Z& z : points) want.push_back(textbook(z));
        // At 1e-12 the difference between the library's pi and the true one, about 3e-15, does not
        // show, so standard library values can serve as the reference.
        expectValues(valuesOf(*((*cm).*f.c)()), want, 1e-12, f.name);
        expectValues(mcValuesOf(*((*mc).*f.mc)()), want, 1e-12, f.name);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ComplexElementFunctions, EmptyReceiverGivesEmptyResult) {
    // A matrix that was never filled yields a real object of size 0 and not a null pointer, so
    // callers may chain further calls. LogM must not report a zero it never met.
    const auto c = clsComplexMatrix::create()->SinM();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size1 * c->size2, 0);
    const auto m = clsMatrixComplex::create()->LogM();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->size1 * m->size2, 0);
    EXPECT_TRUE(boxes.messages.empty());
}

}  // namespace
}  // namespace matrix::testing

namespace matrix::testing {
namespace {

using LogBaseTest = MessageTest;

// Both classes give a complex matrix; the base is a number, a numeric text or a complex number.
TEST_F(LogBaseTest, BasesAndRefusals) {
    // For -10 the logarithm is ln 10 + P i, and dividing by ln 10 gives 1 and P / ln 10. For 0 the
    // substitute is divided as well, giving about -4.34e305, whereas Log2M returns -1e306
    // unscaled.
    const std::vector<Z> in = {{100, 0}, {-10, 0}, {0, 0}};
    // z = 0: the logarithm's substitute -1e306, divided by the base's logarithm.
    const std::vector<Z> want = {{2, 0}, {1, P / std::log(10.0)}, {-1e306 / std::log(10.0), 0}};
    const auto cm = cmat(1, 3, in);
    const auto mc = mcmat(1, 3, in);
    const std::vector<runtime::Variant> tens = {Variant(10.0), Variant(std::string("10")),
                                                Variant(runtime::ObjectRef(clsComplex::create(10, 0)))};
    for (const Variant& base : tens) {
        // Both calls finish before the loop body first runs, and each meets the zero element once,
        // so every base leaves two boxes. The complex-object matrix also returns a
        // clsComplexMatrix here, which is why both results fit one list.
        for (const CRef& r : {cm->LogBaseM(base), mc->LogBaseM(base)}) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->TypeOfMatrix, "c");
            EXPECT_EQ(layout(r->GetRealAll()), layoutFor(1, 3));
            expectValues(valuesOf(*r), want, 1e-15, "base 10");
        }
        EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Log of zero.", "Log of zero."}));
        boxes.clear();
    }
    // A base whose logarithm is 0 divides by zero: its box and 1e306 instead of an infinity.
    expectComplexMatrix(cmat(2, 1, {Z(2, 0), Z(3, 0)})->LogBaseM(Variant(1.0)), 2, 1, {{1e306, 0}, {1e306, 0}});
    // ln 1 is 0, so both elements divide by zero, but one box covers the call.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Divide by zero."});
    boxes.clear();
    // The first two hold the usable value 10 and are still refused, because neither a matrix
    // object nor an array is accepted as a base, even with a single element. The last is a text
    // that is not a number.
    const std::vector<runtime::Variant> refused = {Variant(runtime::ObjectRef(rmat(1, 1, {10}))),
                                                   Variant(Array::of(std::vector<double>{10})),
                                                   Variant(std::string("ten"))};
    for (const Variant& base : refused) {
        EXPECT_FALSE(cm->LogBaseM(base));
        EXPECT_FALSE(mc->LogBaseM(base));
    }
    // Each of the three bases is refused once by each class, with a null result and a box every
    // time, and nothing clears the record in between: 3 x 2 = 6. The text begins with a blank,
    // which the exact comparison requires.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(6, " Incorrect type of object."));
}

}  // namespace
}  // namespace matrix::testing
