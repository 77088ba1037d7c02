#pragma once
// Locale-free number <-> text. The decimal mark is always ".", whatever the process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// A real as text with at most `significant` significant digits (15 for 64-bit values, 7 for
// 32-bit ones): fixed notation for moderate magnitudes ("0.75", "-8000", "1.5"), otherwise
// mantissa and exponent ("1E+20", "1.5E-07"); no trailing zeros, no leading blank.
std::string formatReal(double v, int significant = 15);

std::string formatInteger(int64_t v);

// Reads a whole decimal number: optional blanks around, optional sign, digits with at most one
// decimal point and at least one digit, optional exponent ("e" or "E", optional sign, digits).
// Anything else (the empty text, "1,5", "abc", "1e") gives nothing, and so does a number beyond
// the double range; one too small for it reads as 0.
std::optional<double> parseDecimal(std::string_view text);

// True when the text is a well-formed number that parseDecimal refuses for its size.
bool decimalOverflows(std::string_view text);

// parseDecimal, then rounded halves-to-even into the width; nothing when the text is not a
// number or the value does not fit.
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<int16_t> parseInt16(std::string_view text);

}  // namespace runtime
