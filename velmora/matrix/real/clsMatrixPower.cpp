// Power and the greater-than comparison of the real matrix.
#include <algorithm>

#include "velmora/matrix/core/PowerMap.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

runtime::Variant clsMatrix::Power(const runtime::Variant& Arr) const {
    const Shape s = mappedShape(elements());
    const auto w = powerExponent(Arr, size1, size2, s, true, false);
    if (!w) return {};
    const auto& x = elements().values();
    // A negative element has no real power: the whole result is complex, as for the functions with
    // a limited real domain.
    const bool complex = w->complex() || std::any_of(x.begin(), x.end(), [](double v) { return v < 0; });
    CallMessages messages;
    return realOrComplexMatrix(raiseElements(s, x, {}, *w, complex, messages, [](size_t, Cx) {}));
}

std::shared_ptr<clsLong> clsMatrix::Gt(const runtime::Variant& a) const {
    const Shape s = mappedShape(elements());
    const auto b = ElementOperand::of(a, size1, size2, s, OperandRules{false, true, true});
    if (!b) return clsLong::fromStore(Store<int32_t>::ofValues(1, 1, {-1}));
    const auto& x = elements().values();
    std::vector<int32_t> truth(x.size(), 0);
    forEachRowByRow(s, [&](size_t k) {
        if (x[k] > b->at(k)->re) truth[k] = 1;
    });
    return clsLong::fromStore(Store<int32_t>::ofValues(s.rows, s.cols, std::move(truth)));
}

}  // namespace matrix
