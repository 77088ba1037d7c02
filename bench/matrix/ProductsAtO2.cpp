// Built with the library's namespace renamed (bench/matrix/CMakeLists.txt), beside a second copy
// of the kernels' sources at -O2: `matrix::` here names that copy, not the library.
#include "bench/matrix/ProductsAtO2.h"

#include "velmora/matrix/core/Arithmetic.h"
#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/KernelSet.h"

namespace benchdata::atO2 {

bool useInstructionSet(runtime::InstructionSet set) { return matrix::useInstructionSet(set); }

void realProduct(int m, int n, int q, const double* a, const double* b, double* r) {
    const matrix::Shape sa{m, n}, sb{n, q};
    matrix::realProductKernel({sa, {a, sa.count()}}, {sb, {b, sb.count()}}, r);
}

void complexProduct(int m, int n, int q, const double* xr, const double* xi, const double* yr, const double* yi,
                    double* cr, double* ci) {
    matrix::ProductOperands in;
    in.m = m, in.n = n, in.q = q;
    in.xr = xr, in.xi = xi, in.yr = yr, in.yi = yi;
    in.xiYrFirst = true;
    matrix::productKernel(in, cr, ci);
}

}  // namespace benchdata::atO2
