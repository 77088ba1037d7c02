#pragma once
// Kernels written once over vectors of W doubles and compiled for several instruction sets, so that
// one binary runs on every x86-64 processor and uses the widest registers the one it runs on has.
// Vector arithmetic is lane by lane exactly the scalar arithmetic (the build forbids fused
// multiply-adds), so every set gives the same bits; wider vectors only do more lanes at once.
//
// A kernel is an always-inlined template over W, instantiated inside one function per set that
// carries that set's target attribute (RUNTIME_TARGET_*); that is what makes the compiler use the
// set's registers for it.
#include <cstdint>
#include <cstring>

// The helpers pass wide vectors by value; they are always inlined into a function built for the
// matching instruction set, so the calling convention the warning is about never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

#define RUNTIME_INLINE [[gnu::always_inline]] inline
// Written before a loop of a fixed count of at most RUNTIME_UNROLL_LIMIT steps (over the vectors of a
// register tile): the loop is written out at every optimisation level, so that arrays of vectors
// indexed by its counter live in registers. -O3 does that on its own; -O2 otherwise keeps such an
// array in memory and the kernel runs at half the speed.
#define RUNTIME_UNROLL_LIMIT 32
#define RUNTIME_UNROLL RUNTIME_PRAGMA_UNROLL(RUNTIME_UNROLL_LIMIT)
#define RUNTIME_PRAGMA_UNROLL(n) RUNTIME_PRAGMA(GCC unroll n)
#define RUNTIME_PRAGMA(text) _Pragma(#text)
#define RUNTIME_TARGET_SSE2
#define RUNTIME_TARGET_AVX2 __attribute__((target("avx2")))
#define RUNTIME_TARGET_AVX512 __attribute__((target("avx512f")))

namespace runtime {

enum class InstructionSet { Sse2, Avx2, Avx512 };

// Whether this processor runs code built for `set` (SSE2: every x86-64 processor).
bool supports(InstructionSet set);

// The widest set this processor runs.
InstructionSet widestInstructionSet();

// Of one kernel's variants, the one built for `set`.
template <class F>
F variantFor(InstructionSet set, F sse2, F avx2, F avx512) {
    switch (set) {
        case InstructionSet::Avx512: return avx512;
        case InstructionSet::Avx2: return avx2;
        case InstructionSet::Sse2: break;
    }
    return sse2;
}

namespace simd {

// W doubles in one vector (W = 1 is a plain double), with the 64-bit integers of the same shape.
template <int W>
struct Lanes {
    typedef double V __attribute__((vector_size(8 * W)));
    typedef int64_t Bits __attribute__((vector_size(8 * W)));
};
template <>
struct Lanes<1> {
    typedef double V;
    typedef int64_t Bits;
};

template <int W>
using Vec = typename Lanes<W>::V;

template <int W>
RUNTIME_INLINE Vec<W> load(const double* p) {
    Vec<W> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <int W>
RUNTIME_INLINE void store(double* p, Vec<W> v) {
    std::memcpy(p, &v, sizeof v);
}
template <int W>
RUNTIME_INLINE Vec<W> splat(double x) {
    if constexpr (W == 1) {
        return x;
    } else {
        Vec<W> v;
        for (int l = 0; l < W; ++l) v[l] = x;
        return v;
    }
}

}  // namespace simd
}  // namespace runtime
