#pragma once
// The bytes fwrite writes for a matrix object of the matrix library.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace soundio {

// Text matrices ("s"): every text, one byte per character, whatever the precision. Real ("r") and
// integer ("L") matrices: every value in the width of the precision ("uchar", "short", "long",
// "single", "double"), column by column. Nothing for another type tag or precision, or for an
// object that is no matrix.
std::optional<std::vector<uint8_t>> matrixObjectBytes(const runtime::Object* object, const std::string& precision);

}  // namespace soundio
