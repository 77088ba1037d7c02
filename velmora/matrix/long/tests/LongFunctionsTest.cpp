// Elementwise functions, square root, absolute value and logarithms of the integer matrix.
#include <cmath>
#include <functional>

#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/tests/ElementwiseTestSupport.h"

namespace matrix::testing {
namespace {

using LongFunctions = MessageTest;
constexpr double kPi = 3.141592653589793;
// Built by subtraction because the literal 2147483648 does not fit a 32-bit int.
constexpr int32_t kMin = -2147483647 - 1;

// Each row gives a name, the call, the expected class, shape and values, and the boxes. Two
// elements hitting the same guard expect a single box: 710 and 711 both become 1e305 under one
// "Overflow.", and two zeros under CotM become 1e306 under one "Divide by zero."
TEST_F(LongFunctions, RealResultsWithTheirGuards) {
    using Ref = runtime::ObjectRef;
    const std::vector<std::string> none, zero{"Divide by zero."}, over{"Overflow."};
    // The asinh pair sits where precision is easily lost: asinh(2^26) is about ln(2^27) =
    // 18.714973875118524, and its neighbour differs by only 1.5e-8. For negative arguments, x +
    // sqrt(x*x + 1) would cancel nearly all digits.
    checkCases({
        {"sinh above 709", [] { return Ref(lmat(1, 3, {709, 710, 711})->SinhM()); }, "r", "1x3",
         reals({4.109203730777486e307, 1e305, 1e305}), over},
        {"cot at zeros", [] { return Ref(lmat(1, 3, {0, 0, 1})->CotM()); }, "r", "1x3",
         reals({1e306, 1e306, 0.6420926159343306}), zero},
        {"coth and tanh far out", [] { return Ref(lmat(2, 1, {0, 5000})->CothM()); }, "r", "2x1", reals({1e306, 1}),
         zero},
        {"tanh of the smallest integer", [] { return Ref(lmat(1, 1, {kMin})->TanhM()); }, "r", "1x1", reals({-1}),
         none},
        {"sech far on both sides", [] { return Ref(lmat(1, 2, {710, -746})->SechM()); }, "r", "1x2", reals({0, 0}),
         none},
        {"acot", [] { return Ref(lmat(1, 3, {0, -1, 1})->AcotM()); }, "r", "1x3", reals({0, -kPi / 4, kPi / 4}), none},
        {"asinh beyond -2^26", [] { return Ref(lmat(1, 2, {-(1 << 26) + 1, -(1 << 26)})->AsinhM()); }, "r", "1x2",
         reals({-18.714973860217363, -18.714973875118524}), none},
        {"acsch", [] { return Ref(lmat(1, 2, {0, -1})->AcschM()); }, "r", "1x2", reals({1e306, -0.881373587019543}),
         zero},
        {"csc of a 2x2", [] { return Ref(lmat(2, 2, {1, 0, 2, 3})->CscM()); }, "r", "2x2",
         reals({1 / std::sin(1.0), 1e306, 1 / std::sin(2.0), 1 / std::sin(3.0)}), zero},
    }, boxes);
}

// The guard that substitutes 1e305 covers large positive arguments of SinhM; a large negative one
// raises the error instead, so 711 and -711 behave differently.
TEST_F(LongFunctions, ValuesBeyondTheRangeRaiseOverflow) {
    EXPECT_EQ(errorNumberOf([] { lmat(1, 1, {710})->ExpM(); }), runtime::ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { lmat(1, 1, {-711})->SinhM(); }), runtime::ErrOverflow);
    // SechM of the same -746 gives 0 without a box in the table above, so it cannot simply divide
    // by what CoshM returns.
    EXPECT_EQ(errorNumberOf([] { lmat(1, 1, {-746})->CoshM(); }), runtime::ErrOverflow);
    // 709 is the last whole number whose exponential fits a double, as the limit lies near 709.78.
    // The tolerance of 1e293 is about ten units in the last place at this size.
    EXPECT_NEAR(lmat(1, 1, {709})->ExpM()->Real(1, 1), 8.218407461554972e307, 1e293);
}

// Elements are met row by row: the box of (1, 2) comes before the error of (2, 1), though (2, 1)
// is stored first.
TEST_F(LongFunctions, ABoxBeforeAnErrorInRowOrder) {
    // The list is given by rows, so 800 is (1, 2) and takes the box, then -1000 at (2, 1) raises.
    // A walk in storage order would meet -1000 first and leave no box.
    EXPECT_EQ(errorNumberOf([] { lmat(2, 2, {1, 800, -1000, 1})->SinhM(); }), runtime::ErrOverflow);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Overflow."});
}

// One element outside the real domain makes the whole result complex: {4, -9, 0} gives 2, 3i and
// 0, each with both parts. Asin of {-1, 0, 1} lies inside the domain and stays real.
TEST_F(LongFunctions, SquareRootAndInverseFunctionsFallBackToComplex) {
    const std::vector<std::string> none, zero{"Divide by zero."};
    // The square root of the smallest integer needs 2147483648 as a positive number, which 32 bits
    // cannot hold, so the sign has to be dropped in floating point. Its expected root,
    // 46340.95001184158, differs from that of 2147483647 only from the sixth decimal on.
    checkCases({
        {"sqrt", [] { return held(lmat(1, 3, {4, -9, 0})->SqrM()); }, "c", "1x3", {{2, 0}, {0, 3}, {0, 0}}, none},
        {"sqrt 2x2", [] { return held(lmat(2, 2, {1, -1, 16, 25})->SqrM()); }, "c", "2x2",
         {{1, 0}, {0, 1}, {4, 0}, {5, 0}}, none},
        {"sqrt of the extremes", [] { return held(lmat(1, 2, {kMin, 2147483647})->SqrM()); }, "c", "1x2",
         {{0, 46340.95001184158}, {46340.950001051984, 0}}, none},
        {"asin real", [] { return held(lmat(1, 3, {-1, 0, 1})->AsinM()); }, "r", "1x3",
         reals({-kPi / 2, 0, kPi / 2}), none},
        {"acos complex", [] { return held(lmat(2, 2, {1, -1, 0, 2})->AcosM()); }, "c", "2x2",
         {{0, 0}, {kPi, 0}, {kPi / 2, 0}, complexOf(cx::AcosM, 2)}, none},
        {"acosh", [] { return held(lmat(1, 3, {1, 2, 5})->AcoshM()); }, "r", "1x3",
         reals({0, 1.3169578969248166, 2.2924316695611777}), none},
        {"atanh", [] { return held(lmat(2, 2, {1, 2, 0, -1})->AtanhM()); }, "c", "2x2",
         {{1e306, 0}, complexOf(cx::AtanhM, 2), {0, 0}, {1e306, 0}}, zero},
        {"acoth", [] { return held(lmat(1, 2, {0, 1})->AcothM()); }, "c", "1x2",
         {complexOf(cx::AcothM, 0), {1e306, 0}}, zero},
        {"asec", [] { return held(lmat(2, 2, {1, -1, 2, -2})->AsecM()); }, "r", "2x2",
         reals({0, kPi, 1.0471975511965976, 2.0943951023931957}), none},
        {"asech", [] { return held(lmat(1, 3, {0, 1, 0})->AsechM()); }, "r", "1x3", reals({1e306, 0, 1e306}), zero},
        {"acsc", [] { return held(lmat(1, 4, {1, -1, 2, -2})->AcscM()); }, "r", "1x4",
         reals({kPi / 2, -kPi / 2, 0.5235987755982989, -0.5235987755982989}), none},
        // The smallest integer is scanned like any other element.
        {"asin of the smallest integer", [] { return held(lmat(1, 1, {kMin})->AsinM()); }, "c", "1x1",
         {complexOf(cx::AsinM, kMin)}, none},
    }, boxes);
}

// Unlike the functions with a real result, which report a repeated guard once per call, the
// complex path reports it for each element: two zeros, two boxes.
TEST_F(LongFunctions, ComplexFunctionShowsItsBoxesForEachElement) {
    lmat(1, 2, {0, 0})->AsecM();
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Divide by zero.", "Divide by zero."}));
}

TEST_F(LongFunctions, AbsoluteValue) {
    EXPECT_EQ(rowsOf(lmat(1, 3, {-3, 0, 5})->AbsM()->elements()), (std::vector<int32_t>{3, 0, 5}));
    EXPECT_EQ(rowsOf(lmat(2, 1, {2147483647, -7})->AbsM()->elements()), (std::vector<int32_t>{2147483647, 7}));
    // The positive counterpart, 2147483648, does not fit the integer result.
    EXPECT_EQ(errorNumberOf([] { lmat(1, 1, {kMin})->AbsM(); }), runtime::ErrOverflow);
}

// Without negatives the result is a real matrix ("r"); a negative element turns it into "mc". The
// imaginary part of ln is pi for a negative, and other bases divide both parts by ln(base): log2
// of -2 is 1 + (pi / ln 2)i = 1 + 4.532i.
TEST_F(LongFunctions, LogarithmsGiveMatricesOfComplexObjectsForNegatives) {
    const std::vector<std::string> none, logZero{"Log of zero."};
    // Log10 of 1000 is expected as 2.9999999999999996 because it is the quotient ln(1000) /
    // ln(10), not a direct log10, which would give 3.
    checkCases({
        {"ln", [] { return held(lmat(1, 3, {0, 5, 0})->LogM()); }, "r", "1x3",
         reals({1e306, 1.6094379124341003, 1e306}), logZero},
        {"log10 as the quotient", [] { return held(lmat(1, 1, {1000})->Log10M()); }, "r", "1x1",
         reals({2.9999999999999996}), none},
        {"ln complex", [] { return held(lmat(2, 2, {1, -1, 0, 4})->LogM()); }, "mc", "2x2",
         {{0, 0}, {0, kLibraryPi}, {1e306, 0}, {1.3862943611198906, 0}}, logZero},
        {"log2 of -2", [] { return held(lmat(1, 1, {-2})->Log2M()); }, "mc", "1x1", {{1, 4.53236014182719}}, none},
        {"log10 of -10", [] { return held(lmat(1, 1, {-10})->Log10M()); }, "mc", "1x1", {{1, 1.3643763538418399}},
         none},
        {"ln of the smallest integer", [] { return held(lmat(1, 1, {kMin})->LogM()); }, "mc", "1x1",
         {{21.487562597358306, kLibraryPi}}, none},
        {"base 2", [] { return held(lmat(1, 2, {8, 1})->LogBaseM(2)); }, "r", "1x2", reals({3, 0}), none},
        {"zeros never use the base", [] { return held(lmat(1, 2, {0, 0})->LogBaseM(0)); }, "r", "1x2",
         reals({1e306, 1e306}), logZero},
    }, boxes);
}

// The base is first needed at an element other than zero, so the zero at (1, 1) still shows its
// box before 3 raises the error.
TEST_F(LongFunctions, UnusableBaseRaisesAtTheFirstNonZeroElement) {
    EXPECT_EQ(errorNumberOf([] { lmat(1, 2, {0, 3})->LogBaseM(0); }), runtime::ErrInvalidArgument);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Log of zero."});
    // ln(1) is 0, so the element decides the error: ln(2) / 0 is a division by zero, while ln(1) /
    // ln(1) is 0 / 0 and counts as an overflow.
    EXPECT_EQ(errorNumberOf([] { lmat(1, 1, {2})->LogBaseM(1); }), runtime::ErrDivisionByZero);
    EXPECT_EQ(errorNumberOf([] { lmat(1, 1, {1})->LogBaseM(1); }), runtime::ErrOverflow);
    // A negative element has a complex logarithm, but a negative base is refused.
    EXPECT_EQ(errorNumberOf([] { lmat(1, 1, {-8})->LogBaseM(-2); }), runtime::ErrInvalidArgument);
}

}  // namespace
}  // namespace matrix::testing
