#include "velmora/matrix/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/Errors.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

using runtime::Array;
using runtime::Variant;

int16_t ExponentOfTen(double x) {
    double a = std::fabs(x);
    // Infinity would divide for ever and NaN compares false everywhere: neither has a power of ten.
    if (a == 0.0 || !std::isfinite(a)) return 0;
    int16_t k = 0;
    if (a < 0.1) {
        do {
            a *= 10;
            --k;
        } while (a < 0.1);
        return static_cast<int16_t>(k - 1);
    }
    if (a >= 1) {
        do {
            a /= 10;
            ++k;
        } while (a >= 1);
        return static_cast<int16_t>(k - 1);
    }
    return -1;
}

namespace {

double elementAt(const Array& a, size_t k) { return StoreTraits<double>::from(a, k); }

// A new double array with the bounds of `a`, element k = f(element k).
template <class F> Array mapped(const Array& a, F f) {
    std::vector<double> out(a.size());
    for (size_t k = 0; k < a.size(); ++k) out[k] = f(elementAt(a, k));
    if (a.rank() == 1) return Array::of(std::move(out), a.lower(1));
    return Array::of(std::move(out), a.bounds(1), a.bounds(2));
}

// Adds one unit in the last digit of an unsigned decimal text ("9.99" -> "10.00").
void incrementLastDigit(std::string& s) {
    for (size_t k = s.size(); k-- > 0;) {
        if (s[k] == '.') continue;
        if (s[k] != '9') {
            ++s[k];
            return;
        }
        s[k] = '0';
    }
    s.insert(s.begin(), '1');
}

// |v| in fixed point with exactly `decimals` digits, exact when `decimals` covers every binary
// digit of v.
std::string fixedDigits(double magnitude, int32_t decimals) {
    std::string buf(static_cast<size_t>(decimals) + 330, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, decimals);
    buf.resize(static_cast<size_t>(res.ptr - buf.data()));
    return buf;
}

// Field and decimal counts are 16-bit counts: a larger one is error 6 (overflow), as it would be
// when such a count is stored, rather than a text of gigabytes.
constexpr int32_t kMaxCount = 32767;
void checkCount(int32_t n) {
    if (n > kMaxCount) throw runtime::Error(runtime::ErrOverflow);
}

std::string indent(int32_t P, int32_t F) {
    checkCount(F);
    return std::string(F > 0 ? static_cast<size_t>(F) * (P == 0 ? 2 : 1) : 0, ' ');
}

// Arguments of any kind read as whole numbers; `fallback` for a missing or non-numeric one.
int32_t wholeOr(const Variant& v, int32_t fallback) {
    if (v.isMissing() || !v.isNumeric()) return fallback;
    const double d = v.toDouble();
    if (!(d > -2147483648.0 && d < 2147483647.0)) return d < 0 ? INT32_MIN : INT32_MAX;
    return static_cast<int32_t>(std::nearbyint(d));
}
int32_t padSelector(const Variant& P) { return P.isNumeric() && !P.isMissing() && P.toDouble() == 0.0 ? 0 : 1; }

constexpr int32_t kDefaultDecimals = 4;

// Runs a typed formatter with the decimals read from D, writing D back when it was negative.
template <class F> std::string withDecimals(Variant& D, F format) {
    int32_t d = wholeOr(D, kDefaultDecimals);
    const int32_t given = d;
    std::string text = format(d);
    if (given < 0) D = Variant(int32_t{0});
    return text;
}

}  // namespace

double MaxOfArray(const Array& a) {
    if (a.size() == 0) return 0.0;
    double best = elementAt(a, 0);
    // Rows outer, columns inner: storage runs the row index fastest.
    const auto rows = a.rank() == 1 ? size_t{1} : static_cast<size_t>(a.bounds(1).count());
    const auto cols = a.size() / rows;
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < cols; ++j) {
            const double v = elementAt(a, j * rows + i);
            if (v > best) best = v;
        }
    return best;
}

