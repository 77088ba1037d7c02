/*
 * Holds the rounding and narrowing functions to their edge values. Halves go to the even
 * neighbour, and the range check applies to the rounded value, not to the input. Values that do
 * not fit must raise Error.
 */
#include "runtime/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Errors.h"

using namespace runtime;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct { double in; double out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(toInt32(c.in), static_cast<int32_t>(c.out)) << c.in;
        EXPECT_EQ(toInt16(c.in), static_cast<int16_t>(c.out)) << c.in;
    }
}

// -32768.5 rounds to the even -32768 and fits 16 bits, while 32767.5 rounds to 32768 and does not.
// NAN and INFINITY fit neither width.
TEST(Rounding, OutsideTheWidthIsOverflow) {
    const struct { double in; bool fits16; bool fits32; } cases[] = {
        {32767.4, true, true},       {32767.5, false, true},       {-32768.5, true, true},
        {-32768.6, false, true},     {2147483647.4, false, true},  {2147483647.5, false, false},
        {-2147483648.5, false, true}, {NAN, false, false},         {INFINITY, false, false},
    };
    for (const auto& c : cases) {
        if (c.fits16) EXPECT_NO_THROW(toInt16(c.in)) << c.in;
        else {
            // ADD_FAILURE records a missing throw and lets the remaining cases run.
            try { toInt16(c.in); ADD_FAILURE() << c.in; } catch (const Error& e) { EXPECT_EQ(e.number(), 6); }
        }
        if (c.fits32) EXPECT_NO_THROW(toInt32(c.in)) << c.in;
        else EXPECT_THROW(toInt32(c.in), Error) << c.in;
    }
}

TEST(Rounding, IntIsFloorAndFixTruncates) {
    EXPECT_EQ(Int(2.7), 2);
    // Int goes down to -3, where Fix would drop the fraction and give -2.
    EXPECT_EQ(Int(-2.2), -3);
    EXPECT_EQ(Fix(-2.7), -2);
}

TEST(Rounding, NarrowingChecksTheRange) {
    EXPECT_EQ(narrowInt16(-32768), -32768);
    EXPECT_THROW(narrowInt16(32768), Error);
    EXPECT_THROW(narrowInt32(int64_t{1} << 31), Error);
}

TEST(Errors, CarryNumberAndStandardText) {
    const Error e(ErrOverflow);
    EXPECT_EQ(e.number(), 6);
    EXPECT_STREQ(e.what(), "Overflow");
    EXPECT_EQ(errorText(9), "Subscript out of range");
}
