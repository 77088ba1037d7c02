/*
 * Creates and sets complex numbers, and turns array elements into references to them, with an
 * absent number kept distinct from an object of another class.
 */
#include "velmora/matrix/core/clsComplex.h"

namespace matrix {

std::shared_ptr<clsComplex> clsComplex::create(double re, double im) {
    auto z = create();
    z->Real = re;
    z->Image = im;
    return z;
}

void clsComplex::SetComplex(double a, double b) {
    Real = a;
    Image = b;
    TypeOfMatrix.clear();
}

ComplexRef asComplex(const runtime::ObjectRef& obj) { return std::dynamic_pointer_cast<clsComplex>(obj); }

ComplexRef StoreTraits<ComplexRef>::from(const runtime::Array& a, size_t k) {
    const runtime::Variant v = a.getAt(k);
    if (v.isEmpty()) return nullptr;
    const runtime::ObjectRef& obj = v.object();  // error 13 for anything but an object reference
    // Handled before the cast, so a null result below can only mean an object of another class.
    if (!obj) return nullptr;
    ComplexRef z = asComplex(obj);
    if (!z) throw runtime::Error(runtime::ErrTypeMismatch);
    return z;
}

}  // namespace matrix
