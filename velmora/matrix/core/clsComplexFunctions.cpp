// clsComplex: the circular and hyperbolic functions, logarithms, exponential, roots, modulus and
// power; each member reads the receiver, calls the arithmetic of ComplexMath.h with the boxes of
// this one call, and returns a new number.
#include <vector>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/core/ComplexElementFunctions.h"
#include "velmora/matrix/core/ElementOperand.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using runtime::Variant;

namespace {

using Kernel = Cx (*)(Cx, CallMessages&);

// Shared body of the members that take a number to a number and may show boxes. The messages
// object lives for one call, so nothing about boxes carries over to the next member called. SqrM
// and AbsM stay outside: cx::SqrM is called without messages, and cx::AbsM gives a double.
ComplexRef applied(const clsComplex& z, Kernel f) {
    CallMessages messages;
    const Cx r = f({z.Real, z.Image}, messages);
    return clsComplex::create(r.re, r.im);
}

// The library object a value refers to when its tag is its class's own; nullptr otherwise.
const LibraryObject* ownTagged(const Variant& v) {
    // The dynamic_cast gives nullptr for a null reference as well as for a foreign object. An
    // object of a known class whose TypeOfMatrix no longer equals tagOf(kind()) is refused too, so
    // Power returns the empty value for it.
    const auto* lib = dynamic_cast<const LibraryObject*>(v.object().get());
    return lib && lib->TypeOfMatrix == tagOf(lib->kind()) ? lib : nullptr;
}

// The exponents of a matrix or array, in column order, with the result's shape.
struct Exponents {
    // re and im must both hold rows * cols values: powerMatrix reads the two at the same index and
    // checks neither length beyond an empty re.
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<double> re;
    std::vector<double> im;
};

// A null im stands for real exponents, whose imaginary parts are all 0. The values are copied, so
// the stores may be temporaries that end with the caller's expression.
Exponents fromStores(const Store<double>& re, const Store<double>* im) {
    Exponents e{re.rows(), re.cols(), re.values(), {}};
    e.im = im ? im->values() : std::vector<double>(e.re.size(), 0.0);
    // Pads im with zeros or cuts it to the length of re, since powerMatrix indexes im by the
    // positions of re.
    e.im.resize(e.re.size(), 0.0);
    return e;
}

Exponents fromLongs(const Store<int32_t>& s) {
    // A double holds any int32_t exactly, so integer exponents reach the power unrounded.
    Exponents e{s.rows(), s.cols(), std::vector<double>(s.values().begin(), s.values().end()), {}};
    e.im.assign(e.re.size(), 0.0);
    return e;
}

// An array's shape by the one-row rule of the results (a rank-1 array is one row).
Exponents shapedLike(const runtime::Array& a) {
    const auto [rows, cols] = shapeOfArray(a);
    Exponents e{runtime::narrowInt32(rows), runtime::narrowInt32(cols), {}, {}};
    e.re.resize(a.size());
    // Both vectors start as zeros. Power relies on this for a real array, where it fills re alone
    // and leaves im at 0.
    e.im.resize(a.size());
    return e;
}

// Raises one base to each exponent and builds a matrix of the exponents' shape. No exponents give
// the empty value, not a matrix without elements. One messages object serves all the elements, so
// boxes are governed per call of Power and not per element.
Variant powerMatrix(const cx::PowerOf& power, const Exponents& e) {
    if (e.re.empty()) return Variant();
    std::vector<double> re(e.re.size()), im(e.re.size());
    CallMessages messages;
    const auto rows = static_cast<size_t>(e.rows), cols = static_cast<size_t>(e.cols);
    // Storage runs down the columns, but the powers are taken along the rows; this order decides
    // which element reaches the shared messages first.
    for (size_t i = 0; i < rows; ++i)  // rows outer, columns inner
        for (size_t j = 0; j < cols; ++j) {
            // Column-order position from zero-based i and j: in a 2 x 3 matrix, row 1 and column 2
            // give 2 * 2 + 1 = 5, the last element, while row 0 and column 1 give 2.
            const size_t k = j * rows + i;
            const Cx r = power(e.re[k], e.im[k], messages);
            re[k] = r.re;
            im[k] = r.im;
        }
    auto result = clsComplexMatrix::create();
    // re and im are moved from here and must not be read afterwards.
    result->SetComplexAll(Store<double>::ofValues(e.rows, e.cols, std::move(re)).toArray(),
                          Store<double>::ofValues(e.rows, e.cols, std::move(im)).toArray());
    return Variant(runtime::ObjectRef(result));
}

// c and d are the real and imaginary parts of the exponent; a plain number comes in with d = 0.
Variant powerScalar(const cx::PowerOf& power, double c, double d) {
    CallMessages messages;
    const Cx r = power(c, d, messages);
    auto z = clsComplex::create();
    z->Real = r.re;
    z->Image = r.im;
    return Variant(runtime::ObjectRef(z));
}

}  // namespace

