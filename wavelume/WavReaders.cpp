/*
 * Reads a range of frames from a named WAV file into an array. The 16-bit and 8-bit readers share
 * one helper, which reads the header, clamps the optional bounds to a frame range, opens the file
 * again and passes the range to the matching block reader. The header is read through its own file
 * number, which is closed before the second opening.
 */
#include "wavelume/WavReaders.h"

#include <algorithm>

#include "runtime/Rounding.h"
#include "velmora/soundio/wavfile/BlockReaders.h"
#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace wavelume {

namespace {

using ReadFrames = void (*)(int16_t, runtime::Array&, int64_t, int16_t, int16_t, int32_t, double, double);

// Bounds 1 to 0 hold no elements. The channel dimension is at least 1, so a channel count of 0
// still gives a valid first dimension.
runtime::Array noFrames(runtime::ElemType type, int16_t channels) {
    return channels == 1 ? runtime::Array(type, runtime::Bounds{1, 0})
                         : runtime::Array(type, runtime::Bounds{1, std::max<int16_t>(channels, 1)}, runtime::Bounds{1, 0});
}

void readSamples(const std::string& name, runtime::Array& samples, const runtime::Variant& first,
                 const runtime::Variant& last, runtime::ElemType type, ReadFrames readFrames) {
    const WavHeader h = wavread(name);
    const int64_t n = h.SampleCount;
    int64_t f = first.isMissing() ? 1 : first.toLong();
    if (f < 1) f = 1;
    if (f > n) f = n;
    int64_t l = n;
    if (!last.isMissing()) {
        l = last.toLong();
        if (l < 1) l = 1;
        if (l > n) l = n;
        // With 100 frames, a request for 150 to 20 is first clamped to 100 and 20, then exchanged
        // to 20 to 100.
        if (l < f) std::swap(f, l);
    }
    const int32_t bytesPerFrame = runtime::narrowInt16(int32_t{h.nBitsPerSample} * h.nChannels) / 8;
    runtime::narrowInt32(h.DataStart + (f - 1) * bytesPerFrame);  // the start position in 32 bits

    const int16_t fid = open_wav(name);
    soundio::FileNumberGuard closing(fid);  // closed on every path, a file without frames too
    // bytesPerFrame is a divisor below and fid is used to find the file, so both must be tested
    // before that.
    if (n < 1 || bytesPerFrame < 1 || fid < 0) {
        samples = noFrames(type, h.nChannels);
        return;
    }
    // Frames past the end of the file are not made up: the read stops at its last whole frame.
    const int64_t inFile = std::max<int64_t>(soundio::fileByNumber(fid)->length() - h.DataStart + 1, 0) / bytesPerFrame;
    // DataStart counts from 1: a file of 1047 bytes with DataStart 45 has 1003 data bytes, so at 4
    // bytes per frame l is at most 250. A range that starts after that frame gives an empty array.
    l = std::min(l, inFile);
    if (l < f) {
        samples = noFrames(type, h.nChannels);
        return;
    }
    readFrames(fid, samples, h.DataStart, h.nChannels, h.nBitsPerSample, 0, static_cast<double>(f), static_cast<double>(l));
}

}  // namespace

int16_t open_wav(const std::string& name) {
    return soundio::openInputFile(name, "wav", "Error using open_wav.",
                                  " Cannot open specifid WAV file for input, because file not exist.");
}

WavHeader wavread(const std::string& name) {
    const int16_t fid = open_wav(name);
    if (fid < 0) return {};
    soundio::FileNumberGuard closing(fid);
    return soundio::readWavHeader(fid, soundio::BadChunkSize::ReportAndGoOn);
}

void read_wavfile16(const std::string& name, runtime::Array& samples, const runtime::Variant& first,
                    const runtime::Variant& last) {
    readSamples(name, samples, first, last, runtime::ElemType::Integer, soundio::read_wavdata16);
}

void read_wavfile8(const std::string& name, runtime::Array& samples, const runtime::Variant& first,
                   const runtime::Variant& last) {
    readSamples(name, samples, first, last, runtime::ElemType::Byte, soundio::read_wavdata8);
}

}  // namespace wavelume
