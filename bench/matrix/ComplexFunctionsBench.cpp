// The complex functions over 1,000,000 values, against the same formulas written plainly with
// doubles (no guards, no long double fallbacks, no reflections). The aim: each function within 3x
// of its plain formula. Arguments lie in [-3, 3] x [-3, 3], where neither the guards nor the
// fallbacks ever act, so the cost measured is that of the tests themselves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "velmora/matrix/core/ComplexMath.h"

namespace {

using matrix::CallMessages;
using matrix::Cx;

constexpr size_t kCount = 1000000;
constexpr double P = matrix::kLibraryPi;

const std::vector<Cx>& arguments() {
    static const std::vector<Cx> values = [] {
        std::vector<Cx> v(kCount);
        uint64_t s = 12345;
        const auto next = [&] {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(s >> 11) / 9007199254740992.0 * 6 - 3;
        };
        for (Cx& z : v) z = {next(), next()};
        return v;
    }();
    return values;
}

template <class F> void overAll(benchmark::State& state, F f) {
    const auto& zs = arguments();
    for (auto _ : state) {
        double sum = 0;
        for (const Cx& z : zs) {
            const Cx r = f(z);
            sum += r.re + r.im;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kCount));
}

template <Cx (*K)(Cx, CallMessages&)> void Library(benchmark::State& state) {
    CallMessages messages;
    overAll(state, [&](Cx z) { return K(z, messages); });
}

// --- the plain formulas --------------------------------------------------------------------------
double angle(double y, double x) {
    if (y == 0) return x >= 0 ? 0 : P;
    if (x == 0) return y > 0 ? P / 2 : -P / 2;
    const double t = std::atan(y / x);
    return x > 0 ? t : (y > 0 ? t + P : t - P);
}
Cx plainLog(Cx u) { return {std::log(std::sqrt(u.re * u.re + u.im * u.im)), angle(u.im, u.re)}; }
Cx plainRoot(Cx w) {
    const double r = std::sqrt(w.re * w.re + w.im * w.im), phi = angle(w.im, w.re), s = std::sqrt(r);
    return {s * std::cos(phi / 2), s * std::sin(phi / 2)};
}

void PlainSin(benchmark::State& state) {
    overAll(state, [](Cx z) {
        const double e = std::exp(z.im), ch = (1 / e + e) / 2, sh = (e - 1 / e) / 2;
        return Cx{std::sin(z.re) * ch, std::cos(z.re) * sh};
    });
}
void PlainTan(benchmark::State& state) {
    overAll(state, [](Cx z) {
        const double a = z.re, e = std::exp(z.im), ch = (1 / e + e) / 2, sh = (e - 1 / e) / 2;
        const Cx S{std::sin(a) * ch, std::cos(a) * sh}, C{std::cos(a) * ch, std::sin(a) * (1 / e - e) / 2};
        const double den = C.re * C.re + C.im * C.im;
        return Cx{(S.re * C.re + S.im * C.im) / den, (S.im * C.re - S.re * C.im) / den};
    });
}
void PlainAsin(benchmark::State& state) {
    overAll(state, [](Cx z) {
        const double a = z.re, b = z.im;
        const Cx rho = plainRoot({b * b + 1 - a * a, -2 * a * b});
        const Cx L = plainLog({rho.re - b, rho.im + a});
        return Cx{L.im, -L.re};
    });
}
void PlainAtanh(benchmark::State& state) {
    overAll(state, [](Cx z) {
        const double a = z.re, b = z.im, den = (1 - a) * (1 - a) + b * b;
        const Cx L = plainLog({(1 - a * a - b * b) / den, 2 * b / den});
        return Cx{L.re / 2, L.im / 2};
    });
}
void PlainLog(benchmark::State& state) { overAll(state, plainLog); }
void PlainExp(benchmark::State& state) {
    overAll(state, [](Cx z) {
        const double e = std::exp(z.re);
        return Cx{e * std::cos(z.im), e * std::sin(z.im)};
    });
}
void PlainSqr(benchmark::State& state) { overAll(state, plainRoot); }
void PlainPower(benchmark::State& state) {
    overAll(state, [](Cx z) {
        const Cx L{std::log(std::sqrt(2.0)), angle(1.0, 1.0)};
        const Cx X{L.re * z.re - L.im * z.im, L.re * z.im + L.im * z.re};
        return Cx{std::exp(X.re) * std::cos(X.im), std::exp(X.re) * std::sin(X.im)};
    });
}
void LibraryPower(benchmark::State& state) {
    CallMessages messages;
    const matrix::cx::PowerOf power({1, 1});
    overAll(state, [&](Cx z) { return power(z.re, z.im, messages); });
}
void LibrarySqr(benchmark::State& state) {
    overAll(state, [](Cx z) { return matrix::cx::SqrM(z); });
}

}  // namespace

using namespace matrix::cx;
BENCHMARK(PlainSin)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<SinM>)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTan)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<TanM>)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainAsin)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AsinM>)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainAtanh)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AtanhM>)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLog)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<LogM>)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainExp)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<ExpM>)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSqr)->Unit(benchmark::kMillisecond);
BENCHMARK(LibrarySqr)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPower)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryPower)->Unit(benchmark::kMillisecond);
// The other functions, for their absolute cost.
BENCHMARK(Library<SinhM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<CosM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<CoshM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AcosM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AsinhM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AcoshM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AtanM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<TanhM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<CotM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AcotM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<CothM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AcothM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<SecM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AsecM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<SechM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AsechM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<CscM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AcscM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<CschM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<AcschM>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<Log2M>)->Unit(benchmark::kMillisecond);
BENCHMARK(Library<Log10M>)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
