/*
 * Gathers warnings with the loop position that raised them, keeping each text once, so they can be
 * raised in any order and still be shown by position.
 */
#include "velmora/matrix/core/LoopWarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "velmora/matrix/core/Messages.h"

namespace matrix {

void LoopWarnings::raise(std::string_view text, size_t position) {
    for (First& f : first_)
        if (f.text == text) {
            // A text raised at 7 and then at 3 keeps 3.
            f.position = std::min(f.position, position);
            return;
        }
    first_.push_back({text, position});
}

bool LoopWarnings::raised(std::string_view text) const {
    return std::any_of(first_.begin(), first_.end(), [&](const First& f) { return f.text == text; });
}

void LoopWarnings::show() const {
    std::vector<First> order = first_;
    std::sort(order.begin(), order.end(), [](const First& a, const First& b) { return a.position < b.position; });
    for (const First& f : order) showBox(f.text);
}

double settleOverflow(long double value, LoopWarnings& warnings, size_t position) {
    constexpr long double top = std::numeric_limits<double>::max();
    // Infinities and NaN pass through without a warning; only a finite value beyond the double
    // range, such as -2e308, is replaced, keeping its sign.
    if ((value >= -top && value <= top) || !std::isfinite(value)) return static_cast<double>(value);
    warnings.raise(msg::Overflow, position);
    return value < 0 ? -OverflowSubstitute : OverflowSubstitute;
}

}  // namespace matrix
