#pragma once
// The play-time text of the elapsed and remaining times: " 1 : 15 : 50" for 75.5 s.
#include <string>

namespace wavelume {

// Hours, minutes, seconds and hundredths, each written with a leading blank (or minus sign);
// leading fields that are 0 are left out. Hours grow past 9 rather than fail.
std::string timeText(double seconds);

}  // namespace wavelume
