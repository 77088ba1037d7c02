#pragma once
// Sample values inside the engine are doubles, nominally -1..1; the work files hold 16-bit
// (or, for 8-bit sources, unsigned 8-bit) samples.
#include <cstdint>

namespace durvik {

inline double fromSample16(int16_t v) { return v / 32768.0; }
inline double fromSample8(uint8_t v) { return (v - 128) / 128.0; }
// A 16-bit little-endian sample of a work file.
inline int16_t decodeSample16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// Tempo and pitch factors, and their ratio, are held within 0.5..2.0 (a non-number counts as 1):
// the store can hold a pair read between the two writes of one slider move, or any text.
inline double limitFactor(double q) {
    if (q != q) return 1.0;
    if (q < 0.5) return 0.5;
    if (q > 2.0) return 2.0;
    return q;
}

}  // namespace durvik
