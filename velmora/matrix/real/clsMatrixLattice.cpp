// The real matrix's lattice filters: predictor coefficients from reflection coefficients, the
// frame-by-frame prediction error and the all-pole resynthesis with a stretched area function.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/Rounding.h"
#include "velmora/matrix/core/ArrayServices.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/real/SignalVectors.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {
namespace {

std::shared_ptr<clsMatrix> refuse(std::string_view box) {
    showBox(box);
    return nullptr;
}

std::shared_ptr<clsMatrix> rowOf(std::vector<double> values) {
    const auto n = static_cast<int32_t>(values.size());
    return clsMatrix::fromStore(Store<double>::ofValues(1, n, std::move(values)));
}

// Step-up recursion: the predictor coefficients a(1..p) of the reflection coefficients k(1..p).
std::vector<double> predictorOf(std::span<const double> k) {
    std::vector<double> c(k.size()), d(k.size());
    for (size_t i = 0; i < k.size(); ++i) {
        for (size_t j = 0; j < i; ++j) d[j] = c[j] - k[i] * c[i - 1 - j];
        d[i] = k[i];
        std::copy_n(d.begin(), i + 1, c.begin());
    }
    return d;
}

// Frames of Nint samples over a signal of L: Int(L / Nint) of them, the last one (also when it is
// the only one) running to the end of the signal, so no sample after a whole frame goes unfiltered.
struct Frames {
    size_t length;
    size_t nint;
    size_t count() const { return length / nint; }
    size_t begin(size_t t) const { return t * nint; }
    size_t end(size_t t) const { return t + 1 == count() ? length : (t + 1) * nint; }
};

// The checked arguments both filters share: the signal, its frames, and Parcor's coefficients.
struct LatticeInput {
    std::span<const double> signal;
    Frames frames{0, 1};
    const Store<double>* parcor = nullptr;
    size_t order() const { return static_cast<size_t>(parcor->rows()); }
    // The reflection coefficients of frame t.
    std::span<const double> column(size_t t) const {
        return std::span<const double>(parcor->values()).subspan(t * order(), order());
    }
};

// Refuses (with its box) a receiver that is not a vector, an Nint below 1, and a Parcor without a
// column for every frame.
bool checkedInput(const Store<double>& receiver, const clsMatrix* parcor, int32_t Nint, LatticeInput& in) {
    in.signal = vectorOnly(receiver);
    std::string_view refusal;
    if (in.signal.empty()) {
        refusal = msg::LatticeVector;
    } else if (Nint < 1) {
        refusal = msg::LatticeNint;
    } else {
        in.frames = Frames{in.signal.size(), static_cast<size_t>(Nint)};
        if (!parcor || parcor->elements().values().empty() ||
            static_cast<size_t>(parcor->elements().cols()) < in.frames.count())
            refusal = msg::LatticeParcor;
    }
    if (!refusal.empty()) {
        showBox(refusal);
        return false;
    }
    in.parcor = &parcor->elements();
    return true;
}

// The samples before the signal: VectInit as a row or a column, at least `order` values.
std::span<const double> historyOf(const clsMatrix& VectInit, double order) {
    const std::span<const double> h = vectorOnly(VectInit.elements());
    if (h.empty() || static_cast<double>(h.size()) < order) return {};
    return h;
}

// The reflection coefficients of the area function of k's acoustic tube stretched by Q_T, q of
// them; the positions past the stretched tube, and any with no positive area, stay 0.
std::vector<double> stretchedReflections(std::span<const double> k, double Q_T, size_t q) {
    std::vector<double> area(k.size() + 1);
    area[0] = 1;
    for (size_t i = 0; i < k.size(); ++i) area[i + 1] = (1 - k[i]) * area[i] / (1 + k[i]);
    const auto stretched = rowOf(std::move(area))->Compression_Expansion(Q_T);
    const std::vector<double>& a = stretched->elements().values();
    const auto M = static_cast<size_t>(LengthOfMatrix(*stretched));
    std::vector<double> reflections(q);
    for (size_t i = 0; i + 1 < std::min(M, q + 1); ++i) {
        if (!(a[i] > 0)) continue;
        const double r = a[i + 1] / a[i];
        const double ki = (1 - r) / (1 + r);
        // A ratio of -1 (a negative area) or beyond the range has no section: 0 as for no area.
        reflections[i] = std::isfinite(ki) ? ki : 0.0;
    }
    return reflections;
}

}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::Pred_Lat() const {
    const std::span<const double> k = vectorOnly(elements());
    if (k.empty()) return refuse(msg::LatticeVector);
    return rowOf(predictorOf(k));
}

