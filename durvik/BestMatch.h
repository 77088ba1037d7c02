#pragma once
// The correlation search both WSOLA searches run: slide a template along a region and find the
// offset whose window correlates best with it. The window's energy and mean move incrementally
// from one offset to the next; the cross product is summed afresh at each offset, always over
// k = 0..T-1 in order, so every score is bit for bit what a plain loop gives.
#include <cstddef>
#include <cmath>
#include <span>

namespace durvik {

// Correlation coefficient from the running sums; 0 when the window or the template is flat
// (denominator at or below 1e-16). `tplTerm` is Syy - n*my^2, fixed for one search.
inline double correlationScore(double sxy, double sxx, double n, double mx, double my, double tplTerm) {
    const double d = (sxx - n * (mx * mx)) * tplTerm;
    if (!(d > 1e-16)) return 0.0;
    return (sxy - n * mx * my) / std::sqrt(d);
}

// Offset (0-based) of the best window region[o .. o+T-1] for o = 0..offsets-1, the earliest among
// equal scores. `region` holds at least offsets + T - 1 values; `sxy` is scratch space for at
// least `offsets` values (no allocation here).
std::size_t bestMatchOffset(std::span<const double> tpl, const double* region, std::size_t offsets,
                            std::span<double> sxy);

}  // namespace durvik
