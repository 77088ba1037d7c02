// The elementwise functions of the complex-object matrix.
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/Messages.h"

namespace matrix {

namespace {
// Shared by every function that goes through mapFunction: the substitute for a zero divisor, in
// two places, and the message for it. LogBaseM does not use these rules.
constexpr cxm::ClassRules kRules{ZeroDivisorSubstitute, msg::DivideByZero, ZeroDivisorSubstitute};
}  // namespace

// The common path of the one-line members below. values() gives a separate copy, so the receiver
// stays unchanged, and it makes no objects when the receiver's values are still waiting. The
// result waits as plain values too, so ExpM followed by LogM creates no element objects in
// between.
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::mapFunction(cxm::Function f) const {
    const ComplexParts z = values();
    ComplexParts r = cxm::mapElements(f, z.shape, z.re, z.im, kRules);
    // The result takes the receiver's shape, so r must hold its values in the same column order as
    // z.
    return ofParts(z.shape, std::move(r.re), std::move(r.im));
}

// An empty slot enters as 0 + 0i and is mapped like any other element, so here it becomes 1 and
// the result has no empty slots.
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::ExpM() const { return mapFunction(cxm::Function::Exp); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::LogM() const { return mapFunction(cxm::Function::Log); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::Log2M() const { return mapFunction(cxm::Function::Log2); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::Log10M() const { return mapFunction(cxm::Function::Log10); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::SqrM() const { return mapFunction(cxm::Function::Sqr); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::SinM() const { return mapFunction(cxm::Function::Sin); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::SinhM() const { return mapFunction(cxm::Function::Sinh); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::CosM() const { return mapFunction(cxm::Function::Cos); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::CoshM() const { return mapFunction(cxm::Function::Cosh); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::TanM() const { return mapFunction(cxm::Function::Tan); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::TanhM() const { return mapFunction(cxm::Function::Tanh); }
// The cotangent divides by the sine, which is 0 at z = 0, so a zero element or an empty slot meets
// a zero divisor here; kRules carries the substitute and the message for that case.
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::CotM() const { return mapFunction(cxm::Function::Cot); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::CothM() const { return mapFunction(cxm::Function::Coth); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::SecM() const { return mapFunction(cxm::Function::Sec); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::SechM() const { return mapFunction(cxm::Function::Sech); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::CscM() const { return mapFunction(cxm::Function::Csc); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::CschM() const { return mapFunction(cxm::Function::Csch); }
// The inverse functions have several possible values for one z; which of them is returned is
// settled in cxm::mapElements, not here.
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AsinM() const { return mapFunction(cxm::Function::Asin); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AsinhM() const { return mapFunction(cxm::Function::Asinh); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AcosM() const { return mapFunction(cxm::Function::Acos); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AcoshM() const { return mapFunction(cxm::Function::Acosh); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AtanM() const { return mapFunction(cxm::Function::Atan); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AtanhM() const { return mapFunction(cxm::Function::Atanh); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AcotM() const { return mapFunction(cxm::Function::Acot); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AcothM() const { return mapFunction(cxm::Function::Acoth); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AsecM() const { return mapFunction(cxm::Function::Asec); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AsechM() const { return mapFunction(cxm::Function::Asech); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AcscM() const { return mapFunction(cxm::Function::Acsc); }
std::shared_ptr<clsMatrixComplex> clsMatrixComplex::AcschM() const { return mapFunction(cxm::Function::Acsch); }

std::shared_ptr<clsComplexMatrix> clsMatrixComplex::LogBaseM(const runtime::Variant& base) const {
    // The base is settled before the values are copied, so a refused base costs no pass over the
    // elements. Its message has been shown by the time null is returned.
    const auto b = cxm::logBaseOf(base);
    if (!b) return nullptr;
    const ComplexParts z = values();
    // The result is a complex matrix built straight from the parts, without clsComplex objects: an
    // element 8 with base 2 gives 3.
    return clsComplexMatrix::fromParts(cxm::mapLogBase(*b, z.shape, z.re, z.im));
}

}  // namespace matrix
