#include "velmora/matrix/core/Arithmetic.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "velmora/matrix/core/Messages.h"

namespace matrix {

std::string_view sizeMessage(Operator op) {
    switch (op) {
    case Operator::Mtimes: return msg::MtimesSize;
    case Operator::Times: return msg::TimesSize;
    case Operator::Plus: return msg::PlusSize;
    case Operator::Minus: return msg::MinusSize;
    case Operator::Rdivide: return msg::RdivideSize;
    }
    return {};
}

void RangeGuard::once(std::string_view text) {
    if (shown_) return;
    shown_ = true;
    showBox(text);
}

double RangeGuard::zeroDivisor() {
    once(msg::DivideByZero);
    return 1e306;
}

double RangeGuard::overflow(long double value) {
    if (rule_ == Rule::RaiseError) throw runtime::Error(runtime::ErrOverflow);
    once(msg::Overflow);
    return value < 0 ? -1e305 : 1e305;
}

bool anyNonFinite(std::span<const double> values) {
    uint64_t found = 0;
    for (double v : values) found |= nonFiniteBit(v);
    return found != 0;
}

namespace {

// A value computed in extended precision, rounded once to a 64-bit float; outside the range the
// overflow rule.
double stored(long double value, RangeGuard& guard) {
    const double v = static_cast<double>(value);
    return std::isfinite(v) ? v : guard.overflow(value);
}

}  // namespace

std::pair<double, double> complexQuotient(double x, double c, double d, RangeGuard& guard) {
    const double w = c * c + d * d;
    if (w == 0) return {guard.zeroDivisor(), 0.0};
    const double re = (x * c) / w;
    const double im = (-x * d) / w;
    if ((std::isfinite(re) && std::isfinite(im)) || !std::isfinite(x) || !std::isfinite(c) || !std::isfinite(d))
        return {re, im};
    const long double lx = x, lc = c, ld = d;
    const long double lw = lc * lc + ld * ld;
    const double outRe = stored((lx * lc) / lw, guard);
    return {outRe, stored((-lx * ld) / lw, guard)};
}

namespace {

// Register tile of the product: MR rows (contiguous in a column) by NR columns of the result.
constexpr int MR = 4;
constexpr int NR = 4;
// Cache blocks: KC terms of the sum, MC rows of A per packed block.
constexpr int KC = 256;
constexpr int MC = 128;

typedef double v2 __attribute__((vector_size(16)));

inline v2 load2(const double* p) {
    v2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store2(double* p, v2 v) { std::memcpy(p, &v, sizeof v); }

// acc(ii, jj) += a(ii, k)·b(k, jj) for k = 0..kc-1 in rising order; `a` holds MR values per k,
// `b` NR values per k. The tile is read from and written back to `c` (column stride ldc).
void microTile(int kc, const double* a, const double* b, double* c, int ldc) {
    v2 acc[NR][MR / 2];
    for (int jj = 0; jj < NR; ++jj)
        for (int h = 0; h < MR / 2; ++h) acc[jj][h] = load2(c + jj * ldc + 2 * h);
    for (int k = 0; k < kc; ++k) {
        const v2 a0 = load2(a), a1 = load2(a + 2);
        for (int jj = 0; jj < NR; ++jj) {
            const v2 bk = {b[jj], b[jj]};
            acc[jj][0] = acc[jj][0] + a0 * bk;
            acc[jj][1] = acc[jj][1] + a1 * bk;
        }
        a += MR;
        b += NR;
    }
    for (int jj = 0; jj < NR; ++jj)
        for (int h = 0; h < MR / 2; ++h) store2(c + jj * ldc + 2 * h, acc[jj][h]);
}

// Partial sums of the k block [k0, k0 + kc) added onto R, tile by tile. A and B are packed: A in
// strips of MR rows (kc x MR each, zero rows past m), B in strips of NR columns (kc x NR each, zero
// columns past q). Edge tiles go through a scratch tile so that nothing past R's edge is touched.
void addBlock(const double* packedA, int mc, const double* packedB, int q, int kc, double* R, int ldr) {
    double scratch[MR * NR];
    for (int j0 = 0; j0 < q; j0 += NR) {
        const double* b = packedB + static_cast<size_t>(j0 / NR) * kc * NR;
        const int nr = std::min(NR, q - j0);
        for (int i0 = 0; i0 < mc; i0 += MR) {
            const double* a = packedA + static_cast<size_t>(i0 / MR) * kc * MR;
            const int mr = std::min(MR, mc - i0);
            double* r = R + static_cast<size_t>(j0) * ldr + i0;
            if (mr == MR && nr == NR) {
                microTile(kc, a, b, r, ldr);
                continue;
            }
            std::fill(std::begin(scratch), std::end(scratch), 0.0);
            for (int jj = 0; jj < nr; ++jj)
                for (int ii = 0; ii < mr; ++ii) scratch[jj * MR + ii] = r[static_cast<size_t>(jj) * ldr + ii];
            microTile(kc, a, b, scratch, MR);
            for (int jj = 0; jj < nr; ++jj)
                for (int ii = 0; ii < mr; ++ii) r[static_cast<size_t>(jj) * ldr + ii] = scratch[jj * MR + ii];
        }
    }
}

// The product without any test, R zero on entry.
void multiplyPlain(const RealSide<double>& A, const RealSide<double>& B, double* R) {
    const int m = A.shape.rows, n = A.shape.cols, q = B.shape.cols;
    const double* a = A.re.data();
    const double* bm = B.re.data();
    const int qPadded = (q + NR - 1) / NR * NR;
    std::vector<double> packedB(static_cast<size_t>(std::min(KC, n)) * qPadded);
    std::vector<double> packedA(static_cast<size_t>(std::min(KC, n)) * ((std::min(MC, m) + MR - 1) / MR * MR));
    for (int k0 = 0; k0 < n; k0 += KC) {
        const int kc = std::min(KC, n - k0);
        // B(k0 .. k0+kc, all columns) as strips of NR columns, k outer within a strip.
        for (int j0 = 0; j0 < qPadded; j0 += NR) {
            double* dst = packedB.data() + static_cast<size_t>(j0 / NR) * kc * NR;
            for (int k = 0; k < kc; ++k)
                for (int jj = 0; jj < NR; ++jj) {
                    const int j = j0 + jj;
                    dst[k * NR + jj] = j < q ? bm[static_cast<size_t>(j) * n + k0 + k] : 0.0;
                }
        }
        for (int i0 = 0; i0 < m; i0 += MC) {
            const int mc = std::min(MC, m - i0);
            // A(i0 .. i0+mc, k0 .. k0+kc) as strips of MR rows.
            for (int s = 0; s < mc; s += MR) {
                double* dst = packedA.data() + static_cast<size_t>(s / MR) * kc * MR;
                for (int k = 0; k < kc; ++k) {
                    const double* col = a + static_cast<size_t>(k0 + k) * m + i0 + s;
                    for (int ii = 0; ii < MR; ++ii) dst[k * MR + ii] = s + ii < mc ? col[ii] : 0.0;
                }
            }
            addBlock(packedA.data(), mc, packedB.data(), q, kc, R + i0, m);
        }
    }
}

// The element (i, j) of the product, decided after its plain sum came out not finite.
double guardedProductElement(const RealSide<double>& A, const RealSide<double>& B, int32_t i, int32_t j, double plain,
                             RangeGuard& guard) {
    const auto m = static_cast<size_t>(A.shape.rows), n = static_cast<size_t>(A.shape.cols);
    auto a = [&](size_t k) { return A.re[k * m + static_cast<size_t>(i)]; };
    auto b = [&](size_t k) { return B.re[static_cast<size_t>(j) * n + k]; };
    for (size_t k = 0; k < n; ++k)
        if (forcedByOperands(plain, {a(k), b(k)})) return plain;
    long double sum = 0;
    for (size_t k = 0; k < n; ++k) sum = sum + static_cast<long double>(a(k)) * b(k);
    return stored(sum, guard);
}

}  // namespace

Elements<double> multiply(const RealSide<double>& A, const RealSide<double>& B, RangeGuard& guard) {
    const Shape shape{A.shape.rows, B.shape.cols};
    Elements<double> r{shape, std::vector<double>(shape.count())};
    multiplyPlain(A, B, r.values.data());
    if (anyNonFinite(r.values))
        forEachInRowOrder(shape, [&](size_t k) {
            double& e = r.values[k];
            const auto i = static_cast<int32_t>(k % static_cast<size_t>(shape.rows));
            const auto j = static_cast<int32_t>(k / static_cast<size_t>(shape.rows));
            if (!std::isfinite(e)) e = guardedProductElement(A, B, i, j, e, guard);
        });
    return r;
}

Elements<int32_t> multiplyIntegers(const RealSide<int32_t>& A, const RealSide<int32_t>& B) {
    const int32_t m = A.shape.rows, n = A.shape.cols, q = B.shape.cols;
    std::vector<int64_t> column(static_cast<size_t>(m));
    std::vector<int32_t> out(static_cast<size_t>(m) * static_cast<size_t>(q));
    bool outside = false;
    for (int32_t j = 0; j < q; ++j) {
        std::fill(column.begin(), column.end(), 0);
        for (int32_t k = 0; k < n; ++k) {
            const int64_t t = B.re[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(k)];
            const int32_t* a = A.re.data() + static_cast<size_t>(k) * static_cast<size_t>(m);
            for (int32_t i = 0; i < m; ++i) {
                const int64_t product = a[i] * t;
                const int64_t sum = column[i] + product;
                outside |= product < INT32_MIN || product > INT32_MAX || sum < INT32_MIN || sum > INT32_MAX;
                column[i] = sum;
            }
            if (outside) throw runtime::Error(runtime::ErrOverflow);
        }
        std::copy(column.begin(), column.end(), out.begin() + static_cast<ptrdiff_t>(j) * m);
    }
    return {Shape{m, q}, std::move(out)};
}

}  // namespace matrix
