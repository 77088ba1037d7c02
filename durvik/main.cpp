// Durvik: the tempo and pitch engine. No arguments, no window: it reads the run settings from
// the store and works until its input is exhausted or the run is stopped.
#include <cstdio>
#include <exception>

#include "durvik/BlockChain.h"
#include "durvik/KernelChoice.h"
#include "durvik/RunModes.h"
#include "shared/StopSignals.h"

int main() {
    try {
        // A stop signal ends either mode as the run's end does.
        const shared::StopSignals stopSignals;
        durvik::useFastestInstructionSet(durvik::blockSizeForRate(44100));
        durvik::Command1_Click();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Durvik: %s\n", e.what());
        return 1;
    }
}
