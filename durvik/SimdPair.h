#pragma once
// Two doubles in one register, for loops whose lanes are independent sums: every lane still
// does exactly the scalar operations in the scalar order, so results are bit for bit the same.
#include <cstdint>
#include <cstring>

namespace durvik::simd {

typedef double Pair __attribute__((vector_size(16)));

// Unaligned load and store.
inline Pair load(const double* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store(double* p, Pair v) { std::memcpy(p, &v, sizeof v); }
inline Pair broadcast(double x) { return Pair{x, x}; }

// Both lanes to 16-bit samples: times 32768, limited to the 16-bit range (so a block is always
// written whole) and rounded half to even. Adding 1.5 * 2^52 leaves the rounding to the
// hardware's default mode, which is exactly that rule for values this small.
inline void toSamples16(Pair v, int16_t* out) {
    typedef long long Longs __attribute__((vector_size(16)));
    constexpr double kShift = 6755399441055744.0;
    Pair scaled = v * broadcast(32768.0);
    scaled = scaled > broadcast(32767.0) ? broadcast(32767.0) : scaled;
    scaled = scaled < broadcast(-32768.0) ? broadcast(-32768.0) : scaled;
    scaled = scaled == scaled ? scaled : broadcast(0.0);  // a non-number gives 0
    // After the shift the low bits of each lane's pattern hold the rounded value itself.
    const Longs bits = reinterpret_cast<Longs>(scaled + broadcast(kShift));
    out[0] = static_cast<int16_t>(bits[0]);
    out[1] = static_cast<int16_t>(bits[1]);
}

}  // namespace durvik::simd
