/*
 * Solves small linear systems, inverts matrices and makes least-squares fits through clsMatrix,
 * then compares the results with answers known beforehand. Inputs are plain row-major vectors
 * turned into matrices by short helpers, and the same vectors are multiplied out again to form
 * right sides and residuals. Failures are checked by the returned object together with the texts
 * collected in the fixture's boxes. Those texts pile up over the calls of a test, so tests with
 * several failing steps clear them between cases or compare the whole list in call order.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using LinearSystems = MessageTest;
using M = std::shared_ptr<clsMatrix>;

// Compared as a whole text. SolutionOfSistem, Inv and LeastSqures are all expected to give this
// same wording, so a change to it shows in several tests.
const std::string singular = "Matrix is singular to working precision.";

// Takes the row count and the elements row by row; the column count follows from the length, so
// six values in 2 rows make a 2 x 3 matrix.
M rows(int32_t r, std::vector<double> rowMajor) { return matrixOf<clsMatrix, double>(r, std::move(rowMajor)); }
M column(std::vector<double> v) {
    // The size is read in its own statement because the order in which arguments are evaluated is
    // unspecified: in one call, v could be moved from before its size was taken.
    const auto n = static_cast<int32_t>(v.size());
    return rows(n, std::move(v));
}

// Indices count from 1. The pointer from find is dereferenced unchecked, so (i, j) must lie inside
// a filled matrix.
double at(const clsMatrix& m, int32_t i, int32_t j) { return *m.elements().find(i, j); }

// A well-conditioned n x n matrix: random entries with a dominant diagonal.
std::vector<double> dominant(int32_t n, std::mt19937& gen) {
    // Each diagonal entry is at least n - 1 and each other entry at most 1 in size, so the
    // diagonal is no smaller than the rest of its row together. For n = 2 the diagonal lies
    // between 1 and 3.
    std::uniform_real_distribution<double> dist(-1, 1);
    std::vector<double> a(static_cast<size_t>(n) * n);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) a[static_cast<size_t>(i) * n + j] = dist(gen) + (i == j ? n : 0);
    return a;
}

// Indices count from 0, hence the + 1: hilbert(2) is 1, 1/2, 1/2, 1/3. The rows grow nearly
// dependent as n rises, which makes the condition bad quickly.
std::vector<double> hilbert(int32_t n) {
    std::vector<double> h(static_cast<size_t>(n) * n);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) h[static_cast<size_t>(i) * n + j] = 1.0 / (i + j + 1);
    return h;
}

// A (row by row) times x, each sum in extended precision.
std::vector<double> product(const std::vector<double>& a, const std::vector<double>& x) {
    // The order comes from x, and a must hold n * n elements; nothing here checks that.
    const size_t n = x.size();
    std::vector<double> b(n);
    for (size_t i = 0; i < n; ++i) {
        long double s = 0;
        // The cast sits on the factor, not on the product, so the multiplication itself is done in
        // long double. Casting afterwards would keep a product already rounded to double.
        for (size_t j = 0; j < n; ++j) s += static_cast<long double>(a[i * n + j]) * x[j];
        b[i] = static_cast<double>(s);
    }
    return b;
}

// The 2 x 2 system 2x + y = 3, x + 3y = 5 has determinant 5, so x = (9 - 5) / 5 = 0.8 and y = (10
// - 3) / 5 = 1.4. The shape of the solution follows b: a row gives a row, and further columns of b
// are ignored. The row exchange case has a zero first pivot, so elimination without exchanges
// would divide by zero.
TEST_F(LinearSystems, WorkedSystems) {
    struct Case {
        const char* what;
        M a, b;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"column b", rows(2, {2, 1, 1, 3}), column({3, 5}), "2x1 [0.8; 1.4]"},
        {"row b", rows(2, {2, 1, 1, 3}), rows(1, {3, 5}), "1x2 [0.8 1.4]"},
        {"only the first column of b", rows(2, {2, 1, 1, 3}), rows(2, {3, 9, 5, 9}), "2x1 [0.8; 1.4]"},
        {"row exchange", rows(2, {0, 1, 1, 0}), column({2, 3}), "2x1 [3; 2]"},
        {"1 x 1", rows(1, {4}), rows(1, {2}), "1x1 [0.5]"},
        {"3 x 3 with exchanges", rows(3, {1, 5, 0, -3, 1, 0, 3, 2, 1}), column({11, -1, 8}), "3x1 [1; 2; 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const M x = c.a->SolutionOfSistem(*c.b);
        // The following lines dereference x, so a null result has to end the test here.
        ASSERT_TRUE(x);
        EXPECT_EQ(describe<double>(*x), c.want);
        EXPECT_EQ(x->Name, "");
    }
    // The boxes are not cleared in the loop, so this covers all the cases at once.
    EXPECT_TRUE(boxes.messages.empty());
}

// The right side is computed from a chosen solution, so the solver's answer can be compared
// element by element. The dominant diagonal keeps the condition low, which is what allows a
// tolerance as tight as 1e-12.
TEST_F(LinearSystems, RandomSystemsGiveTheirKnownSolution) {
    // The fixed seed repeats the same systems on each run. The sizes share one generator, so
    // adding or reordering a size changes the systems after it.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> dist(-10, 10);
    for (int32_t n : {2, 3, 7, 16, 50}) {
        SCOPED_TRACE(n);
        const std::vector<double> a = dominant(n, gen);
        std::vector<double> want(static_cast<size_t>(n));
        for (double& v : want) v = dist(gen);
        const M matrix = rows(n, a);
        // Elimination overwrites its working array; this snapshot shows that it worked on a copy
        // and not on the receiver.
        const std::string before = describe<double>(*matrix);
        const M x = matrix->SolutionOfSistem(*column(product(a, want)));
        ASSERT_TRUE(x);
        const std::vector<double> got = x->elements().values();
        const std::vector<double> residual = product(a, got);
        const std::vector<double> b = product(a, want);
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_NEAR(got[i], want[i], 1e-12);
            // The bound grows with n because each residual is a sum of n rounded terms: 2e-12 for
            // n = 2, 5e-11 for n = 50.
            EXPECT_NEAR(residual[i], b[i], 1e-12 * n);
        }
        EXPECT_EQ(describe<double>(*matrix), before);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(LinearSystems, IllConditionedHilbertSystems) {
    // Condition about 1.5e10 and 5e14: solved, the error growing with the condition.
    for (const auto& [n, tolerance] : std::vector<std::pair<int32_t, double>>{{8, 1e-5}, {11, 1e-1}}) {
        SCOPED_TRACE(n);
        const std::vector<double> h = hilbert(n);
        // With a solution of all ones, each element of b is simply the sum of a row of h.
        const std::vector<double> ones(static_cast<size_t>(n), 1.0);
        const M x = rows(n, h)->SolutionOfSistem(*column(product(h, ones)));
        ASSERT_TRUE(x);
        const std::vector<double> got = x->elements().values();
        const std::vector<double> b = product(h, ones), residual = product(h, got);
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_NEAR(got[i], 1.0, tolerance);
            // The residual stays tiny even where the solution is allowed to be off by 0.1. A badly
            // conditioned system has many vectors that nearly satisfy it, so a small residual
            // alone would not prove the solution.
            EXPECT_NEAR(residual[i], b[i], 1e-13);
        }
    }
    EXPECT_TRUE(boxes.messages.empty());
    // Condition beyond 1e17: no digit of the solution would be right.
    const std::vector<double> h = hilbert(14);
    // The values of b do not matter here, as the refusal depends on the matrix alone.
    EXPECT_FALSE(rows(14, h)->SolutionOfSistem(*column(std::vector<double>(14, 1.0))));
    EXPECT_FALSE(rows(14, h)->Inv());
    // One text from each of the two calls. The list was still empty before them, so no clearing is
    // needed.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, singular));
}

// The matrix 1 to 9 has rank 2, but rounding can leave a tiny last pivot instead of zero, so
// testing for an exact zero would not do. Likewise 3 * 0.1 is not exactly 0.3 in doubles. A NaN
// makes every ordered comparison false, so a check of the form "pivot below limit" alone would let
// it through.
TEST_F(LinearSystems, SingularMatricesGiveTheMessageAndNoObject) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        M a;
    };
    const std::vector<Case> cases = {
        {"dependent rows", rows(2, {1, 2, 2, 4})},
        {"zero column", rows(2, {0, 1, 0, 3})},
        {"1 x 1 zero", rows(1, {0})},
        {"singular only after rounding", rows(3, {1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"a row that is three times another", rows(3, {0.1, 0.7, 0.3, 0.4, 0.5, 0.9, 0.3, 2.1, 0.9})},
        {"infinite element", rows(2, {1, inf, 2, 3})},
        {"NaN element", rows(2, {nan, 1, 2, 3})},
        {"overflow in the elimination", rows(2, {1e-300, 1, 1e-300, 1e300})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t n = static_cast<size_t>(c.a->size1);
        // Each case must produce its own two messages, so those of the case before are dropped.
        boxes.clear();
        // b is sized from the matrix, because a b of the wrong length would bring the dimension
        // message in place of the singular one.
        EXPECT_FALSE(c.a->SolutionOfSistem(*column(std::vector<double>(n, 1.0))));
        EXPECT_FALSE(c.a->Inv());
        EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, singular));
    }
}

// A receiver that is not square is reported under the name of the operation. For a square receiver
// a b that is too short, as a column or a row, and a b without elements share one message.
TEST_F(LinearSystems, ArgumentsOfTheWrongSize) {
    const M wide = rows(2, {1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(wide->SolutionOfSistem(*column({1, 2})));
    EXPECT_FALSE(wide->Inv());
    const M square = rows(3, {2, 0, 0, 0, 2, 0, 0, 0, 2});
    EXPECT_FALSE(square->SolutionOfSistem(*column({1, 2})));
    EXPECT_FALSE(square->SolutionOfSistem(*rows(1, {1, 2})));
    EXPECT_FALSE(square->SolutionOfSistem(*clsMatrix::create()));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                                 "Error using ==> SolutionOfSistem Matrix must be square.",
                                 "Error using ==> inv Matrix must be square.",
                                 "Index exceeds matrix dimensions.",
                                 "Index exceeds matrix dimensions.",
                                 "Index exceeds matrix dimensions.",
                             }));
    // Drops the five texts above, so that the final check proves the calls below stay silent while
    // returning null.
    boxes.clear();
    // A receiver without elements has nothing to solve.
    EXPECT_FALSE(clsMatrix::create()->SolutionOfSistem(*column({1})));
    EXPECT_FALSE(clsMatrix::create()->Inv());
    EXPECT_TRUE(boxes.messages.empty());
}

// For the first matrix the determinant is 4 * 6 - 7 * 2 = 10, so the inverse is 6, -7, -2, 4
// divided by 10.
TEST_F(LinearSystems, Inverse) {
    EXPECT_EQ(describe<double>(*rows(2, {4, 7, 2, 6})->Inv()), "2x2 [0.6 -0.7; -0.2 0.4]");
    EXPECT_EQ(describe<double>(*rows(1, {-4})->Inv()), "1x1 [-0.25]");
    std::mt19937 gen(3);
    for (int32_t n : {2, 5, 20, 40}) {
        SCOPED_TRACE(n);
        const M a = rows(n, dominant(n, gen));
        const std::vector<double> before = a->elements().values();
        const M inverse = a->Inv();
        ASSERT_TRUE(inverse);
        EXPECT_EQ(inverse->Name, "");
        // Compared exactly, not within a tolerance: inverting must leave the receiver's elements
        // untouched.
        EXPECT_EQ(a->elements().values(), before);
        // A matrix and its inverse give the identity in either order, so the check does not depend
        // on which factor MtimesR puts first.
        const M identity = inverse->MtimesR(*a);
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j) EXPECT_NEAR(at(*identity, i, j), i == j ? 1.0 : 0.0, 1e-14);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// LeastSqures hands its matrix back inside a Variant. The cast gives null if the object is of
// another class, so callers test the pointer before using it.
M leastSquares(const clsMatrix& a, const clsMatrix& y) {
    const runtime::Variant v = a.LeastSqures(y);
    return std::dynamic_pointer_cast<clsMatrix>(v.object());
}

// The columns are all ones and 1, 2, 3, so the normal equations are 3a + 6b = 5 and 6a + 14b = 11.
// Their determinant is 6, giving a = (70 - 66) / 6 = 2/3 and b = (33 - 30) / 6 = 0.5.
TEST_F(LinearSystems, LeastSquaresFit) {
    const M a = rows(3, {1, 1, 1, 2, 1, 3});
    // y may be a row or a column; the coefficients come back as a column in both cases.
    for (const M& y : {rows(1, {1, 2, 2}), column({1, 2, 2})}) {
        const M x = leastSquares(*a, *y);
        ASSERT_TRUE(x);
        EXPECT_EQ(x->size1, 2);
        EXPECT_EQ(x->size2, 1);
        EXPECT_NEAR(at(*x, 1, 1), 2.0 / 3, 1e-14);
        EXPECT_NEAR(at(*x, 2, 1), 0.5, 1e-14);
    }
    // A quadratic sampled at 20 points with an error of zero sum against every column: the fit
    // recovers its coefficients.
    std::vector<double> design, samples;
    // u runs from 0 to 4.75 in quarters. These and their squares are exact in binary, so the
    // samples lie on the curve exactly and the tolerance below covers the rounding of the fit.
    for (int t = 0; t < 20; ++t) {
        const double u = t / 4.0;
        design.insert(design.end(), {1, u, u * u});
        samples.push_back(3 - 2 * u + 0.5 * u * u);
    }
    const M x = leastSquares(*rows(20, design), *column(samples));
    ASSERT_TRUE(x);
    EXPECT_NEAR(at(*x, 1, 1), 3, 1e-11);
    EXPECT_NEAR(at(*x, 2, 1), -2, 1e-11);
    EXPECT_NEAR(at(*x, 3, 1), 0.5, 1e-11);
    // One column: the 1 x 1 normal equation.
    EXPECT_EQ(describe<double>(*leastSquares(*column({1, 2}), *column({2, 4}))), "1x1 [2]");
    EXPECT_TRUE(boxes.messages.empty());
}

// Unlike SolutionOfSistem, a failed fit returns an object, not null: a 0 x 0 matrix without
// elements. Callers therefore have to look at the size or at filled, because testing the pointer
// tells them nothing.
TEST_F(LinearSystems, LeastSquaresFailuresGiveAnUnfilledMatrix) {
    struct Case {
        const char* what;
        M a, y;
        // The expected texts. Inside the loop, plain boxes is the fixture's record and c.boxes is
        // this list.
        std::vector<std::string> boxes;
    };
    // The text names the product Mtimes, since a y of the wrong length fails when it is
    // multiplied. A y without elements gives no text at all.
    const std::string size = "Error using ==> Mtimes(*) Inner matrix dimensions must agree.";
    const std::vector<Case> cases = {
        {"dependent columns", rows(3, {1, 2, 1, 2, 1, 2}), column({1, 2, 3}), {singular}},
        {"y too short", rows(3, {1, 1, 1, 2, 1, 3}), rows(1, {1, 2}), {size}},
        {"a single y", rows(3, {1, 1, 1, 2, 1, 3}), rows(1, {1}), {size}},
        {"y without elements", rows(3, {1, 1, 1, 2, 1, 3}), clsMatrix::create(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const M x = leastSquares(*c.a, *c.y);
        ASSERT_TRUE(x);
        EXPECT_EQ(x->size1, 0);
        EXPECT_EQ(x->size2, 0);
        EXPECT_FALSE(x->elements().filled());
        EXPECT_EQ(boxes.texts(), c.boxes);
    }
}

}  // namespace
}  // namespace matrix::testing
