#pragma once
// The warnings of one call's element loop ("Divide by zero.", "Overflow.", ...). Each text is shown
// once per call, at the end of the loop, and several texts in the order of the elements (rows
// outer, columns inner) at which each first arose, whatever order the loop itself ran in; so a loop
// may run in storage order (column by column) and still warn as a row-by-row visit would.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace matrix {

class LoopWarnings {
public:
    // `position` counts the elements row by row from 0 (rowMajorPosition).
    void raise(std::string_view text, size_t position);
    bool raised(std::string_view text) const;
    // Shows every raised text once, first-raised position first.
    void show() const;

private:
    struct First {
        std::string_view text;
        size_t position;
    };
    std::vector<First> first_;
};

// Row-by-row position of storage offset k (column by column) in a matrix of `rows` x `cols`.
inline size_t rowMajorPosition(size_t k, int32_t rows, int32_t cols) {
    const auto m = static_cast<size_t>(rows);
    return (k % m) * static_cast<size_t>(cols) + k / m;
}

// The substitutes that stand in for a value the double range cannot hold.
inline constexpr double OverflowSubstitute = 1e305;
inline constexpr double ZeroDivisorSubstitute = 1e306;

// A value computed in extended precision, as a double: itself rounded once when it lies within the
// double range, else the overflow substitute with its sign, with "Overflow." raised at `position`.
// From finite doubles the extended computation is always finite; an infinite or undefined value
// comes only from such operands (stored by a caller) and is passed on as the operands force it.
double settleOverflow(long double value, LoopWarnings& warnings, size_t position);

}  // namespace matrix
