#pragma once
// The complex functions written plainly with doubles, as a textbook gives them: no guards, no
// substitutes, no long double fallbacks, no reflections or series. The yardstick of the library's
// complex functions in the benchmarks.
#include <cmath>

#include "velmora/matrix/core/ComplexMath.h"

namespace plain {

using matrix::Cx;

inline constexpr double P = matrix::kLibraryPi;

inline Cx add(Cx x, Cx y) { return {x.re + y.re, x.im + y.im}; }
inline Cx sub(Cx x, Cx y) { return {x.re - y.re, x.im - y.im}; }
inline Cx mul(Cx x, Cx y) { return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re}; }
inline Cx div(Cx x, Cx y) {
    const double d = y.re * y.re + y.im * y.im;
    return {(x.re * y.re + x.im * y.im) / d, (x.im * y.re - x.re * y.im) / d};
}
inline Cx inv(Cx z) { return div({1, 0}, z); }
// Multiplied by i and by -i.
inline Cx timesI(Cx z) { return {-z.im, z.re}; }
inline Cx timesMinusI(Cx z) { return {z.im, -z.re}; }

inline double angle(double y, double x) {
    if (y == 0) return x >= 0 ? 0 : P;
    if (x == 0) return y > 0 ? P / 2 : -P / 2;
    const double t = std::atan(y / x);
    return x > 0 ? t : (y > 0 ? t + P : t - P);
}

inline Cx Log(Cx u) { return {std::log(std::sqrt(u.re * u.re + u.im * u.im)), angle(u.im, u.re)}; }
inline Cx Log2(Cx u) {
    const Cx L = Log(u);
    return {L.re / std::log(2.0), L.im / std::log(2.0)};
}
inline Cx Log10(Cx u) {
    const Cx L = Log(u);
    return {L.re / std::log(10.0), L.im / std::log(10.0)};
}
inline Cx Sqr(Cx w) {
    const double r = std::sqrt(w.re * w.re + w.im * w.im), phi = angle(w.im, w.re), s = std::sqrt(r);
    return {s * std::cos(phi / 2), s * std::sin(phi / 2)};
}
inline Cx Exp(Cx z) {
    const double e = std::exp(z.re);
    return {e * std::cos(z.im), e * std::sin(z.im)};
}

inline Cx Sin(Cx z) {
    const double e = std::exp(z.im);
    return {std::sin(z.re) * (1 / e + e) / 2, std::cos(z.re) * (e - 1 / e) / 2};
}
inline Cx Cos(Cx z) {
    const double e = std::exp(z.im);
    return {std::cos(z.re) * (1 / e + e) / 2, std::sin(z.re) * (1 / e - e) / 2};
}
inline Cx Sinh(Cx z) {
    const double e = std::exp(z.re);
    return {std::cos(z.im) * (e - 1 / e) / 2, std::sin(z.im) * (1 / e + e) / 2};
}
inline Cx Cosh(Cx z) {
    const double e = std::exp(z.re);
    return {std::cos(z.im) * (1 / e + e) / 2, std::sin(z.im) * (e - 1 / e) / 2};
}
inline Cx Tan(Cx z) { return div(Sin(z), Cos(z)); }
inline Cx Cot(Cx z) { return div(Cos(z), Sin(z)); }
inline Cx Sec(Cx z) { return inv(Cos(z)); }
inline Cx Csc(Cx z) { return inv(Sin(z)); }
inline Cx Tanh(Cx z) { return div(Sinh(z), Cosh(z)); }
inline Cx Coth(Cx z) { return div(Cosh(z), Sinh(z)); }
inline Cx Sech(Cx z) { return inv(Cosh(z)); }
inline Cx Csch(Cx z) { return inv(Sinh(z)); }

// asin z = -i log(iz + sqrt(1 - z^2)), acos z = -i log(z + i sqrt(1 - z^2)),
// asinh z = log(z + sqrt(z^2 + 1)), acosh z = log(z + sqrt(z^2 - 1)).
inline Cx Asin(Cx z) { return timesMinusI(Log(add(timesI(z), Sqr(sub({1, 0}, mul(z, z)))))); }
inline Cx Acos(Cx z) { return timesMinusI(Log(add(z, timesI(Sqr(sub({1, 0}, mul(z, z))))))); }
inline Cx Asinh(Cx z) { return Log(add(z, Sqr(add(mul(z, z), {1, 0})))); }
inline Cx Acosh(Cx z) { return Log(add(z, Sqr(sub(mul(z, z), {1, 0})))); }
// atanh z = log((1 + z) / (1 - z)) / 2, atan z = -i atanh(iz), acoth z = atanh(1/z), acot z = atan(1/z).
inline Cx Atanh(Cx z) {
    const Cx L = Log(div(add({1, 0}, z), sub({1, 0}, z)));
    return {L.re / 2, L.im / 2};
}
inline Cx Atan(Cx z) { return timesMinusI(Atanh(timesI(z))); }
inline Cx Acoth(Cx z) { return Atanh(inv(z)); }
inline Cx Acot(Cx z) { return Atan(inv(z)); }
inline Cx Asec(Cx z) { return Acos(inv(z)); }
inline Cx Acsc(Cx z) { return Asin(inv(z)); }
inline Cx Asech(Cx z) { return Acosh(inv(z)); }
inline Cx Acsch(Cx z) { return Asinh(inv(z)); }

}  // namespace plain
