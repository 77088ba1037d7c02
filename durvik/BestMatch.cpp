#include "durvik/BestMatch.h"

#include "durvik/SimdPair.h"

namespace durvik {

namespace {

using simd::broadcast;
using simd::load;
using simd::Pair;

// Cross products of the template with 2P neighbouring windows at once. The sums are
// independent, so they overlap in the pipeline and stay in registers, while each one still adds
// its terms in order k = 0..t-1.
template <int P>
void crossProducts(const double* tpl, std::size_t t, const double* region, double* out) {
    Pair acc[P] = {};
    for (std::size_t k = 0; k < t; ++k) {
        const Pair y = broadcast(tpl[k]);
#pragma GCC unroll 8
        for (int p = 0; p < P; ++p) acc[p] += y * load(region + k + 2 * p);
    }
#pragma GCC unroll 8
    for (int p = 0; p < P; ++p) simd::store(out + 2 * p, acc[p]);
}

using CrossProductsFn = void (*)(const double*, std::size_t, const double*, double*);
// Groups of 2, 4, .., 16 windows. Sixteen sums at once keep both adders busy despite their latency.
constexpr int kMaxPairs = 8;
constexpr CrossProductsFn kGroups[kMaxPairs + 1] = {
    nullptr,           crossProducts<1>, crossProducts<2>, crossProducts<3>, crossProducts<4>,
    crossProducts<5>, crossProducts<6>, crossProducts<7>, crossProducts<8>,
};

void allCrossProducts(const double* tpl, std::size_t t, const double* region, std::size_t offsets, double* out) {
    if (offsets == 1) {
        double acc = 0.0;
        for (std::size_t k = 0; k < t; ++k) acc += tpl[k] * region[k];
        *out = acc;
        return;
    }
    constexpr std::size_t kFull = 2 * kMaxPairs;
    std::size_t o = 0;
    for (; o + kFull <= offsets; o += kFull) kGroups[kMaxPairs](tpl, t, region + o, out + o);
    const std::size_t rest = offsets - o;
    if (rest == 0) return;
    // The rest in one group that ends at the last window; with an odd rest it starts one window
    // early and redoes that window (the same sum, the same value).
    const std::size_t pairs = (rest + 1) / 2;
    if (2 * pairs <= offsets) {
        kGroups[pairs](tpl, t, region + offsets - 2 * pairs, out + offsets - 2 * pairs);
    } else {  // fewer than 16 windows in all, an odd count
        kGroups[pairs - 1](tpl, t, region, out);
        kGroups[1](tpl, t, region + offsets - 2, out + offsets - 2);
    }
}

}  // namespace

std::size_t bestMatchOffset(std::span<const double> tpl, const double* region, std::size_t offsets,
                            std::span<double> sxy) {
    const std::size_t t = tpl.size();
    const double n = static_cast<double>(t);
    allCrossProducts(tpl.data(), t, region, offsets, sxy.data());

    // First offset from scratch.
    double syy = 0.0, sxx = 0.0, sx = 0.0, sy = 0.0;
    for (std::size_t k = 0; k < t; ++k) {
        const double x = region[k];
        const double y = tpl[k];
        syy += y * y;
        sxx += x * x;
        sx += x;
        sy += y;
    }
    double mx = sx / n;
    const double my = sy / n;
    const double tplTerm = syy - n * (my * my);
    double best = correlationScore(sxy[0], sxx, n, mx, my, tplTerm);
    std::size_t bestOffset = 0;

    // Then slide one sample at a time: the leaving sample out, the entering one in.
    for (std::size_t o = 1; o < offsets; ++o) {
        const double leaving = region[o - 1];
        const double entering = region[o + t - 1];
        sxx = sxx - leaving * leaving + entering * entering;
        mx = mx + (entering - leaving) / n;
        const double r = correlationScore(sxy[o], sxx, n, mx, my, tplTerm);
        if (r > best) {
            best = r;
            bestOffset = o;
        }
    }
    return bestOffset;
}

}  // namespace durvik
