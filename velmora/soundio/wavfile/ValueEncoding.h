#pragma once
// The byte forms that fwrite writes: single numbers in a named width and arrays in storage order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Array.h"

namespace soundio {

// `value` as "uchar", "short", "long" (rounded halves to even; error 6 outside the width),
// "double", or "single" when `singleAllowed`; nothing for any other precision.
std::optional<std::vector<uint8_t>> encodeNumber(double value, const std::string& precision, bool singleAllowed);

// Every element in storage order (first index fastest), without a descriptor; texts one byte per
// character, without a length.
std::vector<uint8_t> encodeArray(const runtime::Array& array);

}  // namespace soundio
