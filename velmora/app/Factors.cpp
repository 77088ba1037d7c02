/*
 * Converts slider positions and factors in two linear pieces that meet at position 100 and factor
 * 1.
 */
#include "velmora/app/Factors.h"

#include "runtime/NumberText.h"
#include "runtime/Rounding.h"

namespace velmora {

double FactorFromSlider(int32_t v) {
    if (v >= 100) return v / 100.0;
    // Position 1 gives 0.5; position 34 gives 0.5 + 16.5 / 99, about 0.667.
    return 0.5 + ((v - 1) * 0.5) / 99;
}

int32_t SliderFromFactor(double q) {
    if (q >= 1) return runtime::toInt32(q * 100);
    // 0.75 gives 49.5 + 1 = 50.5, which rounds to 50.
    return runtime::toInt32((q - 0.5) * 99 / 0.5 + 1);
}

std::string HeardPercentText(double q) { return runtime::formatInteger(runtime::toInt32(100 / q)) + "%"; }

}  // namespace velmora
