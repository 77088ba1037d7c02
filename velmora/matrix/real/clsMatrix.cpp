/*
 * Fills a real matrix with a counting row or another class's elements, handing the base class a
 * complete new set each time, and reads single elements by value indices.
 */
#include "velmora/matrix/real/clsMatrix.h"

#include <numeric>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/long/clsLong.h"

namespace matrix {

void clsMatrix::FillObject(int32_t j) {
    // Built apart from the receiver, so an error in sizing leaves the old elements in place.
    Store<double> row = Store<double>::sized(1, j);
    std::iota(row.values().begin(), row.values().end(), 1.0);
    replace(std::move(row), Name);
}

void clsMatrix::CopyObjectLongToDouble(const clsLong& a, const OptText& S) { SetRealAll(a.GetRealAll().array(), S); }

void clsMatrix::CopyObjectComplexRealToDouble(const clsComplexMatrix& a, const OptText& S) {
    SetRealAll(a.GetRealAll().array(), S);
}

void clsMatrix::CopyObjectComplexImageToDouble(const clsComplexMatrix& a, const OptText& S) {
    SetRealAll(a.GetImageAll().array(), S);
}

runtime::Variant clsMatrix::GetArr(const runtime::Variant& i, const runtime::Variant& j) const {
    const auto ij = indexFromValues(*this, i, j);
    // Without an index pair the result is 0.0 and readElement is not called.
    return runtime::Variant(ij ? readElement(ij->first, ij->second) : 0.0);
}

}  // namespace matrix
