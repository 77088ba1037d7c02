/*
 * Fills, reads, writes and copies a complex matrix whose real and imaginary parts sit in two
 * separate stores of doubles. The builders that set both parts, and the conversions from other
 * matrix classes, prepare two stores first and hand them to replaceBoth, which moves them in and
 * then writes the header. SetRealAll and SetImageAll replace one store and take the header from
 * it, so the other part can have another extent. For that reason element access looks up the store
 * it touches and does not rely on the header's sizes alone.
 */
#include "velmora/matrix/complex/clsComplexMatrix.h"

#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

void clsComplexMatrix::replaceBoth(Store<double> re, Store<double> im, const OptText& S) {
    re_ = std::move(re);
    im_ = std::move(im);
    // The header is set from re_ alone and must follow the moves; callers have to pass an im of
    // the same shape.
    setHeader(*this, ClassKind::ComplexMatrix, re_, S);
}

void clsComplexMatrix::Initial_matrix(int32_t m, int32_t n, const OptText& S) {
    // Sizing comes before any member changes, so refused sizes leave the old contents and header
    // in place.
    Store<double> re = Store<double>::sized(m, n);
    Store<double> im = re;
    replaceBoth(std::move(re), std::move(im), S);
}

std::shared_ptr<clsComplexMatrix> clsComplexMatrix::SetRealAll(const runtime::Array& Arr, const OptText& S) {
    re_ = Store<double>::fromArray(Arr);
    // The header now describes the new real part. With an older 2 x 2 imaginary part and a 3 x 3
    // Arr, position (3, 3) exists in re_ but not in im_.
    setHeader(*this, ClassKind::ComplexMatrix, re_, S);
    return selfAs<clsComplexMatrix>();
}

std::shared_ptr<clsComplexMatrix> clsComplexMatrix::SetImageAll(const runtime::Array& Arr, const OptText& S) {
    im_ = Store<double>::fromArray(Arr);
    setHeader(*this, ClassKind::ComplexMatrix, im_, S);
    return selfAs<clsComplexMatrix>();
}

void clsComplexMatrix::SetComplexAll(const runtime::Array& b, const runtime::Array& a, const OptText& S) {
    if (shapeOfArray(b) != shapeOfArray(a)) {
        showBox(msg::DimensionsMustAgree);
        return;
    }
    // Both stores are complete before the receiver is touched, so a failure in the second
    // conversion cannot leave a mixed pair.
    Store<double> re = Store<double>::fromArray(b);
    Store<double> im = Store<double>::fromArray(a);
    replaceBoth(std::move(re), std::move(im), S);
}

std::shared_ptr<clsComplexMatrix> clsComplexMatrix::SetComplexArray(const runtime::Array& Arr, const OptText& S) {
    // The references are read as one flat list and both parts go back with the same rows and
    // columns, so no index arithmetic is needed.
    const Store<ComplexRef> numbers = Store<ComplexRef>::fromArray(Arr);
    std::vector<double> re, im;
    re.reserve(numbers.values().size());
    im.reserve(numbers.values().size());
    for (const ComplexRef& z : numbers.values()) {
        re.push_back(z ? z->Real : 0.0);
        im.push_back(z ? z->Image : 0.0);
    }
    replaceBoth(Store<double>::ofValues(numbers.rows(), numbers.cols(), std::move(re)),
                Store<double>::ofValues(numbers.rows(), numbers.cols(), std::move(im)), S);
    return selfAs<clsComplexMatrix>();
}

runtime::Variant clsComplexMatrix::GetComplexArray() const {
    if (!re_.filled()) return runtime::Variant(runtime::Array::of<runtime::ObjectRef>({}));
    std::vector<ComplexRef> numbers;
    numbers.reserve(re_.values().size());
    // Columns run outside and rows inside, so a 2 x 2 matrix is listed as (1,1), (2,1), (1,2),
    // (2,2).
    for (int32_t j = 1; j <= re_.cols(); ++j)
        for (int32_t i = 1; i <= re_.rows(); ++i) {
            // The loops follow the real part's extent, so its lookup is used untested, while an
            // element the imaginary part lacks reads as 0.
            const double* im = im_.find(i, j);
            numbers.push_back(clsComplex::create(*re_.find(i, j), im ? *im : 0.0));
        }
    return runtime::Variant(Store<ComplexRef>::ofValues(re_.rows(), re_.cols(), std::move(numbers)).toArray());
}

