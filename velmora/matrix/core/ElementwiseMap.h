#pragma once
// One scalar function mapped over the elements of a real or an integer matrix, for the elementwise
// members of both classes. Elements are visited row by row (rows outer, columns inner), so a box
// shows at the first element that raises it, boxes of different texts come in that order, and an
// error raised by an element comes after the boxes of the elements before it.
//
// Functions with a limited real domain are mapped with a fallback: a scan finds whether any
// element lies outside the domain; if none does, the result is real; otherwise it is complex for
// the whole matrix, the outside elements computed by the complex function (each with its own
// boxes, as a call of the complex number's member would show them) and the inside elements by the
// same real function, imaginary part 0.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Errors.h"
#include "runtime/Variant.h"
#include "velmora/matrix/core/ComplexArithmetic.h"
#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/Store.h"

namespace matrix {

class clsMatrix;

// What happens to a value beyond the double range: the real class shows "Overflow." once per call
// and stores 1e305 with the value's sign; the integer class raises error 6.
enum class RangeRule { Substitute, RaiseError };

// The boxes of one member call (each text at most once) and its rule for values out of range. A
// quiet call shows nothing and raises nothing: it only notes that a box or an error was met.
class ElementCall : public CallMessages {
public:
    enum Mode { Showing, Quiet };
    explicit ElementCall(RangeRule rule, Mode mode = Showing) : rule_(rule), quiet_(mode == Quiet) {}
    void show(std::string_view text) override {
        if (quiet_) met_ = true;
        else CallMessages::show(text);
    }
    // v itself when finite; otherwise the class's overflow outcome.
    double settle(double v) {
        if (std::isfinite(v) || std::isnan(v)) return v;
        if (quiet_) {
            met_ = true;
            return v;
        }
        if (rule_ == RangeRule::RaiseError) throw runtime::Error(runtime::ErrOverflow);
        show(msg::Overflow);
        return std::copysign(OverflowSubstitute, v);
    }
    // The pole of a member: "Divide by zero." once per call and 1e306.
    double pole() {
        show(msg::DivideByZero);
        return ZeroDivisorSubstitute;
    }
    bool met() const { return met_; }
    void noteMet() { met_ = true; }

private:
    RangeRule rule_;
    bool quiet_;
    bool met_ = false;
};

// The elements' shape; a matrix never filled has none to map (error 9, as sizing its working
// array would raise).
template <class T> Shape mappedShape(const Store<T>& a) {
    if (!a.filled() || a.values().empty()) throw runtime::Error(runtime::ErrSubscript);
    return Shape{a.rows(), a.cols()};
}

// Calls f(k) with the storage offset k of every element, rows outer, columns inner.
template <class F> void forEachRowByRow(Shape s, F&& f) {
    const auto m = static_cast<size_t>(s.rows);
    const auto n = static_cast<size_t>(s.cols);
    if (m == 1) {
        for (size_t k = 0; k < n; ++k) f(k);
        return;
    }
    for (size_t i = 0; i < m; ++i)
        for (size_t j = 0; j < n; ++j) f(j * m + i);
}

// The result objects of the mappings (empty names).
std::shared_ptr<clsMatrix> realResult(Shape s, std::vector<double> values);
runtime::Variant realResultValue(Shape s, std::vector<double> values);
runtime::Variant complexMatrixValue(Shape s, std::vector<double> re, std::vector<double> im);
runtime::Variant matrixComplexValue(Shape s, const std::vector<double>& re, const std::vector<double>& im);

// visit(k, call, own) for the storage offset k of every element: `call` holds the boxes of the
// whole call, `own` those of element k alone. The elements are first visited in storage order with
// a quiet call (a row-by-row visit of a matrix of several rows strides through memory); only a call
// that met a box or an error is visited again row by row, showing them in the elements' order. The
// functions mapped are pure, so both visits give the same values.
template <class Visit> void visitElements(Shape s, RangeRule rule, Visit visit) {
    ElementCall quiet(rule, ElementCall::Quiet);
    try {
        const size_t count = s.count();
        for (size_t k = 0; k < count && !quiet.met(); ++k) visit(k, quiet, quiet);
    } catch (const runtime::Error&) {
        quiet.noteMet();
    }
    if (!quiet.met()) return;
    ElementCall call(rule);
    forEachRowByRow(s, [&](size_t k) {
        CallMessages own;
        visit(k, call, own);
    });
}

// f(x, call) -> double for every element: a real matrix of the receiver's shape.
template <class T, class F> std::shared_ptr<clsMatrix> mapToReal(const Store<T>& a, RangeRule rule, F f) {
    const Shape s = mappedShape(a);
    const auto& in = a.values();
    std::vector<double> out(in.size());
    visitElements(s, rule, [&](size_t k, ElementCall& call, CallMessages&) {
        out[k] = call.settle(f(static_cast<double>(in[k]), call));
    });
    return realResult(s, std::move(out));
}

// Real and imaginary parts of a mapping with a complex fallback; im is empty for a real result.
struct MappedParts {
    Shape shape;
    std::vector<double> re;
    std::vector<double> im;
    bool isComplex() const { return !im.empty(); }
};

// inside(x) decides the domain; real(x, call) is the value inside; outside(x, messages) -> Cx the
// value outside, given the boxes of that element alone.
template <class T, class Inside, class Real, class Outside>
MappedParts mapWithFallback(const Store<T>& a, RangeRule rule, Inside inside, Real real, Outside outside) {
    MappedParts r{mappedShape(a), {}, {}};
    const auto& in = a.values();
    bool complex = false;
    for (const T& v : in)
        if (!inside(static_cast<double>(v))) {
            complex = true;
            break;
        }
    r.re.assign(in.size(), 0.0);
    if (complex) r.im.assign(in.size(), 0.0);
    visitElements(r.shape, rule, [&](size_t k, ElementCall& call, CallMessages& own) {
        const auto x = static_cast<double>(in[k]);
        if (!complex || inside(x)) {
            r.re[k] = call.settle(real(x, call));
            return;
        }
        const Cx z = outside(x, own);
        r.re[k] = z.re;
        r.im[k] = z.im;
    });
    return r;
}

// The parts as a clsMatrix or a clsComplexMatrix.
runtime::Variant realOrComplexMatrix(MappedParts parts);

}  // namespace matrix
