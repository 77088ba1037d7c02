// clsComplex: printing and the small standalone routines.
#include <cmath>

#include "velmora/matrix/core/NumberFormat.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/core/clsString.h"

namespace matrix {

using runtime::Variant;

namespace {

// f evaluated on doubles; when that leaves the double range with finite operands, evaluated again
// on long double and stored with the substitute 1e305 and "Overflow." for what stays out of range.
template <class F> Cx finiteOrSubstitute(F f) {
    // The argument carries only a type, never a value: f reads decltype(t) and does all its
    // arithmetic in that type.
    const auto r = f(double{});
    if (std::isfinite(r.first) && std::isfinite(r.second)) return {r.first, r.second};
    // One part out of range is enough to evaluate both again. Where long double has the wider
    // range, Hsin(710) is rescued here: e^710 is about 2.2e308, too large for a double, but its
    // half, about 1.1e308, fits and shows no box.
    const auto w = f((long double){});
    CallMessages messages;
    const auto part = [&](long double v) {
        if (std::fabs(v) <= 1.7976931348623157e308L) return static_cast<double>(v);
        messages.show(msg::Overflow);
        return v < 0 ? -OverflowSubstitute : OverflowSubstitute;
    };
    return {part(w.first), part(w.second)};
}

}  // namespace

std::shared_ptr<clsString> clsComplex::MatrixToString(const Variant& Field, const Variant& Tolerance,
                                                      const std::optional<std::string>& S, const Variant&) const {
    // The larger modulus sets the power of ten for both parts.
    double m = std::fabs(Real);
    if (std::fabs(Image) > m) m = std::fabs(Image);
    int16_t e = ExponentOfTen(m);
    // Numbers below 10 are printed unscaled by default: e = 0 and field = 1 give scale 1 and
    // PowerOfExp 0.
    if (e < 1) e = 0;
    const int16_t field = Field.isMissing() ? int16_t(e > 0 ? 2 : 1) : Field.toInteger();
    // For 1234 + 5i with e = 3 and field = 2 the scale is 10^-2, so 12.34 and 0.05 are printed and
    // PowerOfExp becomes 3 + 1 - 2 = 2. The two exponents must stay opposite, or the text no
    // longer stands for the number.
    const double scale = std::pow(10.0, field - e - 1);
    // A copy, so the caller's Tolerance stays unchanged whatever the formatter does with its
    // argument.
    Variant decimals = Tolerance;
    const std::string text = FormatComplexNumber(scale * Real, scale * Image, Variant(int16_t{0}), Variant(int16_t{0}),
                                                 Variant(int16_t{0}), decimals);
    auto result = clsString::create();
    result->Initial_matrix(1, 1);
    result->Real(1, 1, text);
    result->Name = S.value_or(std::string());
    result->PowerOfExp = Variant(static_cast<int16_t>(e + 1 - field));
    return result;
}

double clsComplex::Hcos(double a) const {
    return finiteOrSubstitute([a](auto t) {
        using T = decltype(t);
        // T(a) is converted before std::exp so that the second pass really computes in long
        // double.
        return std::pair<T, T>{(std::exp(T(a)) + std::exp(-T(a))) / 2, 0};
    }).re;
}

double clsComplex::Hsin(double a) const {
    return finiteOrSubstitute([a](auto t) {
        using T = decltype(t);
        return std::pair<T, T>{(std::exp(T(a)) - std::exp(-T(a))) / 2, 0};
    }).re;
}

std::shared_ptr<clsComplex> clsComplex::Mul_z(const clsComplex& objE1) const {
    const Cx r = finiteOrSubstitute([&](auto t) {
        using T = decltype(t);
        // For 1e200 + 1e200i times itself both products overflow in doubles and the real part
        // becomes inf - inf, a NaN; the wider pass can keep the products finite.
        const T a = objE1.Real, b = objE1.Image, c = Real, d = Image;
        return std::pair<T, T>{a * c - b * d, a * d + b * c};
    });
    return create(r.re, r.im);
}

std::shared_ptr<clsComplex> clsComplex::Minus_z(const clsComplex& objE1) const {
    const Cx r = finiteOrSubstitute([&](auto t) {
        using T = decltype(t);
        // Each part is converted before the subtraction, otherwise the second pass would overflow
        // just as the first did.
        return std::pair<T, T>{T(Real) - T(objE1.Real), T(Image) - T(objE1.Image)};
    });
    return create(r.re, r.im);
}

std::shared_ptr<clsComplex> clsComplex::Plus_z(const clsComplex& objE1) const {
    const Cx r = finiteOrSubstitute([&](auto t) {
        using T = decltype(t);
        return std::pair<T, T>{T(objE1.Real) + T(Real), T(objE1.Image) + T(Image)};
    });
    return create(r.re, r.im);
}

std::shared_ptr<clsComplex> clsComplex::Sqrt_z() const {
    Cx r = cx::rootPolar({Real, Image});
    // The polar form reaches this root through the cosine of a rounded pi / 2, which is tiny but
    // not 0; for -4 the result is thus held at exactly 0 + 2i.
    if (Image == 0 && Real < 0) r.re = 0;
    return create(r.re, r.im);
}

}  // namespace matrix
