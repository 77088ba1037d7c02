// The complex matrix product kernel. Every result element receives its terms k = 0, 1, ... in
// increasing order with exactly the scalar operations of the plain triple loop (no fused
// multiply-add, no reordered sum), so the result is bit for bit that loop's; the speed comes from
// working on many independent result elements at once:
//   - blocks of the left side (rows x terms) are copied into strips of 8 rows that stay in cache
//     while every result column passes over them;
//   - a strip of 8 rows times 2 result columns is summed in registers over one block of terms;
//   - blocks of terms are visited in increasing order, so each element's order of terms holds.
// One binary serves every x86-64 processor: the kernel is compiled for the baseline and for AVX2
// and the wider set is picked once when the processor has it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "velmora/matrix/core/ComplexArithmetic.h"

namespace matrix {

namespace {

// Four lanes, held in two registers by the baseline build and in one by the AVX2 build. The
// helpers below are always inlined, so no vector crosses a call (what -Wpsabi warns about).
#pragma GCC diagnostic ignored "-Wpsabi"
typedef double V4 __attribute__((vector_size(32)));

constexpr int StripRows = 8;     // rows of one register strip (two vectors of 4)
constexpr int BlockTerms = 128;  // terms per block
constexpr int BlockRows = 128;   // rows per block (a multiple of StripRows)

[[gnu::always_inline]] inline V4 load4(const double* p) {
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void store4(double* p, V4 v) { std::memcpy(p, &v, sizeof v); }

// Rows [r0, r0 + rows) of x over terms [k0, k0 + kb), as strips of StripRows rows, term-major
// within a strip (strip s, term k: 8 consecutive values); rows beyond the block are zeros.
void packLeft(const ProductOperands& in, int32_t r0, int32_t rows, int32_t k0, int32_t kb, double* pr, double* pi) {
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
template <int C, bool complexRight, bool xiYrFirst>
[[gnu::always_inline]] inline void strip(const double* pr, const double* pi, int kb, const double* yr, const double* yi,
                                         size_t ldy, double* cr, double* ci, size_t ldc, int rows) {
    V4 ar[C][2], ai[C][2];
    for (int c = 0; c < C; ++c) {
        double tr[StripRows] = {}, ti[StripRows] = {};
        std::memcpy(tr, cr + c * ldc, sizeof(double) * rows);
        std::memcpy(ti, ci + c * ldc, sizeof(double) * rows);
        ar[c][0] = load4(tr), ar[c][1] = load4(tr + 4);
        ai[c][0] = load4(ti), ai[c][1] = load4(ti + 4);
    }
    for (int k = 0; k < kb; ++k) {
        const V4 xr0 = load4(pr + k * StripRows), xr1 = load4(pr + k * StripRows + 4);
        const V4 xi0 = load4(pi + k * StripRows), xi1 = load4(pi + k * StripRows + 4);
        for (int c = 0; c < C; ++c) {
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
    for (int c = 0; c < C; ++c) {
        double tr[StripRows], ti[StripRows];
        store4(tr, ar[c][0]), store4(tr + 4, ar[c][1]);
        store4(ti, ai[c][0]), store4(ti + 4, ai[c][1]);
        std::memcpy(cr + c * ldc, tr, sizeof(double) * rows);
        std::memcpy(ci + c * ldc, ti, sizeof(double) * rows);
    }
}

template <bool complexRight, bool xiYrFirst>
[[gnu::always_inline]] inline void blocked(const ProductOperands& in, double* cr, double* ci) {
    const auto m = static_cast<size_t>(in.m), n = static_cast<size_t>(in.n);
    std::vector<double> pr(static_cast<size_t>(BlockRows) * BlockTerms), pi(pr.size());
    for (int32_t k0 = 0; k0 < in.n; k0 += BlockTerms) {
        const int kb = std::min<int32_t>(BlockTerms, in.n - k0);
        for (int32_t r0 = 0; r0 < in.m; r0 += BlockRows) {
            const int rows = std::min<int32_t>(BlockRows, in.m - r0);
            packLeft(in, r0, rows, k0, kb, pr.data(), pi.data());
            // Result columns j, j + 1, ... (C of them) over every strip of the block.
            auto columns = [&]<int C>(int32_t j) __attribute__((always_inline)) {
                for (int s = 0; s * StripRows < rows; ++s) {
                    const size_t y = static_cast<size_t>(j) * n + k0;
                    const size_t c = static_cast<size_t>(j) * m + r0 + s * StripRows;
                    strip<C, complexRight, xiYrFirst>(pr.data() + s * kb * StripRows, pi.data() + s * kb * StripRows,
                                                      kb, in.yr + y, complexRight ? in.yi + y : nullptr, n, cr + c,
                                                      ci + c, m, std::min(StripRows, rows - s * StripRows));
                }
            };
            int32_t j = 0;
            for (; j + 2 <= in.q; j += 2) columns.template operator()<2>(j);
            if (j < in.q) columns.template operator()<1>(j);
        }
    }
}

[[gnu::always_inline]] inline void product(const ProductOperands& in, double* cr, double* ci) {
    if (!in.yi) return blocked<false, false>(in, cr, ci);
    if (in.xiYrFirst) return blocked<true, true>(in, cr, ci);
    blocked<true, false>(in, cr, ci);
}

void productBaseline(const ProductOperands& in, double* cr, double* ci) { product(in, cr, ci); }
__attribute__((target("avx2"))) void productAvx2(const ProductOperands& in, double* cr, double* ci) {
    product(in, cr, ci);
}

using Kernel = void (*)(const ProductOperands&, double*, double*);

Kernel widest() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? productAvx2 : productBaseline;
}

}  // namespace

void productKernel(const ProductOperands& in, double* cr, double* ci) {
    static const Kernel kernel = widest();
    kernel(in, cr, ci);
}

}  // namespace matrix
