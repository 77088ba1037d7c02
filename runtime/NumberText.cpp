#include "runtime/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/Rounding.h"

namespace runtime {

std::string formatReal(double v, int significant) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
    if (v == 0.0) return "0";
    // Round to the wanted digits once, in scientific form, then lay the digits out.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
    std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    const int exponent = std::stoi(sci.substr(ePos + 1));
    std::string mant = sci.substr(0, ePos);
    const bool negative = mant[0] == '-';
    if (negative) mant.erase(0, 1);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < significant) {
        if (exponent < 0) {
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
            out += digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                   digits.substr(static_cast<size_t>(exponent) + 1);
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out.append(".").append(digits, 1);
    const int absExp = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    if (absExp < 10) out += '0';
    out += std::to_string(absExp);
    return out;
}

std::string formatInteger(int64_t v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of the first significant digit of a nonzero `mantissa` (digits with at most
// one point) times 10^`exponent` (optional sign, digits). Only its sign is used, so the exponent
// saturates far from the limits of long long.
long long leadingPowerOfTen(std::string_view mantissa, std::string_view exponent) {
    long long power = 0;
    const bool negativeExponent = !exponent.empty() && exponent[0] == '-';
    for (char c : exponent)
        if (isDigit(c)) power = std::min(power * 10 + (c - '0'), 1'000'000'000'000LL);
    const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const auto first = static_cast<long long>(mantissa.find_first_not_of("0."));
    // Digits before the point count down from point - 1 to 0; after it, from -1.
    return (negativeExponent ? -power : power) + (first < point ? point - first - 1 : point - first);
}

struct DecimalRead {
    std::optional<double> value;
    bool overflow = false;
};

DecimalRead readDecimal(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string_view s = text.substr(b, e - b);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t numberStart = i;
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) ++digits;
        else if (s[i] == '.' && !point) point = true;
        else break;
    }
    if (digits == 0) return {};
    const size_t mantissaEnd = i;
    std::string_view exponent;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const size_t exponentStart = ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return {};
        exponent = s.substr(exponentStart, i - exponentStart);
    }
    if (i != s.size()) return {};
    std::string_view number = s.substr(numberStart);
    // from_chars does not take a leading '+', and wants a digit before a leading '.'.
    std::string fixed(number[0] == '.' ? "0" : "");
    fixed += number;
    double value = 0;
    auto res = std::from_chars(fixed.data(), fixed.data() + fixed.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Out of range either way: the place of the first significant digit tells which way. A
        // value below the smallest subnormal rounds to 0; one beyond the largest double is no
        // double at all.
        if (leadingPowerOfTen(s.substr(numberStart, mantissaEnd - numberStart), exponent) >= 0)
            return {std::nullopt, true};
        value = 0.0;
    } else if (res.ec != std::errc() || res.ptr != fixed.data() + fixed.size()) {
        return {};
    }
    return {negative ? -value : value};
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) { return readDecimal(text).value; }

bool decimalOverflows(std::string_view text) { return readDecimal(text).overflow; }

namespace {
template <class T, class F>
std::optional<T> parseRounded(std::string_view text, F convert) {
    auto v = parseDecimal(text);
    if (!v) return std::nullopt;
    try {
        return convert(*v);
    } catch (...) {
        return std::nullopt;
    }
}
}  // namespace

std::optional<int32_t> parseInt32(std::string_view text) { return parseRounded<int32_t>(text, toInt32); }

std::optional<int16_t> parseInt16(std::string_view text) { return parseRounded<int16_t>(text, toInt16); }

}  // namespace runtime
