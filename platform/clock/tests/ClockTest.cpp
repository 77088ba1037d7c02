/*
 * Checks that waitFor stops polling once its condition holds, and that with a condition that never
 * holds it returns no sooner than its timeout.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Clock, WaitForEndsWhenTheConditionHolds) {
    int polls = 0;
    EXPECT_TRUE(waitFor([&] { return ++polls == 3; }, Millis(2000), Millis(1)));
    EXPECT_EQ(polls, 3);
}

TEST(Clock, WaitForGivesUpAtItsBound) {
    const int64_t start = monotonicMillis();
    EXPECT_FALSE(waitFor([] { return false; }, Millis(50), Millis(5)));
    const int64_t waited = monotonicMillis() - start;
    EXPECT_GE(waited, 50);
    EXPECT_LT(waited, 2000);
}
