#pragma once
// The real functions that the real and the integer matrix classes map over their elements, with
// the guards both classes share: a pole gives "Divide by zero." and 1e306, the guarded overflow of
// sinh and cosh "Overflow." and 1e305. Values are the true ones, computed without the cancellation
// of the textbook formulas (asinh(x) as ln(x + sqrt(x^2 + 1)) loses everything for large negative
// x); whatever still leaves the double range is settled by the caller's ElementCall.
#include <cmath>

#include "velmora/matrix/core/ElementwiseMap.h"

namespace matrix::realfn {

inline constexpr double kLn2 = 0.6931471805599453;

// For 0 < |y| below ~1e-308, 1/y overflows; asinh and acosh of 1/y are then ln 2 - ln |y|.
inline double asinhOfReciprocal(double y) {
    const double r = 1.0 / std::fabs(y);
    return std::copysign(std::isfinite(r) ? std::asinh(r) : kLn2 - std::log(std::fabs(y)), y);
}
inline double acoshOfReciprocal(double y) {
    const double r = 1.0 / y;
    return std::isfinite(r) ? std::acosh(r) : kLn2 - std::log(y);
}

// Functions real for every real x.
inline double SinM(double x, ElementCall&) { return std::sin(x); }
inline double CosM(double x, ElementCall&) { return std::cos(x); }
inline double TanM(double x, ElementCall&) { return std::tan(x); }
inline double AtanM(double x, ElementCall&) { return std::atan(x); }
inline double ExpM(double x, ElementCall&) { return std::exp(x); }
inline double SinhM(double x, ElementCall& c) {
    if (x > 709) {
        c.show(msg::Overflow);
        return OverflowSubstitute;
    }
    return std::sinh(x);
}
inline double CoshM(double x, ElementCall& c) {
    if (x > 709) {
        c.show(msg::Overflow);
        return OverflowSubstitute;
    }
    return std::cosh(x);
}
inline double SechM(double x, ElementCall&) { return x > 709 ? 0.0 : 1.0 / std::cosh(x); }
// tanh is exactly +-1 beyond |x| of about 19, so no reduction of the argument is needed.
inline double TanhM(double x, ElementCall&) { return std::tanh(x); }
inline double CothM(double x, ElementCall& c) { return x == 0 ? c.pole() : 1.0 / std::tanh(x); }
inline double CschM(double x, ElementCall& c) { return x == 0 ? c.pole() : 1.0 / std::sinh(x); }
inline double CotM(double x, ElementCall& c) { return x == 0 ? c.pole() : 1.0 / std::tan(x); }
inline double SecM(double x, ElementCall& c) {
    const double d = std::cos(x);
    return d == 0 ? c.pole() : 1.0 / d;
}
inline double CscM(double x, ElementCall& c) {
    const double d = std::sin(x);
    return d == 0 ? c.pole() : 1.0 / d;
}
// arctan(1/x), 0 at x = 0 (sgn(x) pi/2 - arctan x without its cancellation for large x).
inline double AcotM(double x, ElementCall&) { return x == 0 ? 0.0 : std::atan(1.0 / x); }
inline double AsinhM(double x, ElementCall&) { return std::asinh(x); }
inline double AcschM(double x, ElementCall& c) { return x == 0 ? c.pole() : asinhOfReciprocal(x); }

// Functions with a limited real domain: the domain test and the value inside.
struct DomainFunction {
    bool (*inside)(double);
    double (*real)(double, ElementCall&);
    Cx (*outside)(Cx, CallMessages&);
};

inline constexpr DomainFunction Asin{[](double x) { return std::fabs(x) <= 1; },
                                 [](double x, ElementCall&) { return std::asin(x); }, cx::AsinM};
inline constexpr DomainFunction Acos{[](double x) { return std::fabs(x) <= 1; },
                                 [](double x, ElementCall&) { return std::acos(x); }, cx::AcosM};
inline constexpr DomainFunction Acosh{[](double x) { return x >= 1; },
                                  [](double x, ElementCall&) { return std::acosh(x); }, cx::AcoshM};
inline constexpr DomainFunction Atanh{[](double x) { return std::fabs(x) <= 1; },
                                  [](double x, ElementCall& c) { return std::fabs(x) == 1 ? c.pole() : std::atanh(x); },
                                  cx::AtanhM};
inline constexpr DomainFunction Acoth{[](double x) { return std::fabs(x) >= 1; },
                                  [](double x, ElementCall& c) { return std::fabs(x) == 1 ? c.pole() : std::atanh(1.0 / x); },
                                  cx::AcothM};
inline constexpr DomainFunction Asec{[](double x) { return std::fabs(x) >= 1; },
                                 [](double x, ElementCall&) { return std::acos(1.0 / x); }, cx::AsecM};
inline constexpr DomainFunction Asech{[](double x) { return x >= 0 && x <= 1; },
                                  [](double x, ElementCall& c) { return x == 0 ? c.pole() : acoshOfReciprocal(x); },
                                  cx::AsechM};
inline constexpr DomainFunction Acsc{[](double x) { return std::fabs(x) >= 1; },
                                 [](double x, ElementCall&) { return std::asin(1.0 / x); }, cx::AcscM};
// The square root of a negative x is i sqrt(-x).
inline constexpr DomainFunction Sqrt{[](double x) { return x >= 0; }, [](double x, ElementCall&) { return std::sqrt(x); },
                                 [](Cx z, CallMessages&) { return Cx{0.0, std::sqrt(-z.re)}; }};

// F is a template argument so that its functions are called directly, and inlined, per element.
template <const DomainFunction& F, class T> MappedParts mapDomain(const Store<T>& a, RangeRule rule) {
    return mapWithFallback(
        a, rule, [](double x) { return F.inside(x); }, [](double x, ElementCall& c) { return F.real(x, c); },
        [](double x, CallMessages& m) { return F.outside({x, 0.0}, m); });
}

}  // namespace matrix::realfn
