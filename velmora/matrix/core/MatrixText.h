#pragma once
// What the text forms of the numeric matrices share: the common power of ten, the reading of their
// optional arguments, the blank units that right-align each number, and the text matrix they fill.
//
// A printer finds the exponent of ten e of the largest magnitude, shows every element times
// 10^(Field - e - 1), and keeps e + 1 - Field in the text matrix's PowerOfExp, so that a shown
// number times 10^PowerOfExp is the element. Each number gets one blank unit per integer digit it
// has fewer than the widest shown number.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Variant.h"
#include "velmora/matrix/core/clsString.h"

namespace matrix {

// Shows numbers times 10^(field - e - 1).
class CommonPower {
public:
    // Error 6 when e + 1 - field leaves 16 bits.
    CommonPower(int32_t field, int32_t e);

    int16_t power() const { return power_; }

    // x times 10^(field - e - 1). Where that factor alone would leave the double range (the power of
    // a subnormal or of a huge magnitude) it is applied in two steps, so the shown number stays
    // finite. A finite x that still scales beyond the range (a field far wider than any double) is
    // error 6. Infinity and NaN stay as they are.
    double scaled(double x) const;

private:
    int16_t power_;
    int32_t shift_;  // -power_
    double factor_;
};

// The numbers of a real matrix, or one part of a complex matrix, on their way to text.
class PrintedNumbers {
public:
    explicit PrintedNumbers(std::span<const double> values);

    // Some element is not zero (NaN counts as not zero).
    bool present() const { return present_; }
    // The exponent of ten of the largest finite magnitude (0 when every element is infinite or NaN);
    // 1 when no element is non-zero.
    int16_t exponent() const { return exponent_; }

    // Scales every element by `power` and measures the widest result.
    void scale(const CommonPower& power);
    double shown(size_t k) const { return shown_[k]; }
    // Integer digits less one of the widest shown finite number, at least `least`.
    void widen(int32_t least) { width_ = std::max(width_, least); }
    // Blank units before shown number k: one per integer digit it has fewer than the widest. Never
    // negative, so a number is never replaced by the "0" of a negative field.
    int32_t units(size_t k) const;

private:
    std::span<const double> values_;
    std::vector<double> shown_;
    bool present_ = false;
    int16_t exponent_ = 1;
    int32_t width_ = 0;
};

// Integer digits less one of x: its exponent of ten, at least 0.
int32_t digitExponent(double x);

// The printers' optional arguments: Field as a whole number (nothing when missing), Tolerance as the
// decimals count (4 when missing), NotePad as the pad flag (0 when missing or 0, else 1). A Field or
// Tolerance that is no number is error 13, one beyond 32 bits error 6.
std::optional<int32_t> fieldArgument(const runtime::Variant& Field);
int32_t decimalsArgument(const runtime::Variant& Tolerance);
int32_t padArgument(const runtime::Variant& NotePad);

// A new text matrix of rows x cols (one row stored as a row) holding texts in column order, named
// S, with PowerOfExp = power.
std::shared_ptr<clsString> printedMatrix(int32_t rows, int32_t cols, std::vector<std::string> texts, int16_t power,
                                         const OptText& S);

// Every element " 0": the text form of a matrix whose elements are all zero.
std::vector<std::string> zeroTexts(size_t count);

}  // namespace matrix
