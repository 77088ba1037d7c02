// The complex functions over 1,000,000 values, against the same formulas written plainly with
// doubles (PlainComplex.h). The aim: each function within 3x of its plain formula. Arguments lie in
// [-3, 3] x [-3, 3], where neither the guards nor the fallbacks ever act, so the cost measured is
// that of the tests themselves.
//
// Per function F, four figures (items per second = elements per second):
//   plain/F    the plain formula over two arrays of parts into two new arrays
//   kernel/F   the library's scalar function over the same values
//   c/F        clsComplexMatrix::F of a 1000 x 1000 matrix, result object included
//   mc/F       clsMatrixComplex::F of the same matrix, result object included
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PlainComplex.h"
#include "runtime/Array.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ComplexMath.h"

namespace {

using matrix::CallMessages;
using matrix::clsComplexMatrix;
using matrix::clsMatrixComplex;
using matrix::Cx;

constexpr int32_t kSide = 1000;
constexpr size_t kCount = size_t(kSide) * kSide;

struct Parts {
    std::vector<double> re, im;
};

const Parts& arguments() {
    static const Parts values = [] {
        Parts p{std::vector<double>(kCount), std::vector<double>(kCount)};
        uint64_t s = 12345;
        const auto next = [&] {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(s >> 11) / 9007199254740992.0 * 6 - 3;
        };
        for (size_t k = 0; k < kCount; ++k) p.re[k] = next(), p.im[k] = next();
        return p;
    }();
    return values;
}

runtime::Array square(const std::vector<double>& v) {
    const runtime::Bounds b{1, kSide};
    return runtime::Array::of(v, b, b);
}

void count(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kCount));
}

template <class F> void plainLoop(benchmark::State& state, F f) {
    const Parts& z = arguments();
    for (auto _ : state) {
        Parts out{std::vector<double>(kCount), std::vector<double>(kCount)};
        for (size_t k = 0; k < kCount; ++k) {
            const Cx r = f(Cx{z.re[k], z.im[k]});
            out.re[k] = r.re;
            out.im[k] = r.im;
        }
        benchmark::DoNotOptimize(out.re.data());
        benchmark::DoNotOptimize(out.im.data());
        benchmark::ClobberMemory();
    }
    count(state);
}

template <class F> void kernelLoop(benchmark::State& state, F f) {
    CallMessages messages;
    plainLoop(state, [&](Cx z) { return f(z, messages); });
}

using CMember = std::shared_ptr<clsComplexMatrix> (clsComplexMatrix::*)() const;
using MCMember = std::shared_ptr<clsMatrixComplex> (clsMatrixComplex::*)() const;

void complexMatrix(benchmark::State& state, CMember member) {
    auto m = clsComplexMatrix::create();
    m->SetComplexAll(square(arguments().re), square(arguments().im));
    for (auto _ : state) benchmark::DoNotOptimize(((*m).*member)());
    count(state);
}

void matrixComplex(benchmark::State& state, MCMember member) {
    auto m = clsMatrixComplex::create();
    m->SetComplexAll(square(arguments().re), square(arguments().im));
    for (auto _ : state) benchmark::DoNotOptimize(((*m).*member)());
    count(state);
}

struct Function {
    const char* name;
    Cx (*plain)(Cx);
    Cx (*kernel)(Cx, CallMessages&);
    CMember c;
    MCMember mc;
};

namespace cx = matrix::cx;
Cx kernelSqr(Cx z, CallMessages&) { return cx::SqrM(z); }
// The logarithm of the matrix classes.
Cx kernelLog(Cx z, CallMessages& m) { return cx::LogPrincipal(z, m); }

