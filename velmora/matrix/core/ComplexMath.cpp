#include "velmora/matrix/core/ComplexMath.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <type_traits>

#include "velmora/matrix/core/Messages.h"

namespace matrix {

void CallMessages::show(std::string_view text) {
    if (std::find(shown_.begin(), shown_.end(), text) != shown_.end()) return;
    shown_.push_back(text);
    showBox(text);
}

namespace {

using LD = long double;
const double kE153 = std::pow(10.0, 153);

// Beyond these magnitudes a square (or a square of a square) leaves the double range: such
// arguments are worked in long double.
constexpr double kBig = 0x1p250;
constexpr double kSmall = 0x1p-250;
// Below this magnitude the inverse functions that vanish at 0 take their Taylor series.
constexpr double kSeries = 0x1p-3;

template <class T> struct C {
    T re;
    T im;
};

template <class T> C<T> neg(C<T> z) { return {-z.re, -z.im}; }
template <class T> C<T> mul(C<T> x, C<T> y) { return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re}; }
template <class T> T maxPart(C<T> z) { return std::max(std::fabs(z.re), std::fabs(z.im)); }
bool extreme(Cx z) {
    const double m = maxPart(C<double>{z.re, z.im});
    return m > kBig || (m < kSmall && m != 0);
}
C<LD> wide(Cx z) { return {z.re, z.im}; }
C<double> narrow(Cx z) { return {z.re, z.im}; }
Cx toCx(C<double> z) { return {z.re, z.im}; }

// A long double result stored as doubles; a part beyond the double range is the substitute 1e305
// with its sign, after `text`.
Cx store(C<LD> z, CallMessages& messages, std::string_view text) {
    const auto part = [&](LD v) {
        if (std::isnan(v)) return v;
        if (std::fabs(v) <= DBL_MAX) return v;
        messages.show(text);
        return v < 0 ? -LD(OverflowSubstitute) : LD(OverflowSubstitute);
    };
    return {static_cast<double>(part(z.re)), static_cast<double>(part(z.im))};
}

template <class T> T atan2P(T y, T x) {
    const T P = T(kLibraryPi);
    if (y == 0) return x >= 0 ? T(0) : P;
    if (x == 0) return y > 0 ? P / 2 : -P / 2;
    const T t = std::atan(y / x);
    if (x > 0) return t;
    return y > 0 ? t + P : t - P;
}

// sqrt(r) (cos(t/2), sin(t/2)): the principal root in polar form.
template <class T> C<T> polarRoot(C<T> w) {
    const T r = std::sqrt(w.re * w.re + w.im * w.im);
    const T phi = atan2P(w.im, w.re);
    const T s = std::sqrt(r);
    return {s * std::cos(phi / 2), s * std::sin(phi / 2)};
}

// ln |u| + i Atan2: the logarithm without the guards of LogM (for long double work).
template <class T> C<T> plainLog(C<T> u) {
    return {std::log(std::sqrt(u.re * u.re + u.im * u.im)), atan2P(u.im, u.re)};
}

// ln |z| without leaving the range: the formula ln(sqrt(a^2 + b^2)) where its squares stay
// normal, scaled by the larger part otherwise.
double logModulus(Cx z) {
    if (!extreme(z)) return std::log(std::sqrt(z.re * z.re + z.im * z.im));
    const double m = maxPart(narrow(z));
    const double x = z.re / m, y = z.im / m;
    return std::log(m) + 0.5 * std::log(x * x + y * y);
}

// 1/z = (a/s, -b/s) with s = a^2 + b^2, in long double when s would leave the double range.
C<LD> reciprocalWide(Cx z) {
    const C<LD> w = wide(z);
    const LD s = w.re * w.re + w.im * w.im;
    return {w.re / s, -w.im / s};
}

// --- the inverse functions --------------------------------------------------------------------

enum class Root { Asin, Acos, Asinh, Acosh };
enum class Quot { Atan, Acot, Atanh, Acoth };

// Taylor coefficients: asin z = z * sum c_k z^2k, c_k = c_(k-1) (2k-1)^2 / (2k (2k+1)).
constexpr int kTerms = 16;
constexpr std::array<double, kTerms> asinCoefficients() {
    std::array<double, kTerms> c{};
    c[0] = 1;
    for (int k = 1; k < kTerms; ++k) c[k] = c[k - 1] * (2.0 * k - 1) * (2.0 * k - 1) / ((2.0 * k) * (2.0 * k + 1));
    return c;
}
constexpr std::array<double, kTerms> atanhCoefficients() {
    std::array<double, kTerms> c{};
    for (int k = 0; k < kTerms; ++k) c[k] = 1.0 / (2 * k + 1);
    return c;
}
constexpr auto kAsin = asinCoefficients();
constexpr auto kAtanh = atanhCoefficients();

// z * sum c_k (sign z^2)^k, for |z| < kSeries (the terms left out are below 1e-24 of the sum).
template <class T> C<T> oddSeries(C<T> z, const std::array<double, kTerms>& c, T sign) {
    const C<T> z2 = mul(z, z);
    const C<T> w{sign * z2.re, sign * z2.im};
    C<T> sum{c[kTerms - 1], 0};
    for (int k = kTerms - 2; k >= 0; --k) {
        sum = mul(sum, w);
        sum.re += c[k];
    }
    return mul(z, sum);
}

// The library's formulas for the four functions through a root; `log` is LogM (double, with its
// guards) or the plain logarithm (long double).
template <class T, class Log> C<T> rootDirect(Root f, C<T> z, Log log) {
    const T a = z.re, b = z.im;
    C<T> w;
    switch (f) {
    case Root::Asin:
    case Root::Acos: w = {b * b + 1 - a * a, -2 * a * b}; break;
    case Root::Asinh: w = {1 - b * b + a * a, 2 * a * b}; break;
    case Root::Acosh: w = {a * a - 1 - b * b, 2 * a * b}; break;
    }
    C<T> rho;
    if constexpr (std::is_same_v<T, double>) {
        // 2ab below the double range is a zero that keeps the product's sign, which the library's
        // angle reads as +0: on the cut the root is taken on the side where the product lies.
        const bool below = w.re < 0 && w.im == 0 && std::signbit(w.im) && a != 0 && b != 0;
        rho = narrow(cx::rootPolar({w.re, below ? 0.0 : w.im}));  // w may be tiny
        if (below) rho.im = -rho.im;
    } else {
        rho = polarRoot(w);
    }
    C<T> L;
    switch (f) {
    case Root::Asin: L = log(C<T>{rho.re - b, rho.im + a}); return {L.im, -L.re};
    case Root::Acos: L = log(C<T>{a - rho.im, rho.re + b}); return {L.im, -L.re};
    case Root::Asinh:
    case Root::Acosh: return log(C<T>{rho.re + a, rho.im + b});
    }
    return {};
}

// Next to 0 the logarithm's argument in acos and acosh has modulus 1 within rounding, which loses
// the part that vanishes at 0: Im acos z = -Im asin z and Re acosh z = |Im asin z| (Re z >= 0 here,
// after the reflections). That part is taken from asin's series; the other stays the formula's.
template <class T> C<T> withVanishingPart(Root f, C<T> z, C<T> r) {
    const T m = maxPart(z);
    if ((f != Root::Acos && f != Root::Acosh) || !(m < T(kSeries)) || m == 0) return r;
    const T s = oddSeries(z, kAsin, T(1)).im;
    if (f == Root::Acos) r.im = -s;
    else r.re = std::fabs(s);
    return r;
}

// Where the sum inside the logarithm cancels (the two terms have parts of opposite signs) the
// function is taken at -z and carried back.
template <class T> bool cancels(Root f, C<T> z) {
    const T a = z.re, b = z.im;
    switch (f) {
    case Root::Asin: return b > 0 || (b == 0 && a < -1);
    case Root::Acos: return b < 0 || (b == 0 && a > 1);
    case Root::Asinh: return a < 0 || (a == 0 && b < -1);
    case Root::Acosh: return a < 0 || (a == 0 && b < 0);
    }
    return false;
}

template <class T> C<T> carriedBack(Root f, C<T> r) {
    const T P = T(kLibraryPi);
    switch (f) {
    case Root::Asin:
    case Root::Asinh: return neg(r);  // odd functions
    case Root::Acos: return {P - r.re, -r.im};  // acos z + acos(-z) = P
    case Root::Acosh: {  // acosh z + acosh(-z) = iP, the angle kept in (-P, P]
        C<T> out{-r.re, P - r.im};
        if (out.im > P) out.im -= 2 * P;
        return out;
    }
    }
    return r;
}

C<LD> rootWide(Root f, C<LD> z) {
    if (cancels(f, z)) return carriedBack(f, rootWide(f, neg(z)));
    return withVanishingPart(f, z, rootDirect(f, z, [](C<LD> u) { return plainLog(u); }));
}

// acos, acosh and asin close to 1, where the logarithm's argument has modulus close to 1: the root
// of (1 - z)(1 + z) and ln |u| = log1p(|u|^2 - 1) / 2, both worked from the small differences so
// that nothing cancels. Close to -1 they are carried back from close to 1, before any other
// reflection (the direct formula there loses the digits this keeps).
constexpr double kNearOne = 0x1p-8;

bool closeToOne(Cx z) { return std::fabs(z.re - 1) < kNearOne && std::fabs(z.im) < kNearOne; }
bool closeToMinusOne(Cx z) { return closeToOne({-z.re, -z.im}); }
bool hasNearOneForm(Root f) { return f != Root::Asinh; }

// x is z.re - 1, worked without rounding z.re first where z is itself a computed value.
Cx nearOne(Root f, Cx z, double x) {
    const double a = z.re, b = z.im;
    const Cx w = f == Root::Acosh ? Cx{x * (a + 1) - b * b, 2 * a * b} : Cx{b * b - x * (a + 1), -2 * a * b};
    const Cx rho = cx::rootPolar(w);
    // u = (1 + ux) + i uy for acos and acosh; u = uy + i (1 + ux) for asin.
    double ux = 0, uy = 0;
    switch (f) {
    case Root::Acos: ux = x - rho.im, uy = rho.re + b; break;
    case Root::Acosh: ux = x + rho.re, uy = rho.im + b; break;
    case Root::Asin: ux = x + rho.im, uy = rho.re - b; break;
    case Root::Asinh: break;
    }
    const double lnModulus = 0.5 * std::log1p(ux * (2 + ux) + uy * uy);
    if (f == Root::Asin) return {Atan2(1 + ux, uy), -lnModulus};
    const Cx L{lnModulus, Atan2(uy, 1 + ux)};
    return f == Root::Acos ? Cx{L.im, -L.re} : L;
}

// f at z = -v with v close to 1, x = v.re - 1.
Cx nearMinusOne(Root f, Cx v, double x) { return toCx(carriedBack(f, narrow(nearOne(f, v, x)))); }

Cx rootFunction(Root f, Cx z, CallMessages& messages) {
    const C<double> zz = narrow(z);
    if (hasNearOneForm(f) && closeToOne(z)) return nearOne(f, z, z.re - 1);  // exact
    if (hasNearOneForm(f) && closeToMinusOne(z)) return nearMinusOne(f, {-z.re, -z.im}, -z.re - 1);
    if (cancels(f, zz)) {
        const Cx r = rootFunction(f, {-z.re, -z.im}, messages);
        return toCx(carriedBack(f, narrow(r)));
    }
    const double m = maxPart(zz);
    if ((f == Root::Asin || f == Root::Asinh) && m < kSeries && m != 0)
        return toCx(oddSeries(zz, kAsin, f == Root::Asin ? 1.0 : -1.0));
    if (m > kBig) return store(rootWide(f, wide(z)), messages, msg::OverflowNoDot);
    const auto log = [&](C<double> u) { return narrow(cx::LogM({u.re, u.im}, messages)); };
    return toCx(withVanishingPart(f, zz, rootDirect(f, zz, log)));
}

// The reciprocal inverses: the function at w = 1/z.
Cx reciprocalRoot(Root f, Cx z, CallMessages& messages) {
    if (!extreme(z)) {
        const double s = z.re * z.re + z.im * z.im;
        const Cx w{z.re / s, -z.im / s};
        // 1/z - 1 = (a (1 - a) - b^2) / s keeps the small difference that w itself has rounded
        // away; next to -1, -1/z - 1 = (-a (1 + a) - b^2) / s likewise.
        if (hasNearOneForm(f) && closeToOne(z)) return nearOne(f, w, (z.re * (1 - z.re) - z.im * z.im) / s);
        if (hasNearOneForm(f) && closeToMinusOne(z))
            return nearMinusOne(f, {-w.re, -w.im}, (-z.re * (1 + z.re) - z.im * z.im) / s);
        return rootFunction(f, w, messages);
    }
    // 1/z goes on in double only when neither part leaves the double range: a part that rounds
    // to 0 would move w onto an axis, and so onto the other side of a cut.
    const C<LD> w = reciprocalWide(z);
    const auto fits = [](LD v) { return std::fabs(v) <= DBL_MAX && (v == 0 || static_cast<double>(v) != 0); };
    if (fits(w.re) && fits(w.im) && maxPart(w) <= LD(kBig))
        return rootFunction(f, {static_cast<double>(w.re), static_cast<double>(w.im)}, messages);
    return store(rootWide(f, w), messages, msg::OverflowNoDot);
}

template <class T, class Log> C<T> quotDirect(Quot f, C<T> z, T den, Log log) {
    const T a = z.re, b = z.im;
    C<T> q;
    switch (f) {
    case Quot::Atan: q = {(1 - a * a - b * b) / den, -2 * a / den}; break;
    case Quot::Acot: q = {(a * a + b * b - 1) / den, -2 * a / den}; break;
    case Quot::Atanh: q = {(1 - a * a - b * b) / den, 2 * b / den}; break;
    case Quot::Acoth: q = {(a * a + b * b - 1) / den, -2 * b / den}; break;
    }
    const C<T> L = log(q);
    if (f == Quot::Atan || f == Quot::Acot) return {-L.im / 2, L.re / 2};
    return {L.re / 2, L.im / 2};
}

template <class T> T quotDenominator(Quot f, C<T> z) {
    const T a = z.re, b = z.im;
    switch (f) {
    case Quot::Atan: return a * a + (1 - b) * (1 - b);
    case Quot::Acot: return a * a + (1 + b) * (1 + b);
    case Quot::Atanh: return (1 - a) * (1 - a) + b * b;
    case Quot::Acoth: return (a - 1) * (a - 1) + b * b;
    }
    return 0;
}

// The quotient's pole, where the function's own singularity message stands.
bool atPole(Quot f, Cx z) {
    switch (f) {
    case Quot::Atan: return z.re == 0 && z.im == 1.0;
    case Quot::Acot: return z.re == 0 && (z.im == 1.0 || z.im == -1.0);
    case Quot::Atanh:
    case Quot::Acoth: return z.re == 1.0 && z.im == 0;
    }
    return false;
}

Cx quotFunction(Quot f, Cx z, CallMessages& messages) {
    const bool circular = f == Quot::Atan || f == Quot::Acot;
    if (atPole(f, z)) {
        Cx q;
        switch (f) {
        case Quot::Atan: messages.show(msg::SingularityInAtan); q = {OverflowSubstitute, OverflowSubstitute}; break;
        case Quot::Acot: messages.show(msg::SingularityInAcot); q = {OverflowSubstitute, OverflowSubstitute}; break;
        case Quot::Atanh: messages.show(msg::SingularityInAtanh); q = {OverflowSubstitute, 0}; break;
        case Quot::Acoth: messages.show(msg::DivideByZero); q = {OverflowSubstitute, 0}; break;
        }
        const Cx L = cx::LogM(q, messages);
        return circular ? Cx{-L.im / 2, L.re / 2} : Cx{L.re / 2, L.im / 2};
    }
    const C<double> zz = narrow(z);
    const double m = maxPart(zz);
    // atan and atanh vanish at 0; acot z = atan(1/z) and acoth z = atanh(1/z) vanish at infinity.
    if ((f == Quot::Atan || f == Quot::Atanh) && m < kSeries && m != 0)
        return toCx(oddSeries(zz, kAtanh, f == Quot::Atanh ? 1.0 : -1.0));
    if ((f == Quot::Acot || f == Quot::Acoth) && m > 1 / kSeries) {
        const C<LD> w = reciprocalWide(z);
        return toCx(oddSeries({static_cast<double>(w.re), static_cast<double>(w.im)}, kAtanh,
                              f == Quot::Acoth ? 1.0 : -1.0));
    }
    const double den = quotDenominator(f, zz);
    const auto logM = [&](C<double> q) { return narrow(cx::LogM({q.re, q.im}, messages)); };
    if ((f == Quot::Atanh || f == Quot::Acoth) && (closeToOne(z) || closeToMinusOne(z)) && den >= DBL_MIN) {
        // 1 - a^2 - b^2 as (1 - a)(1 + a) - b^2: no cancellation next to 1 or -1.
        const double a = z.re, b = z.im, n = (1 - a) * (1 + a) - b * b;
        const C<double> L = logM(f == Quot::Atanh ? C<double>{n / den, 2 * b / den} : C<double>{-n / den, -2 * b / den});
        return {L.re / 2, L.im / 2};
    }
    if (m <= kBig && den >= DBL_MIN) return toCx(quotDirect(f, zz, den, logM));
    const C<LD> w = wide(z);
    return store(quotDirect(f, w, quotDenominator(f, w), [](C<LD> q) { return plainLog(q); }), messages,
                 msg::OverflowNoDot);
}

// --- the direct and quotient circular and hyperbolic functions ----------------------------------

enum class Direct { Sin, Sinh, Cos, Cosh };
using Ratio = cx::Quotient;

// cosh t and sinh t from e = exp(t) as (1/e + e) / 2 and (e - 1/e) / 2, and -2 sinh t as 1/e - e.
// Below 2^-27 in magnitude sinh t rounds to t itself while e - 1/e has cancelled to nothing (so
// that tan, cot, csc of a tiny z lost their imaginary part): t stands there.
struct Hyperbolic {
    double ch, sh, minusTwoSh;
};
Hyperbolic hyperbolic(double t) {
    const double e = std::exp(t);
    if (std::fabs(t) < 0x1p-27) return {(1 / e + e) / 2, t, -2 * t};
    return {(1 / e + e) / 2, (e - 1 / e) / 2, 1 / e - e};
}

Cx directFunction(Direct f, Cx z, CallMessages& messages) {
    const double a = z.re, b = z.im;
    const double t = (f == Direct::Sin || f == Direct::Cos) ? b : a;
    if (!(std::fabs(t) <= 709)) {
        messages.show(msg::OverflowNoDot);
        return {OverflowSubstitute, OverflowSubstitute};
    }
    const auto [ch, sh, minusTwoSh] = hyperbolic(t);
    switch (f) {
    case Direct::Sin: return {std::sin(a) * ch, std::cos(a) * sh};
    case Direct::Sinh: return {std::cos(b) * sh, std::sin(b) * ch};
    case Direct::Cos: return {std::cos(a) * ch, std::sin(a) * minusTwoSh / 2};
    case Direct::Cosh: return {std::cos(b) * ch, std::sin(b) * sh};
    }
    return {};
}

bool isCircular(Ratio f) { return f == Ratio::Tan || f == Ratio::Cot || f == Ratio::Sec || f == Ratio::Csc; }
bool dividesByCosine(Ratio f) { return f == Ratio::Tan || f == Ratio::Tanh || f == Ratio::Sec || f == Ratio::Sech; }
bool isReciprocal(Ratio f) { return f == Ratio::Sec || f == Ratio::Sech || f == Ratio::Csc || f == Ratio::Csch; }

// The value once the exponential's part t reaches 100: cosh t and sinh t are e^|t|/2 to double
// precision, so each function is its limit times e^-|t| or e^-2|t| (which may underflow to 0).
Cx largeRatio(Ratio f, double a, double b) {
    const double t = isCircular(f) ? b : a;
    const double s = t < 0 ? -1.0 : 1.0;
    const double e1 = 2 * std::exp(-std::fabs(t));
    const double e2 = 2 * std::exp(-2 * std::fabs(t));
    switch (f) {
    case Ratio::Tan: return {std::sin(2 * a) * e2, s};
    case Ratio::Cot: return {std::sin(2 * a) * e2, -s};
    case Ratio::Tanh: return {s, std::sin(2 * b) * e2};
    case Ratio::Coth: return {s, -std::sin(2 * b) * e2};
    case Ratio::Sec: return {e1 * std::cos(a), s * e1 * std::sin(a)};
    case Ratio::Csc: return {e1 * std::sin(a), -s * e1 * std::cos(a)};
    case Ratio::Sech: return {e1 * std::cos(b), -s * e1 * std::sin(b)};
    case Ratio::Csch: return {s * e1 * std::cos(b), -e1 * std::sin(b)};
    }
    return {};
}

// Numerator N and denominator D of the quotient, den = |D|^2.
template <class T> Cx ratioValue(Ratio f, C<T> N, C<T> D, T den, CallMessages& messages) {
    C<T> r;
    if (isReciprocal(f)) r = {D.re / den, -D.im / den};
    else r = {(N.re * D.re + N.im * D.im) / den, (N.im * D.re - N.re * D.im) / den};
    if constexpr (std::is_same_v<T, double>) return toCx(r);
    else return store(r, messages, msg::OverflowNoDot);
}

std::optional<Cx> ratioOrPole(Ratio f, Cx z, CallMessages& messages) {
    const double a = z.re, b = z.im;
    const bool circular = isCircular(f);
    const double t = circular ? b : a;
    if (std::fabs(t) >= 100) return largeRatio(f, a, b);
    const auto [ch, sh, minusTwoSh] = hyperbolic(t);
    C<double> S, Cc;
    if (circular) {
        S = {std::sin(a) * ch, std::cos(a) * sh};
        Cc = {std::cos(a) * ch, std::sin(a) * minusTwoSh / 2};
    } else {
        S = {std::cos(b) * sh, std::sin(b) * ch};
        Cc = {std::cos(b) * ch, std::sin(b) * sh};
    }
    const C<double> D = dividesByCosine(f) ? Cc : S;
    const C<double> N = dividesByCosine(f) ? S : Cc;
    const double den = D.re * D.re + D.im * D.im;
    if (den >= DBL_MIN) return ratioValue(f, N, D, den, messages);
    if (D.re != 0 || D.im != 0) {
        // A tiny but non-zero denominator: its square underflowed, the quotient is finite.
        const C<LD> Dw{D.re, D.im};
        return ratioValue(f, C<LD>{N.re, N.im}, Dw, Dw.re * Dw.re + Dw.im * Dw.im, messages);
    }
    return std::nullopt;
}

Cx ratioFunction(Ratio f, Cx z, CallMessages& messages) {
    if ((f == Ratio::Tan || f == Ratio::Tanh) && z.re == 0 && z.im == 0) return {0, 0};
    if (f == Ratio::Coth && z.re == 0 && z.im == 0) {
        messages.show(msg::DivideByZero);
        return {ZeroDivisorSubstitute, ZeroDivisorSubstitute};
    }
    if (const auto v = ratioOrPole(f, z, messages)) return *v;
    switch (f) {
    case Ratio::Tan:
    case Ratio::Tanh:
    case Ratio::Cot: messages.show(msg::DivideByZero); return {OverflowSubstitute, 0};
    case Ratio::Coth: messages.show(msg::DivideByZero); return {ZeroDivisorSubstitute, 0};
    case Ratio::Csc: messages.show(msg::DivideByZeroCapital); return {ZeroDivisorSubstitute, ZeroDivisorSubstitute};
    case Ratio::Sec:
    case Ratio::Sech:
    case Ratio::Csch: return {OverflowSubstitute, OverflowSubstitute};
    }
    return {};
}

}  // namespace

