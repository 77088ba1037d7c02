/*
 * Maps one function, or a logarithm to a given base, over the real and imaginary part arrays of a
 * complex matrix. mapParts is the single loop: for each element it sets the message position,
 * builds the channels and calls a lambda that leads to evaluate or logToBase. evaluate sorts the
 * functions into families, which put their own range and singularity tests around the scalar
 * kernels of cx and return substitutes where a kernel has no usable value. Messages are collected
 * during the loop and shown after it, so one bad element does not stop the rest.
 */
#include "velmora/matrix/core/ComplexElementFunctions.h"

#include <cmath>

#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/clsComplex.h"

namespace matrix::cxm {

namespace {

using F = Function;

// The two channels of one element: the function's own guards, and the logarithm inside it.
struct Channels {
    CallMessages& own;
    // Used by the inverse functions only; for log, log2 and log10 the logarithm is the function
    // itself and reports to own.
    CallMessages& log;
    // coth's two zero boxes share one flag: at most one of them per call.
    bool& cothBoxShown;
};

// sin, cos (guard on b) and sinh, cosh (guard on a): beyond 709 the exponential is never taken.
Cx direct(F f, Cx z, CallMessages& own) {
    const bool circular = f == F::Sin || f == F::Cos;
    // Written as a negated <= so that NaN, which fails the comparison, takes the substitute too.
    // e^709 is about 8.2e307 and still fits a double, while e^710 does not. The size of sin and
    // cos grows with e^|b|, that of sinh and cosh with e^|a|, so one part is enough to test.
    if (!(std::fabs(circular ? z.im : z.re) <= 709)) {
        own.show(f == F::Sin ? msg::OverflowNoDot : msg::Overflow);
        return {OverflowSubstitute, OverflowSubstitute};
    }
    switch (f) {
    case F::Sin: return cx::SinM(z, own);
    case F::Cos: return cx::CosM(z, own);
    case F::Sinh: return cx::SinhM(z, own);
    default: return cx::CoshM(z, own);
    }
}

// The default stands for csch alone, because evaluate sends only these eight functions to
// quotient; another function sent there needs its own case.
cx::Quotient quotientOf(F f) {
    switch (f) {
    case F::Tan: return cx::Quotient::Tan;
    case F::Tanh: return cx::Quotient::Tanh;
    case F::Cot: return cx::Quotient::Cot;
    case F::Coth: return cx::Quotient::Coth;
    case F::Sec: return cx::Quotient::Sec;
    case F::Sech: return cx::Quotient::Sech;
    case F::Csc: return cx::Quotient::Csc;
    default: return cx::Quotient::Csch;
    }
}

Cx quotient(F f, Cx z, Channels c, const ClassRules& rules) {
    CallMessages& own = c.own;
    const bool zero = z.re == 0 && z.im == 0;
    if (zero && (f == F::Tan || f == F::Tanh)) return {0, 0};
    if (zero && f == F::Coth) {
        // Later zeros in the same call still get the substitute but raise no further message.
        if (!c.cothBoxShown) own.show(rules.cothOfZero);
        c.cothBoxShown = true;
        return {rules.cothOfZeroSubstitute, rules.cothOfZeroSubstitute};
    }
    // An empty result is treated as a zero divisor, and the code below picks its message and
    // substitute.
    if (const auto v = cx::QuotientValue(quotientOf(f), z, own)) return *v;
    // If coth meets 0 first and a zero divisor at a later element, only the first message appears.
    // The flag is then set for the other functions too, but it is read only for coth, and one loop
    // runs a single function.
    if (f != F::Coth || !c.cothBoxShown) own.show(msg::DivideByZero);
    c.cothBoxShown = true;
    switch (f) {
    case F::Tanh: return {rules.tanhZeroDivisor, 0};
    case F::Tan:
    case F::Cot:
    case F::Coth: return {ZeroDivisorSubstitute, 0};
    default: return {ZeroDivisorSubstitute, ZeroDivisorSubstitute};
    }
}

// The singular points of the inverse functions: their box and the argument that stands in for the
// logarithm's, whose logarithm (kept in range) is then turned into the result by the factor.
Cx singular(F f, Cx z, Channels c, bool& handled) {
    const double a = z.re, b = z.im;
    std::string_view text;
    Cx argument{ZeroDivisorSubstitute, ZeroDivisorSubstitute};
    switch (f) {
    case F::Atan: handled = a == 0 && b == 1.0; text = msg::SingularityInAtan; break;
    // acot has poles at i and -i; both take its box.
    case F::Acot: handled = a == 0 && (b == 1.0 || b == -1.0); text = msg::SingularityInAcot; break;
    case F::Atanh: handled = a == 1.0 && b == 0; text = msg::SingularityInAtanh; argument.im = 0; break;
    case F::Acoth: handled = a == 1.0 && b == 0; text = msg::DivideByZero; argument.im = 0; break;
    case F::Asec:
    case F::Asech:
    case F::Acsc:
    case F::Acsch: handled = a == 0 && b == 0; text = msg::DivideByZero; break;
    default: handled = false;
    }
    // For an ordinary element the switch may still have set text and argument; both are dropped
    // here. The caller must look at handled, not at the zero value returned.
    if (!handled) return {};
    c.own.show(text);
    // Reports to the log channel, so a message from this step is shown after the singularity's
    // own.
    const Cx L = cx::LogPrincipal(argument, c.log);
    switch (f) {
    case F::Atan:
    // Multiplies L = p + q*i by i/2, which gives -q/2 + (p/2)*i. The cases below multiply by 1/2,
    // by -i (giving q - p*i) and by 1.
    case F::Acot: return {-L.im / 2, L.re / 2};
    case F::Atanh:
    case F::Acoth: return {L.re / 2, L.im / 2};
    case F::Asec:
    case F::Acsc: return {L.im, -L.re};
    default: return L;
    }
}

Cx inverse(F f, Cx z, Channels c) {
    bool handled = false;
    const Cx s = singular(f, z, c, handled);
    if (handled) return s;
    switch (f) {
    case F::Asin: return cx::AsinM(z, c.log);
    case F::Asinh: return cx::AsinhM(z, c.log);
    case F::Acos: return cx::AcosM(z, c.log);
    case F::Acosh: return cx::AcoshM(z, c.log);
    case F::Atan: return cx::AtanM(z, c.log);
    case F::Atanh: return cx::AtanhM(z, c.log);
    case F::Acot: return cx::AcotM(z, c.log);
    case F::Acoth: return cx::AcothM(z, c.log);
    case F::Asec: return cx::AsecM(z, c.log);
    case F::Asech: return cx::AsechM(z, c.log);
    case F::Acsc: return cx::AcscM(z, c.log);
    default: return cx::AcschM(z, c.log);
    }
}

Cx evaluate(F f, Cx z, Channels c, const ClassRules& rules) {
    switch (f) {
    case F::Exp: return cx::ExpM(z, c.own);
    case F::Log: return cx::LogPrincipal(z, c.own);
    case F::Log2: return cx::Log2M(z, c.own);
    case F::Log10: return cx::Log10M(z, c.own);
    case F::Sqr: return cx::SqrM(z);
    case F::Sin:
    case F::Sinh:
    case F::Cos:
    case F::Cosh: return direct(f, z, c.own);
    case F::Tan:
    case F::Tanh:
    case F::Cot:
    case F::Coth:
    case F::Sec:
    case F::Sech:
    case F::Csc:
    case F::Csch: return quotient(f, z, c, rules);
    // A new Function value without a case above would land here and, through the default of
    // inverse, be computed as acsch.
    default: return inverse(f, z, c);
    }
}

// The one element loop: storage order, the boxes raised at each element's row-by-row position and
// shown once per call when the loop ends, the function's own before the logarithm step's.
template <class Element>
ComplexParts mapParts(Shape shape, std::span<const double> re, std::span<const double> im, Element element) {
    // Both spans must hold at least this many elements, as the loop indexes them without a check.
    // A shape without elements gives empty parts.
    const size_t count = shape.count();
    ComplexParts out{shape, std::vector<double>(count), std::vector<double>(count)};
    LoopWarnings ownWarnings, logWarnings;
    LoopMessages own(ownWarnings), log(logWarnings);
    bool cothBoxShown = false;
    for (size_t k = 0; k < count; ++k) {
        // Set before the element is computed, because messages raised during that call belong to
        // this position.
        own.position = log.position = rowMajorPosition(k, shape.rows, shape.cols);
        const Cx r = element(Cx{re[k], im[k]}, Channels{own, log, cothBoxShown});
        out.re[k] = r.re;
        out.im[k] = r.im;
    }
    ownWarnings.show();
    logWarnings.show();
    return out;
}

}  // namespace

std::optional<LogBase> logBaseOf(const runtime::Variant& base) {
    if (base.isObject()) {
        const auto* lib = dynamic_cast<const LibraryObject*>(base.object().get());
        // Kind and tag must both agree before the cast below. An object that fails either test
        // goes on to the message and is not tried as a number.
        if (lib && lib->kind() == ClassKind::Complex && lib->TypeOfMatrix == tagOf(lib->kind())) {
            const auto& w = static_cast<const clsComplex&>(*lib);
            return LogBase{true, {w.Real, w.Image}};
        }
    } else if (!base.isMissing() && base.isNumeric()) {
        return LogBase{false, {base.toDouble(), 0}};
    }
    showBox(msg::IncorrectTypeOfObjectBlank);
    return std::nullopt;
}

Cx logToBase(Cx z, const LogBase& base, CallMessages& messages) {
    // The flag follows the type of the base, not its value: a clsComplex base of 2 + 0i still
    // takes the complex formula.
    return base.complex ? cx::LogBaseComplex(z, base.value, messages) : cx::LogBaseReal(z, base.value.re, messages);
}

ComplexParts mapLogBase(const LogBase& base, Shape shape, std::span<const double> re, std::span<const double> im) {
    return mapParts(shape, re, im, [&](Cx z, Channels c) { return logToBase(z, base, c.own); });
}

ComplexParts mapElements(Function f, Shape shape, std::span<const double> re, std::span<const double> im,
                         const ClassRules& rules) {
    return mapParts(shape, re, im, [&](Cx z, Channels c) { return evaluate(f, z, c, rules); });
}

}  // namespace matrix::cxm
