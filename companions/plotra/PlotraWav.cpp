/*
 * Header reading opens and closes the file within one call, while a direct caller of open_wav gets
 * an open number to close itself.
 */
#include "companions/plotra/PlotraWav.h"

#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace plotra {

int16_t open_wav(const std::string& name) {
    return soundio::openInputFile(name, "wav", "Error using open_wav.",
                                  " Cannot open specifid WAV file for input, because file not exist.");
}

soundio::WavHeader wavread(const std::string& name) {
    const int16_t fid = open_wav(name);
    if (fid < 0) return {};
    // Made only once the number is known to be valid, it holds the file open until the header is
    // read.
    soundio::FileNumberGuard closing(fid);
    return soundio::readWavHeader(fid, soundio::BadChunkSize::ReportAndGoOn);
}

}  // namespace plotra
