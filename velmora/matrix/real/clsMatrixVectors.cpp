// The real matrix's vector utilities and its peak search and sorting.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "runtime/Rounding.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/long/clsLong.h"
#include "velmora/matrix/real/SignalVectors.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {
namespace {

// A position counted from 1 that must lie inside x; otherwise the box.
bool inside(std::span<const double> x, int64_t position) {
    // The size is cast to a signed type so that a negative position compares as negative instead
    // of turning into a huge unsigned number.
    if (position >= 1 && position <= static_cast<int64_t>(x.size())) return true;
    showBox(msg::IndexExceeds);
    return false;
}

std::shared_ptr<clsMatrix> rowsOf(int32_t rows, int32_t cols, std::vector<double> columnOrder) {
    return clsMatrix::fromStore(Store<double>::ofValues(rows, cols, std::move(columnOrder)));
}

// Peak positions (from 1) by the strict rise, flat top, strict fall rule.
std::vector<int32_t> peakPositions(std::span<const double> x, std::optional<double> level) {
    // For x = (1, 3, 3, 2) the rise is seen at i = 2, j runs over the flat top to 4, and 3 > 2
    // records position 2, the first sample of the top.
    std::vector<int32_t> peaks;
    const size_t n = x.size();
    // Both neighbours are needed, so the end samples can't be peaks. The test also keeps n - 1
    // from wrapping round when x is empty.
    if (n < 3) return peaks;
    for (size_t i = 2; i <= n - 1;) {
        const double v = x[i - 1];
        if (v > x[i - 2]) {
            size_t j = i;
            do ++j;
            while (x[j - 1] == v && j < n);
            // A flat top that lasts to the final sample stops at j = n with x[j - 1] still equal
            // to v, so it isn't a peak. A peak exactly at the level counts.
            if (v > x[j - 1] && (!level || v >= *level)) peaks.push_back(static_cast<int32_t>(i));
            // Sample j is the first that differs from the top, and it may itself begin the next
            // rise.
            i = j;
        } else {
            ++i;
        }
    }
    return peaks;
}

}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::SoundMinusAverage1(const runtime::Variant& Nsum) const {
    const std::span<const double> x = rowOrFirstColumn(elements());
    const double divisor = Nsum.toDouble();
    // The rounded value sets how many samples are summed, while the division uses Nsum as given:
    // with 2.5, two samples are added and their sum is divided by 2.5.
    const double n = runtime::roundHalfEven(divisor);
    if (x.empty()) return nullptr;
    if (n < 1 || n > static_cast<double>(x.size())) {
        showBox(msg::IndexExceeds);
        return nullptr;
    }
    double sum = 0;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) sum += x[k];
    const double mean = sum / divisor;
    std::vector<double> out(x.begin(), x.end());
    for (double& v : out) v -= mean;
    const auto count = static_cast<int32_t>(out.size());
    return elements().rows() == 1 ? rowsOf(1, count, std::move(out)) : rowsOf(count, 1, std::move(out));
}

// Left and Right are positions from 1 and are narrowed in place, so the caller finds them moved.
// In (1, 3, 5, 7, 9) with bounds 1 and 5 and Tolerance 0.1, num = 6 moves Left to 3 and returns 4,
// the upper neighbour. A num below the range gives Left, one at or above its top gives Right, and
// unusable bounds give 0.
int32_t clsMatrix::BinSearchInArray(int32_t& Left, int32_t& Right, double num, double Tolerance) const {
    const std::span<const double> x = rowOrFirstColumn(elements());
    if (Left > Right) return 0;
    if (!inside(x, Left) || !inside(x, Right)) return 0;
    const auto at = [&](int32_t i) { return x[static_cast<size_t>(i - 1)]; };
    for (;;) {
        if (num < at(Left)) return Left;
        if (std::abs(num - at(Left)) < Tolerance) return Left;
        if (num >= at(Right)) return Right;
        if (at(Left) < num && num <= at(Left + 1)) return Left + 1;
        // The sum is formed in double so that it can't overflow int32_t. Halves go to the even
        // position: bounds 1 and 4 give 2, bounds 2 and 5 give 4.
        const auto mid = static_cast<int32_t>(runtime::roundHalfEven((static_cast<double>(Left) + Right) / 2.0));
        const int32_t oldLeft = Left, oldRight = Right;
        if (at(mid) > num)
            Right = mid;
        else
            Left = mid;
        // Bounds that stop moving (a tolerance of 0 or less, or a vector not ascending) end here.
        if (Left == oldLeft && Right == oldRight) return Left;
    }
}

double clsMatrix::ScallProd(const runtime::Variant& IndexFirst, const runtime::Variant& IndexSecond,
                            const runtime::Variant& length1) const {
    if (elements().rows() != 1) return 0;
    const std::span<const double> x = elements().values();
    // m is the offset of the last term, so a length of 3 gives m = 2 and three products. Rounding
    // follows the subtraction: 2.5 also gives 1.5, hence 2.
    const double m = runtime::roundHalfEven(length1.toDouble() - 1);
    const double first = runtime::roundHalfEven(IndexFirst.toDouble());
    const double second = runtime::roundHalfEven(IndexSecond.toDouble());
    if (m < 0) return 0;
    // Checked while still in double, before the casts to size_t, so negative or huge positions are
    // turned away first.
    const auto within = [&](double p) { return p >= 1 && p + m <= static_cast<double>(x.size()); };
    if (!within(first) || !within(second)) {
        showBox(msg::IndexExceeds);
        return 0;
    }
    double sum = 0;
    for (size_t k = 0; k <= static_cast<size_t>(m); ++k)
        sum = x[static_cast<size_t>(second) - 1 + k] * x[static_cast<size_t>(first) - 1 + k] + sum;
    return sum;
}

