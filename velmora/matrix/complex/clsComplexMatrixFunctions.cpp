// The elementwise functions of the complex matrix.
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/Messages.h"

namespace matrix {

namespace {
// coth at 0: a one-row matrix shows "Divide by zero.." and gives 1e306, any other 1e308.
constexpr cxm::ClassRules kOneRowRules{OverflowSubstitute, "Divide by zero..", ZeroDivisorSubstitute};
// Used for every row count other than one. Both rule sets share the overflow substitute and differ
// in the message and in the last value.
constexpr cxm::ClassRules kRules{OverflowSubstitute, msg::DivideByZero, 1e308};
}  // namespace

// Shared path of the one-argument functions: side lines the imaginary parts up with the real ones,
// mapElements computes the new parts, and fromParts wraps them in a new unnamed matrix, or gives
// no object when there is no result.
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::mapFunction(cxm::Function f) const {
    // Must live as long as s, because s may refer to imaginary parts held in this buffer.
    std::vector<double> scratch;
    const ComplexSide s = side(scratch);
    // The rules are chosen by size1 from the header, while the elements follow the real part's
    // shape in s. A 1 x 3 matrix takes kOneRowRules, a 3 x 1 matrix kRules.
    return fromParts(cxm::mapElements(f, s.shape, s.re, s.im, size1 == 1 ? kOneRowRules : kRules));
}

// This and the wrappers below only choose the function tag, so a change in mapFunction reaches all
// of them. Each can return no object, so test the result before chaining a second call to it.
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::ExpM() const { return mapFunction(cxm::Function::Exp); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::LogM() const { return mapFunction(cxm::Function::Log); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::Log2M() const { return mapFunction(cxm::Function::Log2); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::Log10M() const { return mapFunction(cxm::Function::Log10); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::SqrM() const { return mapFunction(cxm::Function::Sqr); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::SinM() const { return mapFunction(cxm::Function::Sin); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::SinhM() const { return mapFunction(cxm::Function::Sinh); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::CosM() const { return mapFunction(cxm::Function::Cos); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::CoshM() const { return mapFunction(cxm::Function::Cosh); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::TanM() const { return mapFunction(cxm::Function::Tan); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::TanhM() const { return mapFunction(cxm::Function::Tanh); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::CotM() const { return mapFunction(cxm::Function::Cot); }
// Here the choice of rules shows: a zero element gives 1e306 in a 1 x 1 matrix but 1e308 in a 2 x
// 2 one.
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::CothM() const { return mapFunction(cxm::Function::Coth); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::SecM() const { return mapFunction(cxm::Function::Sec); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::SechM() const { return mapFunction(cxm::Function::Sech); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::CscM() const { return mapFunction(cxm::Function::Csc); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::CschM() const { return mapFunction(cxm::Function::Csch); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AsinM() const { return mapFunction(cxm::Function::Asin); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AsinhM() const { return mapFunction(cxm::Function::Asinh); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AcosM() const { return mapFunction(cxm::Function::Acos); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AcoshM() const { return mapFunction(cxm::Function::Acosh); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AtanM() const { return mapFunction(cxm::Function::Atan); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AtanhM() const { return mapFunction(cxm::Function::Atanh); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AcotM() const { return mapFunction(cxm::Function::Acot); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AcothM() const { return mapFunction(cxm::Function::Acoth); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AsecM() const { return mapFunction(cxm::Function::Asec); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AsechM() const { return mapFunction(cxm::Function::Asech); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AcscM() const { return mapFunction(cxm::Function::Acsc); }
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::AcschM() const { return mapFunction(cxm::Function::Acsch); }

// Does not use mapFunction, because the base has to travel with the elements and no rule set is
// passed.
std::shared_ptr<clsComplexMatrix> clsComplexMatrix::LogBaseM(const runtime::Variant& base) const {
    // The base is resolved once for the whole matrix and before the elements are read, so an
    // unusable base ends the call without computing anything.
    const auto b = cxm::logBaseOf(base);
    if (!b) return nullptr;
    std::vector<double> scratch;
    const ComplexSide s = side(scratch);
    // Each element becomes log z / log base, so 8 + 0i with base 2 gives about 3 + 0i. As in
    // mapFunction, scratch has to outlive this call.
    return fromParts(cxm::mapLogBase(*b, s.shape, s.re, s.im));
}

}  // namespace matrix
