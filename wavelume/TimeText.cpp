#include "wavelume/TimeText.h"

#include <cmath>
#include <cstdint>

#include "runtime/NumberText.h"
#include "runtime/Rounding.h"

namespace wavelume {

namespace {

// A whole number with a leading blank when not negative: 5 -> " 5", -1 -> "-1".
std::string text(int64_t n) { return std::string(n >= 0 ? " " : "").append(runtime::formatInteger(n)); }

// "0" goes in front of the blank: 5 -> "0 5".
std::string padded(int64_t n) { return n < 10 ? std::string("0").append(text(n)) : text(n); }

}  // namespace

std::string timeText(double t) {
    // Whole fields in 64 bits, so that ten hours or more still reads as a time.
    const auto h = static_cast<int64_t>(std::floor(t / 3600));
    double r = t - static_cast<double>(h * 3600);
    const auto m = static_cast<int64_t>(std::floor(r / 60));
    r -= static_cast<double>(m * 60);
    const auto s = static_cast<int64_t>(std::floor(r));
    const auto c = static_cast<int64_t>(runtime::roundHalfEven((r - static_cast<double>(s)) * 100));
    if (h > 0) return text(h) + " :" + padded(m) + " :" + padded(s) + " :" + text(c);
    if (m > 0) return text(m) + " :" + padded(s) + " :" + text(c);
    return text(s) + " :" + padded(c);
}

}  // namespace wavelume
