/*
 * Takes square roots of numbers and complex-capable objects, and compares complex numbers by
 * squared modulus within a tolerance. Sqrt checks an object's tag, then hands it to the helper for
 * its class; the matrix helpers compute the roots into new vectors and load those into a newly
 * created object, leaving the operand unchanged. The comparison is independent of this and
 * rescales extreme values before squaring them.
 */
#include "velmora/matrix/core/NumericRoutines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/MessageHost.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

using runtime::Array;
using runtime::Variant;

namespace {

Variant objectValue(runtime::ObjectRef obj) { return Variant(std::move(obj)); }

// Real parts and imaginary parts, each in column order, as arrays of the one-row rule.
std::pair<Array, Array> arrays(int32_t rows, int32_t cols, std::vector<double> re, std::vector<double> im) {
    return {Store<double>::ofValues(rows, cols, std::move(re)).toArray(),
            Store<double>::ofValues(rows, cols, std::move(im)).toArray()};
}

Variant sqrtReal(const clsMatrix& m) {
    const Store<double>& s = m.elements();
    if (s.values().empty()) return Variant();
    std::vector<double> re(s.values().size(), 0.0), im(s.values().size(), 0.0);
    bool negative = false;
    for (size_t k = 0; k < re.size(); ++k) {
        const double v = s.values()[k];
        // One negative element makes the whole result complex: elements 4 and -9 give real parts
        // 2, 0 and imaginary parts 0, 3. A NaN fails this test too and lands in the imaginary
        // part.
        if (v >= 0) {
            re[k] = std::sqrt(v);
        } else {
            im[k] = std::sqrt(std::fabs(v));
            negative = true;
        }
    }
    if (!negative) return objectValue(clsMatrix::create()->SetRealAll(Store<double>::ofValues(s.rows(), s.cols(), std::move(re)).toArray()));
    auto c = clsComplexMatrix::create();
    // The pair comes back real parts first, so b holds the real and a the imaginary parts.
    const auto [b, a] = arrays(s.rows(), s.cols(), std::move(re), std::move(im));
    c->SetComplexAll(b, a);
    return objectValue(c);
}

// The principal roots of parts given in column order.
std::pair<std::vector<double>, std::vector<double>> roots(const std::vector<double>& re, const std::vector<double>& im) {
    std::vector<double> outRe(re.size()), outIm(re.size());
    for (size_t k = 0; k < re.size(); ++k) {
        // An imaginary part missing from a shorter im counts as zero. For 3 + 4i the modulus is 5,
        // so the root is sqrt((5 + 3) / 2) + sqrt((5 - 3) / 2) i = 2 + i.
        const Cx r = cx::rootHalfAngle({re[k], k < im.size() ? im[k] : 0.0});
        outRe[k] = r.re;
        outIm[k] = r.im;
    }
    return {std::move(outRe), std::move(outIm)};
}

Variant sqrtComplexMatrix(const clsComplexMatrix& m) {
    const Store<double>& s = m.realPart();
    if (s.values().empty()) return Variant();
    auto [re, im] = roots(s.values(), m.imagPart().values());
    auto c = clsComplexMatrix::create();
    const auto [b, a] = arrays(s.rows(), s.cols(), std::move(re), std::move(im));
    c->SetComplexAll(b, a);
    return objectValue(c);
}

Variant sqrtMatrixComplex(const clsMatrixComplex& m) {
    const Store<double> reParts = m.parts(&clsComplex::Real);
    if (reParts.values().empty()) return Variant();
    auto [re, im] = roots(reParts.values(), m.parts(&clsComplex::Image).values());
    auto c = clsMatrixComplex::create();
    const auto [b, a] = arrays(reParts.rows(), reParts.cols(), std::move(re), std::move(im));
    c->SetComplexAll(b, a);
    return objectValue(c);
}

}  // namespace

