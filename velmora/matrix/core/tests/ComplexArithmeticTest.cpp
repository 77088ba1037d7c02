#include "velmora/matrix/core/ComplexArithmetic.h"

#include <cmath>
#include <random>

#include "velmora/matrix/core/tests/InstructionSets.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"

namespace matrix::testing {
namespace {

using ComplexArithmetic = MessageTest;
const std::string divideBox = "Divide by zero.";
const std::string overflowBox = "Overflow.";

// Column-by-column parts of a side, kept alive for the spans.
struct Parts {
    Shape shape;
    std::vector<double> re, im;
    ComplexSide side() const { return {shape, re, im}; }
};

// The product summed as the plain triple loop does it: terms k = 0, 1, ... per element, the real
// part as (s + xr*yr) - xi*yi, the imaginary part with the given cross product first (a real right
// side, without imaginary parts: s + xr*yr and s + xi*yr).
Parts reference(const Parts& x, const Parts& y, bool xiYrFirst) {
    const int m = x.shape.rows, n = x.shape.cols, q = y.shape.cols;
    Parts c{{m, q}, std::vector<double>(size_t(m) * q), std::vector<double>(size_t(m) * q)};
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < q; ++j) {
            double re = 0, im = 0;
            for (int k = 0; k < n; ++k) {
                const double xr = x.re[size_t(k) * m + i], xi = x.im[size_t(k) * m + i];
                const double yr = y.re[size_t(j) * n + k];
                if (y.im.empty()) {
                    re = re + xr * yr;
                    im = im + xi * yr;
                    continue;
                }
                const double yi = y.im[size_t(j) * n + k];
                re = (re + xr * yr) - xi * yi;
                im = xiYrFirst ? (im + xi * yr) + xr * yi : (im + xr * yi) + xi * yr;
            }
            c.re[size_t(j) * m + i] = re;
            c.im[size_t(j) * m + i] = im;
        }
    return c;
}

Parts random(int rows, int cols, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    Parts p{{rows, cols}, {}, {}};
    for (int k = 0; k < rows * cols; ++k) p.re.push_back(d(rng)), p.im.push_back(d(rng));
    return p;
}

// Sizes on both sides of every set's strips (4, 8 or 16 rows), blocks (128 rows and terms) and
// column groups (2 or 4): every result must be bit for bit the plain loop's, in both orders of the
// cross products and with a real right side, on every instruction set.
TEST_F(ComplexArithmetic, BlockedProductIsTheTripleLoopBitForBit) {
    const int shapes[][3] = {{2, 2, 2},   {7, 3, 5},   {9, 130, 3},   {130, 129, 4},
                             {17, 1, 9},  {1, 140, 3}, {256, 257, 3}, {35, 20, 7}};
    forEachInstructionSet([&] {
        std::mt19937_64 rng(7);
        for (const auto& s : shapes)
            for (int variant = 0; variant < 3; ++variant) {
                const bool xiYrFirst = variant == 1, realRight = variant == 2;
                const Parts x = random(s[0], s[1], rng);
                Parts y = random(s[1], s[2], rng);
                if (realRight) y.im.clear();
                ProductOperands in{s[0], s[1], s[2], x.re.data(), x.im.data(), y.re.data(),
                                   realRight ? nullptr : y.im.data(), xiYrFirst};
                Parts c{{s[0], s[2]}, std::vector<double>(size_t(s[0]) * s[2]), std::vector<double>(size_t(s[0]) * s[2])};
                productKernel(in, c.re.data(), c.im.data());
                const Parts expected = reference(x, y, xiYrFirst);
                EXPECT_EQ(c.re, expected.re) << s[0] << "x" << s[1] << "x" << s[2];
                EXPECT_EQ(c.im, expected.im) << s[0] << "x" << s[1] << "x" << s[2] << " variant " << variant;
            }
    });
}

// Row (1, 1) of the left side is 0 + 1i, 1 + 1e-16i; column 1 of the right side 1 + 0i, 1 - 1i.
// The imaginary terms are 1, 0, 1e-16, -1 in one order and 0, 1, -1, 1e-16 in the other, so the
// order chosen by the element counts shows in the result: 0 for a 2 x 2 left side (as many elements
// as the right side), 1e-16 for a 3 x 2 one (more elements).
TEST_F(ComplexArithmetic, ElementCountsPickTheOrderOfTheCrossProducts) {
    const Parts right{{2, 2}, {1, 1, 0, 0}, {0, -1, 0, 0}};
    const Parts square{{2, 2}, {0, 0, 1, 0}, {1, 0, 1e-16, 0}};
    const Parts tall{{3, 2}, {0, 0, 0, 1, 0, 0}, {1, 0, 0, 1e-16, 0, 0}};
    const Parts column{{2, 1}, {1, 1}, {0, -1}};
    EXPECT_EQ(matrixProduct(square.side(), right.side())->im[0], 0.0);
    EXPECT_EQ(matrixProduct(tall.side(), column.side())->im[0], 1e-16);
}

TEST_F(ComplexArithmetic, PairingOfShapes) {
    EXPECT_EQ(pairElements({1, 1}, {1, 1}), Pairing::ScalarLeft);
    EXPECT_EQ(pairElements({1, 1}, {3, 2}), Pairing::ScalarLeft);
    EXPECT_EQ(pairElements({3, 2}, {1, 1}), Pairing::ScalarRight);
    EXPECT_EQ(pairElements({3, 2}, {3, 2}), Pairing::Same);
    EXPECT_EQ(pairElements({1, 3}, {3, 1}), std::nullopt);  // shapes, not counts
    EXPECT_EQ(pairElements({1, 1}, {0, 0}), std::nullopt);  // a side without elements never pairs
    EXPECT_EQ(pairElements({0, 0}, {1, 1}), std::nullopt);
}

// Parts beyond the double range: the true value where it fits a double (computed in extended
// precision), else +-1e305 with one "Overflow." per call; finite parts stay as the formulas give.
TEST_F(ComplexArithmetic, NoInfinityOrNaNEscapes) {
    const double big = 1e200;
    const Parts left{{1, 3}, {1e308, big, 1}, {-1e308, big, 0}};
    const Parts twice{{1, 3}, {1e308, big, 1e200}, {-1e308, big, 0}};
    auto sum = elementwise(ElementOp::Plus, left.side(), twice.side(), "size");
    EXPECT_EQ(sum->re[0], 1e305);
    EXPECT_EQ(sum->im[0], -1e305);
    EXPECT_EQ(sum->re[1], 2 * big);
    auto product = elementwise(ElementOp::Times, left.side(), twice.side(), "size");
    EXPECT_EQ(product->re[1], 0.0);  // 1e400 - 1e400: the true value, though each product overflows
    EXPECT_EQ(product->im[1], 1e305);
    auto quotient = elementwise(ElementOp::Rdivide, left.side(), twice.side(), "size");
    EXPECT_DOUBLE_EQ(quotient->re[2], 1e-200);  // |divisor|^2 overflows: divided in extended precision
    EXPECT_EQ(quotient->im[2], 0.0);
    EXPECT_DOUBLE_EQ(quotient->re[1], 1.0);
    const double tiny = 1e-10;
    EXPECT_EQ(elementwise(ElementOp::Rdivide, Parts{{1, 1}, {-1e300}, {1}}.side(), scalarSide(tiny), "")->re[0], -1e305);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, overflowBox));  // sum, product, last quotient: one each

    // An infinite operand (stored by a caller) gives what it forces, with no box.
    boxes.clear();
    const double infinity = INFINITY;
    EXPECT_EQ(elementwise(ElementOp::Plus, left.side(), scalarSide(infinity), "")->re[2], INFINITY);
    EXPECT_TRUE(boxes.messages.empty());
}

