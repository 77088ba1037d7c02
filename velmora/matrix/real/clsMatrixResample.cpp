// The real matrix's resampling by a factor: linear interpolation and sample and hold.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "runtime/Rounding.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {
namespace {

// The 1 x 1 matrix holding -1 that every refused factor gives, after its box.
std::shared_ptr<clsMatrix> refused(std::string_view box) {
    auto result = clsMatrix::fromStore(Store<double>::ofValues(1, 1, {-1.0}));
    showBox(box);
    return result;
}

// An output length as a count, or 0 when it is below 1 (NaN included) or too large for a matrix
// of `width` columns; `tooLarge` tells the two apart.
int32_t outputLength(double length, int32_t width, bool& tooLarge) {
    tooLarge = length >= static_cast<double>(std::numeric_limits<int32_t>::max() / std::max(width, 1));
    if (!(length >= 1) || tooLarge) return 0;
    return static_cast<int32_t>(length);
}

// Resamples `signals` columns of n samples each (column order) by linear interpolation.
std::shared_ptr<clsMatrix> interpolate(const Store<double>& s, double koef, bool precise) {
    if (koef == 0 || std::isnan(koef)) return refused(msg::KoefZero);
    const bool row = s.rows() == 1, column = !row && s.cols() == 1;
    const int32_t n = row ? s.cols() : s.rows();
    const int32_t signals = row || column ? 1 : s.cols();
    const double factor = std::abs(koef);
    const double length = precise && (row || column) ? runtime::roundHalfEven(factor * n) : runtime::Int(factor * (n - 1) + 1);
    bool tooLarge = false;
    const int32_t out = s.values().empty() ? 0 : outputLength(length, signals, tooLarge);
    if (out < 1) return refused(tooLarge ? msg::KoefLarge : msg::KoefSmall);

    const double step = 1 / factor;
    std::vector<double> result(static_cast<size_t>(out) * static_cast<size_t>(signals));
    for (int32_t c = 0; c < signals; ++c) {
        const double* x = s.values().data() + static_cast<size_t>(c) * static_cast<size_t>(n);
        double* y = result.data() + static_cast<size_t>(c) * static_cast<size_t>(out);
        y[0] = x[0];
        for (int32_t i = 2; i <= out; ++i) {
            const double p = (i - 1) * step + 1;
            // Held inside the signal whatever the rounding of p.
            const auto k = static_cast<int32_t>(std::min(runtime::Int(p), static_cast<double>(n)));
            y[i - 1] = k + 1 > n ? x[k - 1] : (x[k] - x[k - 1]) * (p - k) + x[k - 1];
        }
    }
    return clsMatrix::fromStore(row ? Store<double>::ofValues(1, out, std::move(result))
                                    : Store<double>::ofValues(out, signals, std::move(result)));
}

}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::Compression_ExpansionPrec(double koef) const {
    return interpolate(elements(), koef, true);
}

std::shared_ptr<clsMatrix> clsMatrix::Compression_Expansion(double koef) const {
    return interpolate(elements(), koef, false);
}

std::shared_ptr<clsMatrix> clsMatrix::Compression_Expansion_Matrix(double koef) const {
    if (koef == 0 || std::isnan(koef)) return refused(msg::KoefMatrixZero);
    const Store<double>& s = elements();
    // One column is tested first, so a 1 x 1 receiver gives a column.
    const bool column = s.cols() == 1, row = !column && s.rows() == 1;
    const int32_t n = row ? s.cols() : s.rows();
    const int32_t width = row || column ? 1 : s.cols();
    bool tooLarge = false;
    const int32_t out = s.values().empty() ? 0 : outputLength(runtime::Int(n * koef), width, tooLarge);
    if (out < 1) return refused(tooLarge ? msg::KoefLarge : msg::KoefMatrixSmall);

    const double step = 1 / std::abs(koef);
    std::vector<double> result(static_cast<size_t>(out) * static_cast<size_t>(width));
    for (int32_t i = 1; i <= out; ++i) {
        const double t = i * step;
        const double up = t == std::floor(t) ? t : runtime::Int(t) + 1;
        // The source index stays within 1..n even when t lands a hair above n.
        const auto d = static_cast<int32_t>(std::clamp(koef < 1 ? runtime::Int(t) : up, 1.0, static_cast<double>(n)));
        for (int32_t j = 0; j < width; ++j)
            result[static_cast<size_t>(j) * static_cast<size_t>(out) + static_cast<size_t>(i - 1)] =
                s.values()[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(d - 1)];
    }
    return clsMatrix::fromStore(row ? Store<double>::ofValues(1, out, std::move(result))
                                    : Store<double>::ofValues(out, width, std::move(result)));
}

}  // namespace matrix
