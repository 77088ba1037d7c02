#include "durvik/Kernels.h"

#include <bit>

namespace durvik {

namespace {

using runtime::InstructionSet;
using runtime::simd::Lanes;
using runtime::simd::load;
using runtime::simd::splat;
using runtime::simd::store;
using runtime::simd::Vec;

// Cross products of the template with G vectors of W neighbouring windows at once, each summed in
// order k = 0..t-1: vector g starts at window W * g, the last one at window `lastAt`. The sums are
// independent, so they overlap in the pipeline; with kFirst the first window's moments ride along
// in the same pass for the same reason.
template <int W, int G, bool kFirst>
RUNTIME_INLINE void crossGroup(const double* tpl, std::size_t t, const double* region, std::size_t lastAt, double* out,
                              WindowMoments& first) {
    const double* starts[G];
    for (int g = 0; g < G; ++g) starts[g] = region + (g + 1 < G ? W * g : lastAt);
    Vec<W> acc[G] = {};
    double syy = 0.0, sxx = 0.0, sx = 0.0, sy = 0.0;
    for (std::size_t k = 0; k < t; ++k) {
        const double y = tpl[k];
#pragma GCC unroll 8
        for (int g = 0; g < G; ++g) acc[g] += y * load<W>(starts[g] + k);
        if constexpr (kFirst) {
            const double x = region[k];
            syy += y * y;
            sxx += x * x;
            sx += x;
            sy += y;
        }
    }
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) store<W>(out + (starts[g] - region), acc[g]);
    if constexpr (kFirst) first = {syy, sxx, sx, sy};
}

// A group of `groups` vectors (1..G), the count known only at run time.
template <int W, int G, bool kFirst>
RUNTIME_INLINE void crossGroupOf(int groups, const double* tpl, std::size_t t, const double* region, std::size_t lastAt,
                                double* out, WindowMoments& first) {
    if constexpr (G > 1) {
        if (groups < G) return crossGroupOf<W, G - 1, kFirst>(groups, tpl, t, region, lastAt, out, first);
    }
    crossGroup<W, G, kFirst>(tpl, t, region, lastAt, out, first);
}

template <int W, int G>
RUNTIME_INLINE void crossProducts(const double* tpl, std::size_t t, const double* region, std::size_t offsets,
                                 double* out, WindowMoments& first) {
    if (offsets < static_cast<std::size_t>(W)) {  // too few windows for one vector
        crossGroup<1, 1, true>(tpl, t, region, 0, out, first);
        for (std::size_t o = 1; o < offsets; ++o) crossGroup<1, 1, false>(tpl, t, region + o, 0, out + o, first);
        return;
    }
    constexpr std::size_t kFull = static_cast<std::size_t>(W) * G;
    std::size_t o = 0;
    for (; o + kFull <= offsets; o += kFull) {
        if (o == 0) crossGroup<W, G, true>(tpl, t, region, kFull - W, out, first);
        else crossGroup<W, G, false>(tpl, t, region + o, kFull - W, out + o, first);
    }
    const std::size_t rest = offsets - o;
    if (rest == 0) return;
    // The rest in vectors that end at the last window; when that would start before window 0, the
    // last vector overlaps its neighbour instead (the same sums, the same values).
    const int groups = static_cast<int>((rest + W - 1) / W);
    const std::size_t span = static_cast<std::size_t>(groups) * W;
    if (span <= offsets) {
        const std::size_t at = offsets - span;
        if (at == 0) crossGroupOf<W, G, true>(groups, tpl, t, region, span - W, out, first);
        else crossGroupOf<W, G, false>(groups, tpl, t, region + at, span - W, out + at, first);
    } else {  // fewer windows than one full group, not a whole number of vectors
        crossGroupOf<W, G, true>(groups, tpl, t, region, offsets - W, out, first);
    }
}

template <int W>
RUNTIME_INLINE void overlapAdd(double* out, const double* win, const double* in, std::size_t count) {
    std::size_t k = 0;
    for (; k + W <= count; k += W) store<W>(out + k, load<W>(out + k) + load<W>(win + k) * load<W>(in + k));
    for (; k < count; ++k) out[k] += win[k] * in[k];
}

// Each lane to a 16-bit sample in the low bits of its pattern. Adding 1.5 * 2^52 leaves the
// rounding to the hardware's default mode, which is half to even, exactly the rule needed.
template <int W>
RUNTIME_INLINE typename Lanes<W>::Bits sampleBits(const double* p) {
    constexpr double kShift = 6755399441055744.0;
    Vec<W> v = load<W>(p) * splat<W>(32768.0);
    v = v > splat<W>(32767.0) ? splat<W>(32767.0) : v;
    v = v < splat<W>(-32768.0) ? splat<W>(-32768.0) : v;
    v = v == v ? v : splat<W>(0.0);  // a non-number gives 0
    return std::bit_cast<typename Lanes<W>::Bits>(v + splat<W>(kShift));
}

template <int W>
RUNTIME_INLINE void toFrames16(const double* l, const double* r, std::size_t frames, int16_t* out) {
    std::size_t i = 0;
    if constexpr (W > 1) {
        for (; i + W <= frames; i += W) {
            const auto a = sampleBits<W>(l + i);
            const auto b = sampleBits<W>(r + i);
            for (int k = 0; k < W; ++k) {
                out[2 * (i + k)] = static_cast<int16_t>(a[k]);
                out[2 * (i + k) + 1] = static_cast<int16_t>(b[k]);
            }
        }
    }
    for (; i < frames; ++i) {
        out[2 * i] = static_cast<int16_t>(sampleBits<1>(l + i));
        out[2 * i + 1] = static_cast<int16_t>(sampleBits<1>(r + i));
    }
}

// One kernel set: W lanes per register, cross products in groups of up to G registers (enough
// independent sums to keep the adders busy despite their latency, few enough to stay in
// registers), every function compiled for the instruction set named by ATTR.
#define DURVIK_KERNEL_SET(NAME, ATTR, W, G)                                                                       \
    ATTR void NAME##CrossProducts(const double* tpl, std::size_t t, const double* region, std::size_t offsets,   \
                                  double* out, WindowMoments& first) {                                          \
        crossProducts<W, G>(tpl, t, region, offsets, out, first);                                               \
    }                                                                                                            \
    ATTR void NAME##OverlapAdd(double* out, const double* win, const double* in, std::size_t count) {            \
        overlapAdd<W>(out, win, in, count);                                                                      \
    }                                                                                                            \
    ATTR void NAME##ToFrames16(const double* l, const double* r, std::size_t frames, int16_t* out) {            \
        toFrames16<W>(l, r, frames, out);                                                                        \
    }                                                                                                            \
    constexpr Kernels NAME##Kernels = {NAME##CrossProducts, NAME##OverlapAdd, NAME##ToFrames16};

DURVIK_KERNEL_SET(sse2, RUNTIME_TARGET_SSE2, 2, 8)
DURVIK_KERNEL_SET(avx2, RUNTIME_TARGET_AVX2, 4, 8)
DURVIK_KERNEL_SET(avx512, RUNTIME_TARGET_AVX512, 8, 8)

// Until a calibration says otherwise (KernelChoice.h), AVX2 where the processor has it: wider
// vectors are not always faster for these short sums.
InstructionSet active = runtime::supports(InstructionSet::Avx2) ? InstructionSet::Avx2 : InstructionSet::Sse2;

}  // namespace

const Kernels& kernels() { return *runtime::variantFor(active, &sse2Kernels, &avx2Kernels, &avx512Kernels); }

InstructionSet instructionSet() { return active; }

bool useInstructionSet(InstructionSet set) {
    if (!runtime::supports(set)) return false;
    active = set;
    return true;
}

}  // namespace durvik
