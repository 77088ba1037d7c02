#pragma once
// The elementwise power of the matrix classes: every element z raised to the exponent w that
// belongs to it (ElementOperand), as exp(w log z) through cx::PowerOf, rows outer and columns
// inner, each box once per call. A zero element gives 1 for w = 0, 0 for Re w > 0 and otherwise
// "Divide by zero." with 1e306; a power beyond the double range "Overflow." with 1e305.
#include <span>
#include <vector>

#include "runtime/Errors.h"
#include "velmora/matrix/core/ElementOperand.h"
#include "velmora/matrix/core/ElementwiseMap.h"

namespace matrix {

// The exponent of a Power call for a receiver of size1 x size2 whose elements have `shape`, or
// nothing after a refusal. An array lacking one of the receiver's indices is refused with "Matrix
// dimensions must agree." before any element unless `indexErrorAtElement`, where it raises error
// 9 at the first element it lacks.
std::optional<ElementOperand> powerExponent(const runtime::Variant& Arr, int32_t size1, int32_t size2, Shape shape,
                                            bool boxForOtherArray, bool indexErrorAtElement);

// base^w of every element, the bases re + i im (im empty: real bases), with `messages` for the
// boxes. The parts are complex (im filled) when `complexResult`, else real. check(k, base) runs
// before each element and may raise the class's error.
template <class Check>
MappedParts raiseElements(Shape shape, std::span<const double> re, std::span<const double> im, const ElementOperand& w,
                          bool complexResult, CallMessages& messages, Check check) {
    MappedParts r{shape, std::vector<double>(re.size()), {}};
    if (complexResult) r.im.assign(re.size(), 0.0);
    forEachRowByRow(shape, [&](size_t k) {
        const Cx base{re[k], im.empty() ? 0.0 : im[k]};
        check(k, base);
        const auto p = w.at(k);
        if (!p) throw runtime::Error(runtime::ErrSubscript);
        const Cx v = cx::PowerOf(base)(p->re, p->im, messages);
        r.re[k] = v.re;
        if (complexResult) r.im[k] = v.im;
    });
    return r;
}

}  // namespace matrix
