/*
 * Pins down how numbers become text and text becomes numbers. Tables of cases go through
 * formatReal and parseDecimal, and the integer reads add rounding and a range check.
 * decimalOverflows is checked beside parseDecimal because a refused text may be too large or no
 * number at all.
 */
#include "runtime/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using namespace runtime;

TEST(NumberText, FormatsRealsWithTheirSignificantDigits) {
    // An exponent appears once the whole part needs more digits than allowed: with 7 digits
    // 1234567 stays plain, while 12345678 becomes 1.234568E+07. The sum 0.1 + 0.2 is slightly off
    // 0.3, but only past the 15th digit.
    const struct { double v; int digits; const char* text; } cases[] = {
        {1.5, 15, "1.5"},       {-8000, 15, "-8000"},      {0.75, 15, "0.75"},   {0.1 + 0.2, 15, "0.3"},
        {1.0 / 3, 15, "0.333333333333333"}, {1.0 / 3, 7, "0.3333333"}, {1e20, 15, "1E+20"},
        {1.5e-7, 15, "1.5E-07"}, {123456789012345678.0, 15, "1.23456789012346E+17"}, {0, 15, "0"},
        {0.0001, 15, "0.0001"},  {12345678, 7, "1.234568E+07"}, {1234567, 7, "1234567"}, {2, 15, "2"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatReal(c.v, c.digits), c.text) << c.v;
}

TEST(NumberText, ParsesOnlyWholeDecimalNumbers) {
    const struct { const char* text; std::optional<double> value; } cases[] = {
        {"1.5", 1.5},  {"  -3.25 ", -3.25}, {"+4", 4},  {"1e3", 1000}, {"2.5E-1", 0.25}, {".5", 0.5},
        {"5.", 5},     {"", std::nullopt},  {" ", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt},
        {"1e", std::nullopt}, {"1.2.3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"0x10", std::nullopt}, {"- 1", std::nullopt}, {".", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

// The digits and the exponent count together: 1 with 400 zeros and e-800 is 1e-400 and reads as 0,
// with e-10 it is 1e390 and is refused, and with e-390 it is 1e10.
TEST(NumberText, NumbersBeyondTheDoubleRangeUnderflowToZeroOrAreRefused) {
    const std::string zeros(400, '0');
    // Which way a number leaves the range follows from its value, whatever its exponent's sign.
    const struct { std::string text; std::optional<double> value; bool overflows; } cases[] = {
        {"0." + zeros + "1", 0.0, false},          {"-0." + zeros + "1", -0.0, false},
        {"1e-400", 0.0, false},                     {"1" + zeros + "e-800", 0.0, false},
        {"1" + zeros + "e-10", std::nullopt, true}, {"-1" + zeros, std::nullopt, true},
        {"1e400", std::nullopt, true},              {"0.0000001e316", std::nullopt, true},
        {"1e99999999999999999999", std::nullopt, true}, {"1e-99999999999999999999", 0.0, false},
        {"1" + zeros + "e-390", 1e10, false},       {"0e999", 0.0, false}, {"1e", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto v = parseDecimal(c.text);
        EXPECT_EQ(v, c.value) << c.text.size() << " chars: " << c.text.substr(0, 12);
        if (v && c.value) {
            // -0.0 equals 0.0 in the comparison above, so the sign needs its own check.
            EXPECT_EQ(std::signbit(*v), std::signbit(*c.value)) << c.text.substr(0, 12);
        }
        EXPECT_EQ(decimalOverflows(c.text), c.overflows) << c.text.substr(0, 12);
    }
}

TEST(NumberText, IntegerReadsRoundHalvesToEvenAndRefuseOverflow) {
    EXPECT_EQ(parseInt32("2.5"), 2);
    EXPECT_EQ(parseInt32("3.5"), 4);
    EXPECT_EQ(parseInt32("-8000"), -8000);
    // The half goes to the even 32768, one above the 16-bit maximum.
    EXPECT_EQ(parseInt16("32767.5"), std::nullopt);
    EXPECT_EQ(parseInt32("x"), std::nullopt);
}

TEST(NumberText, IgnoresTheProcessLocale) {
    // A locale whose decimal mark is "," must change nothing.
    const char* chosen = nullptr;
    // setlocale returns null for a locale that is not installed, so the loop settles on the first
    // one present.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "C.UTF-8"})
        if ((chosen = std::setlocale(LC_ALL, name))) break;
    EXPECT_EQ(formatReal(1.5), "1.5");
    EXPECT_EQ(parseDecimal("1.5"), 1.5);
    EXPECT_EQ(parseDecimal("1,5"), std::nullopt);
    std::setlocale(LC_ALL, "C");
}