Array AbsArray(const Array& a) { return mapped(a, [](double v) { return std::fabs(v); }); }

Array ScaleArray(const Array& a, double k) { return mapped(a, [k](double v) { return v * k; }); }

namespace {

// Decimal digits after the point that the exact binary value of `magnitude` has.
int32_t exactDecimalDigits(double magnitude) {
    if (magnitude == 0.0) return 0;
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    return std::clamp(53 - binaryExponent, 0, 1100);
}

enum class Tie { AwayFromZero, ToEven };

// |v| in fixed point with exactly `decimals` digits, rounded from its exact binary value; a value
// exactly halfway goes by `tie`.
std::string roundedDigits(double magnitude, int32_t decimals, Tie tie) {
    const int32_t exactDigits = exactDecimalDigits(magnitude);
    if (exactDigits <= decimals) return fixedDigits(magnitude, decimals);
    // The exact expansion, cut after `decimals` digits: the rest rounds the last digit up when it
    // is above one half, and when it is exactly one half by the tie rule.
    std::string text = fixedDigits(magnitude, exactDigits);
    const size_t point = text.find('.');
    const size_t cut = point + static_cast<size_t>(decimals) + 1;
    const bool exactHalf = text[cut] == '5' && text.find_first_not_of('0', cut + 1) == std::string::npos;
    bool up = text[cut] >= '5';
    text.resize(decimals > 0 ? cut : point);
    if (exactHalf && tie == Tie::ToEven) up = (text.back() - '0') % 2 == 1;
    if (up) incrementLastDigit(text);
    return text;
}

}  // namespace

std::string decimalText(double v, int32_t decimals) {
    checkCount(decimals);
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
    const std::string text = roundedDigits(std::fabs(v), std::max(decimals, 0), Tie::AwayFromZero);
    return v < 0 ? "-" + text : text;
}

double roundToDecimals(double x, int32_t decimals) {
    if (!std::isfinite(x) || decimals < 0 || exactDecimalDigits(std::fabs(x)) <= decimals) return x;
    const std::string text = roundedDigits(std::fabs(x), decimals, Tie::ToEven);
    double r = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), r);
    return std::copysign(r, x);
}

std::string FormatRealNumber(double x, int32_t P, int32_t F, int32_t& D) {
    if (D < 0) D = 0;
    if (F < 0) return "0";
    std::string pad = indent(P, F);
    if (x > 0) pad += ' ';
    return pad + decimalText(x, D);
}

std::string FormatRealNumber(const Variant& x, const Variant& P, const Variant& F, Variant& D) {
    if (x.isMissing() || !x.isNumeric()) return "0";
    return withDecimals(D, [&](int32_t& d) { return FormatRealNumber(x.toDouble(), padSelector(P), wholeOr(F, 0), d); });
}

std::string FormatComplexNumber(double a, double b, int32_t P, int32_t F1, int32_t F2, int32_t& D) {
    const char* minus = P == 0 ? " - " : " -  ";
    const char* separator = b < 0 ? minus : " + ";
    if (D < 0) D = 0;
    const std::string imaginary = indent(P, F2) + decimalText(std::fabs(b), D) + "i";
    if (F1 < 0) return std::string("0").append(separator).append(imaginary);
    std::string pad1 = indent(P, F1);
    if (a > 0) pad1 += ' ';
    std::string r = decimalText(a, D);
    if (a < 0 && r[0] != '-') r.insert(r.begin(), '-');
    if (F2 < 0) return pad1 + r;
    return pad1 + r + separator + imaginary;
}

std::string FormatComplexNumber(double a, double b, const Variant& P, const Variant& F1, const Variant& F2,
                                Variant& D) {
    return withDecimals(D, [&](int32_t& d) {
        return FormatComplexNumber(a, b, padSelector(P), wholeOr(F1, 0), wholeOr(F2, 0), d);
    });
}

}  // namespace matrix
