#include "durvik/ClsWsolaQuick.h"

#include <algorithm>
#include <cmath>

#include "durvik/BestMatch.h"
#include "durvik/Kernels.h"
#include "runtime/Errors.h"
#include "runtime/Rounding.h"

namespace durvik {

namespace {
// A window moves back to the front of its buffer once every this many window lengths.
constexpr std::size_t kSlideRoom = 8;
// The window constant, as the engine has always used it (a rounded 2*pi).
constexpr double kTwoPi = 6.28318530717959;
}  // namespace

void ClsWsolaQuick::SlidingWindow::reset(std::size_t windowLength, std::size_t capacity) {
    store.assign(capacity, 0.0);
    base = 0;
    length = windowLength;
}

void ClsWsolaQuick::SlidingWindow::advance(std::size_t count) {
    if (base + count + length > store.size()) {
        std::copy(store.begin() + static_cast<std::ptrdiff_t>(base + count),
                  store.begin() + static_cast<std::ptrdiff_t>(base + length), store.begin());
        base = 0;
    } else {
        base += count;
    }
}

void ClsWsolaQuick::SetUp(int Ninterval, int Ndecim, double WindPar) {
    if (Ninterval < 2 || Ndecim < 1) throw runtime::Error(runtime::ErrInvalidArgument);
    n_ = runtime::narrowInt16(Ninterval);
    decim_ = runtime::narrowInt16(Ndecim);
    n5_ = runtime::narrowInt16(5LL * n_);
    n2_ = 2 * n_;
    n3_ = 3 * n_;
    n4_ = 4 * n_;
    winLen_ = n2_ + 1;

    tplLen_ = runtime::toInt16(2.0 * n_ * WindPar + 1.0);
    if (tplLen_ < 1 || tplLen_ > winLen_) throw runtime::Error(runtime::ErrInvalidArgument);
    tplOffset_ = runtime::toInt16((winLen_ - tplLen_) / 2.0);

    const auto n5 = static_cast<std::size_t>(n5_);
    in_.reset(n5, n5 * kSlideRoom);
    out_.reset(n5, n5 * kSlideRoom);
    tpl_.assign(static_cast<std::size_t>(tplLen_), 0.0);
    regDec_.assign(static_cast<std::size_t>((tplLen_ + n_) / decim_ + 1), 0.0);
    tplDec_.assign(static_cast<std::size_t>(tplLen_ / decim_ + 1), 0.0);
    sxy_.assign(std::max(regDec_.size(), static_cast<std::size_t>(2 * decim_ + 2)), 0.0);

    win_.resize(static_cast<std::size_t>(winLen_));
    const double s = kTwoPi / n2_;
    for (int k = 1; k <= winLen_; ++k) win_[static_cast<std::size_t>(k - 1)] = (1.0 - std::cos((k - 1) * s)) / 2.0;

    inPos_ = outPos_ = static_cast<int>(runtime::Int(3.5 * n_));
    pending_ = false;
    lastCase_ = 0;
    LastOutputValue = 0.0;
}

int ClsWsolaQuick::blockLength(double Time_Factor) const {
    // Never below ceil(N/2): a ratio of exactly 0.5 with an odd N would otherwise round below
    // N/2 and walk the positions out of the buffers.
    const double lo = (n_ + 1) / 2;
    const double hi = n2_;
    double m = runtime::roundHalfEven(n_ * Time_Factor);
    if (!(m >= lo)) m = lo;
    if (m > hi) m = hi;
    return static_cast<int>(m);
}

std::span<const double> ClsWsolaQuick::Wsola_Operation(std::span<const double> Sound_arr, double Time_Factor) {
    const int m = blockLength(Time_Factor);
    inPos_ -= n_;
    outPos_ -= m;

    in_.advance(static_cast<std::size_t>(n_));
    std::copy_n(Sound_arr.begin(), n_, in_.data() + n4_);
    out_.advance(static_cast<std::size_t>(m));
    std::fill(out_.data() + (n5_ - m), out_.data() + n5_, 0.0);

    if (outPos_ < winLen_) {
        // The output runs short: two segments.
        if (inPos_ >= winLen_) {
            TakeTemplate();
            inPos_ = SearchBestPosition(3);
        } else if (pending_) {
            inPos_ = SearchBestPosition(2);
        } else {
            inPos_ += n_;
        }
        outPos_ += n_;
        OverlapAdd();
        inPos_ += n_;
        outPos_ += n_;
        OverlapAdd();
        pending_ = false;
        lastCase_ = 'a';
    } else if (outPos_ > n3_) {
        // The output runs long: take the template now, search on the next call.
        TakeTemplate();
        pending_ = true;
        lastCase_ = 'b';
    } else if (pending_) {
        inPos_ = SearchBestPosition(2);
        outPos_ += n_;
        OverlapAdd();
        pending_ = false;
        lastCase_ = 'c';
    } else {
        inPos_ += n_;
        outPos_ += n_;
        OverlapAdd();
        lastCase_ = 'd';
    }

    const double* out = out_.data();
    LastOutputValue = out[m - 1];
    return {out, static_cast<std::size_t>(m)};
}

void ClsWsolaQuick::TakeTemplate() {
    const double* in = in_.data() + inPos_ + tplOffset_;
    std::copy_n(in, tplLen_, tpl_.begin());
}

void ClsWsolaQuick::OverlapAdd() {
    const int s = std::max(0, std::min(inPos_ - n_ - 1, n3_ - 1));
    const int o = outPos_ - n_ - 1;
    kernels().overlapAdd(out_.data() + o, win_.data(), in_.data() + s, static_cast<std::size_t>(winLen_));
}

int ClsWsolaQuick::DecimateCopy(const double* src, std::vector<double>& dst, int first, int last) const {
    // src is 1-based as the positions are; returns how many values were copied.
    int j = 0;
    for (int i = first; i <= last && j < static_cast<int>(dst.size()); i += decim_) dst[static_cast<std::size_t>(j++)] = src[i - 1];
    return j;
}

int ClsWsolaQuick::SearchBestPosition(int mode) {
    const int start = mode == 2 ? tplOffset_ + 1 : n_ + 1 + tplOffset_;
    const int end = mode == 2 ? n3_ - 1 - tplOffset_ : n4_ - 1 - tplOffset_;
    const double* in = in_.data();

    // Coarse pass on every Decim-th sample. Only the values DecimateCopy filled take part.
    const int regionCount = DecimateCopy(in, regDec_, start, end);
    const int tplCount = DecimateCopy(tpl_.data(), tplDec_, 1, tplLen_);
    const int lags = std::max(1, regionCount - tplCount + 1);
    const int lag = 1 + static_cast<int>(bestMatchOffset({tplDec_.data(), static_cast<std::size_t>(tplCount)},
                                                         regDec_.data(), static_cast<std::size_t>(lags), sxy_));
    const int p0 = start + decim_ * (lag - 1);

    // Full-rate pass around the coarse match.
    const int first = std::max(p0 - decim_ - 1, start);
    const int last = std::min(p0 + decim_, end - tplLen_ + 1);
    const int candidates = std::max(1, last - first + 1);
    const int best = first + static_cast<int>(bestMatchOffset(tpl_, in + (first - 1), static_cast<std::size_t>(candidates), sxy_));

    // The centre of the best window, less one; with L even the halves go to the even neighbour.
    return runtime::toInt16((tplLen_ - 1) / 2.0 + best - 1);
}

}  // namespace durvik
