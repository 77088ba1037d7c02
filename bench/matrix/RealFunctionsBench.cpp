// The elementwise functions of the real and the integer matrices over 1,000,000 elements (a
// 1000 x 1000 matrix), against a plain loop of the same libm call over the same values into a new
// array. The aim: each member within 2x of its plain loop.
//
// Per function F (items per second = elements per second):
//   plain/F, r/F     doubles drawn inside F's real domain, so the result is a real matrix
//   plain-L/F, L/F   small integers inside the domain where it holds any; atanh and asech, whose
//                    integer domain is only its poles and 0, take integers above 1 and so their
//                    complex values, beside the plain complex formula
// Neither draws a pole or an overflow: no message box is shown, and the cost measured is that of
// the guards themselves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PlainComplex.h"
#include "runtime/Array.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace {

using matrix::clsLong;
using matrix::clsMatrix;
using matrix::Cx;

constexpr int32_t kSide = 1000;
constexpr size_t kCount = size_t(kSide) * kSide;

// Where the arguments are drawn: doubles uniformly in a range (with a random sign where `signed`),
// integers uniformly in lo..hi (with a random sign where `signed`).
struct Draw {
    double lo, hi;
    bool isSigned;
};
constexpr Draw kAny{0x1p-10, 3, true};     // [-3, 3] without 0
constexpr Draw kUnit{0, 1, true};          // (-1, 1)
constexpr Draw kUnitRight{0x1p-10, 1, false};  // (0, 1]
constexpr Draw kBeyondOne{1, 4, true};     // 1 < |x| < 4
constexpr Draw kFromOne{1, 4, false};      // [1, 4)
constexpr Draw kPositive{0x1p-10, 4, false};

constexpr Draw kIntAny{1, 100, true};      // +-1..100
constexpr Draw kIntUnit{0, 1, true};       // -1, 0, 1
constexpr Draw kIntFromOne{1, 100, false};
constexpr Draw kIntBeyondOne{2, 100, true};
constexpr Draw kIntAboveOne{2, 100, false};
constexpr Draw kIntNatural{0, 100, false};

std::vector<double> doubles(Draw d, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(d.lo, d.hi);
    std::bernoulli_distribution sign(0.5);
    std::vector<double> v(kCount);
    for (double& x : v) x = d.isSigned && sign(gen) ? -dist(gen) : dist(gen);
    return v;
}

std::vector<int32_t> integers(Draw d, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int32_t> dist(static_cast<int32_t>(d.lo), static_cast<int32_t>(d.hi));
    std::bernoulli_distribution sign(0.5);
    std::vector<int32_t> v(kCount);
    for (int32_t& x : v) x = d.isSigned && sign(gen) ? -dist(gen) : dist(gen);
    return v;
}

template <class T> runtime::Array square(std::vector<T> v) {
    const runtime::Bounds b{1, kSide};
    return runtime::Array::of(std::move(v), b, b);
}

void count(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kCount));
}

