#pragma once
// Slider positions (1 to 200) and the tempo and pitch factors (0.5 to 2.0) they stand for.
#include <cstdint>
#include <string>

namespace velmora {

// Positions 1..100 cover 0.5..1.0 in 99 equal steps, 100..200 cover 1.0..2.0 in steps of 0.01.
double FactorFromSlider(int32_t v);
// The nearest position of a factor (halves to even).
int32_t SliderFromFactor(double q);
// What the factor does to the sound, as a whole percentage with "%": the output's speed (or
// pitch) is the input's divided by the factor, so 0.5 reads "200%" and 2 reads "50%".
std::string HeardPercentText(double q);

}  // namespace velmora