std::shared_ptr<clsLong> clsMatrix::FoundIndexesExstremumInVector_Max(std::optional<double> Level) const {
    std::vector<int32_t> peaks = peakPositions(vectorOnly(elements()), Level);
    // 0 marks "no peak"; it can't be mistaken for a position, since the earliest possible peak is
    // at 2.
    if (peaks.empty()) peaks.push_back(0);
    const auto count = static_cast<int32_t>(peaks.size());
    return clsLong::fromStore(Store<int32_t>::ofValues(1, count, std::move(peaks)));
}

std::shared_ptr<clsMatrix> clsMatrix::ExstremumValueAndIndexMax(std::optional<double> Level) const {
    const std::span<const double> x = vectorOnly(elements());
    const std::vector<int32_t> peaks = peakPositions(x, Level);
    if (peaks.empty()) return rowsOf(1, 2, {0, 0});
    const size_t count = peaks.size();
    // Column order: with two peaks, slots 0 and 1 hold the values and slots 2 and 3 their
    // positions.
    std::vector<double> table(2 * count);
    for (size_t r = 0; r < count; ++r) {
        table[r] = x[static_cast<size_t>(peaks[r]) - 1];
        table[count + r] = peaks[r];
    }
    return rowsOf(static_cast<int32_t>(count), 2, std::move(table));
}

std::shared_ptr<clsMatrix> clsMatrix::SortExstremumMax(int32_t& Quantity, std::optional<double> Level) const {
    // Raised in the caller's variable too. Without it a negative Quantity would become a huge
    // count in the cast below.
    if (Quantity < 1) Quantity = 1;
    const auto table = ExstremumValueAndIndexMax(Level);
    const Store<double>& t = table->elements();
    const auto rows = static_cast<size_t>(t.rows());
    // One row is either a single peak or the (0, 0) that stands for none; neither needs sorting.
    if (rows == 1) return table;
    struct Peak {
        double value;
        double position;
    };
    std::vector<Peak> peaks(rows);
    for (size_t r = 0; r < rows; ++r) peaks[r] = {t.values()[r], t.values()[rows + r]};
    // Largest value first; equal values by rising position.
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) {
        // Positions are distinct, so no two peaks tie and the unstable std::sort still gives one
        // fixed order. Peaks (5, 3), (9, 7), (5, 12) with Quantity 2 leave (9, 7), (5, 3).
        return a.value != b.value ? a.value > b.value : a.position < b.position;
    });
    const size_t kept = std::min(rows, static_cast<size_t>(Quantity));
    std::vector<double> out(2 * kept);
    for (size_t r = 0; r < kept; ++r) {
        out[r] = peaks[r].value;
        out[kept + r] = peaks[r].position;
    }
    return rowsOf(static_cast<int32_t>(kept), 2, std::move(out));
}

std::shared_ptr<clsMatrix> clsMatrix::MinmaxIndex() const {
    const Store<double>& s = elements();
    if (s.values().empty()) return nullptr;
    double lo, hi, loAt, hiAt, loCol = 0, hiCol = 0;
    if (s.rows() == 1 || s.cols() == 1) {
        // Pairs: one comparison within the pair, then one against each running extreme.
        const std::span<const double> x = s.values();
        const size_t n = x.size();
        size_t start;
        // An odd count seeds both extremes with the first element, which leaves an even number to
        // pair: five elements go as (2, 3) and (4, 5).
        if (n % 2 == 1) {
            lo = hi = x[0];
            loAt = hiAt = 1;
            start = 2;
        } else {
            const bool rising = x[0] < x[1];
            lo = rising ? x[0] : x[1];
            loAt = rising ? 1 : 2;
            hi = rising ? x[1] : x[0];
            hiAt = rising ? 2 : 1;
            start = 3;
        }
        for (size_t j = start; j + 1 <= n; j += 2) {
            const bool rising = x[j - 1] < x[j];
            // Equal partners put the minimum at the later position and the maximum at the earlier.
            // Across pairs the strict tests below keep the extreme found first.
            const size_t minAt = rising ? j : j + 1, maxAt = rising ? j + 1 : j;
            if (x[minAt - 1] < lo) {
                lo = x[minAt - 1];
                loAt = static_cast<double>(minAt);
            }
            if (x[maxAt - 1] > hi) {
                hi = x[maxAt - 1];
                hiAt = static_cast<double>(maxAt);
            }
        }
    } else {
        lo = hi = *s.find(1, 1);
        loAt = hiAt = loCol = hiCol = 1;
        for (int32_t i = 1; i <= s.rows(); ++i)
            for (int32_t j = 1; j <= s.cols(); ++j) {
                const double v = *s.find(i, j);
                if (v < lo) {
                    lo = v;
                    loAt = i;
                    loCol = j;
                }
                if (v > hi) {
                    hi = v;
                    hiAt = i;
                    hiCol = j;
                }
            }
    }
    // For a vector the third and fourth values are positions and the last two stay 0; for a matrix
    // they are the rows and then the columns.
    return rowsOf(1, 6, {lo, hi, loAt, hiAt, loCol, hiCol});
}

}  // namespace matrix
