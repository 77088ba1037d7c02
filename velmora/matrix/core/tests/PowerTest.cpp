// Elementwise powers of the real, integer, complex and complex-object matrices. Expected values are
// the true powers (computed apart at 40 digits, with the library's pi 3.14159265358979 as the angle of
// a negative number), compared within 1e-14 of their modulus; exact where the arithmetic is fixed.
#include <cmath>
#include <functional>

#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/ElementwiseTestSupport.h"

namespace matrix::testing {
namespace {

using Powers = MessageTest;
using Ref = runtime::ObjectRef;

// Expected box lists, compared in full and to the letter: the closing full stops count, and so
// does a second copy of the same message.
const std::vector<std::string> none, sizeBox1{"Matrix dimensions must agree."}, typeBox{"Incorrect type of object."},
    zeroBox{"Divide by zero."}, overBox{"Overflow."};

// Both helpers convert to Ref first, so that the Variant holds an object, as an operand passed to
// Power.
Variant cplx(double re, double im) { return Variant(Ref(clsComplex::create(re, im))); }
template <class T> Variant obj(const std::shared_ptr<T>& m) { return Variant(Ref(m)); }

// This value lies about 3.2e-15 below the double nearest to pi, so std::sin(P) is about 3.2e-15.
// Expected imaginary parts written with sin(P) are therefore small but not zero, and replacing P
// by a more exact pi would shift them.
const double P = 3.14159265358979;  // the angle of a negative number

struct PowerCase {
    const char* what;
    // The call is stored and run later, so that the boxes can be cleared just before it and read
    // just after it.
    std::function<Ref()> call;
    std::string tag, shape;  // tag "" with shape "": no result
    std::vector<Z> expected;  // row by row
    std::vector<std::string> boxes;
};

// Runs the cases in order against the fixture's recorder, which is passed in because this is a
// free function. The boxes are compared before the check for a missing result, so refused cases
// have their messages checked too.
void checkPowers(const std::vector<PowerCase>& cases, runtime::RecordingMessageHost& boxes) {
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const Ref result = c.call();
        EXPECT_EQ(boxes.texts(), c.boxes);
        if (c.tag.empty()) {
            EXPECT_FALSE(result);
            continue;
        }
        const Mapped r = mappedOf(result);
        EXPECT_EQ(r.tag, c.tag);
        EXPECT_EQ(r.shape, c.shape);
        // A wrong element count leaves checkPowers at once, which protects the indexing below but
        // also skips the cases that follow in the table.
        ASSERT_EQ(r.values.size(), c.expected.size());
        for (size_t k = 0; k < r.values.size(); ++k) {
            SCOPED_TRACE("element " + std::to_string(k));
            // The tolerance follows the modulus of the whole number and serves both parts. For an
            // expected -7 + 24i the modulus is 25, so each part may differ by 2.5e-13. An expected
            // 0 + 0i leaves a tolerance of 0 and must be met exactly.
            const double tolerance = 1e-14 * std::abs(c.expected[k]);
            EXPECT_NEAR(r.values[k].real(), c.expected[k].real(), tolerance);
            EXPECT_NEAR(r.values[k].imag(), c.expected[k].imag(), tolerance);
        }
    }
}

// Turns the empty Variant of a refused call into a null Ref, the form in which checkPowers expects
// "no result". The complex matrices return a pointer directly and are wrapped in Ref instead.
Ref held(const Variant& v) { return v.isObject() ? v.object() : nullptr; }

// With positive bases the kind of the exponent decides the kind of the result: a complex exponent
// gives a "c" matrix even when its imaginary parts are 0. As an example, 2 to the power i is
// cos(ln 2) + i sin(ln 2), about 0.7692 + 0.6390i. An array may be larger than the matrix: in the
// 2 x 3 array the third column, holding 99, is ignored.
TEST_F(Powers, RealMatrixTakesEveryKindOfExponent) {
    const auto base = [] { return rmat(1, 2, {2, 4}); };
    const auto square = [] { return rmat(2, 2, {1, 2, 3, 4}); };
    checkPowers({
        {"a number", [&] { return held(base()->Power(0.5)); }, "r", "1x2", reals({std::sqrt(2.0), 2}), none},
        {"a numeric text", [&] { return held(base()->Power(Variant("2"))); }, "r", "1x2", reals({4, 16}), none},
        {"a clsComplex", [&] { return held(base()->Power(cplx(0, 1))); }, "c", "1x2",
         {{0.76923890136397213, 0.6389612763136348}, {0.18345697474330168, 0.98302774041124372}}, none},
        {"a complex exponent 0 + 0i", [&] { return held(base()->Power(cplx(0, 0))); }, "c", "1x2", {{1, 0}, {1, 0}},
         none},
        {"an exponent 0", [&] { return held(square()->Power(0)); }, "r", "2x2", reals({1, 1, 1, 1}), none},
        {"a clsMatrix", [&] { return held(base()->Power(obj(rmat(1, 2, {3, 0.5})))); }, "r", "1x2", reals({8, 2}), none},
        {"a clsLong", [&] { return held(square()->Power(obj(lmat(2, 2, {0, 1, 2, 3})))); }, "r", "2x2",
         reals({1, 2, 9, 64}), none},
        {"a clsComplexMatrix with imaginary parts 0",
         [&] { return held(square()->Power(obj(cmat(2, 2, {2, 2, 2, 2})))); }, "c", "2x2", {1, 4, 9, 16}, none},
        {"a clsMatrixComplex", [&] { return held(base()->Power(obj(mcmat(1, 2, {{0, 1}, {-0.5, 0}})))); }, "c", "1x2",
         {{0.76923890136397213, 0.6389612763136348}, {0.5, 0}}, none},
        {"a one-row array", [&] { return held(base()->Power(Array::of<double>({3, -1}))); }, "r", "1x2",
         reals({8, 0.25}), none},
        {"a two-dimensional array from index 1",
         [&] { return held(square()->Power(byRows<double>({1, 2}, {1, 3}, {2, 2, 99, 0.5, 3, 99}))); }, "r", "2x2",
         reals({1, 4, std::sqrt(3.0), 64}), none},
        {"an array of complex numbers and complex-number texts",
         [&] { return held(base()->Power(Array::of<Variant>({cplx(0, 1), Variant("0.5")}))); }, "c", "1x2",
         {{0.76923890136397213, 0.6389612763136348}, {2, 0}}, none},
        {"base 1 with any exponent", [] { return held(rmat(1, 2, {1, 1})->Power(Array::of<double>({-7.5, 300}))); },
         "r", "1x2", reals({1, 1}), none},
    }, boxes);
}

// One negative element switches the whole matrix to complex, with P as its angle: -8 to 1/3 has
// modulus 2 and angle P/3, about 1 + 1.732i. Zero to a power of positive real part is 0 and zero
// to 0 is 1; a negative power, or the power i, stores 1e306 and reports a division by zero.
// Overflow stores 1e305 instead. Several affected elements still give a single box.
TEST_F(Powers, RealMatrixGoesComplexForANegativeElementAndGuardsZeroAndOverflow) {
    checkPowers({
        {"a negative element makes the whole result complex",
         [] { return held(rmat(1, 2, {-8, 4})->Power(1.0 / 3)); }, "c", "1x2",
         {{1.0000000000000019, 1.7320508075688762}, {1.5874010519681995, 0}}, none},
        {"an even power of a negative element keeps the principal value",
         [] { return held(rmat(2, 1, {-2, 3})->Power(2)); }, "c", "2x1", {{4, -2.5907701147066236e-14}, {9, 0}}, none},
        {"a negative element with a complex exponent",
         [] { return held(rmat(1, 1, {-2})->Power(cplx(1, 1))); }, "c", "1x1",
         {{-0.066483654017713705, -0.055224040736665983}}, none},
        {"zero to positive, zero and negative powers, one box",
         [] { return held(rmat(1, 4, {0, 0, 0, 0})->Power(Array::of<double>({2, 0, -1, -3}))); }, "r", "1x4",
         reals({0, 1, 1e306, 1e306}), zeroBox},
        {"zero to complex powers",
         [] { return held(rmat(1, 3, {0, 0, 0})->Power(Array::of<Variant>({cplx(1, 5), cplx(0, 0), cplx(0, 1)}))); },
         "c", "1x3", {{0, 0}, {1, 0}, {1e306, 0}}, zeroBox},
        {"zero beside a negative element",
         [] { return held(rmat(1, 2, {0, -4})->Power(0.5)); }, "c", "1x2", {{0, 0}, {2 * std::cos(P / 2), 2}}, none},
        {"powers beyond the range, one box",
         [] { return held(rmat(2, 2, {10, 10, 2, 0.1})->Power(obj(rmat(2, 2, {400, 500, 10, -400})))); }, "r", "2x2",
         reals({1e305, 1e305, 1024, 1e305}), overBox},
    }, boxes);
}

// A refused exponent gives no result, but the message depends on its kind: sizes that differ or
// array indices that are absent show the size box, a text or an array of texts the type box, and a
// text matrix or a forged tag nothing. An array starting at index 0 with two elements has indices
// 0 and 1, so index 2, needed for the second column, is absent.
TEST_F(Powers, RealMatrixRefusesExponentsOfAnotherSizeOrKind) {
    const auto square = [] { return rmat(2, 2, {1, 2, 3, 4}); };
    checkPowers({
        {"a 1 x 1 matrix is not spread", [&] { return held(square()->Power(obj(rmat(1, 1, {2})))); }, "", "", {}, sizeBox1},
        {"a 3 x 2 against a 2 x 3",
         [] { return held(rmat(2, 3, {1, 2, 3, 4, 5, 6})->Power(obj(lmat(3, 2, {1, 1, 1, 1, 1, 1})))); }, "", "", {},
         sizeBox1},
        {"an array missing an index", [] { return held(rmat(1, 2, {2, 3})->Power(Array::of<double>({3, 2}, 0))); }, "",
         "", {}, sizeBox1},
        {"a one-dimensional array for two rows", [&] { return held(square()->Power(Array::of<double>({1, 2, 3, 4}))); },
         "", "", {}, sizeBox1},
        {"a text", [&] { return held(square()->Power(Variant("two"))); }, "", "", {}, typeBox},
        {"an array of texts", [&] { return held(square()->Power(Array::of<std::string>({"a", "b"}))); }, "", "", {},
         typeBox},
        {"a text matrix", [&] { return held(square()->Power(obj(clsString::create()))); }, "", "", {}, none},
        {"a matrix with a forged tag",
         [&] {
             // A clsLong that claims the tag "r" matches neither matrix kind, although its size
             // fits, so the refusal can only come from the mismatch.
             auto forged = lmat(2, 2, {1, 1, 1, 1});
             forged->TypeOfMatrix = "r";
             return held(square()->Power(obj(forged)));
         },
         "", "", {}, none},
    }, boxes);
}

// The -2 makes the result a clsComplexMatrix, so the path that changes the matrix kind is the one
// checked for side effects. The receiver's name must stay with the receiver and not pass to the
// result.
TEST_F(Powers, PowerLeavesReceiverAndExponentUnchanged) {
    const auto m = rmat(1, 2, {-2, 3});
    const auto w = rmat(1, 2, {2, 0.5});
    m->Name = "m";
    const Variant r = m->Power(obj(w));
    ASSERT_TRUE(heldBy<clsComplexMatrix>(r));
    EXPECT_EQ(heldBy<clsComplexMatrix>(r)->Name, "");
    EXPECT_EQ(describe<double>(*m), "1x2 [-2 3]");
    EXPECT_EQ(m->Name, "m");
    EXPECT_EQ(describe<double>(*w), "1x2 [2 0.5]");
}

// The figures of the integer matrix are fixed: e^(w ln x) in 64-bit floats, no special case for whole
// exponents.
TEST_F(Powers, IntegerMatrixComputesExactlyAsExpOfLog) {
    struct Case {
        const char* what;
        std::function<Variant()> call;
        std::string tag;
        std::vector<Z> expected;
    };
    // The odd last digits are intended: e^(2 ln 3) rounds to 9.000000000000002 and e^(3 ln 2) to
    // 7.999999999999998. Replacing the formula by a direct power or by repeated multiplication
    // would give 9 and 8 and fail here. Base 1 is exact because ln 1 is 0.
    const std::vector<Case> cases{
        {"3 squared", [] { return lmat(1, 1, {3})->Power(2); }, "r", {9.000000000000002}},
        {"2 cubed", [] { return lmat(1, 1, {2})->Power(3); }, "r", {7.999999999999998}},
        {"square root of 4", [] { return lmat(1, 1, {4})->Power(0.5); }, "r", {2}},
        {"1 to any power", [] { return lmat(1, 1, {1})->Power(-12.75); }, "r", {1}},
        {"a numeric text", [] { return lmat(1, 1, {3})->Power(Variant("2")); }, "r", {9.000000000000002}},
        {"2 to i", [] { return lmat(1, 1, {2})->Power(cplx(0, 1)); }, "c", {{0.7692389013639721, 0.6389612763136348}}},
        {"3 to 2 + 0i", [] { return lmat(1, 1, {3})->Power(cplx(2, 0)); }, "c", {{9.000000000000002, 0}}},
        {"by a clsLong", [] { return lmat(1, 2, {2, 3})->Power(obj(lmat(1, 2, {3, 2}))); }, "r",
         {7.999999999999998, 9.000000000000002}},
        {"by a clsMatrix", [] { return lmat(1, 2, {2, 3})->Power(obj(rmat(1, 2, {3, 2}))); }, "r",
         {7.999999999999998, 9.000000000000002}},
        {"by an array", [] { return lmat(1, 2, {2, 3})->Power(Array::of<double>({3, 2})); }, "r",
         {7.999999999999998, 9.000000000000002}},
        {"by a clsComplexMatrix, 2 x 2",
         [] { return lmat(2, 2, {2, 3, 4, 5})->Power(obj(cmat(2, 2, {{0, 1}, 2, 0.5, 0}))); }, "c",
         {{0.7692389013639721, 0.6389612763136348}, 9.000000000000002, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mapped r = mappedOf(c.call());
        EXPECT_EQ(r.tag, c.tag);
        // Exact comparison, unlike the tolerance in checkPowers, because the rounding itself is
        // part of the expected result.
        EXPECT_EQ(r.values, c.expected);
    }
    // The loop does not clear the boxes, so this one check covers all the calls above.
    EXPECT_TRUE(boxes.texts().empty());
}

// Where the real matrix stores a substitute or goes complex, the integer matrix raises an error: 5
// for a base of 0 or below, 9 for an array that lacks a needed index, 6 for a power beyond the
// range. One bad element is enough to end the whole call. Matrices of another size and unusable
// texts remain boxes with an empty result, listed with error 0.
TEST_F(Powers, IntegerMatrixRaisesItsErrors) {
    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
        std::vector<std::string> boxes;
    };
    // The array must match the matrix in rank as well as in bounds: one row needs a
    // one-dimensional array and several rows a two-dimensional one, and the opposite raises 9 in
    // both directions.
    const std::vector<Case> cases{
        {"0 to a number", [] { lmat(1, 1, {0})->Power(2); }, 5, none},
        {"-1 to a clsComplex", [] { lmat(1, 1, {-1})->Power(cplx(0, 1)); }, 5, none},
        {"a single 0 in a 2 x 2 by a clsMatrix",
         [] { lmat(2, 2, {1, 2, 0, 4})->Power(obj(rmat(2, 2, {1, 1, 1, 1}))); }, 5, none},
        {"an array of indices 0 to 1 lacks the second element's",
         [] { lmat(1, 2, {2, 3})->Power(Array::of<double>({3, 2}, 0)); }, 9, none},
        {"a one-dimensional array for two rows", [] { lmat(2, 1, {2, 3})->Power(Array::of<double>({1, 2})); }, 9, none},
        {"a two-dimensional array for one row",
         [] { lmat(1, 2, {2, 3})->Power(byRows<double>({1, 1}, {1, 2}, {1, 2})); }, 9, none},
        {"a power beyond the range", [] { lmat(1, 2, {2, 10})->Power(400); }, 6, none},
        {"a complex power beyond the range", [] { lmat(1, 1, {10})->Power(cplx(400, 1)); }, 6, none},
        {"a size mismatch is a box, not an error",
         [] { EXPECT_TRUE(lmat(2, 2, {1, 2, 3, 4})->Power(obj(rmat(1, 1, {2}))).isEmpty()); }, 0, sizeBox1},
        {"a text is a box", [] { EXPECT_TRUE(lmat(1, 1, {2})->Power(Variant("x")).isEmpty()); }, 0, typeBox},
        {"an array of texts is a box",
         [] { EXPECT_TRUE(lmat(1, 1, {2})->Power(Array::of<std::string>({"x"})).isEmpty()); }, 0, typeBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // Only runtime::Error is turned into a number; 0 means that the call came back normally,
        // and the box cases also check inside their lambda that the result is empty.
        EXPECT_EQ(errorNumberOf(c.call), c.error);
        EXPECT_EQ(boxes.texts(), c.boxes);
    }
}

TEST_F(Powers, ComplexMatrixRaisesThroughThePrincipalLogarithm) {
    // Three elements with different angles: atan(4/3), a right angle, and P for the negative real
    // number. A new matrix is built per call, so no case can affect the next.
    const auto row = [] { return cmat(1, 3, {{3, 4}, {0, 1}, {-1, 0}}); };
    // Each element z becomes e^(w ln z). For 3 + 4i squared that is -7 + 24i, and i to the power i
    // is e^(-P/2), about 0.2079. On overflow the parts are replaced separately with their signs
    // kept: 10i to 400 has the angle 200 P, whose sine is slightly negative, so the result is
    // 1e305 - 1e305i. Unlike the real matrix, an array of texts is refused here without a box.
    checkPowers({
        {"a number", [&] { return Ref(row()->Power(2)); }, "c", "1x3", {{-7, 24}, {-1, std::sin(P)}, {1, -2 * std::sin(P)}},
         none},
        {"a numeric text", [&] { return Ref(row()->Power(Variant("0.5"))); }, "c", "1x3",
         {{2, 1}, {std::cos(P / 4), std::sin(P / 4)}, {1.6192313216916398e-15, 1}}, none},
        {"a clsComplex", [&] { return Ref(row()->Power(cplx(0, 1))); }, "c", "1x3",
         {{std::exp(-std::atan(4.0 / 3)) * std::cos(std::log(5.0)), std::exp(-std::atan(4.0 / 3)) * std::sin(std::log(5.0))},
          {0.20787957635076225, 0},
          {std::exp(-P), 0}},
         none},
        {"a clsComplexMatrix", [] { return Ref(cmat(1, 2, {{1, 2}, {-3, -1}})->Power(obj(cmat(1, 2, {{0.5, -1}, {2, 0.5}})))); },
         "c", "1x2", {{4.382565059863359, -1.1243974773611549}, {14.107253606825813, 38.450039999646416}}, none},
        {"a clsMatrixComplex", [] { return Ref(cmat(1, 2, {{0.5, -2}, 3})->Power(obj(mcmat(1, 2, {-1.5, {2, -1}})))); },
         "c", "1x2", {{-0.13711812618912021, 0.30876047553433432}, {4.0934918054394878, -8.0151933750097235}}, none},
        {"a clsLong by element, 2 x 2",
         [] { return Ref(cmat(2, 2, {{0, 1}, 2, {1, 1}, -1})->Power(obj(lmat(2, 2, {2, -1, 0, 3})))); }, "c", "2x2",
         {{-1, std::sin(P)}, {0.5, 0}, {1, 0}, {-1, 3 * std::sin(P)}}, none},
        {"a clsMatrix by element", [] { return Ref(cmat(1, 2, {5, 0.5})->Power(obj(rmat(1, 2, {-0.5, 3})))); }, "c", "1x2",
         {0.44721359549995794, 0.125}, none},
        {"a two-dimensional array from index 1",
         [] { return Ref(cmat(2, 1, {3, 2})->Power(complexArray({1, 2}, {1, 1}, {{0, 1}, {1, 0}}))); }, "c", "2x1",
         {{0.45483242282660976, 0.89057704166774706}, {2, 0}}, none},
        {"zero elements", [] { return Ref(cmat(1, 3, {0, 0, 0})->Power(Array::of<double>({2, 0, -1}))); }, "c", "1x3",
         {{0, 0}, {1, 0}, {1e306, 0}}, zeroBox},
        {"powers beyond the range keep the true signs", [] { return Ref(cmat(1, 2, {10, {0, 10}})->Power(400)); }, "c",
         "1x2", {{1e305, 0}, {1e305, -1e305}}, overBox},
        {"a 3 x 2 exponent against a 2 x 3",
         [] { return Ref(cmat(2, 3, {1, 2, 3, 4, 5, 6})->Power(obj(rmat(3, 2, {1, 1, 1, 1, 1, 1})))); }, "", "", {},
         sizeBox1},
        {"a 1 x 1 exponent against a 1 x 3", [&] { return Ref(row()->Power(obj(cmat(1, 1, {2})))); }, "", "", {}, sizeBox1},
        {"an array missing an index", [&] { return Ref(row()->Power(Array::of<double>({1, 2}))); }, "", "", {}, sizeBox1},
        {"a text", [&] { return Ref(row()->Power(Variant("x"))); }, "", "", {}, typeBox},
        {"an array of texts, without a box", [&] { return Ref(row()->Power(Array::of<std::string>({"a", "b", "c"}))); },
         "", "", {}, none},
        {"a text matrix, without a box", [&] { return Ref(row()->Power(obj(clsString::create()))); }, "", "", {}, none},
    }, boxes);
}

TEST_F(Powers, ComplexObjectMatrixGivesNewElementsAndAgreesWithTheComplexMatrix) {
    // The natural logarithm of this base is 1, so its power i is simply cos 1 + i sin 1, about
    // 0.5403 + 0.8415i.
    const double e = std::exp(1.0);
    checkPowers({
        {"1 + i squared", [] { return Ref(mcmat(1, 1, {{1, 1}})->Power(2)); }, "mc", "1x1", {{1.2e-16, 2}}, none},
        {"square roots", [] { return Ref(mcmat(1, 2, {4, -1})->Power(0.5)); }, "mc", "1x2",
         {{2, 0}, {1.6192313216916398e-15, 1}}, none},
        {"to the power i", [&] { return Ref(mcmat(1, 2, {{0, 1}, e})->Power(cplx(0, 1))); }, "mc", "1x2",
         {{0.20787957635076225, 0}, {0.54030230586813972, 0.84147098480789651}}, none},
        {"a clsLong as a clsMatrix", [] { return Ref(mcmat(2, 2, {1, 2, 3, 4})->Power(obj(lmat(2, 2, {2, 2, 0, -1})))); },
         "mc", "2x2", {1, 4, 1, 0.25}, none},
        {"an array by slot", [] { return Ref(mcmat(1, 2, {2, 2})->Power(Array::of<double>({2, 3}))); }, "mc", "1x2",
         {4, 8}, none},
        {"a 2 x 2 exponent against a 2 x 3",
         [] { return Ref(mcmat(2, 3, {1, 2, 3, 4, 5, 6})->Power(obj(rmat(2, 2, {1, 1, 1, 1})))); }, "", "", {}, sizeBox1},
        {"a text", [] { return Ref(mcmat(1, 1, {2})->Power(Variant("x"))); }, "", "", {}, typeBox},
    }, boxes);

    // Both matrices get the same elements and exponents, row by row. The pairs include 0 to the
    // power -1, so the two must also agree on the substitute for a division by zero, and several
    // elements with negative real parts.
    const std::vector<Z> values{{3, 4}, {-2, 0.5}, 0, {0, -7}, {1e-3, 2}, -5};
    const Variant exponents(Ref(cmat(2, 3, {{0.5, 1}, 2, {-1, 0}, {0, 1}, {3, -2}, 1.5})));
    const auto mc = mcmat(2, 3, values);
    const auto c = cmat(2, 3, values);
    const auto fromObjects = mc->Power(exponents);
    const auto fromParts = c->Power(exponents);
    ASSERT_TRUE(fromObjects && fromParts);
    // Compared without a tolerance: both classes must arrive at identical doubles, so a change to
    // the order of the arithmetic in one of them can fail here.
    EXPECT_EQ(mappedOf(Ref(fromObjects)).values, valuesOf(*fromParts));
    // The elements are new objects with the complex number's tag; the receiver's are untouched.
    for (int32_t j = 1; j <= 3; ++j) {
        const Variant slot = fromObjects->GetRealAll().array().get(2, j);
        EXPECT_EQ(asComplex(slot.object())->TypeOfMatrix, "");
        // This compares object identity, not value: sharing an element with the receiver would let
        // a later change to one matrix show in the other.
        EXPECT_NE(slot.object(), mc->GetRealAll().array().get(2, j).object());
    }
    // The store lists its values column by column, while the input was given row by row. For 2 x 3
    // the row order 0 1 2, 3 4 5 therefore reads as 0, 3, 1, 4, 2, 5.
    EXPECT_EQ(mc->parts(&clsComplex::Real).values(), realsOf({values[0], values[3], values[1], values[4], values[2], values[5]}));
}

}  // namespace
}  // namespace matrix::testing
