/*
 * Checks the exact results of the matrix product and of the elementwise operations on reals and
 * whole numbers. Product kernels are run under each instruction set and compared without
 * tolerance, against a plain triple loop or a value worked out by hand. Other tests drive results
 * out of range and check the substitute value, the error number and the boxes recorded by the
 * fixture. Operands are stored column by column throughout, so literal lists read down the
 * columns.
 */
#include "velmora/matrix/core/Arithmetic.h"

#include <random>

#include "velmora/matrix/core/tests/InstructionSets.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"

namespace matrix::testing {
namespace {

using Arithmetic = MessageTest;

struct Side {
    std::vector<double> values;
    int32_t rows, cols;
    // Zero-based element (i, j) lies at j * rows + i, the layout naiveProduct also indexes by.
    RealSide<double> dense() const { return {Shape{rows, cols}, values}; }
};

Side randomSide(int32_t rows, int32_t cols, std::mt19937& gen) {
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    Side s{std::vector<double>(static_cast<size_t>(rows) * cols), rows, cols};
    // Random fractions scaled to about -1000 to 1000 seldom add up exactly, so a different
    // summation order or rounding shows in the last bits.
    for (double& v : s.values) v = dist(gen) * 1e3;
    return s;
}

// The textbook product, one element at a time, k rising from a zero start.
std::vector<double> naiveProduct(const Side& a, const Side& b) {
    std::vector<double> r(static_cast<size_t>(a.rows) * b.cols);
    for (int32_t i = 0; i < a.rows; ++i)
        for (int32_t j = 0; j < b.cols; ++j) {
            double sum = 0;
            for (int32_t k = 0; k < a.cols; ++k) {
                // The product gets its own variable so that it is rounded before it is added. In a
                // 2 x 2 matrix a, i = 1 and k = 1 read index 3.
                const double product = a.values[static_cast<size_t>(k) * a.rows + i] * b.values[static_cast<size_t>(j) * b.rows + k];
                sum = sum + product;
            }
            r[static_cast<size_t>(j) * a.rows + i] = sum;
        }
    return r;
}

// Shapes across every set's register tile (up to 24 rows, 8 columns) and the cache block edges
// (256 terms, 192 rows).
TEST_F(Arithmetic, ProductIsBitForBitTheRisingKSum) {
    struct Sizes {
        int32_t m, n, q;
    };
    // Several sizes sit just past an edge: 257 terms is one more than a block, 513 is two blocks
    // and one, 200 rows exceeds 192, and 9 columns is one tile and one.
    const Sizes shapes[] = {{2, 2, 2},     {1, 5, 3},       {7, 1, 6},      {5, 3, 9},
                            {9, 300, 5},   {130, 257, 11},  {33, 513, 66},  {200, 260, 17}};
    forEachInstructionSet([&] {
        // Seeded inside the callback, so each instruction set meets the same operands.
        std::mt19937 gen(7);
        for (const Sizes& s : shapes) {
            SCOPED_TRACE(std::to_string(s.m) + "x" + std::to_string(s.n) + " * " + std::to_string(s.n) + "x" +
                         std::to_string(s.q));
            const Side a = randomSide(s.m, s.n, gen), b = randomSide(s.n, s.q, gen);
            RangeGuard guard(RangeGuard::Rule::Substitute);
            const Elements<double> r = multiply(a.dense(), b.dense(), guard);
            EXPECT_EQ(r.shape, (Shape{s.m, s.q}));
            EXPECT_EQ(r.values, naiveProduct(a, b));
        }
    });
    // Sums stay below about 513 * 1e6, far inside the range, so no box may appear.
    EXPECT_TRUE(boxes.messages.empty());
}

// A fused multiply-add would keep the product's low bits and give 2^-60 instead of 0.
TEST_F(Arithmetic, ProductRoundsEveryProductBeforeTheSum) {
    // With e = 2^-30, (1 + e)(1 - e) is 1 - 2^-60, which rounds to 1 as a double. The two rounded
    // products are then 1 and -1 and cancel exactly.
    const double e = std::ldexp(1.0, -30);
    const Side row{{1 + e, 1 + e}, 1, 2};
    const Side column{{1 - e, -(1 - e)}, 2, 1};
    forEachInstructionSet([&] {
        RangeGuard guard(RangeGuard::Rule::Substitute);
        EXPECT_EQ(multiply(row.dense(), column.dense(), guard).values, std::vector<double>{0.0});
    });
    const double x = 1 + e, y = 1 - e;
    // The elementwise product must round in the same way; fused with the subtraction it would give
    // -2^-60.
    EXPECT_EQ(TimesOp::apply(x, y) - 1.0, 0.0);
}

TEST_F(Arithmetic, ProductSumsOutsideTheRangeGetTheirTrueValueOrTheSubstitute) {
    // Row 1: 1e308·10 − 1e308·10 overflows on the way but is 0; row 2 is −2e309, beyond the range.
    const Side a{{1e308, -1e308, 1e308, 1e308}, 2, 2};  // [1e308 1e308; -1e308 1e308]
    const Side b{{10, -10}, 2, 1};
    RangeGuard guard(RangeGuard::Rule::Substitute);
    // The substitute keeps the sign of the lost value: -2e309 becomes -1e305.
    EXPECT_EQ(multiply(a.dense(), b.dense(), guard).values, (std::vector<double>{0.0, -1e305}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Overflow."});

    // A fresh guard keeps the first call's overflow from influencing this one, which must throw on
    // the same operands.
    RangeGuard raising(RangeGuard::Rule::RaiseError);
    try {
        multiply(a.dense(), b.dense(), raising);
        FAIL() << "no error";
    } catch (const runtime::Error& err) {
        EXPECT_EQ(err.number(), runtime::ErrOverflow);
    }
}

TEST_F(Arithmetic, NonFiniteOperandsPassThrough) {
    const double inf = std::numeric_limits<double>::infinity();
    const Side a{{inf, 1}, 1, 2};
    const Side b{{2, 3}, 2, 1};
    // The raising rule makes this strict: inf * 2 + 1 * 3 is inf, and a guard that took it for an
    // overflow would throw.
    RangeGuard guard(RangeGuard::Rule::RaiseError);
    EXPECT_EQ(multiply(a.dense(), b.dense(), guard).values, std::vector<double>{inf});
}

// One flag per call: whichever event the row order meets first shows its box, and only it. Here
// column order would meet the zero divisor at (2, 1) first, row order meets the overflow at (1, 2).
TEST_F(Arithmetic, TheFirstEventInRowOrderShowsTheOnlyBox) {
    const std::vector<double> x{1, 2, 4e300, 4}, y{1, 0, 1e-10, 1};  // column by column
    RangeGuard guard(RangeGuard::Rule::Substitute);
    const auto r = combine<RdivideOp>(RealSide<double>{{2, 2}, x}, RealSide<double>{{2, 2}, y},
                                      Plan{Pairing::Same, {2, 2}}, guard);
    // Down the columns: 1/1 is 1, 2/0 gives the zero-divide substitute 1e306, 4e300/1e-10
    // overflows to the substitute 1e305, and 4/1 is 4. Both events are substituted though only one
    // box is shown.
    EXPECT_EQ(r.values, (std::vector<double>{1, 1e306, 1e305, 4}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Overflow."});
}

TEST_F(Arithmetic, IntegerResultsNeverWrap) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // The lambdas below capture these vectors by reference, so they must outlive the loop over the
    // cases. 65536 squared is 2^32, which would wrap to 0 in 32 bits.
    const std::vector<int32_t> big{INT32_MAX}, one{1}, low{INT32_MIN}, wide{65536};
    const Plan single{Pairing::Same, {1, 1}};
    const Case cases[] = {
        {"max + 1", [&] { combineIntegers<PlusOp>({{1, 1}, big}, {{1, 1}, one}, single); }},
        {"min - 1", [&] { combineIntegers<MinusOp>({{1, 1}, low}, {{1, 1}, one}, single); }},
        {"65536^2", [&] { combineIntegers<TimesOp>({{1, 1}, wide}, {{1, 1}, wide}, single); }},
        {"min * -1", [&] {
             const std::vector<int32_t> minusOne{-1};
             combineIntegers<TimesOp>({{1, 1}, low}, {{1, 1}, minusOne}, single);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            // ADD_FAILURE records the miss and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), runtime::ErrOverflow);
        }
    }
    // Results that just fit must not raise: 46340 squared is 2147395600, below the maximum
    // 2147483647, while 46341 squared would exceed it. The other two land exactly on the largest
    // and the smallest value.
    const std::vector<int32_t> edge{46340}, zero{0}, minusMax{-INT32_MAX};
    EXPECT_EQ(combineIntegers<TimesOp>({{1, 1}, edge}, {{1, 1}, edge}, single).values, std::vector<int32_t>{46340 * 46340});
    EXPECT_EQ(combineIntegers<MinusOp>({{1, 1}, zero}, {{1, 1}, minusMax}, single).values, std::vector<int32_t>{INT32_MAX});
    EXPECT_EQ(combineIntegers<PlusOp>({{1, 1}, low}, {{1, 1}, zero}, single).values, std::vector<int32_t>{INT32_MIN});
}

}  // namespace
}  // namespace matrix::testing
