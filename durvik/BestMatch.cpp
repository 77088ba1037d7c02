#include "durvik/BestMatch.h"

#include "durvik/Kernels.h"

namespace durvik {

std::size_t bestMatchOffset(std::span<const double> tpl, const double* region, std::size_t offsets,
                            std::span<double> sxy) {
    const std::size_t t = tpl.size();
    const double n = static_cast<double>(t);
    // The cross products of every offset, and the sums of the first one, in one pass.
    WindowMoments m;
    kernels().crossProducts(tpl.data(), t, region, offsets, sxy.data(), m);
    double sxx = m.sxx;
    double mx = m.sx / n;
    const double my = m.sy / n;
    const double tplTerm = m.syy - n * (my * my);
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
