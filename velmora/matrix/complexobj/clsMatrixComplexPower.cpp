// Power of the complex-object matrix.
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/PowerMap.h"

namespace matrix {

std::shared_ptr<clsMatrixComplex> clsMatrixComplex::Power(const runtime::Variant& Arr) const {
    const Store<double> re = parts(&clsComplex::Real);
    const Store<double> im = parts(&clsComplex::Image);
    const Shape shape{re.rows(), re.cols()};
    const auto w = powerExponent(Arr, size1, size2, shape, false, false);
    if (!w) return nullptr;
    CallMessages messages;
    const MappedParts p = raiseElements(shape, re.values(), im.values(), *w, true, messages, [](size_t, Cx) {});
    std::vector<ComplexRef> elements(p.re.size());
    for (size_t k = 0; k < elements.size(); ++k) elements[k] = clsComplex::create(p.re[k], p.im[k]);
    return fromStore(Store<ComplexRef>::ofValues(shape.rows, shape.cols, std::move(elements)));
}

}  // namespace matrix
