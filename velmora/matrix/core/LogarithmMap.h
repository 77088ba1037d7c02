#pragma once
// The logarithms of a real or an integer matrix: ln x / k for x > 0, "Log of zero." once per call
// and 1e306 (not divided) for x = 0, and for x < 0 the complex logarithm of x + 0i with both parts
// divided by k. `divisor()` gives k when first needed, so a class may refuse its base there.
#include <cmath>

#include "velmora/matrix/core/ElementwiseMap.h"

namespace matrix {

template <class T, class Divisor> MappedParts mapLogarithm(const Store<T>& a, RangeRule rule, Divisor divisor) {
    return mapWithFallback(
        a, rule, [](double x) { return x >= 0; },
        [&](double x, ElementCall& c) {
            if (x == 0) {
                c.show(msg::LogOfZero);
                return ZeroDivisorSubstitute;
            }
            return std::log(x) / divisor(x);
        },
        [&](double x, CallMessages& m) {
            const Cx z = cx::LogM({x, 0.0}, m);
            const double k = divisor(x);
            return Cx{z.re / k, z.im / k};
        });
}

}  // namespace matrix
