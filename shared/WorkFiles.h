#pragma once
// The work files through which the programs hand sound to one another (one spelling each), and
// the folders the programs find them in.
#include <string>
#include <string_view>

namespace shared {

inline constexpr std::string_view kFLeft = "FLeft.dat";      // one channel of a WAV source
inline constexpr std::string_view kFRight = "FRight.dat";    // the other channel of a stereo source
inline constexpr std::string_view kFRecord = "FRecord.dat";  // live capture, stereo 44100 Hz
inline constexpr std::string_view kFOut = "FOut.dat";        // the engine's output, stereo
inline constexpr std::string_view kFoutWav = "Fout.wav";     // the output wrapped as a WAV file
inline constexpr std::string_view kTestHtm = "TEST.HTM";     // temporary help page

// The folder of the running executable.
std::string programFolder();

// Where the work files live: $VELMORA_WORKDIR when set, else the program folder.
std::string workFolder();

// The full path of a work file (or any file name) in the work folder.
std::string workFile(std::string_view name);

}  // namespace shared
