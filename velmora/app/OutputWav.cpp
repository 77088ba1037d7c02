#include "velmora/app/OutputWav.h"

#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/soundio/wavfile/FileTable.h"
#include "velmora/soundio/wavfile/WavWriter.h"

namespace velmora {

namespace {

// "FOut.dat" always holds 16-bit stereo frames, whatever the source was.
bool writeOutput(int32_t rate, std::string wavPath) {
    soundio::wavwrite(shared::workFile(shared::kFOut), rate, 16, 2, wavPath, "");
    return soundio::fileExists(wavPath);
}

}  // namespace

int32_t OutputRate(const RunState& s) { return s.runRate > 0 ? s.runRate : shared::readInt32(shared::entry::Fs); }

bool CanSaveOutput(const RunState& s) {
    return soundio::fileExists(shared::workFile(shared::kFOut)) && !s.g_bPlaying && !s.g_bProcessing;
}

void ConvertOutputOnce(RunState& s) {
    if (s.g_bOutNotConverted != 1) return;
    s.g_bOutNotConverted = 0;
    // Named in full: a name derived from the data file would differ in case and break at a "."
    // anywhere in the folder's path.
    const std::string wav = shared::workFile(shared::kFoutWav);
    writeOutput(OutputRate(s), wav);
    s.g_szOutputWav = wav;
}

bool SaveOutput(RunState& s, const std::string& wavPath) {
    s.g_szOutputWav = wavPath;
    const bool written = writeOutput(OutputRate(s), wavPath);
    s.g_bOutNotConverted = 0;
    return written;
}

}  // namespace velmora
