// The real matrix product kernel. Every result element sums its terms k = 0, 1, ... in increasing
// order from a zero start, each product and each sum rounded to a 64-bit float, so the result is
// bit for bit the plain triple loop's whatever the blocking; the speed comes from working on many
// independent result elements at once:
//   - a block of B (terms x all columns) is copied into strips of NR columns, and blocks of A
//     (rows x terms) into strips of MR rows, both laid out in the order the tile reads them;
//   - an MR x NR tile of the result is summed in registers over one block of terms while its
//     strip of B stays in the first-level cache and the strips of A stream from the second;
//   - blocks of terms are visited in increasing order, so each element's order of terms holds.
// The tile is W-lane vectors, compiled once per instruction set (runtime/Simd.h).
#include <algorithm>
#include <vector>

#include "runtime/Simd.h"
#include "velmora/matrix/core/Arithmetic.h"
#include "velmora/matrix/core/KernelSet.h"

namespace matrix {

namespace {

using runtime::simd::load;
using runtime::simd::store;
using runtime::simd::Vec;

// Cache blocks: KC terms of the sum, MC rows of A per packed block (a multiple of every MR).
constexpr int KC = 256;
constexpr int MC = 192;

// A register tile of MV vectors of W rows by NR columns: as many independent sums as the set's
// registers hold beside one strip of A and one value of B.
template <int W_, int MV_, int NR_>
struct Tiling {
    static constexpr int W = W_, MV = MV_, MR = W_ * MV_, NR = NR_;
    static_assert(MV <= RUNTIME_UNROLL_LIMIT && NR <= RUNTIME_UNROLL_LIMIT, "the tile's loops are written out");
};

// acc(ii, jj) += a(ii, k)·b(k, jj) for k = 0..kc-1 in rising order; `a` holds MR values per k,
// `b` NR values per k. The tile is read from and written back to `c` (column stride ldc).
template <class T>
RUNTIME_INLINE void microTile(int kc, const double* a, const double* b, double* c, size_t ldc) {
    constexpr int W = T::W, MV = T::MV;
    Vec<W> acc[T::NR][MV];
    RUNTIME_UNROLL for (int jj = 0; jj < T::NR; ++jj)
        RUNTIME_UNROLL for (int v = 0; v < MV; ++v) acc[jj][v] = load<W>(c + jj * ldc + v * W);
    for (int k = 0; k < kc; ++k) {
        Vec<W> ak[MV];
        RUNTIME_UNROLL for (int v = 0; v < MV; ++v) ak[v] = load<W>(a + v * W);
        RUNTIME_UNROLL for (int jj = 0; jj < T::NR; ++jj) {
            // A scalar operand: each value is broadcast straight from memory. (A vector of it built
            // first lets the optimiser fetch neighbouring values together and shuffle them apart,
            // which costs the widest tile about a sixth of its speed.)
            const double bk = b[jj];
            RUNTIME_UNROLL for (int v = 0; v < MV; ++v) acc[jj][v] = acc[jj][v] + ak[v] * bk;
        }
        a += T::MR;
        b += T::NR;
    }
    RUNTIME_UNROLL for (int jj = 0; jj < T::NR; ++jj)
        RUNTIME_UNROLL for (int v = 0; v < MV; ++v) store<W>(c + jj * ldc + v * W, acc[jj][v]);
}

// Partial sums of one block of terms added onto R, tile by tile, over packed strips of A (kc x MR
// each, zero rows past mc) and of B (kc x NR each, zero columns past q). Edge tiles go through a
// scratch tile so that nothing past R's edge is touched.
template <class T>
RUNTIME_INLINE void addBlock(const double* packedA, int mc, const double* packedB, int q, int kc, double* R,
                             size_t ldr) {
    constexpr int MR = T::MR, NR = T::NR;
    for (int j0 = 0; j0 < q; j0 += NR) {
        const double* b = packedB + static_cast<size_t>(j0 / NR) * kc * NR;
        const int nr = std::min(NR, q - j0);
        for (int i0 = 0; i0 < mc; i0 += MR) {
            const double* a = packedA + static_cast<size_t>(i0 / MR) * kc * MR;
            const int mr = std::min(MR, mc - i0);
            double* r = R + static_cast<size_t>(j0) * ldr + i0;
            if (mr == MR && nr == NR) {
                microTile<T>(kc, a, b, r, ldr);
                continue;
            }
            double scratch[MR * NR] = {};
            for (int jj = 0; jj < nr; ++jj)
                for (int ii = 0; ii < mr; ++ii) scratch[jj * MR + ii] = r[jj * ldr + ii];
            microTile<T>(kc, a, b, scratch, MR);
            for (int jj = 0; jj < nr; ++jj)
                for (int ii = 0; ii < mr; ++ii) r[jj * ldr + ii] = scratch[jj * MR + ii];
        }
    }
}

template <class T>
RUNTIME_INLINE void product(const RealSide<double>& A, const RealSide<double>& B, double* R) {
    constexpr int MR = T::MR, NR = T::NR;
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
            addBlock<T>(packedA.data(), mc, packedB.data(), q, kc, R + i0, static_cast<size_t>(m));
        }
    }
}

RUNTIME_TARGET_SSE2 void productSse2(const RealSide<double>& A, const RealSide<double>& B, double* R) {
    product<Tiling<2, 2, 4>>(A, B, R);
}
RUNTIME_TARGET_AVX2 void productAvx2(const RealSide<double>& A, const RealSide<double>& B, double* R) {
    product<Tiling<4, 2, 6>>(A, B, R);
}
RUNTIME_TARGET_AVX512 void productAvx512(const RealSide<double>& A, const RealSide<double>& B, double* R) {
    product<Tiling<8, 3, 8>>(A, B, R);
}

}  // namespace

void realProductKernel(const RealSide<double>& A, const RealSide<double>& B, double* R) {
    runtime::variantFor(instructionSet(), productSse2, productAvx2, productAvx512)(A, B, R);
}

}  // namespace matrix