Variant Sqrt(const Variant& x) {
    if (x.isObject()) {
        // A reference to no object and an object from outside the library both leave lib null,
        // hence the empty value.
        const auto* lib = dynamic_cast<const LibraryObject*>(x.object().get());
        // Only an object whose tag is its own class's reaches that class's code.
        if (!lib || lib->TypeOfMatrix != tagOf(lib->kind())) return Variant();
        // static_cast checks nothing at run time, so each case must name exactly the class that
        // kind() reports.
        switch (lib->kind()) {
        case ClassKind::Real: return sqrtReal(static_cast<const clsMatrix&>(*lib));
        case ClassKind::ComplexMatrix: return sqrtComplexMatrix(static_cast<const clsComplexMatrix&>(*lib));
        case ClassKind::MatrixComplex: return sqrtMatrixComplex(static_cast<const clsMatrixComplex&>(*lib));
        case ClassKind::Complex: {
            const auto& z = static_cast<const clsComplex&>(*lib);
            const Cx r = cx::rootHalfAngle({z.Real, z.Image});
            return objectValue(clsComplex::create(r.re, r.im));
        }
        default: return Variant();
        }
    }
    if (!x.isMissing() && x.isNumeric()) {
        const double d = x.toDouble();
        if (d >= 0) return Variant(std::sqrt(d));
        return objectValue(clsComplex::create(0, std::sqrt(std::fabs(d))));
    }
    runtime::showMessage(runtime::framedText("Error using Sqrt", "Type not option.", 22), runtime::MsgButtons::OkCancel,
                         runtime::MsgIcon::Exclamation);
    auto m = clsMatrix::create();
    m->Initial_matrix(1, 1);
    m->Real(1, 1, -1.0);
    return objectValue(m);
}

std::shared_ptr<clsMatrix> ComplexMatrixToReal(const clsComplexMatrix& a) {
    if (a.realPart().values().empty()) return nullptr;
    auto m = clsMatrix::create();
    m->SetRealAll(a.realPart().toArray());
    return m;
}

double toleranceOf(const Variant& Tolerance) {
    return !Tolerance.isMissing() && Tolerance.isNumeric() ? Tolerance.toDouble() : 1e-14;
}

int16_t CompareComplexAbs(double re1, double im1, double re2, double im2, const Variant& Tolerance) {
    return compareComplexAbs(re1, im1, re2, im2, toleranceOf(Tolerance));
}

int16_t compareComplexAbs(double re1, double im1, double re2, double im2, double tolerance) {
    // Parts whose squares leave the double range are scaled by one power of two, the tolerance by
    // its square, so that the comparison means the same and is still made.
    const double largest = std::max({std::fabs(re1), std::fabs(im1), std::fabs(re2), std::fabs(im2)});
    // Up to 2^500 the squares stay near 2^1000, below the overflow limit of 2^1024, and down to
    // 2^-500 the largest square is still a normal number. Zero and infinity are left out because
    // they have no exponent to scale by.
    if (std::isfinite(largest) && largest != 0.0 && (largest > 0x1p500 || largest < 0x1p-500)) {
        const int e = std::ilogb(largest);
        re1 = std::ldexp(re1, -e);
        im1 = std::ldexp(im1, -e);
        re2 = std::ldexp(re2, -e);
        im2 = std::ldexp(im2, -e);
        // With largest = 2^-600, e is -600 and the tolerance grows by 2^1200: 1e-14 becomes
        // infinite and the result is 0, as it should be for such tiny moduli, while a tolerance of
        // 0 stays 0 and lets the scaled parts decide.
        tolerance = std::ldexp(tolerance, -2 * e);
    }
    const double p = re1 * re1 + im1 * im1;
    const double q = re2 * re2 + im2 * im2;
    // The tolerance applies to squared moduli: 3 + 4i against 5 gives p = q = 25 and 0. A NaN in p
    // or q fails both tests and also gives 0.
    if (p > q + tolerance) return 1;
    if (p < q - tolerance) return -1;
    return 0;
}

}  // namespace matrix
