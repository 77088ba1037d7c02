#include "durvik/BestMatch.h"

namespace durvik {

namespace {

// Cross products of the template with W neighbouring windows at once. The W sums are
// independent, so they overlap in the pipeline, while each one still adds its terms in order.
template <std::size_t W>
void crossProducts(const double* tpl, std::size_t t, const double* region, double* out) {
    double acc[W] = {};
    for (std::size_t k = 0; k < t; ++k) {
        const double y = tpl[k];
        for (std::size_t l = 0; l < W; ++l) acc[l] += y * region[k + l];
    }
    for (std::size_t l = 0; l < W; ++l) out[l] = acc[l];
}

void allCrossProducts(const double* tpl, std::size_t t, const double* region, std::size_t offsets,
                      double* out) {
    std::size_t o = 0;
    for (; o + 8 <= offsets; o += 8) crossProducts<8>(tpl, t, region + o, out + o);
    if (o + 4 <= offsets) { crossProducts<4>(tpl, t, region + o, out + o); o += 4; }
    if (o + 2 <= offsets) { crossProducts<2>(tpl, t, region + o, out + o); o += 2; }
    if (o < offsets) crossProducts<1>(tpl, t, region + o, out + o);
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
