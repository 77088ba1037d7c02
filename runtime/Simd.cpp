#include "runtime/Simd.h"

#include <initializer_list>

namespace runtime {

bool supports(InstructionSet set) {
    __builtin_cpu_init();  // this may run among the static constructors, before the library's own
    switch (set) {
        case InstructionSet::Avx512: return __builtin_cpu_supports("avx512f");
        case InstructionSet::Avx2: return __builtin_cpu_supports("avx2");
        case InstructionSet::Sse2: return true;
    }
    return false;
}

InstructionSet widestInstructionSet() {
    for (InstructionSet set : {InstructionSet::Avx512, InstructionSet::Avx2})
        if (supports(set)) return set;
    return InstructionSet::Sse2;
}

}  // namespace runtime