double Atan2(double y, double x) { return atan2P(y, x); }

double modulus(double a, double b) {
    if (!extreme({a, b})) return std::sqrt(a * a + b * b);
    const double m = std::max(std::fabs(a), std::fabs(b));
    const double x = a / m, y = b / m;
    return m * std::sqrt(x * x + y * y);
}

namespace cx {

Cx rootPolar(Cx z) {
    if (!extreme(z)) return toCx(polarRoot(narrow(z)));
    const C<LD> r = polarRoot(wide(z));
    return {static_cast<double>(r.re), static_cast<double>(r.im)};
}

namespace {
template <class T> C<T> halfAngleRoot(C<T> z) {
    const T r = std::sqrt(z.re * z.re + z.im * z.im);
    const T s2 = std::sqrt(T(2));
    const T im = std::sqrt(std::fabs(r - z.re)) / s2;
    return {std::sqrt(r + z.re) / s2, z.im < 0 ? -im : im};
}
}  // namespace

Cx rootHalfAngle(Cx z) {
    if (!extreme(z)) return toCx(halfAngleRoot(narrow(z)));
    const C<LD> r = halfAngleRoot(wide(z));
    return {static_cast<double>(r.re), static_cast<double>(r.im)};
}

Cx LogM(Cx z, CallMessages& messages) {
    if (!(z.re <= kE153 && z.im <= kE153)) {
        messages.show(msg::Overflow);
        return {-OverflowSubstitute, 0};
    }
    if (z.re == 0 && z.im == 0) {
        messages.show(msg::LogOfZero);
        return {-ZeroDivisorSubstitute, 0};
    }
    return {logModulus(z), Atan2(z.im, z.re)};
}

namespace {
Cx logToBase(Cx z, double lnBase, CallMessages& messages) {
    if (z.re == 0 && z.im == 0) {
        messages.show(msg::LogOfZero);
        return {-ZeroDivisorSubstitute, 0};
    }
    return {logModulus(z) / lnBase, Atan2(z.im, z.re) / lnBase};
}

// ln |z| + i Atan2, with the class's -1e306 after "Log of zero." for z = 0.
Cx logOrSubstitute(Cx z, CallMessages& messages) {
    if (z.re == 0 && z.im == 0) {
        messages.show(msg::LogOfZero);
        return {-ZeroDivisorSubstitute, 0};
    }
    return {logModulus(z), Atan2(z.im, z.re)};
}
}  // namespace

Cx LogPrincipal(Cx z, CallMessages& messages) { return logOrSubstitute(z, messages); }

std::optional<Cx> QuotientValue(Quotient f, Cx z, CallMessages& messages) { return ratioOrPole(f, z, messages); }

Cx Log2M(Cx z, CallMessages& messages) { return logToBase(z, std::log(2.0), messages); }
Cx Log10M(Cx z, CallMessages& messages) { return logToBase(z, std::log(10.0), messages); }

Cx LogBaseReal(Cx z, double base, CallMessages& messages) {
    if (!(base > 0)) return LogBaseComplex(z, {base, 0}, messages);
    const double g = std::log(base);
    if (g == 0) {
        messages.show(msg::DivideByZero);
        return {ZeroDivisorSubstitute, 0};
    }
    const Cx L = logOrSubstitute(z, messages);
    return {L.re / g, L.im / g};
}

Cx LogBaseComplex(Cx z, Cx w, CallMessages& messages) {
    const Cx Lz = logOrSubstitute(z, messages);
    const Cx Lw = logOrSubstitute(w, messages);
    const double den = Lw.im * Lw.im + Lw.re * Lw.re;
    if (den == 0) {
        messages.show(msg::DivideByZero);
        return {ZeroDivisorSubstitute, 0};
    }
    const Cx r{(Lw.im * Lz.im + Lw.re * Lz.re) / den, (Lz.im * Lw.re - Lw.im * Lz.re) / den};
    if (std::isfinite(den) && std::isfinite(r.re) && std::isfinite(r.im)) return r;
    const C<LD> a = wide(Lz), b = wide(Lw);
    const LD d = b.im * b.im + b.re * b.re;
    return store(C<LD>{(b.im * a.im + b.re * a.re) / d, (a.im * b.re - b.im * a.re) / d}, messages, msg::Overflow);
}

Cx ExpM(Cx z, CallMessages& messages) {
    if (!(z.re <= 709)) {
        messages.show(msg::Overflow);
        return {OverflowSubstitute, OverflowSubstitute};
    }
    const double e = std::exp(z.re);
    return {e * std::cos(z.im), e * std::sin(z.im)};
}

Cx SqrM(Cx z) { return rootPolar(z); }

double AbsM(Cx z, CallMessages& messages) {
    const double r = modulus(z.re, z.im);
    if (std::isfinite(r) || std::isnan(r)) return r;
    messages.show(msg::Overflow);
    return OverflowSubstitute;
}

Cx SinM(Cx z, CallMessages& m) { return directFunction(Direct::Sin, z, m); }
Cx SinhM(Cx z, CallMessages& m) { return directFunction(Direct::Sinh, z, m); }
Cx CosM(Cx z, CallMessages& m) { return directFunction(Direct::Cos, z, m); }
Cx CoshM(Cx z, CallMessages& m) { return directFunction(Direct::Cosh, z, m); }

Cx TanM(Cx z, CallMessages& m) { return ratioFunction(Ratio::Tan, z, m); }
Cx TanhM(Cx z, CallMessages& m) { return ratioFunction(Ratio::Tanh, z, m); }
Cx CotM(Cx z, CallMessages& m) { return ratioFunction(Ratio::Cot, z, m); }
Cx CothM(Cx z, CallMessages& m) { return ratioFunction(Ratio::Coth, z, m); }
Cx SecM(Cx z, CallMessages& m) { return ratioFunction(Ratio::Sec, z, m); }
Cx SechM(Cx z, CallMessages& m) { return ratioFunction(Ratio::Sech, z, m); }
Cx CscM(Cx z, CallMessages& m) { return ratioFunction(Ratio::Csc, z, m); }
Cx CschM(Cx z, CallMessages& m) { return ratioFunction(Ratio::Csch, z, m); }

Cx AsinM(Cx z, CallMessages& m) { return rootFunction(Root::Asin, z, m); }
Cx AcosM(Cx z, CallMessages& m) { return rootFunction(Root::Acos, z, m); }
Cx AsinhM(Cx z, CallMessages& m) { return rootFunction(Root::Asinh, z, m); }
Cx AcoshM(Cx z, CallMessages& m) { return rootFunction(Root::Acosh, z, m); }

Cx AtanM(Cx z, CallMessages& m) { return quotFunction(Quot::Atan, z, m); }
Cx AcotM(Cx z, CallMessages& m) { return quotFunction(Quot::Acot, z, m); }
Cx AtanhM(Cx z, CallMessages& m) { return quotFunction(Quot::Atanh, z, m); }
Cx AcothM(Cx z, CallMessages& m) { return quotFunction(Quot::Acoth, z, m); }

Cx AsecM(Cx z, CallMessages& m) {
    if (z.re == 0 && z.im == 0) {
        m.show(msg::DivideByZero);
        return {ZeroDivisorSubstitute, -ZeroDivisorSubstitute};
    }
    return reciprocalRoot(Root::Acos, z, m);
}

Cx AcscM(Cx z, CallMessages& m) {
    if (z.re == 0 && z.im == 0) {
        m.show(msg::DivideByZero);
        return {ZeroDivisorSubstitute, ZeroDivisorSubstitute};
    }
    return reciprocalRoot(Root::Asin, z, m);
}

Cx AsechM(Cx z, CallMessages& m) {
    if (z.re == 0 && z.im == 0) return {OverflowSubstitute, OverflowSubstitute};
    return reciprocalRoot(Root::Acosh, z, m);
}

Cx AcschM(Cx z, CallMessages& m) {
    if (z.re == 0 && z.im == 0) return LogM({OverflowSubstitute, OverflowSubstitute}, m);
    return reciprocalRoot(Root::Asinh, z, m);
}

PowerOf::PowerOf(Cx z) : log_{0, 0}, zero_(z.re == 0 && z.im == 0) {
    if (!zero_) log_ = {logModulus(z), Atan2(z.im, z.re)};
}

Cx PowerOf::operator()(double c, double d, CallMessages& messages) const {
    if (zero_) {
        if (c == 0 && d == 0) return {1, 0};
        if (c > 0) return {0, 0};
        messages.show(msg::DivideByZero);
        return {ZeroDivisorSubstitute, 0};
    }
    const Cx L = log_;
    const Cx X{L.re * c - L.im * d, L.re * d + L.im * c};
    if (X.re <= 709 && std::isfinite(X.im))
        return {std::exp(X.re) * std::cos(X.im), std::exp(X.re) * std::sin(X.im)};
    // The power lies near or beyond the double range: the same product in long double.
    const C<LD> Lw = wide(L);
    const C<LD> Xw{Lw.re * c - Lw.im * d, Lw.re * d + Lw.im * c};
    const LD e = std::exp(Xw.re);
    if (e == 0) return {0, 0};
    const LD cosine = std::cos(Xw.im), sine = std::sin(Xw.im);
    return store(C<LD>{cosine == 0 ? 0 : e * cosine, sine == 0 ? 0 : e * sine}, messages, msg::Overflow);
}

}  // namespace cx
}  // namespace matrix
