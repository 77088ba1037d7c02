/*
 * Checks fftm and ifftm of the real and the complex matrix class against hand-worked spectra, the
 * defining sum and each other. Samples enter through realRow or complexRow, results come back
 * through complexResult as plain vectors, and expectNear compares them bin by bin under an
 * absolute tolerance. The forward transform has a negative exponent and no scaling, the inverse a
 * positive one and a division by n. An all-zero input is a case of its own, since it gives a real
 * matrix that complexResult would reject.
 */
#include "velmora/matrix/core/Fft.h"

#include <cmath>
#include <complex>
#include <random>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/tests/InstructionSets.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using Fft = MessageTest;
using Cx = std::complex<double>;

std::shared_ptr<clsMatrix> realRow(std::vector<double> v) { return clsMatrix::create()->SetRealAll(Array::of<double>(std::move(v))); }

std::shared_ptr<clsComplexMatrix> complexRow(const std::vector<Cx>& v) {
    std::vector<double> re, im;
    for (const Cx& z : v) {
        re.push_back(z.real());
        im.push_back(z.imag());
    }
    auto c = clsComplexMatrix::create();
    c->SetComplexAll(Array::of<double>(re), Array::of<double>(im));
    return c;
}

// The complex row a transform returned (fails the test for any other result).
std::vector<Cx> complexResult(const Variant& v) {
    // The row of zeros that an all-zero input gives is a clsMatrix, so it fails this cast. The
    // early return below keeps the later lines off a null pointer.
    auto c = std::dynamic_pointer_cast<clsComplexMatrix>(v.object());
    EXPECT_NE(c, nullptr);
    if (!c) return {};
    EXPECT_EQ(c->size1, 1);
    EXPECT_EQ(c->Name, "");
    std::vector<Cx> out;
    // With a single row, storage order is sample order, so the two parts can be paired by index.
    for (size_t k = 0; k < c->realPart().values().size(); ++k) out.emplace_back(c->realPart().values()[k], c->imagPart().values()[k]);
    return out;
}

// The transform by its definition over x cut or padded to n, with the sign of the kernel.
std::vector<Cx> directDft(const std::vector<Cx>& x, size_t n, double sign, const std::vector<size_t>& bins) {
    std::vector<Cx> out;
    for (size_t k : bins) {
        Cx sum = 0;
        // Samples past n are cut; when x is shorter than n, the missing ones count as zero and add
        // nothing to the sum.
        for (size_t m = 0; m < std::min(n, x.size()); ++m) {
            // The kernel repeats every n steps, so m * k is reduced first to keep the angle within
            // one turn, where cos and sin lose no accuracy. For n 8, m 7, k 5: 35 % 8 is 3, an
            // angle of 3/8 turn.
            const double theta = sign * 2.0 * M_PI * static_cast<double>((m * k) % n) / static_cast<double>(n);
            sum += x[m] * Cx(std::cos(theta), std::sin(theta));
        }
        out.push_back(sum);
    }
    return out;
}

// The inverse transform by its definition: the conjugate kernel, divided by n.
std::vector<Cx> inverseDft(const std::vector<Cx>& x, size_t n, const std::vector<size_t>& bins) {
    std::vector<Cx> out = directDft(x, n, +1, bins);
    // The forward sum is unscaled, so the whole factor 1/n belongs here: {0, 1, 0, 0} with n 4
    // gives 0.25 in bin 0.
    for (Cx& z : out) z /= static_cast<double>(n);
    return out;
}

// The given bins of a whole spectrum, in the order directDft gives them.
std::vector<Cx> pick(const std::vector<Cx>& all, const std::vector<size_t>& bins) {
    std::vector<Cx> out;
    // at() throws when a spectrum is shorter than the bin asked for, instead of reading past its
    // end.
    for (size_t k : bins) out.push_back(all.at(k));
    return out;
}

void expectNear(const std::vector<Cx>& got, const std::vector<Cx>& want, double tol) {
    // Guards the indexing of want below. ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    // The bound is on the distance in the complex plane, so real and imaginary errors count
    // together, and a NaN fails it. A tolerance of 0 asks for equal values.
    for (size_t k = 0; k < got.size(); ++k) EXPECT_LE(std::abs(got[k] - want[k]), tol) << "bin " << k << " got " << got[k] << " want " << want[k];
}

