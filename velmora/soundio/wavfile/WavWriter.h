#pragma once
// Wraps a headerless sample file into a WAV file: a 58-byte header (an 18-byte format chunk and a
// fact chunk), the samples byte for byte, and optionally a trailing text after the data chunk.
#include <cstdint>
#include <string>

namespace soundio {

// Writes `wavName` (created anew) from the sample file `datName` (".dat" appended to a file name
// without any "."). An empty `wavName` is derived from `datName` (its file name up to the first
// "." followed by "wav") and handed back. Failures are shown as messages; a WAV file is either
// written whole with a header that matches it, or not at all.
void wavwrite(const std::string& datName, int32_t Fs, int16_t Bits, int16_t Channels, std::string& wavName,
              const std::string& Trailer);

}  // namespace soundio
