#pragma once
// The run's output "FOut.dat" (16-bit stereo, headerless) as a WAV file: the conversion that
// play-output plays, and the save to a file the user names.
#include <string>

#include "velmora/app/RunState.h"

namespace velmora {

// The rate the output was made at: that of the last run, else "Fs".
int32_t OutputRate(const RunState& s);

// A save is possible: there is an output, and nothing plays or runs.
bool CanSaveOutput(const RunState& s);

// Wraps "FOut.dat" into the work folder's "Fout.wav" once per run and makes it the file that
// play-output plays. Nothing happens when the output was converted or saved since the run.
void ConvertOutputOnce(RunState& s);

// Writes "FOut.dat" into `wavPath`, which play-output plays from then on. False when the file
// was not written (the writer has shown why).
bool SaveOutput(RunState& s, const std::string& wavPath);

}  // namespace velmora