#define FUNCTION(F, plainF, kernelF) \
    Function { #F, plain::plainF, kernelF, &clsComplexMatrix::F, &clsMatrixComplex::F }
const Function kFunctions[] = {
    FUNCTION(ExpM, Exp, cx::ExpM),       FUNCTION(LogM, Log, kernelLog),      FUNCTION(Log2M, Log2, cx::Log2M),
    FUNCTION(Log10M, Log10, cx::Log10M), FUNCTION(SqrM, Sqr, kernelSqr),      FUNCTION(SinM, Sin, cx::SinM),
    FUNCTION(SinhM, Sinh, cx::SinhM),    FUNCTION(CosM, Cos, cx::CosM),       FUNCTION(CoshM, Cosh, cx::CoshM),
    FUNCTION(TanM, Tan, cx::TanM),       FUNCTION(TanhM, Tanh, cx::TanhM),    FUNCTION(CotM, Cot, cx::CotM),
    FUNCTION(CothM, Coth, cx::CothM),    FUNCTION(SecM, Sec, cx::SecM),       FUNCTION(SechM, Sech, cx::SechM),
    FUNCTION(CscM, Csc, cx::CscM),       FUNCTION(CschM, Csch, cx::CschM),    FUNCTION(AsinM, Asin, cx::AsinM),
    FUNCTION(AsinhM, Asinh, cx::AsinhM), FUNCTION(AcosM, Acos, cx::AcosM),    FUNCTION(AcoshM, Acosh, cx::AcoshM),
    FUNCTION(AtanM, Atan, cx::AtanM),    FUNCTION(AtanhM, Atanh, cx::AtanhM), FUNCTION(AcotM, Acot, cx::AcotM),
    FUNCTION(AcothM, Acoth, cx::AcothM), FUNCTION(AsecM, Asec, cx::AsecM),    FUNCTION(AsechM, Asech, cx::AsechM),
    FUNCTION(AcscM, Acsc, cx::AcscM),    FUNCTION(AcschM, Acsch, cx::AcschM),
};
#undef FUNCTION

// The logarithm to a complex base, formed once per call.
constexpr Cx kBase{1, 1};
void PlainLogBase(benchmark::State& state) {
    const Cx lw = plain::Log(kBase);
    plainLoop(state, [lw](Cx z) { return plain::div(plain::Log(z), lw); });
}
void ComplexLogBase(benchmark::State& state) {
    auto m = clsComplexMatrix::create();
    m->SetComplexAll(square(arguments().re), square(arguments().im));
    auto base = matrix::clsComplex::create(kBase.re, kBase.im);
    const runtime::Variant b{runtime::ObjectRef(base)};
    for (auto _ : state) benchmark::DoNotOptimize(m->LogBaseM(b));
    count(state);
}

// The power of a fixed base to every element, exp(z log w) with log w formed once.
void PlainPower(benchmark::State& state) {
    const Cx lw = plain::Log(kBase);
    plainLoop(state, [lw](Cx z) { return plain::Exp(plain::mul(lw, z)); });
}
void KernelPower(benchmark::State& state) {
    const cx::PowerOf power(kBase);
    kernelLoop(state, [&](Cx z, CallMessages& m) { return power(z.re, z.im, m); });
}

}  // namespace

int main(int argc, char** argv) {
    for (const Function& f : kFunctions) {
        const std::string name = f.name;
        benchmark::RegisterBenchmark(("plain/" + name).c_str(), [f](benchmark::State& s) { plainLoop(s, f.plain); });
        benchmark::RegisterBenchmark(("kernel/" + name).c_str(), [f](benchmark::State& s) { kernelLoop(s, f.kernel); });
        benchmark::RegisterBenchmark(("c/" + name).c_str(), [f](benchmark::State& s) { complexMatrix(s, f.c); });
        benchmark::RegisterBenchmark(("mc/" + name).c_str(), [f](benchmark::State& s) { matrixComplex(s, f.mc); });
    }
    benchmark::RegisterBenchmark("plain/LogBaseM", PlainLogBase);
    benchmark::RegisterBenchmark("c/LogBaseM", ComplexLogBase);
    benchmark::RegisterBenchmark("plain/Power", PlainPower);
    benchmark::RegisterBenchmark("kernel/Power", KernelPower);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
