/*
 * Turns doubles and wide integers into narrower integers, throwing overflow when the result does
 * not fit. Doubles are rounded before the range check, so for 16 bits 32767.4 passes as 32767
 * while 32767.5 becomes 32768 and throws.
 */
#include "runtime/Rounding.h"

#include <cmath>

#include "runtime/Errors.h"

namespace runtime {

double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    // Exact tie: for -2.5 the floor is -3 and fmod gives -1, not 0, so the result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double Int(double v) { return std::floor(v); }

double Fix(double v) { return std::trunc(v); }

namespace {
template <class T>
T roundChecked(double v, double lo, double hi) {
    const double r = roundHalfEven(v);
    // Must precede the cast, which is undefined for a double outside T's range.
    if (!(r >= lo && r <= hi)) throw Error(ErrOverflow);  // also catches NaN
    return static_cast<T>(r);
}
}  // namespace

int16_t toInt16(double v) { return roundChecked<int16_t>(v, -32768.0, 32767.0); }

int32_t toInt32(double v) { return roundChecked<int32_t>(v, -2147483648.0, 2147483647.0); }

int16_t narrowInt16(int64_t v) {
    if (v < INT16_MIN || v > INT16_MAX) throw Error(ErrOverflow);
    return static_cast<int16_t>(v);
}

int32_t narrowInt32(int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) throw Error(ErrOverflow);
    return static_cast<int32_t>(v);
}

}  // namespace runtime
