// Power of the complex-object matrix.
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/PowerMap.h"

namespace matrix {

std::shared_ptr<clsMatrixComplex> clsMatrixComplex::Power(const runtime::Variant& Arr) const {
    const ComplexParts z = values();
    const auto w = powerExponent(Arr, size1, size2, z.shape, false, false);
    // Without a usable exponent no element is raised and the caller gets null.
    if (!w) return nullptr;
    CallMessages messages;
    // The per-element callback does nothing; only the returned parts are used.
    MappedParts p = raiseElements(z.shape, z.re, z.im, *w, true, messages, [](size_t, Cx) {});
    return ofParts(z.shape, std::move(p.re), std::move(p.im));
}

}  // namespace matrix
