#pragma once
// A WAV file as the system's input: the check that the chain can process it, and the split of
// its samples into the engine's two headerless channel files.
#include <optional>
#include <string>
#include <string_view>

#include "velmora/soundio/wavfile/WavReader.h"

namespace velmora {

inline constexpr std::string_view kWrongFormatTitle = "Wrong File Format";

// The message that refuses a file the chain cannot process (not a WAV file the reader could read,
// or not 16-bit PCM with 1 or 2 channels at 22050 Hz or more), or nothing when it is fine.
std::optional<std::string> inputFormatRefusal(const soundio::WavHeader& h);

// Writes "Fs", "Ch" and "Bt" of the file, then its first sample of every frame to "FLeft.dat"
// and, for a stereo file, the second to "FRight.dat" (a mono file's old "FRight.dat" goes).
// Only the whole frames that the file holds are split. False when a work file cannot be made.
bool DivideCDTrack(const std::string& path);

}  // namespace velmora
