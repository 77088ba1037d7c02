#pragma once
// Reading back the result of an elementwise member, whatever class it came in.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "velmora/matrix/core/ComplexMath.h"
#include "velmora/matrix/core/tests/OperatorTestSupport.h"

namespace matrix::testing {

// A result's class tag, shape and values row by row (imaginary parts 0 for a real result).
struct Mapped {
    std::string tag;
    std::string shape;
    std::vector<Z> values;
};

inline Mapped mappedOf(const runtime::ObjectRef& o) {
    Mapped r;
    if (auto m = std::dynamic_pointer_cast<clsMatrix>(o)) {
        r = {m->TypeOfMatrix, shapeOf(*m), {}};
        for (double v : rowsOf(m->elements())) r.values.emplace_back(v, 0.0);
        EXPECT_EQ(m->Name, "");
        if (m->size1 == 1) {
            EXPECT_EQ(m->GetRealAll().array().rank(), 1);
        }
    } else if (auto c = std::dynamic_pointer_cast<clsComplexMatrix>(o)) {
        r = {c->TypeOfMatrix, shapeOf(*c), valuesOf(*c)};
        EXPECT_EQ(c->Name, "");
    } else if (auto mc = std::dynamic_pointer_cast<clsMatrixComplex>(o)) {
        r = {mc->TypeOfMatrix, shapeOf(*mc), {}};
        const auto re = rowsOf(mc->parts(&clsComplex::Real));
        const auto im = rowsOf(mc->parts(&clsComplex::Image));
        for (size_t k = 0; k < re.size(); ++k) r.values.emplace_back(re[k], im[k]);
    }
    return r;
}
inline Mapped mappedOf(const Variant& v) { return v.isObject() ? mappedOf(v.object()) : Mapped{}; }

// Equal within a few units in the last place (the functions are the true values, correctly
// rounded or nearly so); exact where the expected value is exact.
inline void expectValues(const std::vector<Z>& actual, const std::vector<Z>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k) {
        SCOPED_TRACE("element " + std::to_string(k));
        EXPECT_NEAR(actual[k].real(), expected[k].real(), 4e-16 * std::fabs(expected[k].real()) + 1e-300);
        EXPECT_NEAR(actual[k].imag(), expected[k].imag(), 4e-16 * std::fabs(expected[k].imag()) + 1e-300);
    }
}

inline std::vector<Z> reals(std::vector<double> v) {
    std::vector<Z> out;
    for (double x : v) out.emplace_back(x, 0.0);
    return out;
}

// The value a complex function gives for x + 0i, as the complex-number class computes it.
inline Z complexOf(Cx (*f)(Cx, CallMessages&), double x) {
    CallMessages quiet;
    const Cx z = f({x, 0.0}, quiet);
    return {z.re, z.im};
}

inline runtime::ObjectRef held(const Variant& v) { return v.isObject() ? v.object() : nullptr; }

// One call of an elementwise member and what it must give.
struct FunctionCase {
    const char* what;
    std::function<runtime::ObjectRef()> call;
    std::string tag, shape;
    std::vector<Z> expected;  // row by row
    std::vector<std::string> boxes;
};

inline void checkCases(const std::vector<FunctionCase>& cases, runtime::RecordingMessageHost& boxes) {
    for (const FunctionCase& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const Mapped r = mappedOf(c.call());
        EXPECT_EQ(r.tag, c.tag);
        EXPECT_EQ(r.shape, c.shape);
        expectValues(r.values, c.expected);
        EXPECT_EQ(boxes.texts(), c.boxes);
    }
}

}  // namespace matrix::testing
