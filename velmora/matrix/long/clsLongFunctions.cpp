// Elementwise functions, absolute value and logarithms of the integer matrix. Results are 64-bit
// floats; a value beyond their range raises error 6.
#include <algorithm>
#include <cmath>
#include <limits>

#include "velmora/matrix/core/LogarithmMap.h"
#include "velmora/matrix/core/RealElementFunctions.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {

namespace {
// Every mapping call below gets this same policy, so real, domain and logarithm results treat an
// out-of-range value alike.
constexpr RangeRule kRule = RangeRule::RaiseError;

// Serves the functions with no complex case: f turns each element, widened from int32 to double
// without loss, into one double, and the result type is fixed as clsMatrix.
std::shared_ptr<clsMatrix> real(const clsLong& m, double (*f)(double, ElementCall&)) {
    return mapToReal(m.elements(), kRule, f);
}
// Serves the functions that are real on only part of the number line. The Variant return leaves
// room for either a real or a complex matrix, so callers must look at what they got.
runtime::Variant domain(const clsLong& m, const realfn::DomainFunction& f) {
    return realOrComplexMatrix(realfn::mapDomain(m.elements(), kRule, f));
}
// The logarithms' complex results are matrices of complex-number objects.
runtime::Variant logarithm(const clsLong& m, double k) {
    // The callback supplies the divisor ln(base). It is the same for every element, so its
    // argument is ignored.
    auto parts = mapLogarithm(m.elements(), kRule, [k](double) { return k; });
    // The complex case has to be settled first: the real path below passes on parts.re alone and
    // would lose the imaginary parts.
    if (parts.isComplex()) return matrixComplexValue(parts.shape, parts.re, parts.im);
    return realResultValue(parts.shape, std::move(parts.re));
}
}  // namespace

std::shared_ptr<clsMatrix> clsLong::SinM() const { return real(*this, realfn::SinM); }
std::shared_ptr<clsMatrix> clsLong::SinhM() const { return real(*this, realfn::SinhM); }
std::shared_ptr<clsMatrix> clsLong::AsinhM() const { return real(*this, realfn::AsinhM); }
std::shared_ptr<clsMatrix> clsLong::CosM() const { return real(*this, realfn::CosM); }
std::shared_ptr<clsMatrix> clsLong::CoshM() const { return real(*this, realfn::CoshM); }
std::shared_ptr<clsMatrix> clsLong::TanM() const { return real(*this, realfn::TanM); }
std::shared_ptr<clsMatrix> clsLong::AtanM() const { return real(*this, realfn::AtanM); }
std::shared_ptr<clsMatrix> clsLong::TanhM() const { return real(*this, realfn::TanhM); }
std::shared_ptr<clsMatrix> clsLong::CotM() const { return real(*this, realfn::CotM); }
std::shared_ptr<clsMatrix> clsLong::AcotM() const { return real(*this, realfn::AcotM); }
std::shared_ptr<clsMatrix> clsLong::CothM() const { return real(*this, realfn::CothM); }
std::shared_ptr<clsMatrix> clsLong::SecM() const { return real(*this, realfn::SecM); }
std::shared_ptr<clsMatrix> clsLong::SechM() const { return real(*this, realfn::SechM); }
std::shared_ptr<clsMatrix> clsLong::CscM() const { return real(*this, realfn::CscM); }
std::shared_ptr<clsMatrix> clsLong::CschM() const { return real(*this, realfn::CschM); }
std::shared_ptr<clsMatrix> clsLong::AcschM() const { return real(*this, realfn::AcschM); }
// The exponential reaches the limit early: e^709 still fits a double, e^710 does not, so an
// element of 710 raises error 6.
std::shared_ptr<clsMatrix> clsLong::ExpM() const { return real(*this, realfn::ExpM); }

// Among whole numbers only -1, 0 and 1 have a real arcsine or arccosine; an element such as 2 has
// a complex one.
runtime::Variant clsLong::AsinM() const { return domain(*this, realfn::Asin); }
runtime::Variant clsLong::AcosM() const { return domain(*this, realfn::Acos); }
runtime::Variant clsLong::AcoshM() const { return domain(*this, realfn::Acosh); }
runtime::Variant clsLong::AtanhM() const { return domain(*this, realfn::Atanh); }
runtime::Variant clsLong::AcothM() const { return domain(*this, realfn::Acoth); }
runtime::Variant clsLong::AsecM() const { return domain(*this, realfn::Asec); }
runtime::Variant clsLong::AsechM() const { return domain(*this, realfn::Asech); }
runtime::Variant clsLong::AcscM() const { return domain(*this, realfn::Acsc); }
// A negative element has an imaginary root, for example 2i for -4, hence the Variant result.
runtime::Variant clsLong::SqrM() const { return domain(*this, realfn::Sqrt); }

std::shared_ptr<clsLong> clsLong::AbsM() const {
    const auto& in = elements().values();
    // The returned shape is not used. The call comes before the scan, so an error it raises takes
    // precedence over error 6.
    mappedShape(elements());
    // The one integer without a 32-bit absolute value, looked for first so that the loop below
    // has no exit and vectorises.
    if (std::find(in.begin(), in.end(), std::numeric_limits<int32_t>::min()) != in.end())
        throw runtime::Error(runtime::ErrOverflow);
    // Sized in full beforehand, because transform writes through out.begin() and does not grow the
    // vector.
    std::vector<int32_t> out(in.size());
    // Negation cannot overflow here, as the minimum was refused above: -2147483647 becomes
    // 2147483647.
    std::transform(in.begin(), in.end(), out.begin(), [](int32_t v) { return v < 0 ? -v : v; });
    return fromStore(Store<int32_t>::ofValues(elements().rows(), elements().cols(), std::move(out)));
}

// The natural logarithm needs no rescaling, so its divisor is ln e = 1.
runtime::Variant clsLong::LogM() const { return logarithm(*this, 1.0); }
// Change of base: ln 8 / ln 2 = 2.0794 / 0.6931 = 3.
runtime::Variant clsLong::Log2M() const { return logarithm(*this, std::log(2.0)); }
runtime::Variant clsLong::Log10M() const { return logarithm(*this, std::log(10.0)); }

runtime::Variant clsLong::LogBaseM(double a) const {
    // ln a is taken at the first element other than 0: a base at or below 0 has none (error 5),
    // a base 1 divides by zero (error 11; 0 / 0 at the elements 1 and -1 is error 6).
    const double k = a > 0 ? std::log(a) : 0;
    // The base is checked inside the callback and not before the call, so a bad base raises its
    // error only when an element asks for the divisor.
    auto parts = mapLogarithm(elements(), kRule, [a, k](double x) {
        // This test must precede the one on k: k is also 0 for a base such as -2, which would
        // otherwise be reported as a division by zero.
        if (a <= 0) throw runtime::Error(runtime::ErrInvalidArgument);
        // With base 1, the element 5 means ln 5 / 0 and raises error 11, while -1 means 0 / 0 and
        // raises error 6.
        if (k == 0) throw runtime::Error(std::fabs(x) == 1 ? runtime::ErrOverflow : runtime::ErrDivisionByZero);
        return k;
    });
    if (parts.isComplex()) return matrixComplexValue(parts.shape, parts.re, parts.im);
    return realResultValue(parts.shape, std::move(parts.re));
}

}  // namespace matrix