// The same call over the values in storage order, into a new array (as a member's result is new).
template <class T, class Out, class F> void plainLoop(benchmark::State& state, const std::vector<T>& in, F f) {
    for (auto _ : state) {
        std::vector<Out> out(in.size());
        for (size_t k = 0; k < in.size(); ++k) out[k] = f(in[k]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    count(state);
}
template <class T> void plainComplexLoop(benchmark::State& state, const std::vector<T>& in, Cx (*f)(Cx)) {
    for (auto _ : state) {
        std::vector<double> re(in.size()), im(in.size());
        for (size_t k = 0; k < in.size(); ++k) {
            const Cx r = f(Cx{static_cast<double>(in[k]), 0.0});
            re[k] = r.re;
            im[k] = r.im;
        }
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(im.data());
        benchmark::ClobberMemory();
    }
    count(state);
}

template <class M, class Call> void member(benchmark::State& state, std::shared_ptr<M> m, Call call) {
    for (auto _ : state) benchmark::DoNotOptimize(call(*m));
    count(state);
}

const double kLn2 = std::log(2.0), kLn10 = std::log(10.0);

// The real expression each member computes at an element inside its domain.
struct Function {
    const char* name;
    double (*plain)(double);
    Draw real;
    Draw integer;
    Cx (*integerPlain)(Cx);  // the integers' complex values, where they take them
    void (*onReal)(benchmark::State&, std::shared_ptr<clsMatrix>);
    void (*onInteger)(benchmark::State&, std::shared_ptr<clsLong>);
};

#define MEMBER(F)                                                                                                   \
    [](benchmark::State& s, std::shared_ptr<clsMatrix> m) { member(s, std::move(m), [](const clsMatrix& x) { return x.F(); }); }, \
        [](benchmark::State& s, std::shared_ptr<clsLong> m) { member(s, std::move(m), [](const clsLong& x) { return x.F(); }); }

const Function kFunctions[] = {
    {"SinM", [](double x) { return std::sin(x); }, kAny, kIntAny, nullptr, MEMBER(SinM)},
    {"AsinM", [](double x) { return std::asin(x); }, kUnit, kIntUnit, nullptr, MEMBER(AsinM)},
    {"SinhM", [](double x) { return std::sinh(x); }, kAny, kIntAny, nullptr, MEMBER(SinhM)},
    {"AsinhM", [](double x) { return std::asinh(x); }, kAny, kIntAny, nullptr, MEMBER(AsinhM)},
    {"CosM", [](double x) { return std::cos(x); }, kAny, kIntAny, nullptr, MEMBER(CosM)},
    {"AcosM", [](double x) { return std::acos(x); }, kUnit, kIntUnit, nullptr, MEMBER(AcosM)},
    {"CoshM", [](double x) { return std::cosh(x); }, kAny, kIntAny, nullptr, MEMBER(CoshM)},
    {"AcoshM", [](double x) { return std::acosh(x); }, kFromOne, kIntFromOne, nullptr, MEMBER(AcoshM)},
    {"TanM", [](double x) { return std::tan(x); }, kAny, kIntAny, nullptr, MEMBER(TanM)},
    {"AtanM", [](double x) { return std::atan(x); }, kAny, kIntAny, nullptr, MEMBER(AtanM)},
    {"TanhM", [](double x) { return std::tanh(x); }, kAny, kIntAny, nullptr, MEMBER(TanhM)},
    {"AtanhM", [](double x) { return std::atanh(x); }, kUnit, kIntAboveOne, plain::Atanh, MEMBER(AtanhM)},
    {"CotM", [](double x) { return 1 / std::tan(x); }, kAny, kIntAny, nullptr, MEMBER(CotM)},
    {"AcotM", [](double x) { return std::atan(1 / x); }, kAny, kIntAny, nullptr, MEMBER(AcotM)},
    {"CothM", [](double x) { return 1 / std::tanh(x); }, kAny, kIntAny, nullptr, MEMBER(CothM)},
    {"AcothM", [](double x) { return std::atanh(1 / x); }, kBeyondOne, kIntBeyondOne, nullptr, MEMBER(AcothM)},
    {"SecM", [](double x) { return 1 / std::cos(x); }, kAny, kIntAny, nullptr, MEMBER(SecM)},
    {"AsecM", [](double x) { return std::acos(1 / x); }, kBeyondOne, kIntAny, nullptr, MEMBER(AsecM)},
    {"SechM", [](double x) { return 1 / std::cosh(x); }, kAny, kIntAny, nullptr, MEMBER(SechM)},
    {"AsechM", [](double x) { return std::acosh(1 / x); }, kUnitRight, kIntAboveOne, plain::Asech, MEMBER(AsechM)},
    {"CscM", [](double x) { return 1 / std::sin(x); }, kAny, kIntAny, nullptr, MEMBER(CscM)},
    {"AcscM", [](double x) { return std::asin(1 / x); }, kBeyondOne, kIntAny, nullptr, MEMBER(AcscM)},
    {"CschM", [](double x) { return 1 / std::sinh(x); }, kAny, kIntAny, nullptr, MEMBER(CschM)},
    {"AcschM", [](double x) { return std::copysign(std::asinh(1 / std::fabs(x)), x); }, kAny, kIntAny, nullptr,
     MEMBER(AcschM)},
    {"ExpM", [](double x) { return std::exp(x); }, kAny, kIntAny, nullptr, MEMBER(ExpM)},
    {"LogM", [](double x) { return std::log(x); }, kPositive, kIntFromOne, nullptr, MEMBER(LogM)},
    {"Log2M", [](double x) { return std::log(x) / kLn2; }, kPositive, kIntFromOne, nullptr, MEMBER(Log2M)},
    {"Log10M", [](double x) { return std::log(x) / kLn10; }, kPositive, kIntFromOne, nullptr, MEMBER(Log10M)},
    {"SqrM", [](double x) { return std::sqrt(x); }, kPositive, kIntNatural, nullptr, MEMBER(SqrM)},
};
#undef MEMBER

void registerFunction(const Function& f) {
    const std::string name = f.name;
    const auto reals = std::make_shared<std::vector<double>>(doubles(f.real, 1));
    benchmark::RegisterBenchmark(("plain/" + name).c_str(),
                                 [f, reals](benchmark::State& s) { plainLoop<double, double>(s, *reals, f.plain); });
    benchmark::RegisterBenchmark(("r/" + name).c_str(), [f, reals](benchmark::State& s) {
        f.onReal(s, clsMatrix::create()->SetRealAll(square(*reals)));
    });
    const auto ints = std::make_shared<std::vector<int32_t>>(integers(f.integer, 2));
    benchmark::RegisterBenchmark(("plain-L/" + name).c_str(), [f, ints](benchmark::State& s) {
        if (f.integerPlain) plainComplexLoop(s, *ints, f.integerPlain);
        else plainLoop<int32_t, double>(s, *ints, [&](int32_t x) { return f.plain(x); });
    });
    benchmark::RegisterBenchmark(("L/" + name).c_str(), [f, ints](benchmark::State& s) {
        f.onInteger(s, clsLong::create()->SetRealAll(square(*ints)));
    });
}

// The two members of another form: the logarithm to a base, and the integers' absolute value.
void registerOthers() {
    const auto reals = std::make_shared<std::vector<double>>(doubles(kPositive, 1));
    const auto ints = std::make_shared<std::vector<int32_t>>(integers(kIntFromOne, 2));
    benchmark::RegisterBenchmark("plain/LogBaseM", [reals](benchmark::State& s) {
        const double k = std::log(3.0);
        plainLoop<double, double>(s, *reals, [k](double x) { return std::log(x) / k; });
    });
    benchmark::RegisterBenchmark("r/LogBaseM", [reals](benchmark::State& s) {
        const runtime::Variant base(3.0);
        member(s, clsMatrix::create()->SetRealAll(square(*reals)), [&](const clsMatrix& m) { return m.LogBaseM(base); });
    });
    benchmark::RegisterBenchmark("plain-L/LogBaseM", [ints](benchmark::State& s) {
        const double k = std::log(3.0);
        plainLoop<int32_t, double>(s, *ints, [k](int32_t x) { return std::log(x) / k; });
    });
    benchmark::RegisterBenchmark("L/LogBaseM", [ints](benchmark::State& s) {
        member(s, clsLong::create()->SetRealAll(square(*ints)), [](const clsLong& m) { return m.LogBaseM(3.0); });
    });
    const auto signedInts = std::make_shared<std::vector<int32_t>>(integers(kIntAny, 3));
    benchmark::RegisterBenchmark("plain-L/AbsM", [signedInts](benchmark::State& s) {
        plainLoop<int32_t, int32_t>(s, *signedInts, [](int32_t x) { return std::abs(x); });
    });
    benchmark::RegisterBenchmark("L/AbsM", [signedInts](benchmark::State& s) {
        member(s, clsLong::create()->SetRealAll(square(*signedInts)), [](const clsLong& m) { return m.AbsM(); });
    });
}

}  // namespace

int main(int argc, char** argv) {
    for (const Function& f : kFunctions) registerFunction(f);
    registerOthers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
