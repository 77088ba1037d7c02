// Elementwise functions and logarithms of the real matrix.
#include <cmath>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/LogarithmMap.h"
#include "velmora/matrix/core/RealElementFunctions.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

namespace {
// Applies a function to the matrix element by element and hands the results back without changing
// the receiver. Functions that stay real go through real() and return a matrix pointer; those that
// can leave the real line go through domain() and return a Variant holding a real or a complex
// matrix. The logarithms skip both helpers and pass their own lambdas to the mapping routines,
// since they need a divisor or a base. All these paths pass on this one range rule, so changing it
// alters the whole group.
constexpr RangeRule kRule = RangeRule::Substitute;

// f is a plain function pointer, so a lambda that captures a value, as the logarithms' divisors
// do, cannot be passed here.
std::shared_ptr<clsMatrix> real(const clsMatrix& m, double (*f)(double, ElementCall&)) {
    return mapToReal(m.elements(), kRule, f);
}
runtime::Variant domain(const clsMatrix& m, const realfn::DomainFunction& f) {
    return realOrComplexMatrix(realfn::mapDomain(m.elements(), kRule, f));
}
}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::SinM() const { return real(*this, realfn::SinM); }
std::shared_ptr<clsMatrix> clsMatrix::SinhM() const { return real(*this, realfn::SinhM); }
std::shared_ptr<clsMatrix> clsMatrix::AsinhM() const { return real(*this, realfn::AsinhM); }
std::shared_ptr<clsMatrix> clsMatrix::CosM() const { return real(*this, realfn::CosM); }
std::shared_ptr<clsMatrix> clsMatrix::CoshM() const { return real(*this, realfn::CoshM); }
std::shared_ptr<clsMatrix> clsMatrix::TanM() const { return real(*this, realfn::TanM); }
std::shared_ptr<clsMatrix> clsMatrix::AtanM() const { return real(*this, realfn::AtanM); }
std::shared_ptr<clsMatrix> clsMatrix::TanhM() const { return real(*this, realfn::TanhM); }
std::shared_ptr<clsMatrix> clsMatrix::CotM() const { return real(*this, realfn::CotM); }
std::shared_ptr<clsMatrix> clsMatrix::AcotM() const { return real(*this, realfn::AcotM); }
std::shared_ptr<clsMatrix> clsMatrix::CothM() const { return real(*this, realfn::CothM); }
std::shared_ptr<clsMatrix> clsMatrix::SecM() const { return real(*this, realfn::SecM); }
std::shared_ptr<clsMatrix> clsMatrix::SechM() const { return real(*this, realfn::SechM); }
std::shared_ptr<clsMatrix> clsMatrix::CscM() const { return real(*this, realfn::CscM); }
std::shared_ptr<clsMatrix> clsMatrix::CschM() const { return real(*this, realfn::CschM); }
std::shared_ptr<clsMatrix> clsMatrix::AcschM() const { return real(*this, realfn::AcschM); }
std::shared_ptr<clsMatrix> clsMatrix::ExpM() const { return real(*this, realfn::ExpM); }

// These functions have real values on only part of the real line: 2 has no real arcsine and -4 no
// real square root. Callers must therefore check which kind of matrix the Variant holds.
runtime::Variant clsMatrix::AsinM() const { return domain(*this, realfn::Asin); }
runtime::Variant clsMatrix::AcosM() const { return domain(*this, realfn::Acos); }
runtime::Variant clsMatrix::AcoshM() const { return domain(*this, realfn::Acosh); }
runtime::Variant clsMatrix::AtanhM() const { return domain(*this, realfn::Atanh); }
runtime::Variant clsMatrix::AcothM() const { return domain(*this, realfn::Acoth); }
runtime::Variant clsMatrix::AsecM() const { return domain(*this, realfn::Asec); }
runtime::Variant clsMatrix::AsechM() const { return domain(*this, realfn::Asech); }
runtime::Variant clsMatrix::AcscM() const { return domain(*this, realfn::Acsc); }
runtime::Variant clsMatrix::SqrM() const { return domain(*this, realfn::Sqrt); }