runtime::Variant clsComplexMatrix::GetRealAll() const { return runtime::Variant(re_.toArray()); }
runtime::Variant clsComplexMatrix::GetImageAll() const { return runtime::Variant(im_.toArray()); }

double clsComplexMatrix::Real(int32_t i, int32_t j) const {
    const double* p = checkedElement(*this, re_, i, j);
    return p ? *p : 0.0;
}

void clsComplexMatrix::Real(int32_t i, int32_t j, double a) {
    if (double* p = checkedElement(*this, re_, i, j)) *p = a;
}

double clsComplexMatrix::Image(int32_t i, int32_t j) const {
    const double* p = checkedElement(*this, im_, i, j);
    return p ? *p : 0.0;
}

void clsComplexMatrix::Image(int32_t i, int32_t j, double a) {
    if (double* p = checkedElement(*this, im_, i, j)) *p = a;
}

void clsComplexMatrix::Set_elements_matrix(int32_t m, int32_t n, double a, double b) {
    // Both lookups precede the writes, so an index covered by only one part changes neither.
    double* re = re_.find(m, n);
    double* im = im_.find(m, n);
    if (!indexInside(m, n) || !re || !im) {
        showBox(msg::IndexExceeds);
        return;
    }
    *re = a;
    *im = b;
}

void clsComplexMatrix::SetComplex(int32_t i, int32_t j, double a, double b) {
    // Set_elements_matrix reports no outcome, so the same test is made here first; the box then
    // appears before the program ends.
    const bool inside = indexInside(i, j) && re_.find(i, j) && im_.find(i, j);
    Set_elements_matrix(i, j, a, b);
    if (!inside) endProgram();
}

std::shared_ptr<clsComplexMatrix> clsComplexMatrix::CopyObject(const OptText& S) const {
    auto copy = create();
    copy->SetComplexAll(re_.toArray(), im_.toArray(), S);
    return copy;
}

void clsComplexMatrix::fillOnePartWithZeros(const runtime::Array& source, bool intoRealPart, const OptText& S) {
    Store<double> part = Store<double>::fromArray(source);
    // The shape must be read before part is moved below. A 2 x 3 source gives a 2 x 3 part of
    // zeros beside it.
    Store<double> zeros = Store<double>::ofValues(part.rows(), part.cols(), {});
    if (intoRealPart)
        replaceBoth(std::move(part), std::move(zeros), S);
    else
        replaceBoth(std::move(zeros), std::move(part), S);
}

void clsComplexMatrix::CopyObjectDoubleToComplexReal(const clsMatrix& a, const OptText& S) {
    fillOnePartWithZeros(a.GetRealAll().array(), true, S);
}

void clsComplexMatrix::CopyObjectDoubleToComplexImage(const clsMatrix& a, const OptText& S) {
    fillOnePartWithZeros(a.GetRealAll().array(), false, S);
}

void clsComplexMatrix::CopyObjectLongToComplexReal(const clsLong& a, const OptText& S) {
    fillOnePartWithZeros(a.GetRealAll().array(), true, S);
}

void clsComplexMatrix::CopyObjectLongToComplexImage(const clsLong& a, const OptText& S) {
    fillOnePartWithZeros(a.GetRealAll().array(), false, S);
}

void clsComplexMatrix::CopyObjectTwoDoubleToComplex(const clsMatrix& a, const clsMatrix& b, const OptText& S) {
    // Matrix a supplies the real parts and b the imaginary ones; SetComplexAll does the shape
    // test.
    SetComplexAll(a.GetRealAll().array(), b.GetRealAll().array(), S);
}

void clsComplexMatrix::CopyObjectTwoLongToComplex(const clsLong& a, const clsLong& b, const OptText& S) {
    SetComplexAll(a.GetRealAll().array(), b.GetRealAll().array(), S);
}

std::shared_ptr<clsComplexMatrix> clsComplexMatrix::CopyObject_mc(const clsMatrixComplex& a, const OptText& S) {
    // Both stores come from the same matrix, with the member pointer choosing the part, so no
    // shape test is made here.
    replaceBoth(a.parts(&clsComplex::Real), a.parts(&clsComplex::Image), S);
    return selfAs<clsComplexMatrix>();
}

}  // namespace matrix