TEST_F(Fft, WorkedTransforms) {
    const Cx i(0, 1);
    struct Case {
        std::vector<Cx> input;
        int32_t n;
        bool inverse;
        std::vector<Cx> want;
    };
    // Bin 1 of the first case is 1 - 2i - 3 + 4i = -2 + 2i; the inverse of the same input has its
    // conjugate divided by 4, -0.5 - 0.5i.
    const std::vector<Case> cases = {
        {{1, 2, 3, 4}, 4, false, {10, -2.0 + 2.0 * i, -2, -2.0 - 2.0 * i}},
        {{1, 2, 3, 4}, 2, false, {3, -1}},  // cut to the first two
        {{1, 2, 3, 4}, 4, true, {2.5, -0.5 - 0.5 * i, -0.5, -0.5 + 0.5 * i}},
        {{0, 1, 0, 0}, 4, true, {0.25, 0.25 * i, -0.25, -0.25 * i}},  // positive exponent, scaled
        {{i, 0, 0, 0}, 4, false, {i, i, i, i}},
        {{3.0 + 4.0 * i}, 1, false, {3.0 + 4.0 * i}},
        {{3.0 + 4.0 * i}, 1, true, {3.0 + 4.0 * i}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << " inverse " << c.inverse << " first " << c.input[0]);
        auto m = complexRow(c.input);
        expectNear(complexResult(c.inverse ? m->ifftm(c.n) : m->fftm(c.n)), c.want, 1e-12);
        EXPECT_EQ(m->size2, static_cast<int32_t>(c.input.size()));  // receiver unchanged
    }
    // Bin 0 is the plain sum, 36; bin 4 is the alternating sum 1 - 2 + 3 - ... - 8 = -4, which is
    // real.
    const auto eight = realRow({1, 2, 3, 4, 5, 6, 7, 8});
    const auto spectrum = complexResult(eight->fftm(8));
    EXPECT_NEAR(spectrum[0].real(), 36, 1e-12);
    EXPECT_NEAR(spectrum[4].real(), -4, 1e-12);
    EXPECT_NEAR(spectrum[4].imag(), 0, 1e-12);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(Fft, AgreesWithTheDefinitionAtEveryLength) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> dist(-1, 1);
    for (int p = 0; p <= 14; ++p) {
        const size_t n = size_t{1} << p;
        SCOPED_TRACE(::testing::Message() << "n " << n);
        // Lengths around n exercise both the zero padding and the cut.
        for (size_t len : {n / 2 + 1, n + 3}) {
            // For n 8 the lengths are 5, padded with three zeros, and 11, cut by three. At n 1 and
            // 2 the shorter length equals n.
            std::vector<Cx> x(len);
            std::vector<double> xr(len);
            for (size_t k = 0; k < len; ++k) {
                x[k] = Cx(dist(gen), dist(gen));
                xr[k] = x[k].real();
            }
            // Every bin up to 256 points, a spread of bins above (the definition is quadratic).
            std::vector<size_t> bins;
            // Above 256 the step is odd, so both odd and even bins are visited: n 512 steps by 9,
            // n 16384 by 257.
            for (size_t k = 0; k < n; k += n <= 256 ? 1 : n / 64 + 1) bins.push_back(k);
            // The last bin may now be listed twice, which does no harm because pick and directDft
            // walk the same list.
            bins.push_back(n - 1);
            // Rounding error grows with the size of the sums, about the square root of len, and
            // with the number of halving levels p; the + 1 keeps a factor for n 1.
            const double tol = 1e-11 * std::sqrt(static_cast<double>(len)) * (p + 1);
            const int32_t nn = static_cast<int32_t>(n);
            expectNear(pick(complexResult(complexRow(x)->fftm(nn)), bins), directDft(x, n, -1, bins), tol);
            expectNear(pick(complexResult(complexRow(x)->ifftm(nn)), bins), inverseDft(x, n, bins), tol);
            // The real class gives what the complex class gives for the same samples.
            std::vector<Cx> realInput(xr.begin(), xr.end());
            // Far tighter than tol: for parts of magnitude 8 and up, 1e-15 is below one unit in
            // the last place, so there the two classes must agree exactly.
            expectNear(complexResult(realRow(xr)->fftm(nn)), complexResult(complexRow(realInput)->fftm(nn)), 1e-15);
        }
    }
}

