#include "velmora/app/WaveInput.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "runtime/Array.h"
#include "runtime/MessageHost.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/soundio/wavfile/BlockReaders.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace velmora {

namespace {

namespace entry = shared::entry;
namespace fs = std::filesystem;

constexpr int32_t kMinRate = 22050;
constexpr int64_t kBlockFrames = 32000;

std::string refusal(std::string_view requirement) {
    return "The file format does not match system requirements " + std::string(requirement) + " ";
}

// Makes (or empties) a channel file; -1 when it cannot be written.
int16_t openChannelFile(const std::string& path) {
    return soundio::openFile(path, soundio::Access::Write, /*create=*/true, /*truncate=*/true);
}

// Appends little-endian samples to an open work file in one write; false when it fell short.
bool append(int16_t fid, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(2 * samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto u = static_cast<uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<uint8_t>(u);
        bytes[2 * i + 1] = static_cast<uint8_t>(u >> 8);
    }
    return soundio::fileByNumber(fid)->write(bytes) == bytes.size();
}

}  // namespace

std::optional<std::string> inputFormatRefusal(const soundio::WavHeader& h) {
    // The reader gives an empty header (after its own message) for a file it cannot read: that
    // is no WAV file at all, whatever its zero fields would say.
    if (h == soundio::WavHeader{}) return "The file is not a valid WAV file.";
    if (h.nBitsPerSample < 16) return refusal("Audio sample Size must be 16 bit or biger");
    if (h.nSamplesPerSec < kMinRate) return refusal("Audio sample Rate must be 22 KHZ or biger");
    if (h.nBitsPerSample != 16) return refusal("Audio sample Size must be 16 bit");
    if (h.wFormatTag != 1) return refusal("Audio must be PCM");
    if (h.nChannels != 1 && h.nChannels != 2) return refusal("Audio must be mono or stereo");
    return std::nullopt;
}

bool DivideCDTrack(const std::string& path) {
    const soundio::WavHeader h = soundio::wavread(path);
    shared::writeInt(entry::Fs, h.nSamplesPerSec);
    shared::writeInt(entry::Ch, h.nChannels);
    shared::writeInt(entry::Bt, h.nBitsPerSample);
    if (inputFormatRefusal(h)) return false;  // nothing the engine could read

    const bool stereo = h.nChannels == 2;
    const std::string leftPath = shared::workFile(shared::kFLeft);
    const std::string rightPath = shared::workFile(shared::kFRight);
    std::error_code ec;
    if (!stereo) fs::remove(rightPath, ec);

    const int16_t right = stereo ? openChannelFile(rightPath) : int16_t{0};
    soundio::FileNumberGuard rightGuard(stereo ? right : int16_t{-1});
    if (right < 0) return false;
    const int16_t left = openChannelFile(leftPath);
    soundio::FileNumberGuard leftGuard(left);
    if (left < 0) {
        runtime::showMessage("-1");
        return false;
    }
    const int16_t wav = soundio::open_wav(path);
    soundio::FileNumberGuard wavGuard(wav);
    if (wav < 0) return false;

    // The declared frames, but never past the last whole frame the file holds.
    const int64_t frameBytes = int64_t{h.nChannels} * 2;
    const int64_t held = std::max<int64_t>(h.FileLength - h.DataStart + 1, 0) / frameBytes;
    const int64_t frames = std::min(h.SampleCount, held);

    runtime::Array block(runtime::ElemType::Integer, runtime::Bounds{1, 0});
    std::vector<int16_t> first, second;
    for (int64_t done = 0; done < frames; done += kBlockFrames) {
        const int64_t n = std::min(kBlockFrames, frames - done);
        soundio::read_wavdata16(wav, block, h.DataStart, h.nChannels, h.nBitsPerSample, 0, double(done + 1),
                                double(done + n));
        const std::span<const int16_t> samples = block.data<int16_t>();
        if (!stereo) {
            first.assign(samples.begin(), samples.end());
            if (!append(left, first)) return false;
            continue;
        }
        first.resize(size_t(n));
        second.resize(size_t(n));
        for (size_t k = 0; k < size_t(n); ++k) {
            first[k] = samples[2 * k];
            second[k] = samples[2 * k + 1];
        }
        if (!append(right, second) || !append(left, first)) return false;
    }
    return true;
}

}  // namespace velmora