std::shared_ptr<clsMatrix> clsMatrix::Parcor_Resid(const clsMatrix& Parcor, const clsMatrix& VectInit, int32_t Nint) const {
    LatticeInput in;
    if (!checkedInput(elements(), &Parcor, Nint, in)) return nullptr;
    const size_t p = in.order();
    const std::span<const double> h = historyOf(VectInit, static_cast<double>(p));
    if (h.empty()) return refuse(msg::LatticeHistory);

    // z: the first p history values, then the signal; sample n of the signal is z(p + n).
    std::vector<double> z(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(p));
    z.insert(z.end(), in.signal.begin(), in.signal.end());
    std::vector<double> e(in.signal.size());
    for (size_t t = 0; t < in.frames.count(); ++t) {
        const std::vector<double> a = predictorOf(in.column(t));
        for (size_t n = in.frames.begin(t); n < in.frames.end(t); ++n) {
            const double* past = z.data() + p + n;
            double acc = 0;
            for (size_t j = 1; j <= p; ++j) acc += a[j - 1] * past[-static_cast<std::ptrdiff_t>(j)];
            e[n] = *past - acc;
        }
    }
    return rowOf(std::move(e));
}

std::shared_ptr<clsMatrix> clsMatrix::Parcor_Direct(std::shared_ptr<clsMatrix>& Parcor, const clsMatrix& VectInit,
                                                    double Q_T, int32_t Nint) const {
    if (!(Q_T >= 0) || !std::isfinite(Q_T)) return refuse(msg::LatticeStretch);
    // A history three times as long as Parcor is wide means Parcor holds one frame per row.
    std::shared_ptr<clsMatrix> parcor = Parcor;
    const std::span<const double> given = vectorOnly(VectInit.elements());
    if (parcor && parcor->elements().filled() && !given.empty() &&
        static_cast<double>(given.size()) / 3 == parcor->elements().cols())
        parcor = parcor->Transpose();

    LatticeInput in;
    if (!checkedInput(elements(), parcor.get(), Nint, in)) return nullptr;
    const size_t p = in.order();
    const double order = runtime::roundHalfEven(static_cast<double>(p) * Q_T + 1);
    const std::span<const double> h = historyOf(VectInit, order);
    if (h.empty()) return refuse(msg::LatticeHistory);
    for (size_t t = 0; t < in.frames.count(); ++t) {
        const auto k = in.column(t);
        if (std::find(k.begin(), k.end(), -1.0) != k.end()) return refuse(msg::LatticeMinusOne);
    }

    // y: the last q history values (the outputs before the signal), then the excitation, filtered
    // in place; sample n of the signal is y(q + n).
    const auto q = static_cast<size_t>(order);
    std::vector<double> y(h.end() - static_cast<std::ptrdiff_t>(q), h.end());
    y.insert(y.end(), in.signal.begin(), in.signal.end());
    for (size_t t = 0; t < in.frames.count(); ++t) {
        const std::vector<double> a = predictorOf(stretchedReflections(in.column(t), Q_T, q));
        for (size_t n = in.frames.begin(t); n < in.frames.end(t); ++n) {
            double* out = y.data() + q + n;
            for (size_t j = 1; j <= q; ++j) *out += a[j - 1] * out[-static_cast<std::ptrdiff_t>(j)];
        }
    }
    Parcor = parcor;
    return rowOf(std::vector<double>(y.begin() + static_cast<std::ptrdiff_t>(q), y.end()));
}

}  // namespace matrix
