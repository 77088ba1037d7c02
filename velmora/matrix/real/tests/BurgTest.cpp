/*
 * Checks the two Burg analyses, Parcor_Burg and Parcor_Burg1, against a slow direct computation of
 * the same coefficients. Seeded noise goes through both methods, and each column of the result is
 * compared with directFormBurg run on the frame cut from a signal padded here by hand. Further
 * tests recover known reflection coefficients, feed the same samples as row, column and first
 * column of a matrix, and pass arguments that must be refused. The fixture's boxes record the
 * messages shown, which the tests compare or require to be absent.
 */
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using Burg = MessageTest;
using Analysis = std::shared_ptr<clsMatrix> (clsMatrix::*)(int32_t, int32_t*, int32_t*) const;
const Analysis analyses[] = {&clsMatrix::Parcor_Burg, &clsMatrix::Parcor_Burg1};

std::shared_ptr<clsMatrix> rowOf(std::vector<double> v) { return clsMatrix::create()->SetRealAll(Array::of<double>(std::move(v))); }

std::vector<double> noise(size_t n, unsigned seed) {
    // The fixed seed repeats the samples from run to run, but normal_distribution may yield other
    // numbers in another standard library, so expectations mustn't rest on particular samples.
    std::mt19937 gen(seed);
    std::normal_distribution<double> dist(0.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v) x = dist(gen);
    return v;
}

// Burg's method in direct form: at every order the forward error f(n) and the backward error
// b(n - 1) are computed from the samples with the current predictor polynomial, not carried by a
// lattice. The sums run over n = P + 1..W at every order.
std::vector<double> directFormBurg(const std::vector<double>& x, int P) {
    const int W = static_cast<int>(x.size());
    auto at = [&](int n) { return x[static_cast<size_t>(n - 1)]; };
    std::vector<double> a, k;
    for (int m = 1; m <= P; ++m) {
        double num = 0, den = 0;
        // Starting at P + 1 keeps at(n - m) inside the vector for every m up to P. When P reaches
        // W the loop has no terms and each coefficient becomes 0.
        for (int n = P + 1; n <= W; ++n) {
            double f = at(n), b = at(n - m);
            for (int j = 1; j < m; ++j) {
                f -= a[static_cast<size_t>(j - 1)] * at(n - j);
                b -= a[static_cast<size_t>(j - 1)] * at(n - m + j);
            }
            num += f * b;
            den += f * f + b * b;
        }
        // For x = (1, 2, 4) and P = 1 the sums are num = 2 + 8 = 10 and den = 5 + 20 = 25, so km =
        // 0.8. The threshold keeps a silent frame from dividing by zero.
        const double km = den > 1e-10 ? 2 * num / den : 0.0;
        k.push_back(km);
        std::vector<double> next(static_cast<size_t>(m));
        // Raises the predictor by one order. From a = (0.7) and km = -0.4 the first entry becomes
        // 0.7 + 0.4 * 0.7 = 0.98, and km is appended as the last. The old a is read from both
        // ends, hence the separate vector.
        for (int j = 1; j < m; ++j) next[static_cast<size_t>(j - 1)] = a[static_cast<size_t>(j - 1)] - km * a[static_cast<size_t>(m - j - 1)];
        next[static_cast<size_t>(m - 1)] = km;
        a = next;
    }
    return k;
}

// Column t (from 0) of a P-row result.
std::vector<double> column(const clsMatrix& K, int t) {
    // Values lie column after column, so column t takes the P entries from P * t on.
    const auto& v = K.elements().values();
    const auto P = static_cast<size_t>(K.size1);
    return std::vector<double>(v.begin() + static_cast<std::ptrdiff_t>(P * static_cast<size_t>(t)),
                               v.begin() + static_cast<std::ptrdiff_t>(P * static_cast<size_t>(t + 1)));
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, double tolerance) {
    // A failed ASSERT leaves only this helper, which is enough to keep the loop from reading past
    // a shorter result.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "order " << i + 1;
}

