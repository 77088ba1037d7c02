// The complex matrix product kernel. Every result element receives its terms k = 0, 1, ... in
// increasing order with exactly the scalar operations of the plain triple loop (no fused
// multiply-add, no reordered sum), so the result is bit for bit that loop's; the speed comes from
// working on many independent result elements at once:
//   - blocks of the left side (rows x terms) are copied into strips of two vectors of rows that
//     stay in cache while every result column passes over them;
//   - a strip times a few result columns is summed in registers over one block of terms;
//   - blocks of terms are visited in increasing order, so each element's order of terms holds.
// The vectors are W lanes, compiled once per instruction set (runtime/Simd.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/Simd.h"
#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/KernelSet.h"

namespace matrix {

namespace {

using runtime::simd::load;
using runtime::simd::store;
using runtime::simd::Vec;

constexpr int BlockTerms = 128;  // terms per block
constexpr int BlockRows = 128;   // rows per block (a multiple of every strip's rows)

// A strip of two vectors of W rows, times C result columns at once.
template <int W_, int C_>
struct Tiling {
    static constexpr int W = W_, StripRows = 2 * W_, C = C_;
    static_assert(C <= RUNTIME_UNROLL_LIMIT, "the strip's loops over its columns are written out");
};

// Rows [r0, r0 + rows) of x over terms [k0, k0 + kb), as strips of StripRows rows, term-major
// within a strip (strip s, term k: StripRows consecutive values); rows beyond the block are zeros.
template <int StripRows>
RUNTIME_INLINE void packLeft(const ProductOperands& in, int32_t r0, int32_t rows, int32_t k0, int32_t kb, double* pr,
                             double* pi) {
    const int strips = (rows + StripRows - 1) / StripRows;
    for (int s = 0; s < strips; ++s)
        for (int k = 0; k < kb; ++k) {
            const size_t column = static_cast<size_t>(k0 + k) * static_cast<size_t>(in.m);
            double* dr = pr + (static_cast<size_t>(s) * kb + k) * StripRows;
            double* di = pi + (static_cast<size_t>(s) * kb + k) * StripRows;
            for (int r = 0; r < StripRows; ++r) {
                const int row = s * StripRows + r;
                dr[r] = row < rows ? in.xr[column + r0 + row] : 0.0;
                di[r] = row < rows ? in.xi[column + r0 + row] : 0.0;
            }
        }
}

// One strip of StripRows rows times C result columns, over kb terms. `yr`/`yi` point at term 0 of
// the first column (columns `ldy` apart); `cr`/`ci` at the strip's first row of the first column
// (columns `ldc` apart); only `rows` rows are read and written.
template <class T, int C, bool complexRight, bool xiYrFirst>
RUNTIME_INLINE void strip(const double* pr, const double* pi, int kb, const double* yr, const double* yi,
                          size_t ldy, double* cr, double* ci, size_t ldc, int rows) {
    constexpr int W = T::W, StripRows = T::StripRows;
    Vec<W> ar[C][2], ai[C][2];
    RUNTIME_UNROLL for (int c = 0; c < C; ++c) {
        double tr[StripRows] = {}, ti[StripRows] = {};
        std::memcpy(tr, cr + c * ldc, sizeof(double) * rows);
        std::memcpy(ti, ci + c * ldc, sizeof(double) * rows);
        ar[c][0] = load<W>(tr), ar[c][1] = load<W>(tr + W);
        ai[c][0] = load<W>(ti), ai[c][1] = load<W>(ti + W);
    }
    for (int k = 0; k < kb; ++k) {
        const Vec<W> xr0 = load<W>(pr + k * StripRows), xr1 = load<W>(pr + k * StripRows + W);
        const Vec<W> xi0 = load<W>(pi + k * StripRows), xi1 = load<W>(pi + k * StripRows + W);
        RUNTIME_UNROLL for (int c = 0; c < C; ++c) {
            const double u = yr[c * ldy + k];
            if constexpr (complexRight) {
                const double v = yi[c * ldy + k];
                ar[c][0] = (ar[c][0] + xr0 * u) - xi0 * v;
                ar[c][1] = (ar[c][1] + xr1 * u) - xi1 * v;
                if constexpr (xiYrFirst) {
                    ai[c][0] = (ai[c][0] + xi0 * u) + xr0 * v;
                    ai[c][1] = (ai[c][1] + xi1 * u) + xr1 * v;
                } else {
                    ai[c][0] = (ai[c][0] + xr0 * v) + xi0 * u;
                    ai[c][1] = (ai[c][1] + xr1 * v) + xi1 * u;
                }
            } else {
                ar[c][0] = ar[c][0] + xr0 * u;
                ar[c][1] = ar[c][1] + xr1 * u;
                ai[c][0] = ai[c][0] + xi0 * u;
                ai[c][1] = ai[c][1] + xi1 * u;
            }
        }
    }
    RUNTIME_UNROLL for (int c = 0; c < C; ++c) {
        double tr[StripRows], ti[StripRows];
        store<W>(tr, ar[c][0]), store<W>(tr + W, ar[c][1]);
        store<W>(ti, ai[c][0]), store<W>(ti + W, ai[c][1]);
        std::memcpy(cr + c * ldc, tr, sizeof(double) * rows);
        std::memcpy(ci + c * ldc, ti, sizeof(double) * rows);
    }
}

template <class T, bool complexRight, bool xiYrFirst>
RUNTIME_INLINE void blocked(const ProductOperands& in, double* cr, double* ci) {
    constexpr int StripRows = T::StripRows;
    const auto m = static_cast<size_t>(in.m), n = static_cast<size_t>(in.n);
    std::vector<double> pr(static_cast<size_t>(BlockRows) * BlockTerms), pi(pr.size());
    for (int32_t k0 = 0; k0 < in.n; k0 += BlockTerms) {
        const int kb = std::min<int32_t>(BlockTerms, in.n - k0);
        for (int32_t r0 = 0; r0 < in.m; r0 += BlockRows) {
            const int rows = std::min<int32_t>(BlockRows, in.m - r0);
            packLeft<StripRows>(in, r0, rows, k0, kb, pr.data(), pi.data());
            // Result columns j, j + 1, ... (C of them) over every strip of the block.
            auto columns = [&]<int C>(int32_t j) __attribute__((always_inline)) {
                for (int s = 0; s * StripRows < rows; ++s) {
                    const size_t y = static_cast<size_t>(j) * n + k0;
                    const size_t c = static_cast<size_t>(j) * m + r0 + s * StripRows;
                    strip<T, C, complexRight, xiYrFirst>(pr.data() + s * kb * StripRows, pi.data() + s * kb * StripRows,
                                                      kb, in.yr + y, complexRight ? in.yi + y : nullptr, n, cr + c,
                                                      ci + c, m, std::min(StripRows, rows - s * StripRows));
                }
            };
            int32_t j = 0;
            for (; j + T::C <= in.q; j += T::C) columns.template operator()<T::C>(j);
            for (; j < in.q; ++j) columns.template operator()<1>(j);
        }
    }
}

template <class T>
RUNTIME_INLINE void product(const ProductOperands& in, double* cr, double* ci) {
    if (!in.yi) return blocked<T, false, false>(in, cr, ci);
    if (in.xiYrFirst) return blocked<T, true, true>(in, cr, ci);
    blocked<T, true, false>(in, cr, ci);
}

RUNTIME_TARGET_SSE2 void productSse2(const ProductOperands& in, double* cr, double* ci) {
    product<Tiling<2, 2>>(in, cr, ci);
}
RUNTIME_TARGET_AVX2 void productAvx2(const ProductOperands& in, double* cr, double* ci) {
    product<Tiling<4, 2>>(in, cr, ci);
}
RUNTIME_TARGET_AVX512 void productAvx512(const ProductOperands& in, double* cr, double* ci) {
    product<Tiling<8, 4>>(in, cr, ci);
}

}  // namespace

void productKernel(const ProductOperands& in, double* cr, double* ci) {
    runtime::variantFor(instructionSet(), productSse2, productAvx2, productAvx512)(in, cr, ci);
}

}  // namespace matrix