// Storage runs column by column, but the warnings come in the order of a row-by-row visit: the
// zero divisor at (1, 2) comes before the overflow at (2, 1).
TEST_F(ComplexArithmetic, WarningsComeOnceEachInRowOrder) {
    const Parts dividend{{2, 2}, {1, 1e300, 1, 1}, {0, 0, 0, 0}};
    const Parts divisor{{2, 2}, {1, 1e-10, 0, 0}, {0, 0, 0, 0}};
    auto q = elementwise(ElementOp::Rdivide, dividend.side(), divisor.side(), "size");
    EXPECT_EQ(q->re, (std::vector<double>{1, 1e305, 1e306, 1e306}));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{divideBox, overflowBox}));
}

TEST_F(ComplexArithmetic, QuotientZeroRuleAndSubstitute) {
    const Parts dividend{{1, 3}, {-5, 0, 1}, {-5, 0, 0}};
    const double negativeZero = -0.0;
    auto q = elementwise(ElementOp::Rdivide, dividend.side(), scalarSide(negativeZero), "", {1e306, 1e306});
    EXPECT_EQ(q->re, (std::vector<double>(3, 1e306)));
    EXPECT_EQ(q->im, (std::vector<double>(3, 1e306)));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{divideBox});
}

}  // namespace
}  // namespace matrix::testing
