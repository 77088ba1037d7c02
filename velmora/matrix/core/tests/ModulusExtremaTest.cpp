/*
 * Exercises the members that pick, element by element, the value of smaller or larger modulus from
 * a matrix and a second operand, for real, integer and two kinds of complex receivers. Small
 * builders turn row-by-row literals into receivers and operands, a lambda per case calls the
 * member, and the Variant handed back is rendered as one string, so values, shape, tag and name
 * are compared together. The fixture's message recorder, boxes, is shared by the calls of a test:
 * it must stay empty when sizes agree or the receiver is empty, and gain one entry on a size
 * mismatch.
 */
#include "velmora/matrix/core/ModulusExtrema.h"

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/complexobj/clsMatrixComplex.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

using ModulusExtrema = MessageTest;
using Values = std::vector<Cx>;
const Variant none = Variant::missing();

// Rows of complex values as the two part arrays (one row gives one-dimensional arrays).
std::pair<Array, Array> partArrays(int32_t rows, const Values& rowMajor) {
    std::vector<double> re, im;
    for (Cx z : rowMajor) {
        re.push_back(z.re);
        im.push_back(z.im);
    }
    if (rows == 1) return {Array::of(std::move(re)), Array::of(std::move(im))};
    // Integer division, so the literal must hold a whole multiple of rows: six values with rows =
    // 3 give cols = 2.
    const auto cols = static_cast<int32_t>(rowMajor.size()) / rows;
    return {byRows<double>({1, rows}, {1, cols}, std::move(re)), byRows<double>({1, rows}, {1, cols}, std::move(im))};
}

std::shared_ptr<clsComplexMatrix> cm(int32_t rows, const Values& v) {
    auto m = clsComplexMatrix::create();
    const auto [re, im] = partArrays(rows, v);
    m->SetComplexAll(re, im);
    return m;
}
std::shared_ptr<clsMatrixComplex> mc(int32_t rows, const Values& v) {
    const auto [re, im] = partArrays(rows, v);
    return clsMatrixComplex::create()->SetComplexAll(re, im);
}
std::shared_ptr<clsMatrix> real(int32_t rows, std::vector<double> v) { return matrixOf<clsMatrix>(rows, std::move(v)); }
std::shared_ptr<clsLong> integers(int32_t rows, std::vector<int32_t> v) { return matrixOf<clsLong>(rows, std::move(v)); }
std::shared_ptr<clsComplex> number(double re, double im) { return clsComplex::create(re, im); }

// "1x2 [3+4i 2+0i]": size and elements row by row of the complex matrix a member handed back.
std::string text(const Variant& v) {
    // The three failure texts are kept apart because the empty-receiver cases expect "no object",
    // a Variant of object kind that holds null, and not a Variant of some other kind.
    if (!v.isObject()) return "not an object";
    if (!v.object()) return "no object";
    // The cast pins the result class: a clsMatrixComplex, clsMatrix or clsLong receiver must hand
    // back a clsComplexMatrix too, or the comparison fails.
    const auto c = std::dynamic_pointer_cast<clsComplexMatrix>(v.object());
    if (!c) return "not a complex matrix";
    std::ostringstream s;
    // Twelve digits keep the integer-limit cases readable in full; with the stream's default of
    // six, 2147483647 would print as 2.14748e+09 and neighbouring values would look equal.
    s.precision(12);
    s << c->size1 << "x" << c->size2 << " [";
    for (int32_t i = 1; i <= c->size1; ++i) {
        if (i > 1) s << "; ";
        for (int32_t j = 1; j <= c->size2; ++j) {
            // The sign comes from signbit and the digits from fabs, so an imaginary part of -0.0
            // prints as "-0i" and fails against an expected "+0i".
            const double im = c->Image(i, j);
            s << (j > 1 ? " " : "") << c->Real(i, j) << (std::signbit(im) ? "-" : "+") << std::fabs(im) << "i";
        }
    }
    s << "]";
    // One row must be stored with rank 1 and several rows with rank 2. The two tests disagree
    // exactly when that rule is broken, in either direction, and the suffix then spoils the match.
    if ((c->size1 == 1) != (c->GetRealAll().array().rank() == 1)) s << " (not stored as a row)";
    if (c->TypeOfMatrix != "c" || !c->Name.empty()) s << " (tag or name wrong)";
    return s.str();
}

// The call is held as a function so that it runs inside check(), next to the label that names it
// when it fails.
struct Case {
    const char* what;
    std::function<Variant()> run;
    std::string want;
};

void check(const std::vector<Case>& cases) {
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    for (const auto& c : cases) EXPECT_EQ(text(c.run()), c.want) << c.what;
}

