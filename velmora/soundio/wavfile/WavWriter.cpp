#include "velmora/soundio/wavfile/WavWriter.h"

#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "runtime/Variant.h"
#include "velmora/soundio/wavfile/BlockReaders.h"
#include "velmora/soundio/wavfile/FileNames.h"
#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "velmora/soundio/wavfile/FileTable.h"
#include "velmora/soundio/wavfile/SingleByteText.h"

namespace soundio {

namespace {

constexpr int64_t kHeaderBytes = 58;
constexpr int64_t kCopyBlock = 65536;
constexpr int64_t kMaxChunkSize = std::numeric_limits<uint32_t>::max();

// A 32-bit header field: the unsigned value's bits, written through the signed "long" form.
runtime::Variant dword(int64_t value) { return runtime::Variant(static_cast<int32_t>(static_cast<uint32_t>(value))); }

// Copies `length` bytes from the start of `in` to the current position of `out`; false when a
// read or a write falls short.
bool copyBytes(OpenFile& in, OpenFile& out, int64_t length) {
    std::vector<uint8_t> block(static_cast<size_t>(std::min(length, kCopyBlock)));
    in.setPosition(1);
    for (int64_t left = length; left > 0;) {
        const std::span<uint8_t> part(block.data(), static_cast<size_t>(std::min(left, kCopyBlock)));
        if (in.read(part) != part.size() || out.write(part) != part.size()) return false;
        left -= static_cast<int64_t>(part.size());
    }
    return true;
}

struct Layout {
    int64_t dataLen;
    int32_t Fs;
    int16_t Bits;
    int16_t Channels;
    int32_t blockAlign;
    int64_t avgBytesPerSec;
    int64_t pad;  // RIFF pads an odd-sized data chunk with one zero byte
};

// The samples, the pad byte, the trailer, then the header at position 1, so that the header
// stands only over a complete file.
bool writeWav(int16_t fo, OpenFile& in, const Layout& l, const std::string& trailer) {
    OpenFile& out = *fileByNumber(fo);
    out.setPosition(kHeaderBytes + 1);
    if (!copyBytes(in, out, l.dataLen)) return false;
    std::vector<uint8_t> tail(static_cast<size_t>(l.pad), uint8_t{0});
    const std::vector<uint8_t> text = textToSingleByte(trailer);
    tail.insert(tail.end(), text.begin(), text.end());
    if (out.write(tail) != tail.size()) return false;

    using runtime::Variant;
    const std::vector<std::pair<Variant, const char*>> header = {
        {Variant("RIFF"), "_string"}, {dword(l.dataLen + l.pad + 50), "long"},
        {Variant("WAVE"), "_string"}, {Variant("fmt "), "_string"},
        {Variant(int32_t{18}), "long"}, {Variant(int16_t{1}), "short"},
        {Variant(l.Channels), "short"}, {Variant(l.Fs), "long"},
        {dword(l.avgBytesPerSec), "long"}, {Variant(static_cast<int16_t>(l.blockAlign)), "short"},
        {Variant(l.Bits), "short"}, {Variant(int16_t{0}), "short"},
        {Variant("fact"), "_string"}, {Variant(int32_t{4}), "long"},
        {dword(l.dataLen / l.blockAlign), "long"}, {Variant("data"), "_string"},
        {dword(l.dataLen), "long"},
    };
    if (fseek(fo, 0, "SEEK_SET").Status != 0) return false;
    for (const auto& [value, precision] : header)
        if (fwrite(fo, value, precision) == 0) return false;
    return true;
}

}  // namespace

void wavwrite(const std::string& datName, int32_t Fs, int16_t Bits, int16_t Channels, std::string& wavName,
              const std::string& Trailer) {
    const int16_t fd = open_dat(datName);
    if (fd < 0) return;  // open_dat has said why; nothing is written
    FileNumberGuard closeInput(fd);
    OpenFile& in = *fileByNumber(fd);
    if (wavName.empty()) wavName = withExtensionAfterFirstDot(datName, "wav");

    Layout l{in.length(), Fs, Bits, Channels, int32_t{Bits} * Channels / 8, int64_t{Bits} * Fs * Channels / 8, 0};
    l.pad = l.dataLen & 1;
    // Checked before the output is touched, so that an existing file of that name is kept.
    if (Bits < 1 || Channels < 1 || Fs < 1 || l.blockAlign < 1 || l.blockAlign > std::numeric_limits<int16_t>::max() ||
        l.avgBytesPerSec > kMaxChunkSize) {
        showFileError("Error using wavwrite",
                      " Invalid format: rate, bits and channels must be positive, a frame 1 to 32767 whole bytes.");
        return;
    }
    if (50 + l.dataLen + l.pad > kMaxChunkSize) {
        showFileError("Error using wavwrite", " Data too long for a WAV file: at most 4294967244 bytes.");
        return;
    }

    const int16_t fo = fopen(wavName, "wb");
    if (fo < 0) {
        showFileError("Error using fopen.", " Cannot open  WAV file for output.");
        return;
    }
    FileNumberGuard closeOutput(fo);
    if (!writeWav(fo, in, l, Trailer)) {
        closeOutput.close();
        std::remove(wavName.c_str());
        showFileError("Error using wavwrite", " Cannot write WAV file: " + wavName);
    }
}

}  // namespace soundio
