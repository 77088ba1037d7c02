// Text forms of the real, complex, integer matrices, and the plain texts of a complex matrix.
#include <cmath>
#include <limits>

#include "runtime/NumberText.h"
#include "velmora/matrix/complex/clsComplexMatrix.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"
#include "velmora/matrix/core/tests/OperatorTestSupport.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix::testing {
namespace {

// Stands for an omitted optional argument, so that table rows with and without it go through the
// same call.
const Variant none = Variant::missing();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Texts = std::vector<std::string>;

// The texts row by row, with the one-row rule checked: a one-row text matrix is held as a row.
Texts textsOf(const clsString& s) {
    EXPECT_EQ(s.TypeOfMatrix, "s");
    // Holds in both directions: a text matrix with more than one row must not be stored
    // one-dimensionally either.
    EXPECT_EQ(s.size1 == 1, s.GetRealAll().array().rank() == 1) << shapeOf(s);
    return rowsOf(s.elements());
}

std::shared_ptr<clsComplexMatrix> complexRows(int32_t rows, std::vector<double> re, std::vector<double> im) {
    auto c = clsComplexMatrix::create();
    if (rows == 1) {
        c->SetComplexAll(Array::of<double>(std::move(re)), Array::of<double>(std::move(im)));
    } else {
        // Taken before re is moved from in the next statement.
        const auto cols = static_cast<int32_t>(re.size()) / rows;
        c->SetComplexAll(byRows<double>({1, rows}, {1, cols}, std::move(re)),
                         byRows<double>({1, rows}, {1, cols}, std::move(im)));
    }
    return c;
}

// A shown number times 10^PowerOfExp, in long double so that subnormal values can be told apart.
long double valueShown(const std::string& text, const clsString& s) {
    // The text is only the scaled number: " 10.0000" with a power of -15 reads back as 1e-14.
    return static_cast<long double>(runtime::parseDecimal(text).value()) * std::pow(10.0L, s.PowerOfExp.toLong());
}

// --- real matrix ----------------------------------------------------------------------------------

TEST(RealMatrixText, LaysOutTheElementsOnOneCommonPower) {
    // In the first row 300 is shown as 30.0000 with power 1, so 1.5 becomes 0.1500. That has one
    // integer digit fewer than 30, which costs two blanks, and the sign blank makes three; -2.0000
    // gets the two blanks and its minus. Pad 1 halves the unit to one blank. Field sets the
    // integer digits of the largest number: 5 with Field 3 is 500.0000 with power -2, as 500 times
    // 0.01 is 5.
    const struct { int32_t rows; std::vector<double> v; Variant field, tol, pad; Texts texts; int power; } cases[] = {
        // Blank units of two blanks per missing integer digit, and a sign blank before a positive value.
        {1, {1.5, -20, 300}, none, none, none, {"   0.1500", "  -2.0000", " 30.0000"}, 1},
        {1, {5}, none, none, none, {" 5.0000"}, 0},
        {1, {5}, Variant(3), none, none, {" 500.0000"}, -2},
        {1, {0.05, -0.01}, none, none, none, {" 5.0000", "-1.0000"}, -2},
        {1, {1.5, -20, 300}, none, Variant(0), none, {"   0", "  -2", " 30"}, 1},
        {1, {1.5, -20, 300}, none, none, Variant(1), {"  0.1500", " -2.0000", " 30.0000"}, 1},
        {2, {1, -2.5, 10, 0.25}, none, Variant(2), none, {"   1.00", "  -2.50", " 10.00", "   0.25"}, 0},
        {3, {7, -8, 9}, none, Variant(1), none, {" 7.0", "-8.0", " 9.0"}, 0},
        // A zero among other values has no sign blank; -0 prints as 0.
        {1, {0, -0.0, 5}, none, Variant(1), none, {"0.0", "0.0", " 5.0"}, 0},
        // Zeros throughout (-0 included): " 0", whatever the arguments.
        {2, {0, 0, 0, -0.0, 0, 0}, none, none, none, {" 0", " 0", " 0", " 0", " 0", " 0"}, 0},
        {1, {0, 0}, Variant(4), Variant(2), Variant(1), {" 0", " 0"}, -2},
        // A Field of 0 or less moves the power further; the numbers then have no blank units.
        {1, {5, 40}, Variant(0), Variant(2), none, {" 0.05", " 0.40"}, 2},
    };
    for (const auto& c : cases) {
        const auto m = matrixOf<clsMatrix>(c.rows, c.v);
        const auto s = m->MatrixToString(c.field, c.tol, std::nullopt, c.pad);
        EXPECT_EQ(textsOf(*s), c.texts) << c.v[0];
        // The texts keep the shape of the numbers, the 3x1 column included.
        EXPECT_EQ(s->size1, m->size1);
        EXPECT_EQ(s->size2, m->size2);
        EXPECT_EQ(s->PowerOfExp.toLong(), c.power) << c.v[0];
        EXPECT_EQ(s->Name, "");
    }
}

TEST(RealMatrixText, NameGivenAndReceiverUnchanged) {
    const auto m = matrixOf<clsMatrix>(1, std::vector<double>{1.25, -3});
    EXPECT_EQ(m->MatrixToString(none, none, std::string("shown"))->Name, "shown");
    // Scaling to the common power must not be written back into the matrix. describe also adds a
    // suffix if the row is no longer held one-dimensionally, so a change of storage fails here
    // too.
    EXPECT_EQ(describe<double>(*m), "1x2 [1.25 -3]");
}

TEST(RealMatrixText, TinyAndHugeMagnitudesShowTheirValue) {
    // A shown maximum that rounds up to one digit more than Field widens the column; it never turns
    // into the "0" of a negative field, and subnormals and the largest doubles scale without overflow.
    const auto tiny = matrixOf<clsMatrix>(1, std::vector<double>{1e-14, 5e-15});
    const auto s = tiny->MatrixToString();
    // 1e-14 is shown as 10 times 1e-15. Its two integer digits set the width, so 5.0000 gets two
    // blanks for the missing digit and one for the sign.
    EXPECT_EQ(textsOf(*s), (Texts{" 10.0000", "   5.0000"}));
    EXPECT_EQ(s->PowerOfExp.toLong(), -15);

    // 99.99999999999999 scales to just under 10 and rounds up to 10.000000 at six decimals, one
    // digit wider than Field 1. 5e-324 is the smallest positive double, and the value with
    // exponent 308 at the head of the next line is the largest.
    for (const double v : {1e-14, 0.09999999999999999, 99.99999999999999, 1e-310, 5e-324, -2.5e-320,
                           1.7976931348623157e308, -1e308, 123456789.0}) {
        const auto shown = matrixOf<clsMatrix>(1, std::vector<double>{v})->MatrixToString(Variant(1), Variant(6));
        const std::string text = shown->Real(1, 1);
        // The ratio is formed in long double and narrowed only when it should be near 1. A lost
        // minus sign would turn it into -1 and fail.
        EXPECT_NEAR(static_cast<double>(valueShown(text, *shown) / v), 1.0, 1e-4) << v << " as \"" << text << "\"";
    }
}

TEST(RealMatrixText, InfinityAndNaNPrintAndTakeNoPartInThePower) {
    // Only -250 sets the power, 1, and the width of two integer digits. Inf is padded like a
    // positive number with one integer digit; NaN gets the two blanks but no sign blank.
    const auto s = matrixOf<clsMatrix>(1, std::vector<double>{kInf, -250, kNaN, -kInf})->MatrixToString();
    EXPECT_EQ(textsOf(*s), (Texts{"   Inf", "-25.0000", "  NaN", "  -Inf"}));
    EXPECT_EQ(s->PowerOfExp.toLong(), 1);
    // With no finite element there is no width to align to, so the text stands bare.
    EXPECT_EQ(textsOf(*matrixOf<clsMatrix>(1, std::vector<double>{kNaN})->MatrixToString()), (Texts{"NaN"}));
}

TEST(RealMatrixText, BadArguments) {
    const auto m = matrixOf<clsMatrix>(1, std::vector<double>{5});
    // A real matrix that was never filled raises the subscript error; the complex class below
    // returns null instead.
    EXPECT_EQ(errorNumberOf([] { clsMatrix::create()->MatrixToString(); }), runtime::ErrSubscript);
    EXPECT_EQ(errorNumberOf([&] { m->MatrixToString(Variant("wide")); }), runtime::ErrTypeMismatch);
    // No double holds 5 shown with 400 integer digits; a power beyond 16 bits does not exist.
    EXPECT_EQ(errorNumberOf([&] { m->MatrixToString(Variant(400)); }), runtime::ErrOverflow);
    EXPECT_EQ(errorNumberOf([&] { m->MatrixToString(Variant(-40000)); }), runtime::ErrOverflow);
}

// --- complex matrix -------------------------------------------------------------------------------

TEST(ComplexMatrixText, LaysOutBothPartsOnOneCommonPower) {
    // Both parts share one power, set by the larger: 300 in an imaginary part gives power 1, so
    // the real 1 beside it is shown as 0.1. The imaginary sign moves into the separator and the
    // padding follows it, as in "0 -   0.5000i", where 0.5 aligns with 20. At no decimals 12.5 is
    // shown as 13, whereas ComplexMatrixToString further down takes halves to the even neighbour.
    const struct { int32_t rows; std::vector<double> re, im; Variant field, tol, pad; Texts texts; int power; } cases[] = {
        {1, {12.5, -3}, {1, -0.25}, none, none, none, {" 12.5000 + 1.0000i", "  -3.0000 - 0.2500i"}, 0},
        {1, {250}, {0}, none, none, none, {" 25.0000"}, 1},
        {1, {250}, {0}, Variant(3), none, none, {" 250.0000"}, 0},
        {1, {250}, {0}, Variant(1), none, none, {" 2.5000"}, 2},
        // A part that is zero throughout counts as exponent 1 and is left out.
        {1, {0}, {0.05}, none, none, none, {"0 + 0.0500i"}, 0},
        {1, {0, 0}, {-0.5, 20}, none, none, none, {"0 -   0.5000i", "0 + 20.0000i"}, 0},
        {2, {0, 0, 0, 0}, {0, -0.0, 0, 0}, none, none, none, {" 0", " 0", " 0", " 0"}, 0},
        {1, {12.5, -3}, {-1, 0.25}, none, none, Variant(1), {" 12.5000 -  1.0000i", " -3.0000 + 0.2500i"}, 0},
        {1, {12.5, -3}, {1, -0.25}, none, Variant(0), none, {" 13 + 1i", "  -3 - 0i"}, 0},
        // Field 0 or below counts as 1.
        {1, {250}, {0}, Variant(0), none, none, {" 2.5000"}, 2},
        {1, {250}, {0}, Variant(-3), none, none, {" 2.5000"}, 2},
        // Each part aligns on its own widest number.
        {2, {1, 100, -20, 5}, {300, 2, -4, 0}, none, Variant(1), none,
         {"   0.1 + 30.0i", " 10.0 +   0.2i", "  -2.0 -   0.4i", "   0.5 +   0.0i"}, 1},
        {1, {kInf, 2}, {1, kNaN}, none, Variant(1), none, {" Inf + 1.0i", " 2.0 + NaNi"}, 0},
    };
    for (const auto& c : cases) {
        const auto m = complexRows(c.rows, c.re, c.im);
        // The name is left out here, and the pad sits behind it in the argument order, so nullopt
        // has to hold its place.
        const auto s = m->MatrixToString(c.field, c.tol, std::nullopt, c.pad);
        EXPECT_EQ(textsOf(*s), c.texts) << c.re[0] << " " << c.im[0];
        EXPECT_EQ(s->size1, m->size1);
        EXPECT_EQ(s->size2, m->size2);
        EXPECT_EQ(s->PowerOfExp.toLong(), c.power) << c.re[0] << " " << c.im[0];
    }
}

TEST(ComplexMatrixText, ShapeNameAndEdges) {
    const auto column = complexRows(3, {1, 2, 3}, {0, 0, -1});
    const auto s = column->MatrixToString(none, Variant(0), std::string("z"));
    EXPECT_EQ(textsOf(*s), (Texts{" 1 + 0i", " 2 + 0i", " 3 - 1i"}));
    EXPECT_EQ(shapeOf(*s), "3x1");
    EXPECT_EQ(s->Name, "z");
    // An unfilled complex matrix raises no error but gives a null pointer, which a caller has to
    // check before use.
    EXPECT_EQ(clsComplexMatrix::create()->MatrixToString(), nullptr);
    // Subnormal parts scale like any other: the shown number times 10^PowerOfExp is the element.
    const auto tiny = complexRows(1, {3e-314}, {-1e-310})->MatrixToString(Variant(1), Variant(6));
    const std::string text = tiny->Real(1, 1);
    // The blanks on both sides make this match the separator and not a sign in front of a number.
    const size_t minus = text.find(" - ");
    // Without a separator the substr calls below would cut the wrong pieces, so the test stops
    // here.
    ASSERT_NE(minus, std::string::npos) << text;
    // The imaginary part sets the common power, which leaves the real one at about 0.0003. Six
    // decimals then hold few significant digits, hence the looser 1e-2 against 1e-5 for the other
    // part.
    EXPECT_NEAR(static_cast<double>(valueShown(text.substr(0, minus), *tiny) / 3e-314L), 1.0, 1e-2) << text;
    // Skips the three characters of the separator and drops the closing i. The minus stays behind
    // in the separator, so the comparison is with positive 1e-310.
    EXPECT_NEAR(static_cast<double>(valueShown(text.substr(minus + 3, text.size() - minus - 4), *tiny) / 1e-310L), 1.0,
                1e-5) << text;
}

// --- integer matrix -------------------------------------------------------------------------------

TEST(LongMatrixText, WholeNumbersTimesTheFieldsPower) {
    // The power is 1 - Field, and a Field below 1 counts as 1: 5 with Field 3 is 500 with power
    // -2. Padding goes by the digits before scaling, two blanks for each one missing: 5 lacks two
    // against -120, so it gets four blanks and a sign blank. Zero gets the four without the sign
    // blank, and is not scaled.
    const struct { int32_t rows; std::vector<int32_t> v; Variant field; Texts texts; int power; } cases[] = {
        {2, {0, 0, 0, 0, 0, 0}, none, {" 0", " 0", " 0", " 0", " 0", " 0"}, 0},
        {1, {0, 0}, Variant(3), {" 0", " 0"}, -2},
        {1, {5, -120, 0, 7}, none, {"     5", "-120", "    0", "     7"}, 0},
        {1, {5, -120, 0, 7}, Variant(3), {"     500", "-12000", "    0", "     700"}, -2},
        {2, {1, 22, -3, 0}, Variant(0), {"   1", " 22", "  -3", "  0"}, 0},
        {1, {4}, Variant(-3), {" 4"}, 0},
        // 1 - 2.5 rounds to the even -2.
        {1, {4}, Variant(2.5), {" 400"}, -2},
        {1, {INT32_MIN, INT32_MAX}, none, {"-2147483648", " 2147483647"}, 0},
    };
    for (const auto& c : cases) {
        const auto m = matrixOf<clsLong>(c.rows, c.v);
        // The 7 decimals and the pad of 1 have no effect on an integer matrix: the expected texts
        // show no decimals and still two blanks per missing digit.
        const auto s = m->MatrixToString(c.field, Variant(7), std::string("n"), Variant(1));
        EXPECT_EQ(textsOf(*s), c.texts) << c.v[0];
        EXPECT_EQ(shapeOf(*s), shapeOf(*m));
        EXPECT_EQ(s->PowerOfExp.toLong(), c.power);
        EXPECT_EQ(s->Name, "n");
    }
}

TEST(LongMatrixText, BadArguments) {
    const auto m = matrixOf<clsLong>(1, std::vector<int32_t>{5});
    EXPECT_EQ(errorNumberOf([] { clsLong::create()->MatrixToString(); }), runtime::ErrSubscript);
    EXPECT_EQ(errorNumberOf([&] { m->MatrixToString(Variant("wide")); }), runtime::ErrTypeMismatch);
    // 1 - 32770 is -32769, one below the 16-bit range; the next line takes the last Field that
    // fits, with power -32768.
    EXPECT_EQ(errorNumberOf([&] { m->MatrixToString(Variant(32770)); }), runtime::ErrOverflow);
    EXPECT_EQ(m->MatrixToString(Variant(32769))->PowerOfExp.toLong(), -32768);
}

// --- plain texts of a complex matrix --------------------------------------------------------------

TEST(ComplexMatrixToString, ElementTexts) {
    // Numbers carry up to 15 significant digits, and trailing zeros are dropped. The third value
    // is the number of decimals; -1, like leaving it out, rounds nothing, and a text such as "2"
    // is converted. 2.675 at two decimals gives 2.67 and not 2.68, because the nearest double lies
    // just below the half. The imaginary part is shown as a magnitude, its sign being in the
    // separator.
    const struct { double re, im; Variant b; const char* text; } cases[] = {
        {1.5, 2, none, " 1.5 +  2i"},
        {-3, -4, none, "-3 -  4i"},
        {0, 0, none, " 0 +  0i"},
        {-0.0, -0.0, none, " 0 +  0i"},
        {1.0 / 3, -1e-7, none, " 0.333333333333333 -  1E-07i"},
        {-1e20, 123456.75, Variant(-1), "-1E+20 +  123456.75i"},
        // The separator follows the imaginary part before rounding.
        {0.5, -0.001, Variant(2), " 0.5 -  0i"},
        {-0.004, 0.006, Variant(2), " 0 +  0.01i"},
        // Halves go to the even neighbour.
        {2.5, 3.5, Variant(0), " 2 +  4i"},
        {0.125, -0.375, Variant(2), " 0.12 -  0.38i"},
        {0.125, 0.375, Variant(2.5), " 0.12 +  0.38i"},
        {1.005, 2.675, Variant("2"), " 1 +  2.67i"},
        {kInf, kNaN, none, " Inf +  NaNi"},
    };
    for (const auto& c : cases) {
        auto s = clsString::create();
        s->ComplexMatrixToString(*complexRows(1, {c.re}, {c.im}), c.b);
        EXPECT_EQ(textsOf(*s), Texts{c.text}) << c.re << " " << c.im;
    }
}

TEST(ComplexMatrixToString, RefillsTheReceiverInTheMatrixShape) {
    auto s = clsString::create();
    // Old shape, name and power are set first, so the checks below can tell what a refill replaces
    // and what it keeps.
    s->Initial_matrix(2, 2, std::string("old"));
    s->PowerOfExp = Variant(7);
    s->ComplexMatrixToString(*complexRows(1, {1, 2, 3}, {0, -1, 1}));
    EXPECT_EQ(textsOf(*s), (Texts{" 1 +  0i", " 2 -  1i", " 3 +  1i"}));
    EXPECT_EQ(shapeOf(*s), "1x3");
    // Leaving out the name clears the old one, while PowerOfExp is left as it was: these texts are
    // not scaled, so a power found there says nothing about them.
    EXPECT_EQ(s->Name, "");
    EXPECT_EQ(s->PowerOfExp.toLong(), 7);

    // The same receiver is filled again with two rows and then as a column, so shape and storage
    // must follow the source on each call.
    s->ComplexMatrixToString(*complexRows(2, {1, 2, 3, 4}, {5, 6, 7, 8}), none, std::string("z"));
    EXPECT_EQ(textsOf(*s), (Texts{" 1 +  5i", " 2 +  6i", " 3 +  7i", " 4 +  8i"}));
    EXPECT_EQ(s->Name, "z");
    s->ComplexMatrixToString(*complexRows(3, {1, 2, 3}, {0, 0, 0}));
    EXPECT_EQ(shapeOf(*s), "3x1");

    // A complex matrix whose imaginary store is shorter reads the missing parts as 0.
    auto uneven = clsComplexMatrix::create();
    uneven->SetComplexAll(Array::of<double>({1, 2}), Array::of<double>({3, 4}));
    // Replaces the real store alone: it now has three values while the imaginary one still has
    // two, so the third element reads as 9 + 0i.
    uneven->SetRealAll(Array::of<double>({1, 2, 9}));
    s->ComplexMatrixToString(*uneven);
    EXPECT_EQ(textsOf(*s), (Texts{" 1 +  3i", " 2 +  4i", " 9 +  0i"}));
}

TEST(ComplexMatrixToString, BadArgumentsLeaveTheReceiver) {
    auto s = clsString::create();
    // Makes one element holding an empty text, which the last check expects to find again.
    s->Initial_matrix(1, 1, std::string("kept"));
    const auto a = complexRows(1, {1.25}, {1});
    // -1 is accepted as "no rounding" in the table above; -2 is the first value refused.
    EXPECT_EQ(errorNumberOf([&] { s->ComplexMatrixToString(*a, Variant(-2)); }), runtime::ErrInvalidArgument);
    EXPECT_EQ(errorNumberOf([&] { s->ComplexMatrixToString(*a, Variant("two")); }), runtime::ErrTypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { s->ComplexMatrixToString(*clsComplexMatrix::create()); }), runtime::ErrSubscript);
    // The calls above failed on the decimals or on the unfilled source before anything was
    // written, so name and texts are still the old ones.
    EXPECT_EQ(s->Name, "kept");
    EXPECT_EQ(textsOf(*s), Texts{""});
}

}  // namespace
}  // namespace matrix::testing
