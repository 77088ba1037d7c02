#pragma once
// The control's WAV readers. They never end the program: a file they cannot read gives the
// message of the routine that met the failure and an empty header, which the caller refuses.
#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/Variant.h"
#include "velmora/soundio/wavfile/WavReader.h"

namespace wavelume {

using soundio::WavHeader;

// Opens an existing file for reading (".wav" appended to a name without any "."); -1 after a
// message when there is none.
int16_t open_wav(const std::string& name);

// The header of the named file, or an empty one (sample rate 0) after a message. A chunk of an
// unknown kind whose size runs out of the file is reported and the scan goes on after its header.
WavHeader wavread(const std::string& name);

// Replaces `samples` by frames `first` to `last` (1-based, rounded, clamped to the file,
// exchanged when reversed; omitted: from the first, to the last frame): rank 1 (1..count) for
// one channel, else (1..channels, 1..count). 16-bit signed or 8-bit unsigned elements. Reading
// stops at the last whole frame that the file holds; a file without frames gives no elements.
void read_wavfile16(const std::string& name, runtime::Array& samples,
                    const runtime::Variant& first = runtime::Variant::missing(),
                    const runtime::Variant& last = runtime::Variant::missing());
void read_wavfile8(const std::string& name, runtime::Array& samples,
                   const runtime::Variant& first = runtime::Variant::missing(),
                   const runtime::Variant& last = runtime::Variant::missing());

}  // namespace wavelume
