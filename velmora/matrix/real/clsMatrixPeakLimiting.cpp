// The real matrix's peak limiter: every peak above full scale is pulled down by a Hann-shaped gain
// dip centred on it, one peak per pass, so that the correction does not click.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "runtime/Rounding.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {
namespace {

// The first sample of largest magnitude, kept per block of samples: a pass changes a window of
// samples, and only the blocks it touched are scanned again, so a sound with many peaks costs
// far less than a full scan per peak. The answer is the one a plain scan gives.
class PeakSearch {
public:
    struct Peak {
        double magnitude = 0;  // 0 when no sample has a magnitude above 0
        size_t position = 0;   // counted from 0
    };

    explicit PeakSearch(std::span<const double> samples)
        : samples_(samples), blocks_((samples.size() + blockSize - 1) / blockSize) {
        for (size_t b = 0; b < blocks_.size(); ++b) rescan(b);
    }

    // Samples first..last (from 0) have changed.
    void changed(size_t first, size_t last) {
        for (size_t b = first / blockSize; b <= last / blockSize; ++b) rescan(b);
    }

    // Comparisons are strict, so the first of equal magnitudes wins and a NaN never does.
    Peak peak() const {
        Peak best;
        for (const Peak& p : blocks_)
            if (p.magnitude > best.magnitude) best = p;
        return best;
    }

private:
    static constexpr size_t blockSize = 1024;

    void rescan(size_t b) {
        Peak best;
        const size_t end = std::min(samples_.size(), (b + 1) * blockSize);
        for (size_t i = b * blockSize; i < end; ++i)
            if (std::abs(samples_[i]) > best.magnitude) best = {std::abs(samples_[i]), i};
        blocks_[b] = best;
    }

    std::span<const double> samples_;
    std::vector<Peak> blocks_;
};

}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::Hanning_Normaliz(const clsMatrix& /*Sound*/, double Twind, int32_t Fs) const {
    const Store<double>& s = elements_;
    if (s.values().empty()) return nullptr;
    if (s.rows() != 1) {
        showBox(msg::LimiterNotRow);
        return nullptr;
    }
    std::vector<double> y = s.values();
    const auto n = static_cast<double>(y.size());
    PeakSearch search(y);
    PeakSearch::Peak peak = search.peak();
    if (peak.magnitude > 1.0) {
        // A window below 4 samples can leave its peak untouched (or divide by zero), and an infinite
        // sample stays infinite under any gain: the passes would never end.
        if (!std::isfinite(peak.magnitude)) {
            showBox(msg::LimiterNotFinite);
            return nullptr;
        }
        const double w = runtime::roundHalfEven(Fs * Twind / 1000);
        if (!(w >= 4) || !std::isfinite(w)) {
            showBox(msg::LimiterWindow);
            return nullptr;
        }
        const double step = 6.28318530717959 / (w - 1);
        // Every pass takes at least half of its peak's excess over 0.9 off and raises no sample, so
        // the passes end.
        while (peak.magnitude > 1.0) {
            const auto p = static_cast<double>(peak.position + 1);
            const double g = 1 - 0.9 / peak.magnitude;
            const double s0 = runtime::roundHalfEven(p - w / 2);
            const double first = s0 > 1 ? s0 : 1;
            const double last = p + w / 2 < n ? runtime::roundHalfEven(p + w / 2) : n;
            // The phase counts from s0 even where the window is cut at the first sample.
            const auto from = static_cast<size_t>(first), to = static_cast<size_t>(last);
            for (size_t i = from; i <= to; ++i)
                y[i - 1] = (1 - (0.5 - 0.5 * std::cos((static_cast<double>(i) - s0) * step)) * g) * y[i - 1];
            search.changed(from - 1, to - 1);
            peak = search.peak();
        }
    }
    const auto count = static_cast<int32_t>(y.size());
    return fromStore(Store<double>::ofValues(1, count, std::move(y)));
}

}  // namespace matrix
