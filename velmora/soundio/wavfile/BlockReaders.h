#pragma once
// Runs of frames from the data chunk of an open WAV file, and the opener of headerless sample files.
#include <cstdint>
#include <string>

#include "runtime/Array.h"

namespace soundio {

// Replaces `dest` by frames `first` to `last` (1-based, whole numbers of any numeric type) read
// from the data chunk at `DataStart`: rank 1 (1..n) for one channel, else rank 2 (channel 1..
// nChannels, frame 1..n) in the file's interleaved order. 16-bit samples as they stand, or 8-bit
// ones (128 is silence). Elements past the end of the file are 0. The sixth argument is unused.
// The file is left after the last frame read.
void read_wavdata16(int16_t fid, runtime::Array& dest, int64_t DataStart, int16_t nChannels, int16_t nBitsPerSample,
                    int32_t unused, double first, double last);
void read_wavdata8(int16_t fid, runtime::Array& dest, int64_t DataStart, int16_t nChannels, int16_t nBitsPerSample,
                   int32_t unused, double first, double last);

// Opens an existing headerless sample file for reading (".dat" appended to a file name without
// any "."); -1 after a message when there is none.
int16_t open_dat(const std::string& name);

}  // namespace soundio
