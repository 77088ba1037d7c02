/*
 * Reads blocks through an optional read-ahead buffer, falling back to the file, and packs output
 * samples into bytes.
 */
#include "durvik/WorkFileIO.h"

#include <algorithm>

namespace durvik {

void InputFile::read(std::span<uint8_t> into) {
    const auto size = static_cast<int64_t>(into.size());
    const auto held = [&] { return next_ >= aheadFrom_ && next_ + size <= aheadFrom_ + static_cast<int64_t>(ahead_.size()); };
    // A request only partly held refills from next_: with 65536 bytes ahead and 880-byte blocks,
    // the 75th read refills at 65120.
    if (readAhead_ > into.size() && !held()) {
        ahead_.resize(readAhead_);
        // Cut to the bytes really read, so held() fails for a request beyond them and the direct
        // read below takes over.
        ahead_.resize(file_.readBytes(next_, ahead_));
        aheadFrom_ = next_;
    }
    std::size_t got;
    if (held()) {
        const auto from = ahead_.begin() + static_cast<std::ptrdiff_t>(next_ - aheadFrom_);
        std::copy(from, from + static_cast<std::ptrdiff_t>(size), into.begin());
        got = into.size();
    } else {
        got = file_.readBytes(next_, into);
    }
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.end(), uint8_t{0});
    next_ += size;
    started_ = true;
}

bool OutputFile::append(std::span<const int16_t> samples) {
    bytes_.resize(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Unsigned, so the shift brings in no sign bits: -2 is stored as fe, ff.
        const auto u = static_cast<uint16_t>(samples[i]);
        bytes_[2 * i] = static_cast<uint8_t>(u & 0xff);
        bytes_[2 * i + 1] = static_cast<uint8_t>(u >> 8);
    }
    // One write per block, so that readers see whole frames.
    return file_.write(bytes_);
}

}  // namespace durvik