// Every frame of the padded signal, as the framing rule places it, against the direct form.
TEST_F(Burg, FramesMatchTheDirectForm) {
    struct Case {
        int N, P;
        std::optional<int32_t> window, shift;
        int32_t wantWindow, wantShift, pad, frames;
    };
    // In the second case a window of 25 gives a hop of 8 and an overlap of 17; being odd, it takes
    // the hop to 7. The 15 frames then reach 14 * 7 + 25 = 123 samples: 8 zeros, the 100 samples
    // and 15 more zeros.
    const Case cases[] = {
        {100, 3, 30, std::nullopt, 30, 10, 10, 10},
        {100, 3, 25, std::nullopt, 25, 7, 8, 15},  // odd overlap: pad from the hop before it shrinks
        {100, 1, 20, 50, 20, 20, 0, 5},            // hop above the window: frames without overlap
        {400, 4, 0, 0, 400, 133, 0, 1},            // one frame over the whole vector
        {50, 4, 80, std::nullopt, 50, 16, 0, 1},
        {10, 2, std::nullopt, std::nullopt, 10, 3, 0, 1},
        {40, 12, 12, 4, 12, 4, 4, 10},             // order up to the window: every coefficient 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("N " + std::to_string(c.N) + " window " + std::to_string(c.window.value_or(-1)));
        const std::vector<double> x = noise(static_cast<size_t>(c.N), 7);
        for (Analysis analysis : analyses) {
            int32_t window = c.window.value_or(0), shift = c.shift.value_or(0);
            // An absent window or shift goes in as a null pointer, to get the default. Otherwise
            // the method writes the value it used back into the variable, which is checked below.
            auto K = ((*rowOf(x)).*analysis)(c.P, c.window ? &window : nullptr, c.shift ? &shift : nullptr);
            ASSERT_NE(K, nullptr);
            if (c.window) {
                EXPECT_EQ(window, c.wantWindow);
            }
            if (c.shift) {
                EXPECT_EQ(shift, c.wantShift);
            }
            EXPECT_EQ(layout(K->GetRealAll()), c.P == 1 ? "rank 1 [1.." + std::to_string(c.frames) + "]"
                                                        : "rank 2 [1.." + std::to_string(c.P) + "]x[1.." + std::to_string(c.frames) + "]");
            EXPECT_EQ(K->Name, "");
            std::vector<double> padded(static_cast<size_t>(c.pad), 0.0);
            padded.insert(padded.end(), x.begin(), x.end());
            // Zeros fill up to the end of the last frame, so the iterators below stay inside the
            // vector.
            padded.resize(static_cast<size_t>((c.frames - 1) * c.wantShift + c.wantWindow), 0.0);
            for (int t = 0; t < c.frames; ++t) {
                const auto from = padded.begin() + t * c.wantShift;
                const std::vector<double> frame(from, from + c.wantWindow);
                expectNear(column(*K, t), directFormBurg(frame, c.P), 1e-12);
                // The reference gives zeros here as well, but this time they must be exact.
                if (c.P >= c.wantWindow) expectNear(column(*K, t), std::vector<double>(static_cast<size_t>(c.P), 0.0), 0);
            }
        }
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Long realisations of autoregressive processes of known reflection coefficients give them back.
TEST_F(Burg, KnownAutoregressiveProcesses) {
    struct Case {
        std::vector<double> a;  // x(n) = a(1) x(n - 1) + ... + w(n)
        std::vector<double> k;  // its reflection coefficients, then zeros
    };
    const Case cases[] = {
        {{0.9}, {0.9, 0, 0}},
        {{-0.5}, {-0.5, 0, 0}},
        {{0.7 * 1.4, -0.4}, {0.7, -0.4, 0}},  // k = (0.7, -0.4) stepped up to predictor form
    };
    for (const Case& c : cases) {
        const std::vector<double> w = noise(40000, 11);
        std::vector<double> x(w.size());
        for (size_t n = 0; n < x.size(); ++n) {
            x[n] = w[n];
            // The bound j <= n keeps n - j from going below 0; the process starts from zero
            // history.
            for (size_t j = 1; j <= c.a.size() && j <= n; ++j) x[n] += c.a[j - 1] * x[n - j];
        }
        auto K = rowOf(x)->Parcor_Burg(3);
        ASSERT_NE(K, nullptr);
        // These are estimates from random data: with 40000 samples the spread is about 1 / 200 =
        // 0.005, so 0.02 leaves room for chance.
        expectNear(K->elements().values(), c.k, 0.02);
    }
}

TEST_F(Burg, ColumnAndFirstColumnReadAsTheRow) {
    const std::vector<double> x = noise(60, 3);
    int32_t window = 24;
    // A copy, since the matrix it comes from is a temporary. The window of 24 is an in-out
    // argument and must keep its value for the later calls to be comparable.
    const auto row = rowOf(x)->Parcor_Burg(4, &window)->elements().values();
    auto column = clsMatrix::create()->SetRealAll(Array::of<double>(x, Bounds{1, 60}, Bounds{1, 1}));
    EXPECT_EQ(column->Parcor_Burg1(4, &window)->elements().values(), row);
    std::vector<double> twoColumns = x;
    // The constant second column would alter the coefficients if it were read.
    twoColumns.resize(120, 5.0);
    auto matrix = clsMatrix::create()->SetRealAll(Array::of<double>(twoColumns, Bounds{1, 60}, Bounds{1, 2}));
    EXPECT_EQ(matrix->Parcor_Burg(4, &window)->elements().values(), row);
}

TEST_F(Burg, UnworkableArgumentsGiveABoxAndNoObject) {
    struct Case {
        int N, P;
        std::optional<int32_t> window, shift;
        std::string_view box;
    };
    // Nine samples are refused here, while the frame test above accepts ten.
    const Case cases[] = {
        {9, 2, 0, 0, msg::SoundTooSmall},
        {0, 2, std::nullopt, std::nullopt, msg::SoundTooSmall},
        {100, 0, std::nullopt, std::nullopt, msg::BurgOrder},
        {100, 2, -5, std::nullopt, msg::BurgFrames},
        {100, 2, 30, 1, msg::BurgFrames},             // the odd overlap takes the hop to 0
        {100, 2, 2, std::nullopt, msg::BurgFrames},   // a hop of Int(2 / 3) = 0
        {100, 2, 1, std::nullopt, msg::BurgFrames},
        {100, 2, 30, -3, msg::BurgFrames},
        {100, 0x7fffffff, 30, std::nullopt, msg::BurgOrder},  // more coefficients than a matrix holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        boxes.clear();
        auto x = c.N > 0 ? rowOf(noise(static_cast<size_t>(c.N), 5)) : clsMatrix::create();
        int32_t window = c.window.value_or(0), shift = c.shift.value_or(0);
        EXPECT_EQ(x->Parcor_Burg(c.P, c.window ? &window : nullptr, c.shift ? &shift : nullptr), nullptr);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{std::string(c.box)});
        // A refused call must leave the caller's window and shift as they were.
        EXPECT_EQ(window, c.window.value_or(0));
        EXPECT_EQ(shift, c.shift.value_or(0));
    }
}

}  // namespace
}  // namespace matrix::testing