// The margin cases fit a margin measured on squared moduli: 10 against 3+4i differs by 100 - 25 =
// 75, so margin 80 keeps the 10 and margin 70 takes 3+4i. Likewise 3 against 2i differs by 9 - 4 =
// 5, which margin 10 covers. On equal moduli, 1 against i, the receiver's element stays.
TEST_F(ModulusExtrema, RealAndIntegerMatricesAgainstAComplexNumber) {
    const auto three4 = number(3, 4), i2 = number(0, 2), i1 = number(0, 1), five = number(5, 0);
    // The lowest int32 has no positive counterpart in int32, so its modulus 2147483648 must be
    // formed in a wider type. Both limits lie below 3e9, hence max replaces both and min keeps
    // both.
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    check({
        {"real min", [&] { return real(1, {10, 2})->MinComplexNum(*three4, Variant(0)); }, "1x2 [3+4i 2+0i]"},
        {"real max", [&] { return real(1, {10, 2})->MaxComplexNum(*three4, Variant(0)); }, "1x2 [10+0i 3+4i]"},
        {"margin keeps", [&] { return real(1, {10})->MinComplexNum(*three4, Variant(80)); }, "1x1 [10+0i]"},
        {"margin passed", [&] { return real(1, {10})->MinComplexNum(*three4, Variant(70)); }, "1x1 [3+4i]"},
        {"complex although nothing taken", [&] { return real(1, {0, -1})->MinComplexNum(*five, Variant(0)); },
         "1x2 [0+0i -1+0i]"},
        {"default margin, equal", [&] { return real(1, {1})->MaxComplexNum(*i1); }, "1x1 [1+0i]"},
        {"default margin, larger", [&] { return real(1, {0.9})->MaxComplexNum(*i1); }, "1x1 [0+1i]"},
        {"real matrix keeps its shape", [&] { return real(2, {1, 5, 3, 4})->MinComplexNum(*number(2, 0), Variant(0)); },
         "2x2 [1+0i 2+0i; 2+0i 2+0i]"},
        {"integer min", [&] { return integers(1, {3, -1})->MinComplexNum(*i2, Variant(0)); }, "1x2 [0+2i -1+0i]"},
        {"integer within margin", [&] { return integers(1, {3, -1})->MinComplexNum(*i2, Variant(10)); },
         "1x2 [3+0i -1+0i]"},
        {"integer max", [&] { return integers(1, {3, -1})->MaxComplexNum(*i2, Variant(0)); }, "1x2 [3+0i 0+2i]"},
        {"integer limits", [&] { return integers(2, {lo, hi})->MaxComplexNum(*number(0, 3e9)); },
         "2x1 [0+3000000000i; 0+3000000000i]"},
        {"integer limits kept", [&] { return integers(1, {lo, hi})->MinComplexNum(*number(0, 3e9)); },
         "1x2 [-2147483648+0i 2147483647+0i]"},
    });
    // The margin and the choice of element are settled without a message; this would catch a box
    // raised by any case above.
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ModulusExtrema, ComplexMatrixAgainstEveryOperand) {
    // Margin 0 for the cases that should turn on the moduli alone; the calls without it also cover
    // the default margin. Ties such as 3+4i against 5, both of modulus 5, keep the receiver's
    // element for min and max alike.
    const Variant exact(0);
    // Signs play no part in the order: in "CL max" the 0 gives way to -1 because its modulus is
    // smaller, and in "Num max" -2 stays against 1. For MinNum(3) on 3+4i the squares differ by 25
    // - 9 = 16, between the margins 10 and 20 that the two margin cases use.
    check({
        {"CC min", [&] { return cm(1, {{3, 4}, {1, 0}})->MinCC(*cm(1, {{1, 1}, {0, 2}}), exact); }, "1x2 [1+1i 1+0i]"},
        {"CC max", [&] { return cm(1, {{3, 4}, {1, 0}})->MaxCC(*cm(1, {{1, 1}, {0, 2}}), exact); }, "1x2 [3+4i 0+2i]"},
        {"tie min", [&] { return cm(1, {{3, 4}})->MinCC(*cm(1, {{5, 0}})); }, "1x1 [3+4i]"},
        {"tie max", [&] { return cm(1, {{3, 4}})->MaxCC(*cm(1, {{5, 0}})); }, "1x1 [3+4i]"},
        {"CD min", [&] { return cm(1, {{0, 2}, {3, 0}})->MinCD(*real(1, {1, 4}), exact); }, "1x2 [1+0i 3+0i]"},
        {"CD max", [&] { return cm(1, {{0, 2}, {3, 0}})->MaxCD(*real(1, {1, 4}), exact); }, "1x2 [0+2i 4+0i]"},
        {"CL max", [&] { return cm(2, {{1, 0}, {0, 1}, {-2, 0}, {0, 0}})->MaxCL(*integers(2, {0, 3, 1, -1}), exact); },
         "2x2 [1+0i 3+0i; -2+0i -1+0i]"},
        {"MC min", [&] { return cm(1, {{3, 4}, {1, 0}})->MinMatrixComplex(*mc(1, {{1, 1}, {0, 2}}), exact); },
         "1x2 [1+1i 1+0i]"},
        {"MC max", [&] { return cm(2, {{1, 0}, {9, 0}})->MaxMatrixComplex(*mc(2, {{0, 2}, {0, 2}}), exact); },
         "2x1 [0+2i; 9+0i]"},
        {"Num min", [&] { return cm(1, {{1, 1}, {-2, 0}})->MinNum(0, exact); }, "1x2 [0+0i 0+0i]"},
        {"Num max", [&] { return cm(1, {{0, 0.5}, {-2, 0}})->MaxNum(1, exact); }, "1x2 [1+0i -2+0i]"},
        {"Num row", [&] { return cm(1, {{1, 0}, {0, 3}, {5, 0}})->MinNum(2); }, "1x3 [1+0i 2+0i 2+0i]"},
        {"margin keeps", [&] { return cm(1, {{3, 4}})->MinNum(3, Variant(20)); }, "1x1 [3+4i]"},
        {"margin passed", [&] { return cm(1, {{3, 4}})->MinNum(3, Variant(10)); }, "1x1 [3+0i]"},
        {"equal moduli", [&] { return cm(1, {{0, 1}})->MaxNum(1); }, "1x1 [0+1i]"},
        {"complex without imaginary parts", [&] { return cm(1, {{1, 0}, {2, 0}})->MinNum(5); }, "1x2 [1+0i 2+0i]"},
        {"Complex min", [&] { return cm(1, {{10, 0}, {0, 2}})->MinComplex(*number(3, 4)); }, "1x2 [3+4i 0+2i]"},
        {"Complex max", [&] { return cm(1, {{10, 0}, {0, 2}})->MaxComplex(*number(3, 4)); }, "1x2 [10+0i 3+4i]"},
    });
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ModulusExtrema, ComplexObjectMatrixAgainstEveryOperand) {
    const Variant exact(0);
    // The value taken keeps its own sign and parts: "MCL" puts -4 in place of 3+4i since 4 < 5,
    // while -1-1i in "Complex tie" stays against 1+1i because the moduli are equal. In "zero
    // within margin" 1e-8 is kept although 0 is smaller, as the gap falls inside the default
    // margin.
    check({
        {"equal moduli min", [&] { return mc(1, {{3, 4}, {0, -5}})->MinNum(5); }, "1x2 [3+4i 0-5i]"},
        {"equal moduli max", [&] { return mc(1, {{3, 4}, {0, -5}})->MaxNum(5); }, "1x2 [3+4i 0-5i]"},
        {"Num min", [&] { return mc(1, {{1, 0}, {10, 0}})->MinNum(2); }, "1x2 [1+0i 2+0i]"},
        {"Num max", [&] { return mc(1, {{1, 0}, {10, 0}})->MaxNum(2); }, "1x2 [2+0i 10+0i]"},
        {"zero within margin", [&] { return mc(1, {{1e-8, 0}, {1, 1}})->MinNum(0); }, "1x2 [1e-08+0i 0+0i]"},
        {"Complex tie", [&] { return mc(1, {{1, 0}, {0, 2}, {-1, -1}})->MinComplex(*number(1, 1)); },
         "1x3 [1+0i 1+1i -1-1i]"},
        {"Complex max", [&] { return mc(1, {{1, 0}, {0, 2}})->MaxComplex(*number(1, 1), exact); }, "1x2 [1+1i 0+2i]"},
        {"MCMC", [&] { return mc(2, {{3, 4}, {1, 0}, {0, 0}, {2, 2}})->MinMCMC(*mc(2, {{1, 1}, {0, 2}, {5, 0}, {2, -2}})); },
         "2x2 [1+1i 1+0i; 0+0i 2+2i]"},
        {"MCD", [&] { return mc(2, {{3, 4}, {1, 0}})->MaxMCD(*real(2, {6, -0.5}), exact); }, "2x1 [6+0i; 1+0i]"},
        {"MCL", [&] { return mc(1, {{3, 4}, {1, 0}})->MinMCL(*integers(1, {-4, 0}), exact); }, "1x2 [-4+0i 0+0i]"},
    });
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ModulusExtrema, AnOperandOfAnotherSizeGivesTheReceiverItself) {
    // Both receivers are 2 x 3. Most operands below also hold six values but as 3 x 2 or 1 x 6, so
    // comparing element counts would not be enough to reject them.
    auto c = cm(2, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    auto o = mc(2, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    const auto tall = Values{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    const std::function<Variant()> calls[] = {
        [&] { return c->MinCC(*cm(3, tall)); },
        [&] { return c->MaxCC(*cm(1, {{9, 0}})); },  // one value is not spread over the matrix
        [&] { return c->MinCD(*real(3, {1, 2, 3, 4, 5, 6})); },
        [&] { return c->MaxCL(*integers(1, {1, 2, 3, 4, 5, 6})); },
        [&] { return c->MinMatrixComplex(*mc(3, tall)); },
        [&] { return o->MaxMCMC(*mc(1, {{9, 0}})); },
        [&] { return o->MinMCD(*real(3, {1, 2, 3, 4, 5, 6})); },
        [&] { return o->MaxMCL(*integers(3, {1, 2, 3, 4, 5, 6})); },
    };
    for (size_t k = 0; k < std::size(calls); ++k) {
        // The recorder accumulates, so without this the count of one message would fail from the
        // second call on.
        boxes.messages.clear();
        const Variant r = calls[k]();
        // A fatal check, because the next line asks the Variant for its object.
        ASSERT_TRUE(r.isObject()) << k;
        // Pointer identity, not equal contents: no copy is made on a mismatch. Either receiver is
        // accepted since the list mixes calls on c and on o.
        EXPECT_TRUE(r.object() == c || r.object() == o) << k;
        ASSERT_EQ(boxes.messages.size(), 1u) << k;
        EXPECT_EQ(boxes.messages[0].text, "Matrix dimensions must agree.");
    }
    // A size forged on the operand does not let its elements be read past their end.
    auto forged = cm(1, {{1, 0}, {2, 0}});
    // The fields now equal those of c, 2 x 3, while the arrays still hold two elements. Trusting
    // the fields alone would let the operand through, so the stored extent must count as well.
    forged->size1 = 2;
    forged->size2 = 3;
    boxes.messages.clear();
    EXPECT_EQ(c->MinCC(*forged).object(), c);
    EXPECT_EQ(boxes.messages.size(), 1u);
}

TEST_F(ModulusExtrema, EmptySlotsReadAsZeroAndEmptyReceiversGiveNoObject) {
    auto holes = clsMatrixComplex::create();
    // Of the two slots this makes, just the first is given a number; the second is the empty slot
    // that must act as 0+0i.
    holes->Initial_matrix(1, 2);
    holes->Set_elements_matrix(1, 1, *number(3, 4));
    // With slot two read as zero, MaxNum(1) gives 1 there and the min against 5 gives 0. The empty
    // receivers, 0 x 0, yield a null object, and an empty pair has agreeing sizes, so no message
    // is due.
    check({
        {"receiver slot", [&] { return holes->MaxNum(1); }, "1x2 [3+4i 1+0i]"},
        {"operand slot", [&] { return cm(1, {{6, 0}, {5, 0}})->MinMatrixComplex(*holes); }, "1x2 [3+4i 0+0i]"},
        {"both", [&] { return holes->MinMCMC(*holes); }, "1x2 [3+4i 0+0i]"},
        {"empty complex", [&] { return clsComplexMatrix::create()->MinNum(1); }, "no object"},
        {"empty complex pair", [&] { return clsComplexMatrix::create()->MinCC(*clsComplexMatrix::create()); }, "no object"},
        {"empty objects", [&] { return clsMatrixComplex::create()->MaxComplex(*number(1, 1)); }, "no object"},
        {"empty real", [&] { return clsMatrix::create()->MinComplexNum(*number(1, 1)); }, "no object"},
        {"empty integer", [&] { return clsLong::create()->MaxComplexNum(*number(1, 1)); }, "no object"},
    });
    EXPECT_TRUE(boxes.messages.empty());
}

// Squaring 1e200 overflows to infinity and squaring 1e-200 underflows to zero, so plain squares
// could not rank these values. The true moduli can: 1.414e200 lies between 1e200 and 3e200, and
// 2.236e-200 is below 3e-200. The tiny case passes margin 0 because the default margin already
// swallows the far wider gap between 1e-8 and 0.
TEST_F(ModulusExtrema, ModuliBeyondTheDoubleRangeAreStillCompared) {
    check({
        {"larger", [&] { return cm(1, {{1e200, 1e200}})->MaxNum(3e200); }, "1x1 [3e+200+0i]"},
        {"smaller", [&] { return cm(1, {{1e200, 1e200}})->MinNum(1e200); }, "1x1 [1e+200+0i]"},
        {"tiny", [&] { return real(1, {3e-200})->MinComplexNum(*number(1e-200, 2e-200), Variant(0)); },
         "1x1 [1e-200+2e-200i]"},
    });
}

}  // namespace
}  // namespace matrix::testing