TEST_F(Fft, InverseGivesTheSamplesBack) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> dist(-100, 100);
    for (int32_t n : {1, 2, 64, 4096}) {
        std::vector<Cx> x(static_cast<size_t>(n));
        std::vector<double> xr(x.size());
        for (size_t k = 0; k < x.size(); ++k) {
            x[k] = Cx(dist(gen), dist(gen));
            xr[k] = dist(gen);
        }
        // The returned object itself goes back into ifftm, so the test also covers feeding one
        // call's result to the next.
        auto spectrum = std::dynamic_pointer_cast<clsComplexMatrix>(complexRow(x)->fftm(n).object());
        expectNear(complexResult(spectrum->ifftm(n)), x, 1e-9);
        auto realSpectrum = std::dynamic_pointer_cast<clsComplexMatrix>(realRow(xr)->fftm(n).object());
        // The inverse stays a complex matrix even for real samples; comparing with zero imaginary
        // parts also bounds what is left over there.
        expectNear(complexResult(realSpectrum->ifftm(n)), std::vector<Cx>(xr.begin(), xr.end()), 1e-9);
    }
}

std::vector<Cx> randomSamples(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1, 1);
    std::vector<Cx> x(n);
    for (Cx& z : x) z = Cx(dist(gen), dist(gen));
    return x;
}

std::vector<double> realParts(const std::vector<Cx>& x) {
    std::vector<double> out;
    for (const Cx& z : x) out.push_back(z.real());
    return out;
}

// Lengths whose transforms are joined from quarters done in cache, one or two levels deep, for
// both parities of log2 n; a spread of bins against the definition, and the round trip.
TEST_F(Fft, LongTransformsAgreeWithTheDefinition) {
    for (int p : {15, 16, 17}) {
        const size_t n = size_t{1} << p;
        SCOPED_TRACE(::testing::Message() << "n " << n);
        const std::vector<Cx> x = randomSamples(n, static_cast<unsigned>(p));
        const std::vector<double> xr = realParts(x);
        // Twelve bins keep the direct sum affordable at 131072 points. Neighbours around n/4 and
        // n/2 would show a slip in joining the quarters.
        const std::vector<size_t> bins = {0, 1, 2, 3, n / 4 - 1, n / 4, n / 2 - 1, n / 2, n / 2 + 1, n - 5, n - 1, 12345 % n};
        const double tol = 1e-11 * std::sqrt(static_cast<double>(n)) * (p + 1);
        const auto nn = static_cast<int32_t>(n);
        const auto complexSpectrum = complexResult(complexRow(x)->fftm(nn));
        expectNear(pick(complexSpectrum, bins), directDft(x, n, -1, bins), tol);
        const auto realSpectrum = complexResult(realRow(xr)->fftm(nn));
        expectNear(pick(realSpectrum, bins), directDft(std::vector<Cx>(xr.begin(), xr.end()), n, -1, bins), tol);
        expectNear(pick(complexResult(complexRow(x)->ifftm(nn)), bins), inverseDft(x, n, bins), tol);
        // The round trip compares all n samples, so it reaches the bins that the short list leaves
        // out.
        expectNear(complexResult(complexRow(complexSpectrum)->ifftm(nn)), x, 1e-12);
        expectNear(complexResult(complexRow(realSpectrum)->ifftm(nn)), std::vector<Cx>(xr.begin(), xr.end()), 1e-12);
    }
}

