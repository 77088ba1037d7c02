#include "durvik/KernelChoice.h"

#include <chrono>
#include <cmath>
#include <vector>

#include "durvik/BlockChain.h"

namespace durvik {

namespace {

constexpr double kMargin = 0.97;  // AVX-512 must take less than 97 % of AVX2's time
constexpr int kRounds = 5;
constexpr int kBlocksPerRound = 12;

// Two tones and a little deterministic noise, within [-1, 1].
std::vector<double> madeUpSignal(std::size_t count, double phase) {
    std::vector<double> v(count);
    uint32_t noise = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double t = static_cast<double>(i);
        v[i] = 0.5 * std::sin(0.031 * t + phase) + 0.3 * std::sin(0.0071 * t) + 1e-2 * (noise / 4294967296.0 - 0.5);
    }
    return v;
}

// The best time of the engine core over the signal with `set`, one round per call.
struct Stopwatch {
    int blockSize;
    const std::vector<double>& left;
    const std::vector<double>& right;
    double best = 0;

    void round(InstructionSet set) {
        useInstructionSet(set);
        BlockChain chain(blockSize, true);
        const auto block = static_cast<std::size_t>(blockSize);
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t at = 0; at + block <= left.size(); at += block)
            chain.process({left.data() + at, block}, {right.data() + at, block}, 1.25, 1.1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (best == 0 || seconds < best) best = seconds;
    }
};

}  // namespace

InstructionSet useFastestInstructionSet(int blockSize) {
    using runtime::supports;
    if (!supports(InstructionSet::Avx512)) {
        const InstructionSet set = supports(InstructionSet::Avx2) ? InstructionSet::Avx2 : InstructionSet::Sse2;
        useInstructionSet(set);
        return set;
    }
    const auto count = static_cast<std::size_t>(blockSize) * kBlocksPerRound;
    const std::vector<double> left = madeUpSignal(count, 0.0), right = madeUpSignal(count, 1.0);
    Stopwatch avx2{blockSize, left, right}, avx512{blockSize, left, right};
    // The first round of each only warms the caches.
    avx2.round(InstructionSet::Avx2);
    avx512.round(InstructionSet::Avx512);
    avx2.best = avx512.best = 0;
    for (int r = 0; r < kRounds; ++r) {
        avx2.round(InstructionSet::Avx2);
        avx512.round(InstructionSet::Avx512);
    }
    const InstructionSet set = avx512.best < kMargin * avx2.best ? InstructionSet::Avx512 : InstructionSet::Avx2;
    useInstructionSet(set);
    return set;
}

}  // namespace durvik
