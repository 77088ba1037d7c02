/*
 * Wraps computed element values into result objects held in a Variant. The real and the complex
 * builders take their vectors by value and move them on, so a caller that moves its own in avoids
 * a copy; realOrComplexMatrix picks between these two for the output of mapWithFallback.
 */
#include "velmora/matrix/core/ElementwiseMap.h"

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

std::shared_ptr<clsMatrix> realResult(Shape s, std::vector<double> values) {
    return clsMatrix::fromStore(Store<double>::ofValues(s.rows, s.cols, std::move(values)));
}

runtime::Variant realResultValue(Shape s, std::vector<double> values) {
    return runtime::Variant(runtime::ObjectRef(realResult(s, std::move(values))));
}

runtime::Variant complexMatrixValue(Shape s, std::vector<double> re, std::vector<double> im) {
    return runtime::Variant(runtime::ObjectRef(clsComplexMatrix::fromParts(ComplexParts{s, std::move(re), std::move(im)})));
}

// Goes through arrays because this class is filled by SetComplexAll on a newly created object, not
// built from parts.
runtime::Variant matrixComplexValue(Shape s, const std::vector<double>& re, const std::vector<double>& im) {
    const auto reArray = Store<double>::ofValues(s.rows, s.cols, re).toArray();
    const auto imArray = Store<double>::ofValues(s.rows, s.cols, im).toArray();
    auto result = clsMatrixComplex::create();
    result->SetComplexAll(reArray, imArray);
    return runtime::Variant(runtime::ObjectRef(result));
}

runtime::Variant realOrComplexMatrix(MappedParts parts) {
    // An empty im marks a real result; a complex one keeps im at full size even where it is zero.
    if (parts.isComplex()) return complexMatrixValue(parts.shape, std::move(parts.re), std::move(parts.im));
    return realResultValue(parts.shape, std::move(parts.re));
}

}  // namespace matrix
