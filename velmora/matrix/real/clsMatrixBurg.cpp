// The real matrix's Burg analysis: reflection coefficients of a sound, frame by frame.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "runtime/Rounding.h"
#include "velmora/matrix/core/Messages.h"
#include "velmora/matrix/core/SignalMessages.h"
#include "velmora/matrix/real/SignalVectors.h"
#include "velmora/matrix/real/clsMatrix.h"

namespace matrix {
namespace {

// Reflection coefficients k(1..P) of the frame held in f (W samples) by Burg's method; f and b are
// overwritten. Every order sums over the same samples n = P + 1..W, so each coefficient weighs the
// frame alike.
void burgFrame(std::vector<double>& f, std::vector<double>& b, int32_t P, double* k) {
    const auto W = static_cast<std::ptrdiff_t>(f.size());
    b = f;
    for (int32_t m = 1; m <= P; ++m) {
        double num = 0, ef = 0, eb = 0;
        for (std::ptrdiff_t n = P; n < W; ++n) {
            num += f[n] * b[n - 1];
            ef += f[n] * f[n];
            eb += b[n - 1] * b[n - 1];
        }
        const double den = ef + eb;
        // A frame without energy (or with a value that is not a number) has no reflection.
        const double km = den > 1e-10 ? 2 * num / den : 0.0;
        k[m - 1] = km;
        if (km == 0) continue;
        // Downward, so b(n - 1) still holds the previous order's error when b(n) is replaced.
        for (std::ptrdiff_t n = W - 1; n >= m; --n) {
            const double fn = f[n], bp = b[n - 1];
            f[n] = fn - km * bp;
            b[n] = bp - km * fn;
        }
    }
}

std::shared_ptr<clsMatrix> refuse(std::string_view box) {
    showBox(box);
    return nullptr;
}

std::shared_ptr<clsMatrix> burgAnalysis(const Store<double>& s, int32_t Npred, int32_t* Window, int32_t* Shift) {
    const std::span<const double> x = rowOrFirstColumn(s);
    const auto N = static_cast<int64_t>(x.size());
    if (N < 10) return refuse(msg::SoundTooSmall);
    if (Npred < 1) return refuse(msg::BurgOrder);

    int64_t window = Window ? *Window : 0, shift = Shift ? *Shift : 0;
    if (window < 0) return refuse(msg::BurgFrames);
    if (window == 0 || window > N) window = N;
    if (shift == 0) shift = static_cast<int64_t>(runtime::Int(static_cast<double>(window) / 3));
    int64_t pad = 0, frames = 1;
    if (window < N) {
        if (shift > window) shift = window;
        const double h = static_cast<double>(window - shift) / 2;
        pad = static_cast<int64_t>(runtime::Int(h));
        // An odd overlap shortens the hop by one; the lead-in keeps its value.
        if (static_cast<double>(pad) != h) --shift;
        if (shift < 1) return refuse(msg::BurgFrames);
        frames = (N + shift - 1) / shift;
    }
    if (static_cast<int64_t>(Npred) * frames > std::numeric_limits<int32_t>::max()) return refuse(msg::BurgOrder);
    if (Window) *Window = static_cast<int32_t>(window);
    if (Shift) *Shift = static_cast<int32_t>(shift);

    const auto P = static_cast<size_t>(Npred);
    std::vector<double> K(P * static_cast<size_t>(frames));
    std::vector<double> f(static_cast<size_t>(window)), b;
    for (int64_t t = 0; t < frames; ++t) {
        // Frame t of the signal with `pad` zeros before it and zeros after its end.
        const int64_t first = t * shift - pad;
        std::fill(f.begin(), f.end(), 0.0);
        const int64_t from = std::max<int64_t>(first, 0), to = std::min(first + window, N);
        if (from < to) std::copy(x.begin() + from, x.begin() + to, f.begin() + (from - first));
        burgFrame(f, b, Npred, K.data() + static_cast<size_t>(t) * P);
    }
    return clsMatrix::fromStore(Store<double>::ofValues(Npred, static_cast<int32_t>(frames), std::move(K)));
}

}  // namespace

std::shared_ptr<clsMatrix> clsMatrix::Parcor_Burg1(int32_t Npred, int32_t* Window, int32_t* Shift) const {
    return burgAnalysis(elements(), Npred, Window, Shift);
}

std::shared_ptr<clsMatrix> clsMatrix::Parcor_Burg(int32_t Npred, int32_t* Window, int32_t* Shift) const {
    return burgAnalysis(elements(), Npred, Window, Shift);
}

}  // namespace matrix
