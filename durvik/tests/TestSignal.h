#pragma once
// Deterministic test sound and factor sequences (the same on every platform: only the raw
// output of mt19937_64 is used, never a standard distribution).
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace durvik::fixture {

class Random {
public:
    explicit Random(uint64_t seed) : gen_(seed) {}
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(gen_() >> 11) * 0x1p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    uint64_t next() { return gen_(); }

private:
    std::mt19937_64 gen_;
};

// 16-bit samples of a tone whose pitch glides, with a little noise: something for the searches
// to lock on to.
inline std::vector<int16_t> toneSamples(std::size_t count, uint64_t seed, double rate = 44100.0) {
    Random rnd(seed);
    std::vector<int16_t> s(count);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double f = 180.0 + 120.0 * std::sin(static_cast<double>(i) / rate * 1.7);
        phase += 6.283185307179586 * f / rate;
        const double v = 0.6 * std::sin(phase) + 0.2 * std::sin(2.3 * phase) + 0.05 * rnd.uniform(-1.0, 1.0);
        s[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return s;
}

inline std::vector<double> toDoubles(const std::vector<int16_t>& s, std::size_t first, std::size_t count) {
    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = s[first + i] / 32768.0;
    return out;
}

// A random walk of the ratio within 0.5..2.0 with runs held at exactly 0.5 and 2.0.
inline std::vector<double> ratioWalk(std::size_t blocks, uint64_t seed) {
    Random rnd(seed);
    std::vector<double> r(blocks);
    double q = 1.0;
    for (std::size_t i = 0; i < blocks;) {
        const double pick = rnd.uniform();
        const std::size_t run = 1 + static_cast<std::size_t>(rnd.uniform() * 40);
        for (std::size_t k = 0; k < run && i < blocks; ++k, ++i) {
            if (pick < 0.15) q = 0.5;
            else if (pick < 0.3) q = 2.0;
            else q = std::fmin(2.0, std::fmax(0.5, q + rnd.uniform(-0.2, 0.2)));
            r[i] = q;
        }
    }
    return r;
}

}  // namespace durvik::fixture
