/*
 * Scales numbers by one shared power of ten and works out the blanks that align them.
 * PrintedNumbers finds the exponent of the largest finite magnitude, a CommonPower multiplies each
 * number, and units() compares digit counts. scale() must run before shown() or units(), and
 * widen() after scale(), which overwrites the width. The values are viewed, not copied, so they
 * must outlive scale().
 */
#include "velmora/matrix/core/MatrixText.h"

#include <algorithm>
#include <cmath>

#include "runtime/Errors.h"
#include "runtime/Rounding.h"
#include "velmora/matrix/core/NumberFormat.h"

namespace matrix {

namespace {

// Beyond this a power of ten is no longer a normal double.
constexpr int32_t kLargestSafeShift = 300;

}  // namespace

// With field 3 and e = 5 the power is 3 and the factor 10^-3, so 123456 shows as 123.456.
CommonPower::CommonPower(int32_t field, int32_t e)
    : power_(runtime::narrowInt16(int64_t{e} + 1 - field)), shift_(-power_), factor_(std::pow(10.0, shift_)) {}

double CommonPower::scaled(double x) const {
    if (!std::isfinite(x)) return x;
    double r;
    if (shift_ >= -kLargestSafeShift && shift_ <= kLargestSafeShift) {
        r = x * factor_;
    } else {
        // For shift 310, 10^310 alone is infinite; two factors of 10^155 bring 1e-310 to about 1.
        const int32_t half = shift_ / 2;
        r = x * std::pow(10.0, half) * std::pow(10.0, shift_ - half);
    }
    if (!std::isfinite(r)) throw runtime::Error(runtime::ErrOverflow);
    return r;
}

PrintedNumbers::PrintedNumbers(std::span<const double> values) : values_(values) {
    double largest = 0.0;
    for (const double v : values) {
        if (v != 0.0 || std::isnan(v)) present_ = true;
        if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    }
    // Input of only NaN arrives here with largest 0 and gets exponent 0; all zeros keep the
    // initial 1.
    if (present_) exponent_ = ExponentOfTen(largest);
}

void PrintedNumbers::scale(const CommonPower& power) {
    shown_.clear();
    shown_.reserve(values_.size());
    double widest = 0.0;
    for (const double v : values_) {
        shown_.push_back(power.scaled(v));
        if (std::isfinite(shown_.back())) widest = std::max(widest, std::fabs(shown_.back()));
    }
    width_ = digitExponent(widest);
}

// If the widest shown number is 123.4, width_ is 2: 45.6 gets one unit, 5.6 two.
int32_t PrintedNumbers::units(size_t k) const { return std::max(width_ - digitExponent(shown_[k]), 0); }

int32_t digitExponent(double x) { return std::max<int32_t>(ExponentOfTen(x), 0); }

std::optional<int32_t> fieldArgument(const runtime::Variant& Field) {
    if (Field.isMissing()) return std::nullopt;
    return Field.toLong();
}

int32_t decimalsArgument(const runtime::Variant& Tolerance) {
    constexpr int32_t kDefaultDecimals = 4;
    return Tolerance.isMissing() ? kDefaultDecimals : Tolerance.toLong();
}

int32_t padArgument(const runtime::Variant& NotePad) {
    if (NotePad.isMissing()) return 0;
    // A non-numeric value selects 1 without being converted.
    return NotePad.isNumeric() && NotePad.toDouble() == 0.0 ? 0 : 1;
}

std::shared_ptr<clsString> printedMatrix(int32_t rows, int32_t cols, std::vector<std::string> texts, int16_t power,
                                         const OptText& S) {
    auto result = clsString::fromStore(Store<std::string>::ofValues(rows, cols, std::move(texts)));
    result->Name = S.value_or(std::string());
    result->PowerOfExp = runtime::Variant(power);
    return result;
}

std::vector<std::string> zeroTexts(size_t count) { return std::vector<std::string>(count, " 0"); }

}  // namespace matrix
