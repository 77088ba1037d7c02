/*
 * Turns a range of frames in an open WAV file into a sample array. The two WAV entry points differ
 * only in the sample type they give the shared template, which finds the file by number, computes
 * a 1-based byte position, reads one block and decodes it. The file position moves with each call,
 * so other users of the same file number see the change.
 */
#include "velmora/soundio/wavfile/BlockReaders.h"

#include <algorithm>
#include <vector>

#include "runtime/Errors.h"
#include "runtime/Rounding.h"
#include "velmora/soundio/wavfile/ByteCoding.h"
#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace soundio {

namespace {

// A file position from a frame number; one before the start of the file is an invalid argument.
int64_t roundedPosition(double value) {
    const double r = runtime::roundHalfEven(value);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // Up to 2^53 a double holds each whole number exactly.
    if (!(r >= 1 && r <= 9007199254740992.0)) throw runtime::Error(runtime::ErrInvalidArgument);
    return static_cast<int64_t>(r);
}

template <class Sample>
void readFrames(int16_t fid, runtime::Array& dest, int64_t dataStart, int16_t nChannels, int16_t nBitsPerSample,
                double first, double last) {
    // nBitsPerSample only sets where the first frame starts, while the amount read comes from
    // sizeof(Sample), so the two must agree.
    const int32_t blockAlign = int32_t{nChannels} * nBitsPerSample / 8;
    // Example: DataStart 45, two channels of 16 bits and first = 3 give blockAlign 4 and position
    // 45 + 4 * 2 = 53.
    const int64_t p = roundedPosition(static_cast<double>(dataStart) + double(blockAlign) * (first - 1));
    // A last before first gives no frames and an empty array, not an error.
    const int32_t n = std::max(runtime::toInt32(last - first + 1), 0);
    const int32_t channels = std::max<int32_t>(nChannels, 0);

    auto file = fileByNumber(fid);
    file->setPosition(p);
    std::vector<uint8_t> bytes(size_t(n) * size_t(channels) * sizeof(Sample));
    const size_t got = file->read(bytes);
    // Moves on by the full block even after a short read, so the next position depends on the
    // request and not on the file's length.
    file->setPosition(p + static_cast<int64_t>(bytes.size()));
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), uint8_t{0});

    std::vector<Sample> samples(bytes.size() / sizeof(Sample));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = loadLittleEndian<Sample>(&bytes[i * sizeof(Sample)]);
    dest = channels == 1 ? runtime::Array::of(std::move(samples))
                         : runtime::Array::of(std::move(samples), runtime::Bounds{1, channels}, runtime::Bounds{1, n});
}

}  // namespace

void read_wavdata16(int16_t fid, runtime::Array& dest, int64_t DataStart, int16_t nChannels, int16_t nBitsPerSample,
                    int32_t, double first, double last) {
    readFrames<int16_t>(fid, dest, DataStart, nChannels, nBitsPerSample, first, last);
}

void read_wavdata8(int16_t fid, runtime::Array& dest, int64_t DataStart, int16_t nChannels, int16_t nBitsPerSample,
                   int32_t, double first, double last) {
    readFrames<uint8_t>(fid, dest, DataStart, nChannels, nBitsPerSample, first, last);
}

int16_t open_dat(const std::string& name) {
    return openInputFile(name, "dat", "Error using open_dat.",
                         " Cannot open specifid dat file for input, because file not exist.");
}

}  // namespace soundio
