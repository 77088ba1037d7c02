// Elementwise functions and logarithms of the real matrix.
#include <cmath>
#include <functional>

#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/tests/ElementwiseTestSupport.h"

namespace matrix::testing {
namespace {

using RealFunctions = MessageTest;
// Used for the closed forms of the inverse functions. The logarithm of a negative to base 2 is
// checked with kLibraryPi instead.
constexpr double kPi = 3.141592653589793;

using Ref = runtime::ObjectRef;

// A pole is replaced by 1e306 and an overflow by 1e305, which for sinh carries the sign of the
// argument. The message comes once per call however many elements need it: cot has two zeros in
// its row but gives one text. Sech stays silent above 709, because its true value there is
// practically 0 and nothing has to be substituted.
TEST_F(RealFunctions, RealValuedFunctionsGuardTheirPolesAndOverflowOncePerCall) {
    // The expected message lists, shared by the cases below; none means the call must stay silent.
    const std::vector<std::string> none, zero{"Divide by zero."}, over{"Overflow."};
    // The limit is 709, where sinh is still finite at about 4.1e307. Tanh of 1000 must not be
    // formed as sinh / cosh, which would be infinity over infinity. For asinh of -1e8 the plain
    // formula ln(x + sqrt(x * x + 1)) fails: x * x + 1 rounds to 1e16, its root is 1e8 and the sum
    // is 0. The acot of 0 is expected to be 0, without a message.
    checkCases({
        {"sin of a 2x2 by rows", [] { return Ref(rmat(2, 2, {0, 1, 2, 3})->SinM()); }, "r", "2x2",
         reals({0, std::sin(1.0), std::sin(2.0), std::sin(3.0)}), none},
        {"cot at zeros", [] { return Ref(rmat(1, 3, {0, 0, 1})->CotM()); }, "r", "1x3",
         reals({1e306, 1e306, 0.6420926159343306}), zero},
        {"sinh above 709", [] { return Ref(rmat(1, 3, {709, 710, 800})->SinhM()); }, "r", "1x3",
         reals({4.109203730777486e307, 1e305, 1e305}), over},
        {"sinh far below zero", [] { return Ref(rmat(2, 1, {-1, -800})->SinhM()); }, "r", "2x1",
         reals({std::sinh(-1.0), -1e305}), over},
        {"cosh above 709", [] { return Ref(rmat(1, 1, {710})->CoshM()); }, "r", "1x1", reals({1e305}), over},
        {"sech above 709 without a box", [] { return Ref(rmat(1, 3, {710, 0, -800})->SechM()); }, "r", "1x3",
         reals({0, 1, 0}), none},
        {"tanh of large elements", [] { return Ref(rmat(1, 3, {1000, 700, -1000})->TanhM()); }, "r", "1x3",
         reals({1, 1, -1}), none},
        {"coth at zero and far out", [] { return Ref(rmat(1, 2, {0, 1000})->CothM()); }, "r", "1x2",
         reals({1e306, 1}), zero},
        {"csch", [] { return Ref(rmat(1, 2, {0, 1})->CschM()); }, "r", "1x2", reals({1e306, 0.8509181282393216}),
         zero},
        {"csc at zero", [] { return Ref(rmat(1, 1, {0})->CscM()); }, "r", "1x1", reals({1e306}), zero},
        {"acot", [] { return Ref(rmat(1, 4, {0, 1, -1, 1e300})->AcotM()); }, "r", "1x4",
         reals({0, kPi / 4, -kPi / 4, 1e-300}), none},
        {"asinh without cancellation", [] { return Ref(rmat(1, 1, {-1e8})->AsinhM()); }, "r", "1x1",
         reals({-19.11382792451231}), none},
        {"acsch", [] { return Ref(rmat(1, 3, {0, -1, 3})->AcschM()); }, "r", "1x3",
         reals({1e306, -0.881373587019543, std::asinh(1.0 / 3)}), zero},
        {"exp beyond the range", [] { return Ref(rmat(1, 2, {1, 710})->ExpM()); }, "r", "1x2",
         reals({std::exp(1.0), 1e305}), over},
    }, boxes);
}

// Boxes come in the order of the elements row by row: the pole at (1, 2) before the overflow at
// (2, 1), though (2, 1) is stored first.
TEST_F(RealFunctions, BoxesComeInRowOrder) {
    // The reciprocal of 1e-320 is beyond the largest double, so that element overflows, while the
    // 0 is a true pole. One call thus raises both messages.
    const auto r = rmat(2, 2, {1, 0, 1e-320, 1})->CschM();
    // The two substitutes differ, 1e306 for the pole and 1e305 for the overflow, so the values
    // also show which rule applied to which element.
    EXPECT_EQ(rowsOf(r->elements()), (std::vector<double>{1 / std::sinh(1.0), 1e306, 1e305, 1 / std::sinh(1.0)}));
    // Compared as an ordered list. Walking the elements in storage order, column by column, would
    // turn the two texts round.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Divide by zero.", "Overflow."}));
}

// One element outside the real domain makes the whole result complex, and the elements inside it
// then carry a zero imaginary part: asin of 0.5 and 2 gives (pi / 6, 0) and a complex number. A
// pole does not cause the switch by itself, so atanh of 1 and -1 stays real, with 1e306 for both.
TEST_F(RealFunctions, RestrictedDomainSwitchesTheWholeResultToComplex) {
    const std::vector<std::string> none, zero{"Divide by zero."};
    // The class of the result depends on the values, so each case states it: r for real, c for
    // complex. Expected values outside the domain mostly come from the scalar functions in cx, so
    // those cases check that matrix and scalar agree. The root of -9 is written out as 3i. In the
    // atanh case with 1 and 2, the pole keeps its substitute and its message inside a complex
    // result.
    checkCases({
        {"asin inside", [] { return held(rmat(1, 3, {0.5, 1, -1})->AsinM()); }, "r", "1x3",
         reals({kPi / 6, kPi / 2, -kPi / 2}), none},
        {"asin outside", [] { return held(rmat(1, 2, {0.5, 2})->AsinM()); }, "c", "1x2",
         {{kPi / 6, 0}, complexOf(cx::AsinM, 2)}, none},
        {"acos 2x2 outside", [] { return held(rmat(2, 2, {1, -1, 2, 0.5})->AcosM()); }, "c", "2x2",
         {{0, 0}, {kPi, 0}, complexOf(cx::AcosM, 2), {1.0471975511965979, 0}}, none},
        {"acosh", [] { return held(rmat(1, 2, {1, 2})->AcoshM()); }, "r", "1x2", reals({0, 1.3169578969248166}), none},
        {"acosh below 1", [] { return held(rmat(1, 1, {0.5})->AcoshM()); }, "c", "1x1",
         {complexOf(cx::AcoshM, 0.5)}, none},
        {"atanh poles", [] { return held(rmat(1, 3, {1, -1, 0})->AtanhM()); }, "r", "1x3", reals({1e306, 1e306, 0}),
         zero},
        {"atanh poles in a complex result", [] { return held(rmat(2, 2, {1, 0, 2, 0})->AtanhM()); }, "c", "2x2",
         {{1e306, 0}, {0, 0}, complexOf(cx::AtanhM, 2), {0, 0}}, zero},
        {"acoth", [] { return held(rmat(1, 3, {1, 2, -2})->AcothM()); }, "r", "1x3",
         reals({1e306, 0.5493061443340549, -0.5493061443340549}), zero},
        {"acoth of 0", [] { return held(rmat(1, 1, {0})->AcothM()); }, "c", "1x1", {complexOf(cx::AcothM, 0)}, none},
        {"asec in a column", [] { return held(rmat(3, 1, {1, -1, 2})->AsecM()); }, "r", "3x1",
         reals({0, kPi, kPi / 3}), none},
        {"asech", [] { return held(rmat(1, 2, {0, 1})->AsechM()); }, "r", "1x2", reals({1e306, 0}), zero},
        {"asech outside", [] { return held(rmat(1, 2, {-0.5, 0.5})->AsechM()); }, "c", "1x2",
         {complexOf(cx::AsechM, -0.5), {std::acosh(2.0), 0}}, none},
        {"acsc", [] { return held(rmat(2, 1, {0.5, 2})->AcscM()); }, "c", "2x1",
         {complexOf(cx::AcscM, 0.5), {kPi / 6, 0}}, none},
        {"sqrt", [] { return held(rmat(2, 2, {4, -9, 0, 1})->SqrM()); }, "c", "2x2",
         {{2, 0}, {0, 3}, {0, 0}, {1, 0}}, none},
        {"sqrt inside", [] { return held(rmat(1, 2, {4, 0})->SqrM()); }, "r", "1x2", reals({2, 0}), none},
    }, boxes);
}

// A zero gives 1e306 and one message per call, and the result stays real; a negative element turns
// the whole result complex.
TEST_F(RealFunctions, LogarithmsSubstituteZerosAndGoComplexForNegatives) {
    const std::vector<std::string> none, logZero{"Log of zero."};
    // Divides the natural logarithm in the expected values, as log2(-8) = ln(-8) / ln 2, which is
    // 3 + i pi / ln 2.
    const double ln2 = std::log(2.0);
    const Z logMinusOne = complexOf(cx::LogM, -1);
    const Z logMinusEight = complexOf(cx::LogM, -8);
    // Wraps a complex scalar as a base. Even with a zero imaginary part it makes the result
    // complex: base e applied to e gives (1, 0).
    auto complexBase = [](double re, double im) { return Variant(runtime::ObjectRef(clsComplex::create(re, im))); };
    // The substitute for a zero is put in after the division by the logarithm of the base; divided
    // by ln 2 it would be about 1.44e306 instead of 1e306. Base 1 has logarithm 0, so the element
    // 5 becomes a division by zero, while the element 0 is still reported as a log of zero, in the
    // order of the elements. A base may also be given as text that reads as a number.
    checkCases({
        {"ln", [] { return held(rmat(3, 1, {1, 0, std::exp(1.0)})->LogM()); }, "r", "3x1", reals({0, 1e306, 1}),
         logZero},
        {"ln of zeros", [] { return held(rmat(1, 2, {0, 0})->LogM()); }, "r", "1x2", reals({1e306, 1e306}), logZero},
        {"log2 undivided substitute", [] { return held(rmat(1, 3, {8, 1024, 0})->Log2M()); }, "r", "1x3",
         reals({3, 10, 1e306}), logZero},
        {"log10", [] { return held(rmat(1, 1, {100})->Log10M()); }, "r", "1x1", reals({2}), none},
        {"ln of a negative", [] { return held(rmat(2, 1, {1, -1})->LogM()); }, "c", "2x1", {{0, 0}, logMinusOne}, none},
        {"log2 of a negative", [] { return held(rmat(1, 1, {-8})->Log2M()); }, "c", "1x1",
         {logMinusEight / ln2}, none},
        {"base 10", [] { return held(rmat(2, 2, {100, 1, 10, 1000})->LogBaseM(10)); }, "r", "2x2",
         reals({2, 0, 1, 3}), none},
        {"base as text", [] { return held(rmat(1, 2, {100, 0})->LogBaseM(Variant("10"))); }, "r", "1x2",
         reals({2, 1e306}), logZero},
        {"base 2 of a negative", [] { return held(rmat(1, 1, {-4})->LogBaseM(2)); }, "c", "1x1",
         {{2, kLibraryPi / ln2}}, none},
        {"complex base", [&] { return held(rmat(1, 1, {std::exp(1.0)})->LogBaseM(complexBase(std::exp(1.0), 0))); },
         "c", "1x1", {{1, 0}}, none},
        {"base 1 is a pole", [] { return held(rmat(1, 2, {5, 0})->LogBaseM(1)); }, "r", "1x2",
         reals({1e306, 1e306}), {"Divide by zero.", "Log of zero."}},
    }, boxes);
}

TEST_F(RealFunctions, BaseOfAnotherClassIsRefused) {
    // The base is a 1 x 1 real matrix holding 10. Its value would be usable, but the class of the
    // object decides, and this one is not accepted.
    const auto r = rmat(1, 1, {2})->LogBaseM(Variant(runtime::ObjectRef(rmat(1, 1, {10}))));
    // The refusal is an empty Variant together with the message, so callers must test for it
    // before taking an object out.
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"incorrect type of base"});
}

TEST_F(RealFunctions, ReceiverIsLeftAsItWas) {
    // The values push each call below off its ordinary path: 710 overflows in sinh, 2 and 710
    // leave the domain of asin, and 0 and -1 are the special cases of the logarithm. Substitutes
    // or complex parts written into the receiver would show.
    const auto a = rmat(2, 2, {0, -1, 2, 710});
    // A name is set so that the last checks can tell whether a call cleared it or passed it on.
    a->Name = "a";
    a->SinhM();
    a->AsinM();
    a->LogM();
    EXPECT_EQ(rowsOf(a->elements()), (std::vector<double>{0, -1, 2, 710}));
    EXPECT_EQ(a->Name, "a");
    EXPECT_EQ(shapeOf(*a), "2x2");
}

TEST_F(RealFunctions, UnfilledReceiverIsSubscriptError) {
    // Here an unfilled receiver raises a runtime error, read back by its number, whereas Inv and
    // SolutionOfSistem answer the same state with a null result.
    EXPECT_EQ(errorNumberOf([] { clsMatrix::create()->SinM(); }), runtime::ErrSubscript);
}

}  // namespace
}  // namespace matrix::testing
