#pragma once
// Conversions from a 64-bit float to integers: "rounded" means nearest with halves to the even
// neighbour; a result outside the target width is error 6, never a wrap-around.
#include <cstdint>

namespace runtime {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double v);

// Int(v): the largest whole number not above v.
double Int(double v);

// Fix(v): the whole part, toward zero.
double Fix(double v);

// Rounded to 16 or 32 bits; error 6 when the rounded value (or NaN) lies outside the width.
int16_t toInt16(double v);
int32_t toInt32(double v);

// Exact integer narrowing with error 6 outside the target range.
int16_t narrowInt16(int64_t v);
int32_t narrowInt32(int64_t v);

}  // namespace runtime
