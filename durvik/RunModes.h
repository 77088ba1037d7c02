#pragma once
// The engine program's two ways of running: WAV-file mode turns the split WAV input into
// "FOut.dat" until it is exhausted; live mode follows the growing recording until the run stops.
// Both read the run settings from the store and re-read the factors before every block.

namespace durvik {

// Reads "Status" and runs the matching mode; any other text returns at once, touching nothing.
// After a mode "EndAnal" = "2" is written.
void Command1_Click();

void RunWavMode();
void RunCDMode();

}  // namespace durvik
