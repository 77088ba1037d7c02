#pragma once
// The oscilloscope's WAV readers: the shared header reader with the oscilloscope's own message for
// a missing file. Neither ends the program: a failure shows its message and gives -1 or an empty
// header, which the oscilloscope then has nothing to draw from.
#include <cstdint>
#include <string>

#include "velmora/soundio/wavfile/WavReader.h"

namespace plotra {

// Opens an existing WAV file for reading (".wav" appended to a name without "."); -1 after a
// message when there is none.
int16_t open_wav(const std::string& name);

// The header of the named WAV file, or an empty one after a message. A chunk of an unknown kind
// whose size runs out of the file is reported and the scan goes on after its header.
soundio::WavHeader wavread(const std::string& name);

}  // namespace plotra
