/*
 * Checks the exact text timeText gives for a number of seconds: hours and minutes are left out
 * while they lead with zero, seconds and hundredths stay, so 75.5 becomes 1, 15 and 50.
 */
#include "wavelume/TimeText.h"

#include <gtest/gtest.h>

namespace wavelume {
namespace {

TEST(TimeText, WritesTheFieldsThatAreNotZero) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {75.5, " 1 : 15 : 50"}, {5.25, " 5 : 25"}, {5.05, " 5 :0 5"}, {3725, " 1 :0 2 :0 5 : 0"},
        {0.5, " 0 : 50"}, {0, " 0 :0 0"}, {59.999, " 59 : 100"}, {60, " 1 :0 0 : 0"}, {61.07, " 1 :0 1 : 7"},
        {35999, " 9 : 59 : 59 : 0"}, {-0.01, " 59 : 59 : 99"},
        // Ten hours and more still read as a time.
        {36005, " 10 :0 0 :0 5 : 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(timeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace wavelume
