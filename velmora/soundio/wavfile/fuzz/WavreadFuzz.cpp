// libFuzzer target: any bytes as a WAV file through wavread and a first block read. The reader
// must return (an empty header when it refuses the file), never crash, hang or read outside the
// file, and leave no file open.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/Array.h"
#include "velmora/soundio/wavfile/BlockReaders.h"
#include "velmora/soundio/wavfile/FileTable.h"
#include "velmora/soundio/wavfile/WavReader.h"

namespace {

const std::string& inputPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/wavread-fuzz-" + std::to_string(::getpid()) + ".wav";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = inputPath();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    const soundio::WavHeader h = soundio::wavread(path);
    if (h.nBitsPerSample == 16 && h.nChannels >= 1 && h.nChannels <= 2 && h.SampleCount > 0) {
        const int16_t fid = soundio::open_wav(path);
        soundio::FileNumberGuard closing(fid);
        runtime::Array block(runtime::ElemType::Integer, runtime::Bounds{1, 0});
        const double last = static_cast<double>(std::min<int64_t>(h.SampleCount, 64));
        soundio::read_wavdata16(fid, block, h.DataStart, h.nChannels, h.nBitsPerSample, 0, 1, last);
    }
    // Every number closed again: the next open gets number 1.
    const int16_t probe = soundio::open_wav(path);
    if (probe != 1) std::abort();
    soundio::closeFile(probe);
    return 0;
}
