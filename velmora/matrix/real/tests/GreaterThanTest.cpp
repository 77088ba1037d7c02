// The real matrix's greater-than comparison: a clsLong of 1 and 0 against every kind of operand.
#include <cmath>
#include <functional>
#include <limits>

#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/OperatorTestSupport.h"

namespace matrix::testing {
namespace {

using GreaterThan = MessageTest;
using Ref = runtime::ObjectRef;

// Turns a typed pointer into the object Variant that Gt takes, so one operand type serves
// matrices, complex numbers and texts alike.
template <class T> Variant obj(const std::shared_ptr<T>& m) { return Variant(Ref(m)); }

TEST_F(GreaterThan, ComparesWithEveryKindOfOperand) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto row = [] { return rmat(1, 3, {1, 5, 3}); };
    const auto square = [] { return rmat(2, 2, {1, -2, 3, 4}); };
    struct Case {
        const char* what;
        std::function<std::shared_ptr<clsLong>()> call;
        std::string expected;
    };
    // Each comparison is a stored call, so it runs inside the loop under its own trace. For the
    // clsMatrix case 1 > 0 holds, while -2 > -2, 3 > 4 and 4 > nan don't, which leaves a single 1.
    const std::vector<Case> cases{
        {"a number, equal is not greater", [&] { return row()->Gt(3); }, "1x3 [0 1 0]"},
        {"a numeric text", [&] { return row()->Gt(Variant("3")); }, "1x3 [0 1 0]"},
        {"a clsComplex by its real part", [&] { return row()->Gt(obj(clsComplex::create(2, 9))); }, "1x3 [0 1 1]"},
        {"a large imaginary part does not count", [] { return rmat(1, 1, {2})->Gt(obj(clsComplex::create(1, 100))); },
         "1x1 [1]"},
        {"a clsLong", [&] { return row()->Gt(obj(lmat(1, 3, {1, 6, 2}))); }, "1x3 [0 0 1]"},
        {"a clsMatrix, 2 x 2", [&] { return square()->Gt(obj(rmat(2, 2, {0, -2, 4, nan}))); }, "2x2 [1 0; 0 0]"},
        {"a clsComplexMatrix by its real parts",
         [&] { return square()->Gt(obj(cmat(2, 2, {{1, -5}, {-3, 5}, {2, 0}, {4, 1}}))); }, "2x2 [0 1; 1 0]"},
        {"a clsMatrixComplex by its real parts", [&] { return row()->Gt(obj(mcmat(1, 3, {{0, 9}, {5, -1}, {2.5, 0}}))); },
         "1x3 [1 0 1]"},
        {"not a number is never smaller", [&] { return row()->Gt(nan); }, "1x3 [0 0 0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = c.call();
        // Stops the test before a null result is dereferenced below.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->TypeOfMatrix, "L");
        EXPECT_EQ(r->Name, "");
        EXPECT_EQ(describe<int32_t>(*r), c.expected);
    }
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(GreaterThan, RefusedOperandGivesOneBoxAndMinusOne) {
    const auto square = [] { return rmat(2, 2, {1, 2, 3, 4}); };
    struct Case {
        const char* what;
        Variant operand;
        std::string box;
    };
    // The element count isn't enough: the 1 x 4 clsLong and the plain array both hold four values,
    // like the 2 x 2 receiver, and are still refused. A 1 x 1 matrix is refused too, though a
    // plain number is compared with every element. The text "x" fails where the numeric "3" was
    // accepted.
    const std::vector<Case> cases{
        {"a 1 x 1 matrix is not spread", obj(rmat(1, 1, {0})), "Matrix dimensions must agree."},
        {"a clsLong of another shape", obj(lmat(1, 4, {0, 0, 0, 0})), "Matrix dimensions must agree."},
        {"a clsComplexMatrix of another shape", obj(cmat(2, 1, {0, 0})), "Matrix dimensions must agree."},
        {"an array", Variant(Array::of<double>({0, 0, 0, 0})), "Incorrect type of object."},
        {"a text", Variant("x"), "Incorrect type of object."},
        {"a text matrix", obj(clsString::create()), "Incorrect type of object."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the comparison below proves that this call alone showed
        // exactly one box.
        boxes.clear();
        const auto r = square()->Gt(c.operand);
        ASSERT_TRUE(r);
        // A refusal still returns an object. Its -1 can't come from a comparison, whose results
        // are 1 and 0, so a caller can tell the two apart.
        EXPECT_EQ(describe<int32_t>(*r), "1x1 [-1]");
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.box});
    }
}

}  // namespace
}  // namespace matrix::testing