ComplexRef clsComplex::SinM() const { return applied(*this, cx::SinM); }
ComplexRef clsComplex::AsinM() const { return applied(*this, cx::AsinM); }
ComplexRef clsComplex::SinhM() const { return applied(*this, cx::SinhM); }
ComplexRef clsComplex::AsinhM() const { return applied(*this, cx::AsinhM); }
ComplexRef clsComplex::CosM() const { return applied(*this, cx::CosM); }
ComplexRef clsComplex::AcosM() const { return applied(*this, cx::AcosM); }
ComplexRef clsComplex::CoshM() const { return applied(*this, cx::CoshM); }
ComplexRef clsComplex::AcoshM() const { return applied(*this, cx::AcoshM); }
ComplexRef clsComplex::TanM() const { return applied(*this, cx::TanM); }
ComplexRef clsComplex::AtanM() const { return applied(*this, cx::AtanM); }
ComplexRef clsComplex::TanhM() const { return applied(*this, cx::TanhM); }
ComplexRef clsComplex::AtanhM() const { return applied(*this, cx::AtanhM); }
ComplexRef clsComplex::CotM() const { return applied(*this, cx::CotM); }
ComplexRef clsComplex::AcotM() const { return applied(*this, cx::AcotM); }
ComplexRef clsComplex::CothM() const { return applied(*this, cx::CothM); }
ComplexRef clsComplex::AcothM() const { return applied(*this, cx::AcothM); }
ComplexRef clsComplex::SecM() const { return applied(*this, cx::SecM); }
ComplexRef clsComplex::AsecM() const { return applied(*this, cx::AsecM); }
ComplexRef clsComplex::SechM() const { return applied(*this, cx::SechM); }
ComplexRef clsComplex::AsechM() const { return applied(*this, cx::AsechM); }
ComplexRef clsComplex::CscM() const { return applied(*this, cx::CscM); }
ComplexRef clsComplex::AcscM() const { return applied(*this, cx::AcscM); }
ComplexRef clsComplex::CschM() const { return applied(*this, cx::CschM); }
ComplexRef clsComplex::AcschM() const { return applied(*this, cx::AcschM); }
ComplexRef clsComplex::LogM() const { return applied(*this, cx::LogM); }
ComplexRef clsComplex::Log2M() const { return applied(*this, cx::Log2M); }
ComplexRef clsComplex::Log10M() const { return applied(*this, cx::Log10M); }
ComplexRef clsComplex::ExpM() const { return applied(*this, cx::ExpM); }

// No messages object is made, since this kernel is called with the number alone.
ComplexRef clsComplex::SqrM() const {
    const Cx r = cx::SqrM({Real, Image});
    return create(r.re, r.im);
}

double clsComplex::AbsM() const {
    CallMessages messages;
    return cx::AbsM({Real, Image}, messages);
}

ComplexRef clsComplex::LogBaseM(const Variant& base) const {
    const auto b = cxm::logBaseOf(base);
    // An unusable base ends the call before the receiver's logarithm is taken; callers must be
    // ready for a null result.
    if (!b) return nullptr;
    CallMessages messages;
    const Cx r = cxm::logToBase({Real, Image}, *b, messages);
    return create(r.re, r.im);
}

// The kind of exponent is settled in the order object, array, number. The first two are reduced to
// an Exponents and go through powerMatrix, except a clsComplex, which goes with plain numbers
// through powerScalar. An object or array that is not recognised returns quietly; the box is shown
// only for what is none of the three.
Variant clsComplex::Power(const Variant& a) const {
    // Built once from the receiver as the base and then applied to every exponent of the call.
    const cx::PowerOf power({Real, Image});
    if (a.isObject()) {
        const LibraryObject* lib = ownTagged(a);
        if (!lib) return Variant();
        // Each static_cast below relies on kind() naming the object's actual class. A new
        // ClassKind gives the empty value until it gets a case here.
        switch (lib->kind()) {
        case ClassKind::Complex: {
            const auto& p = static_cast<const clsComplex&>(*lib);
            return powerScalar(power, p.Real, p.Image);
        }
        case ClassKind::Real: return powerMatrix(power, fromStores(static_cast<const clsMatrix&>(*lib).elements(), nullptr));
        case ClassKind::Long: return powerMatrix(power, fromLongs(static_cast<const clsLong&>(*lib).elements()));
        case ClassKind::ComplexMatrix: {
            const auto& m = static_cast<const clsComplexMatrix&>(*lib);
            return powerMatrix(power, fromStores(m.realPart(), &m.imagPart()));
        }
        case ClassKind::MatrixComplex: {
            const auto& m = static_cast<const clsMatrixComplex&>(*lib);
            // Kept in a local because fromStores takes its address; the store of real parts can be
            // a temporary, as it lasts until the call ends.
            const Store<double> im = m.parts(&clsComplex::Image);
            return powerMatrix(power, fromStores(m.parts(&clsComplex::Real), &im));
        }
        default: return Variant();
        }
    }
    if (a.isArray()) {
        const runtime::Array& arr = a.array();
        // The shape is taken before the element type is known; an array that is neither real nor
        // complex drops it and returns the empty value.
        Exponents e = shapedLike(arr);
        if (IsRealArray(arr)) {
            for (size_t k = 0; k < arr.size(); ++k) e.re[k] = StoreTraits<double>::from(arr, k);
        } else if (IsComplexArray(arr)) {
            for (size_t k = 0; k < arr.size(); ++k) {
                const Cx p = complexValueOf(arr.getAt(k));
                e.re[k] = p.re;
                e.im[k] = p.im;
            }
        } else {
            return Variant();
        }
        return powerMatrix(power, e);
    }
    // A missing argument is ruled out first and so ends at the box below, together with values
    // that are not numeric.
    if (!a.isMissing() && a.isNumeric()) return powerScalar(power, a.toDouble(), 0);
    showBox(msg::ParametrMustBeNumber);
    return Variant(runtime::ObjectRef(create()));
}

}  // namespace matrix