// The lambda supplies the divisor of the natural logarithm, so 1 leaves it as it is.
runtime::Variant clsMatrix::LogM() const {
    return realOrComplexMatrix(mapLogarithm(elements(), kRule, [](double) { return 1.0; }));
}
runtime::Variant clsMatrix::Log2M() const {
    // Change of base, with the divisor computed once for the whole matrix: 8 gives 2.0794 / 0.6931
    // = 3.
    const double k = std::log(2.0);
    return realOrComplexMatrix(mapLogarithm(elements(), kRule, [k](double) { return k; }));
}
runtime::Variant clsMatrix::Log10M() const {
    const double k = std::log(10.0);
    return realOrComplexMatrix(mapLogarithm(elements(), kRule, [k](double) { return k; }));
}

// Takes one of three paths: a complex base, a positive real base other than 1, or a real base
// whose logarithm cannot serve as a divisor. An object that is not a complex number shows a box
// and yields an empty Variant.
runtime::Variant clsMatrix::LogBaseM(const runtime::Variant& base) const {
    if (base.isObject()) {
        const auto z = asComplex(base.object());
        if (!z) {
            showBox(msg::IncorrectTypeOfBase);
            return {};
        }
        // A complex base: every element's logarithm over the base's, always a complex result.
        const Shape s = mappedShape(elements());
        const auto& in = elements().values();
        std::vector<double> re(in.size()), im(in.size());
        const Cx w{z->Real, z->Image};
        visitElements(s, kRule, [&](size_t k, ElementCall& call, CallMessages&) {
            Cx r;
            // Zero is caught before the call because its logarithm has no finite value; the
            // substitute goes into the real part, with an imaginary part of 0.
            if (in[k] == 0) {
                call.show(msg::LogOfZero);
                r = {ZeroDivisorSubstitute, 0.0};
            } else {
                r = cx::LogBaseComplex({in[k], 0.0}, w, call);
            }
            re[k] = r.re;
            im[k] = r.im;
        });
        return complexMatrixValue(s, std::move(re), std::move(im));
    }
    const double b = base.toDouble();
    const double k = std::log(b);
    // For a base of 0 or below, k is already -inf or NaN, and b > 0 keeps it from being used; k !=
    // 0 excludes base 1, which would divide by zero. Bases between 0 and 1 pass with a negative k:
    // base 0.5 takes 8 to -3.
    if (b > 0 && k != 0) {
        // Elements that fail x >= 0 take the complex function: with base 2, -8 becomes 3 + 4.53i,
        // the imaginary part being pi / ln 2.
        return realOrComplexMatrix(mapWithFallback(
            elements(), kRule, [](double x) { return x >= 0; },
            [k](double x, ElementCall& c) {
                // Zero satisfies x >= 0, so it must be stopped here, before std::log turns it into
                // -inf.
                if (x == 0) {
                    c.show(msg::LogOfZero);
                    return ZeroDivisorSubstitute;
                }
                return std::log(x) / k;
            },
            [k](double x, CallMessages&) { return Cx{std::log(-x) / k, Atan2(0.0, x) / k}; }));
    }
    // A base 1, 0 or below: the complex logarithm's own rules for such a base, with the
    // class's "Log of zero." and 1e306 for a zero element.
    return realOrComplexMatrix(mapWithFallback(
        elements(), kRule, [b](double x) { return x >= 0 && b > 0; },
        [](double x, ElementCall& c) {
            if (x == 0) {
                c.show(msg::LogOfZero);
                return ZeroDivisorSubstitute;
            }
            // Only base 1 with a positive element gets this far, where the quotient would have ln
            // 1 = 0 as its divisor.
            return c.pole();
        },
        [b](double x, CallMessages& m) {
            // Zero is tested again because with a base of 0 or below the condition b > 0 sends
            // zero elements here as well.
            if (x == 0) {
                m.show(msg::LogOfZero);
                return Cx{ZeroDivisorSubstitute, 0.0};
            }
            // Handles negative elements for base 1, and nonzero elements of either sign for a base
            // of 0 or below.
            return cx::LogBaseReal({x, 0.0}, b, m);
        }));
}

}  // namespace matrix
