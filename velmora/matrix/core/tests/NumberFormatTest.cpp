/*
 * Pins down the text that real and complex numbers are printed as, the decimal exponent of a
 * double, and a few array helpers. The formatting tests feed tables of value, P, F and D through
 * the plain-typed overloads and then repeat some calls with Variant arguments, where the decimals
 * argument is also written to. One test switches the process-wide locale and puts it back at its
 * end; the others depend on no shared state.
 */
#include "velmora/matrix/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "runtime/testing/TempDir.h"
#include "velmora/matrix/core/clsComplex.h"
#include "velmora/matrix/core/clsString.h"
#include "velmora/matrix/core/tests/MatrixTestSupport.h"

namespace matrix {
namespace {

using runtime::Variant;
using testing::byRows;

TEST(ExponentOfTen, RepeatedScalingByTen) {
    // The sign is ignored, as -0.003 gives -3, and zero gives 0 because no scaling can bring it
    // into the range from 1 to 10.
    const struct { double x; int e; } cases[] = {
        {1, 0}, {0.1, -1}, {500, 2}, {-0.003, -3}, {0, 0}, {5, 0}, {10, 1}, {0.5, -1}, {0.09, -2},
        // The loop's own answers where floor(log10) differs.
        {1e-14, -15}, {99.99999999999999, 1},
        {1e300, 300}, {-1e-300, -301}, {5e-324, -324},
        // No power of ten: the loop would never end on infinity.
        {INFINITY, 0}, {-INFINITY, 0}, {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ExponentOfTen(c.x), c.e) << c.x;
}

TEST(FormatNumber, WorkedExamplesAndRounding) {
    // A positive value gets a blank where a minus would stand, while zero gets none at F 0: "
    // 1.00" against "0.00". F above zero adds further blanks, and a negative F replaces the whole
    // number by "0". Rounding may lengthen the integer part, as 99.5 with no decimals becomes "
    // 100".
    const struct { double x; int P, F, D; const char* text; } reals[] = {
        {3.5, 0, 0, 4, " 3.5000"}, {3.5, 0, 1, 4, "   3.5000"}, {-3.5, 1, 2, 2, "  -3.50"},
        {0, 0, 1, 2, "  0.00"}, {2.5, 0, 0, 0, " 3"}, {3.5, 0, -1, 2, "0"},
        {1, 0, 0, 2, " 1.00"}, {0, 0, 0, 2, "0.00"},
        // Exact binary halves go away from zero; other values follow their exact binary value.
        {-2.5, 0, 0, 0, "-3"}, {0.125, 0, 0, 2, " 0.13"}, {-0.125, 0, 0, 2, "-0.13"}, {1.005, 0, 0, 2, " 1.00"},
        {0.5, 0, 0, 0, " 1"}, {9.995, 0, 0, 2, " 9.99"}, {99.5, 0, 0, 0, " 100"}, {999.96, 0, 0, 1, " 1000.0"},
        // Negative values keep their sign, the zero -0.0 prints without one.
        {-0.001, 0, 0, 2, "-0.00"}, {-0.0, 0, 0, 2, "0.00"},
        // Large and tiny magnitudes are written out in full, never in exponent form.
        {1e20, 0, 0, 0, " 100000000000000000000"}, {1e-20, 0, 0, 3, " 0.000"}, {123456.789, 1, 3, 1, "    123456.8"},
    };
    for (const auto& c : reals) {
        // D is taken by reference and may be changed by the call, so the const table entry is
        // copied to a variable first.
        int32_t d = c.D;
        EXPECT_EQ(FormatRealNumber(c.x, c.P, c.F, d), c.text) << c.x << " D " << c.D;
    }
    // The sign of the imaginary part becomes the operator between the parts and its digits follow
    // without sign. A negative F1 turns the real part into "0", whereas a negative F2 drops the
    // imaginary part altogether, giving " 1.00" for 1 - 2i.
    const struct { double a, b; int P, F1, F2, D; const char* text; } complexes[] = {
        {1, -2, 0, 0, 0, 4, " 1.0000 - 2.0000i"}, {1, -2, 1, 1, 1, 2, "  1.00 -   2.00i"},
        {-1.5, 2, 0, 0, 0, 1, "-1.5 + 2.0i"}, {1, -2, 0, -1, 0, 2, "0 - 2.00i"}, {1, -2, 0, 0, -1, 2, " 1.00"},
        {1, 2, 1, 0, 0, 0, " 1 + 2i"}, {0, 0, 0, 0, 0, 1, "0.0 + 0.0i"}, {-0.001, -0.5, 0, 0, 0, 2, "-0.00 - 0.50i"},
    };
    for (const auto& c : complexes) {
        int32_t d = c.D;
        EXPECT_EQ(FormatComplexNumber(c.a, c.b, c.P, c.F1, c.F2, d), c.text) << c.a << " " << c.b;
    }
}

// The caller sees the correction: -2 and -1 come back as 0 and the number is rounded to a whole
// one, 2.4 to 2 and 1.6 to 2. A count that is not negative, such as 3, is left as it was.
TEST(FormatNumber, NegativeDecimalsAreWrittenBackAsZero) {
    Variant d(int16_t{-2});
    EXPECT_EQ(FormatRealNumber(Variant(2.4), Variant(0), Variant(0), d), " 2");
    EXPECT_EQ(d.toLong(), 0);
    Variant d2(int16_t{-1});
    EXPECT_EQ(FormatComplexNumber(1.6, 2, Variant(0), Variant(0), Variant(0), d2), " 2 + 2i");
    EXPECT_EQ(d2.toLong(), 0);
    Variant three(int16_t{3});
    FormatRealNumber(Variant(1.0), Variant(0), Variant(0), three);
    EXPECT_EQ(three.toLong(), 3);
}

TEST(FormatNumber, CountsBeyondSixteenBitsAreOverflow) {
    int32_t d = 40000;
    EXPECT_THROW(FormatRealNumber(1.0, 0, 0, d), runtime::Error);
    // Back to a valid count, so that the next throw can come from the F2 argument alone.
    d = 2;
    EXPECT_THROW(FormatComplexNumber(1.0, 1.0, 0, 0, 2147483647, d), runtime::Error);
    // Eight characters: four for "0.50", one blank for the sign and three blanks for F.
    EXPECT_EQ(FormatRealNumber(0.5, 1, 3, d).size(), 8u);
}

TEST(FormatNumber, ArgumentsOfAnyKind) {
    Variant d(2);
    // Text that is no number yields "0" instead of an error, numeric text is accepted with blanks
    // around it, and a missing decimals argument means four decimals.
    EXPECT_EQ(FormatRealNumber(Variant("abc"), Variant(0), Variant(0), d), "0");
    EXPECT_EQ(FormatRealNumber(Variant(" 2.5 "), Variant(0), Variant("1"), d), "   2.50");
    Variant missing = Variant::missing();
    EXPECT_EQ(FormatRealNumber(Variant(1.0), Variant(0), Variant(0), missing), " 1.0000");
}

// Under a locale whose decimal mark is "," (compiled for the test, as no such locale need be
// installed) numbers still print and parse with ".".
TEST(FormatNumber, DecimalMarkIsAPointUnderACommaLocale) {
    testkit::TempDir dir;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + dir.path("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE";
    // Copied into a string at once, because a later setlocale call may overwrite the buffer this
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ::setenv("LOCPATH", dir.root().c_str(), 1);
    // LOCPATH is needed just while the locale is looked up, so it is set and removed around this
    // call and does not affect later lookups.
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    if (!switched) GTEST_SKIP() << "the compiled locale does not load";
    // Guards the test itself: without a comma in force, the expectations below would hold
    // trivially.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    int32_t d = 2;
    EXPECT_EQ(FormatRealNumber(1.25, 0, 0, d), " 1.25");
    EXPECT_EQ(clsComplex::create(-1.5, 0.25)->MatrixToString(Variant::missing(), Variant(2))->Real(1, 1), "-1.50 + 0.25i");
    const auto s = clsString::create();
    s->Initial_matrix(1, 3);
    // Passed as a number, so the conversion to text happens under the comma locale and must still
    // give "0.1".
    s->Set_elements_matrix(1, 1, 0.1);
    s->Real(1, 2, "2.5");
    s->Real(1, 3, "-3e-2");
    EXPECT_EQ(s->Real(1, 1), "0.1");
    EXPECT_TRUE(s->FoundNumericElements());
    // The reverse direction: a comma is not accepted as decimal mark even though the locale uses
    // one.
    s->Real(1, 2, "2,5");
    EXPECT_FALSE(s->FoundNumericElements());
    // The locale belongs to the whole process; left switched, it would leak into tests that run
    // afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ArrayRoutines, MaxAbsScaleKeepBoundsAndOrder) {
    // Rows and columns start at 0 and 2, so a routine that assumes lower bound 1 fails. By rows
    // the grid is -1 4 / 7 -9: the maximum is 7, not the 9 that absolute values would give.
    const auto a = byRows<double>({0, 1}, {2, 3}, {-1, 4, 7, -9});
    EXPECT_EQ(MaxOfArray(a), 7);
    // With nothing but negative values, a maximum that started from 0 would wrongly return 0.
    EXPECT_EQ(MaxOfArray(runtime::Array::of(std::vector<double>{-2, -2, -2}, 5)), -2);
    const auto abs = AbsArray(a);
    EXPECT_EQ(testing::layout(abs), "rank 2 [0..1]x[2..3]");
    EXPECT_EQ(abs.at<double>(1, 2), 7);
    EXPECT_EQ(abs.at<double>(1, 3), 9);
    const auto copy = ScaleArray(a, 1);
    EXPECT_EQ(testing::layout(copy), "rank 2 [0..1]x[2..3]");
    // Compared in storage order, so factor 1 must reproduce the elements in their places and not
    // merely the same set of values.
    EXPECT_EQ(std::vector<double>(copy.data<double>().begin(), copy.data<double>().end()),
              std::vector<double>(a.data<double>().begin(), a.data<double>().end()));
    EXPECT_EQ(ScaleArray(runtime::Array::of(std::vector<double>{1.5, -2}, 0), 0.5).at<double>(1), -1);
}

}  // namespace
}  // namespace matrix
