// The engine core on 44.1 kHz stereo: both channels through WSOLA, the resampler and the 16-bit
// conversion, at the factor pairs the sliders use most. The "x_realtime" counter is seconds of
// input processed per second of one core; the target is at least 1000. Each pair runs on every
// instruction set the processor has (0 two-lane, 1 AVX2, 2 AVX-512) and on the one the program
// chooses by measuring (3; the label names it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/InstructionSetArg.h"
#include "durvik/BlockChain.h"
#include "durvik/KernelChoice.h"
#include "durvik/Kernels.h"
#include "durvik/tests/TestSignal.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 440;
constexpr std::size_t kBlocks = 500;
constexpr int kChosen = 3;

void EngineCore(benchmark::State& state) {
    const double qt = static_cast<double>(state.range(0)) / 100.0;
    const double qp = static_cast<double>(state.range(1)) / 100.0;
    if (state.range(2) == kChosen) {
        const durvik::InstructionSet chosen = durvik::useFastestInstructionSet(kBlock);
        state.SetLabel("chose " + std::to_string(static_cast<int>(chosen)));
    } else if (!benchdata::useSetArg(state, 2, durvik::useInstructionSet)) {
        return;
    }
    const auto left = durvik::fixture::toDoubles(durvik::fixture::toneSamples(kBlocks * kBlock, 1), 0, kBlocks * kBlock);
    const auto right = durvik::fixture::toDoubles(durvik::fixture::toneSamples(kBlocks * kBlock, 2), 0, kBlocks * kBlock);
    durvik::BlockChain chain(kBlock, true);
    std::size_t b = 0;
    for (auto _ : state) {
        const std::size_t at = b * kBlock;
        const auto out = chain.process({left.data() + at, kBlock}, {right.data() + at, kBlock}, qt, qp);
        benchmark::DoNotOptimize(out.data());
        b = (b + 1) % kBlocks;
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / kRate, benchmark::Counter::kIsRate);
}

// (QT, QP) in hundredths, and the instruction set.
BENCHMARK(EngineCore)
    ->ArgNames({"QTx100", "QPx100", "set"})
    ->ArgsProduct({{100}, {100}, {0, 1, 2, kChosen}})
    ->ArgsProduct({{200}, {100}, {0, 1, 2, kChosen}})
    ->ArgsProduct({{50}, {100}, {0, 1, 2, kChosen}})
    ->ArgsProduct({{100}, {75}, {0, 1, 2, kChosen}})
    ->ArgsProduct({{130}, {170}, {0, 1, 2, kChosen}})
    ->ArgsProduct({{60}, {120}, {0, 1, 2, kChosen}});

}  // namespace

BENCHMARK_MAIN();