// Every instruction set gives the same bits, so the one picked for the processor never shows.
TEST_F(Fft, InstructionSetsGiveTheSameBits) {
    for (size_t n : {size_t{8}, size_t{1} << 14, size_t{1} << 15}) {
        // Drawn once outside the loop over instruction sets, so that each set transforms the same
        // samples.
        const std::vector<Cx> x = randomSamples(n, 3);
        const auto nn = static_cast<int32_t>(n);
        std::vector<std::vector<Cx>> first;
        forEachInstructionSet([&] {
            const std::vector<std::vector<Cx>> all = {
                complexResult(complexRow(x)->fftm(nn)), complexResult(complexRow(x)->ifftm(nn)),
                complexResult(realRow(realParts(x))->fftm(nn)), complexResult(realRow(realParts(x))->ifftm(nn))};
            // The first set to run becomes the reference and is compared with itself; the sets
            // after it must match it with no tolerance.
            if (first.empty()) first = all;
            EXPECT_EQ(all, first) << "n " << n;
        });
    }
}

TEST_F(Fft, ColumnGivesTheRowResult) {
    auto column = clsMatrix::create()->SetRealAll(byRows<double>({1, 4}, {1, 1}, {1, 2, 3, 4}));
    // Tolerance 0: a column has to give the same values as the row, not merely close ones.
    expectNear(complexResult(column->fftm(4)), complexResult(realRow({1, 2, 3, 4})->fftm(4)), 0);
    auto complexColumn = clsComplexMatrix::create();
    complexColumn->SetComplexAll(byRows<double>({1, 2}, {1, 1}, {1, 2}), byRows<double>({1, 2}, {1, 1}, {3, 4}));
    // The samples are 1 + 3i and 2 + 4i; their sum is 3 + 7i and their difference -1 - i.
    expectNear(complexResult(complexColumn->fftm(2)), {Cx(3, 7), Cx(-1, -1)}, 1e-15);
}

TEST_F(Fft, ZeroInputGivesARealRowOfZeros) {
    // The result is a real matrix with n elements, whatever the input length was. Callers of fftm
    // therefore cannot count on a complex matrix.
    const auto expectZeroRow = [](const Variant& v, int32_t n) {
        auto r = std::dynamic_pointer_cast<clsMatrix>(v.object());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->size1, 1);
        EXPECT_EQ(r->size2, n);
        EXPECT_EQ(r->elements().values(), std::vector<double>(static_cast<size_t>(n), 0.0));
    };
    // -0.0 counts as zero here, and three samples still give the four values asked for.
    expectZeroRow(realRow({0, -0.0, 0})->fftm(4), 4);
    expectZeroRow(realRow({0, 0, 0})->ifftm(2), 2);
    expectZeroRow(complexRow({0, 0})->fftm(8), 8);
    // A nonzero imaginary part is input too: its inverse transform is not zero.
    expectNear(complexResult(complexRow({Cx(0, 4), 0})->ifftm(2)), {Cx(0, 2), Cx(0, 2)}, 1e-15);
    // Nonzero samples past the cut still take the transform path.
    expectNear(complexResult(realRow({0, 0, 5})->fftm(2)), {0, 0}, 0);
}

TEST_F(Fft, LengthsAndShapesThatCannotWorkGiveABoxAndNoResult) {
    const std::string lengthBox = "N_fft must be a power of two";
    const std::string vectorBox = "FFT works on a vector only";
    for (int32_t n : {0, -4, 3, 10, 1000}) {
        boxes.clear();
        EXPECT_TRUE(realRow({1, 2, 3})->fftm(n).isEmpty()) << n;
        EXPECT_TRUE(complexRow({1, 2, 3})->ifftm(n).isEmpty()) << n;
        // One box for each refused call, fftm's and ifftm's, and nothing more.
        EXPECT_EQ(boxes.texts(), (std::vector<std::string>{lengthBox, lengthBox})) << n;
    }
    // Drops the boxes left from the last length. The calls below pass the valid length 4, so only
    // the shape can be refused.
    boxes.clear();
    auto grid = clsMatrix::create()->SetRealAll(byRows<double>({1, 2}, {1, 2}, {1, 2, 3, 4}));
    EXPECT_TRUE(grid->fftm(4).isEmpty());
    EXPECT_TRUE(clsComplexMatrix::create()->fftm(4).isEmpty());  // never filled
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{vectorBox, vectorBox}));
}

}  // namespace
}  // namespace matrix::testing
