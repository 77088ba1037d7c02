// Slider positions, factors and percentage texts.
#include <gtest/gtest.h>

#include "runtime/NumberText.h"
#include "velmora/app/Factors.h"

namespace velmora {
namespace {

TEST(Factors, SliderPositionsGiveTheWrittenFactorTexts) {
    const struct {
        int32_t position;
        const char* text;
    } cases[] = {{1, "0.5"}, {50, "0.747474747474748"}, {99, "0.994949494949495"}, {100, "1"},
                 {101, "1.01"}, {150, "1.5"}, {200, "2"}};
    for (const auto& c : cases) EXPECT_EQ(runtime::formatReal(FactorFromSlider(c.position), 15), c.text) << c.position;
}

TEST(Factors, FactorsGiveTheNearestPositionHalvesToEven) {
    EXPECT_EQ(SliderFromFactor(0.75), 50);  // 50.5 goes to the even 50
    EXPECT_EQ(SliderFromFactor(0.995), 99);
    EXPECT_EQ(SliderFromFactor(1.5), 150);
    EXPECT_EQ(SliderFromFactor(0.5), 1);
    EXPECT_EQ(SliderFromFactor(2.0), 200);
    for (int32_t v = 1; v <= 200; ++v) EXPECT_EQ(SliderFromFactor(FactorFromSlider(v)), v) << v;
}

// The label shows what is heard: the output's speed or pitch is the input's divided by the factor.
TEST(Factors, HeardPercentTextIsTheRoundedInverse) {
    const struct {
        double factor;
        const char* text;
    } cases[] = {{0.5, "200%"}, {2, "50%"}, {1, "100%"}, {FactorFromSlider(50), "134%"},
                 {FactorFromSlider(2), "198%"}, {1.5, "67%"}, {0.8, "125%"}, {1.6, "62%"}};  // 62.5 to the even 62
    for (const auto& c : cases) EXPECT_EQ(HeardPercentText(c.factor), c.text) << c.factor;
}

}  // namespace
}  // namespace velmora
