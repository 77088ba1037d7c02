#pragma once
// One complex number: the scalar operand of every matrix class and the element of the
// complex-object matrix. Its tag is the empty text.
#include <memory>

#include "velmora/matrix/core/MatrixObject.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

class clsComplex : public LibraryObject {
public:
    double Real = 0;   // real part
    double Image = 0;  // imaginary part

    // A new number 0 + 0i (or re + im i) with empty tag and name.
    static std::shared_ptr<clsComplex> create() { return std::shared_ptr<clsComplex>(new clsComplex()); }
    static std::shared_ptr<clsComplex> create(double re, double im);

    ClassKind kind() const override { return ClassKind::Complex; }

    void SetReal(double a) { Real = a; }
    void SetImage(double a) { Image = a; }
    // Both parts, and the tag made empty again.
    void SetComplex(double a, double b);

    std::shared_ptr<clsComplex> Conj() const { return create(Real, -Image); }
    std::shared_ptr<clsComplex> CTranspose() const { return Conj(); }
    // A number is its own transpose: the receiver itself, not a copy.
    std::shared_ptr<clsComplex> Transpose() { return selfAs<clsComplex>(); }
    // A new number with the same parts; the name is not copied.
    std::shared_ptr<clsComplex> CopyObject() const { return create(Real, Image); }

private:
    clsComplex() = default;
};

using ComplexRef = std::shared_ptr<clsComplex>;

// The number an object reference holds when it really is a clsComplex, else nullptr.
ComplexRef asComplex(const runtime::ObjectRef& obj);

// Slots of the complex-object matrix: references to numbers, or no object. An array element must
// hold a clsComplex or no object (error 13 otherwise).
template <> struct StoreTraits<ComplexRef> {
    using ArrayElement = runtime::ObjectRef;
    static ComplexRef from(const runtime::Array& a, size_t k);
    static runtime::ObjectRef to(const ComplexRef& v) { return v; }
};

}  // namespace matrix
