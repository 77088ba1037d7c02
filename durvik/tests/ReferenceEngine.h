/*
 * Changes the length of sound block by block, then resamples each result, carrying state over from
 * one block to the next. Chain clamps the factors, runs Wsola and then ResampleBlock for each
 * channel, and rounds the results to interleaved 16-bit frames. Each Wsola call shifts both
 * buffers, and OutPos alone decides whether no, one or two windows are overlap-added; InPos tells
 * where in the input they come from. Where the input cannot simply run on, TakeTemplate saves the
 * sound that would come next, and SearchBestPosition looks for its best match, coarsely and then
 * sample by sample. SetUp must come before the first block.
 */
#pragma once
// A plain transcription of the engine's arithmetic for the tests: 1-based arrays with checked
// indexing, buffers shifted element by element, every sum written out where it is used. The
// fast engine must agree with it bit for bit, and no index here may leave its array.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Rounding.h"

namespace durvik::reference {

// An array indexed 1..size; any other index throws.
class Arr {
public:
    Arr() = default;
    explicit Arr(int size, const char* name = "array") : v_(static_cast<std::size_t>(size), 0.0), name_(name) {}
    double& operator()(int i) {
        check(i);
        return v_[static_cast<std::size_t>(i - 1)];
    }
    double operator()(int i) const {
        check(i);
        return v_[static_cast<std::size_t>(i - 1)];
    }
    int size() const { return static_cast<int>(v_.size()); }

private:
    void check(int i) const {
        if (i < 1 || i > size())
            throw std::out_of_range(std::string(name_) + " index " + std::to_string(i) + " outside 1.." + std::to_string(size()));
    }
    std::vector<double> v_;
    const char* name_ = "array";
};

inline int CInt(double v) { return runtime::toInt16(v); }
inline int Int(double v) { return static_cast<int>(std::floor(v)); }

class Wsola {
public:
    double LastOutputValue = 0;
    int InPos = 0, OutPos = 0;
    bool Pending = false;
    char lastCase = 0;
    int L = 0, TplOffset = 0;

    void SetUp(int n, int decim, double windPar) {
        N = n;
        Decim = decim;
        L = CInt(2 * N * windPar + 1);
        TplOffset = CInt((2 * N + 1 - L) / 2.0);
        InBuf = Arr(5 * N, "InBuf");
        OutBuf = Arr(5 * N, "OutBuf");
        Tpl = Arr(L, "Tpl");
        RegDec = Arr(Int((L + N) / static_cast<double>(Decim)) + 1, "RegDec");
        TplDec = Arr(Int(L / static_cast<double>(Decim)) + 1, "TplDec");
        Win = Arr(2 * N + 1, "Win");
        // One full cosine period over 2N steps makes Win(k) and Win(k + N) add up to 1 within
        // rounding, so windows laid N apart keep the level.
        const double s = 6.28318530717959 / (2 * N);
        for (int k = 1; k <= 2 * N + 1; ++k) Win(k) = (1 - std::cos((k - 1) * s)) / 2;
        InPos = OutPos = Int(3.5 * N);
        Pending = false;
        LastOutputValue = 0;
    }

    std::vector<double> Wsola_Operation(const std::vector<double>& sound, double tf) {
        int M = CInt(N * tf);
        // The lower limit is half a block rounded up. As OutPos is at most 4N, two calls then
        // bring it to 3N or less, so case b never comes twice running. With N = 249, two steps of
        // 124 from 4N would leave 3N + 1.
        M = std::clamp(M, (N + 1) / 2, 2 * N);
        InPos -= N;
        OutPos -= M;
        for (int k = 1; k <= 4 * N; ++k) InBuf(k) = InBuf(k + N);
        for (int j = 1; j <= N; ++j) InBuf(4 * N + j) = sound.at(static_cast<std::size_t>(j - 1));
        for (int k = 1; k <= 5 * N - M; ++k) OutBuf(k) = OutBuf(k + M);
        for (int k = 5 * N - M + 1; k <= 5 * N; ++k) OutBuf(k) = 0;
        // Below 2N + 1 two hops are due, above 3N none, and in between one; this brings OutPos
        // back into 2N + 1..4N after each call.
        if (OutPos < 2 * N + 1) {
            if (InPos >= 2 * N + 1) {
                TakeTemplate();
                InPos = SearchBestPosition(3);
            } else if (Pending) {
                InPos = SearchBestPosition(2);
            } else {
                InPos += N;
            }
            OutPos += N;
            OverlapAdd();
            InPos += N;
            OutPos += N;
            OverlapAdd();
            Pending = false;
            lastCase = 'a';
        } else if (OutPos > 3 * N) {
            TakeTemplate();
            Pending = true;
            lastCase = 'b';
        } else if (Pending) {
            InPos = SearchBestPosition(2);
            OutPos += N;
            OverlapAdd();
            Pending = false;
            lastCase = 'c';
        } else {
            InPos += N;
            OutPos += N;
            OverlapAdd();
            lastCase = 'd';
        }
        // These samples are finished: the next window starts no earlier than the present OutPos,
        // which is at least 2N + 1, while M is at most 2N.
        std::vector<double> result(static_cast<std::size_t>(M));
        for (int k = 1; k <= M; ++k) result[static_cast<std::size_t>(k - 1)] = OutBuf(k);
        LastOutputValue = OutBuf(M);
        return result;
    }

private:
    void TakeTemplate() {
        // The window that would follow in sequence covers InPos..InPos + 2N; L samples from about
        // its middle serve as the template.
        for (int k = 1; k <= L; ++k) Tpl(k) = InBuf(InPos + TplOffset + k);
    }
    void OverlapAdd() {
        // The limits keep s + 1..s + 2N + 1 inside InBuf. The output side needs none, since OutPos
        // is within N + 1..4N whenever this runs.
        const int s = std::max(0, std::min(InPos - N - 1, 3 * N - 1));
        const int o = OutPos - N - 1;
        for (int k = 1; k <= 2 * N + 1; ++k) OutBuf(o + k) = OutBuf(o + k) + Win(k) * InBuf(s + k);
    }
    // Returns how many values were written, which may be fewer than dst holds: for L = 640 and
    // Decim = 5, TplDec has 129 places and 128 are filled.
    int DecimateCopy(const Arr& src, Arr& dst, int first, int last) {
        int i = first, j = 1;
        while (i <= last) {
            dst(j) = src(i);
            j += 1;
            i += Decim;
        }
        return j - 1;
    }
    static double Score(double Sxy, double Sxx, double n, double mx, double my, double tplTerm) {
        const double D = (Sxx - n * (mx * mx)) * tplTerm;
        // Silence or a constant stretch leaves D near 0, or below it through rounding; such a
        // window scores 0 instead of reaching the root and the division.
        if (D > 1e-16) return (Sxy - n * mx * my) / std::sqrt(D);
        return 0;
    }
    // The values DecimateCopy fills are the ones that take part.
    int FindCoarseLag(int T, int R) {
        double Syy = 0, Sxx = 0, Sxy = 0, Sx = 0, Sy = 0;
        for (int k = 1; k <= T; ++k) {
            Syy += TplDec(k) * TplDec(k);
            Sxx += RegDec(k) * RegDec(k);
            Sxy += TplDec(k) * RegDec(k);
            Sx += RegDec(k);
            Sy += TplDec(k);
        }
        double mx = Sx / T;
        const double my = Sy / T;
        const double tplTerm = Syy - T * (my * my);
        double best = Score(Sxy, Sxx, T, mx, my, tplTerm);
        int bestLag = 1;
        for (int j = 1; j <= R - T; ++j) {
            // Energy and mean slide by one value out and one in, and only the cross product is
            // summed anew. Recomputing them could round differently and break the exact match.
            Sxx = Sxx - RegDec(j) * RegDec(j) + RegDec(j + T) * RegDec(j + T);
            mx = mx + (RegDec(j + T) - RegDec(j)) / T;
            Sxy = 0;
            for (int k = 1; k <= T; ++k) Sxy += TplDec(k) * RegDec(k + j);
            const double r = Score(Sxy, Sxx, T, mx, my, tplTerm);
            if (r > best) {
                best = r;
                bestLag = j + 1;
            }
        }
        return bestLag;
    }
    int SearchBestPosition(int mode) {
        int start, end;
        if (mode == 2) {
            start = TplOffset + 1;
            end = 3 * N - 1 - TplOffset;
        } else {
            start = N + 1 + TplOffset;
            end = 4 * N - 1 - TplOffset;
        }
        const int R = DecimateCopy(InBuf, RegDec, start, end);
        const int T = DecimateCopy(Tpl, TplDec, 1, L);
        const int lag = FindCoarseLag(T, R);
        const int P0 = start + Decim * (lag - 1);
        const int first = std::max(P0 - Decim - 1, start);
        // The coarse lag may point past the last full window. With N = 220 in mode 3, start is 295
        // and end 805; lag 45 gives P0 = 515, but a window of 294 must start by 512, so 509..512
        // are tried.
        const int last = std::min(P0 + Decim, end - L + 1);
        double Syy = 0, Sxx = 0, Sxy = 0, Sx = 0, Sy = 0;
        for (int k = 1; k <= L; ++k) {
            const double x = InBuf(first + k - 1), y = Tpl(k);
            Syy += y * y;
            Sxx += x * x;
            Sxy += y * x;
            Sx += x;
            Sy += y;
        }
        double mx = Sx / L;
        const double my = Sy / L;
        const double tplTerm = Syy - L * (my * my);
        double best = Score(Sxy, Sxx, L, mx, my, tplTerm);
        int bestPos = first;
        for (int P = first + 1; P <= last; ++P) {
            Sxx = Sxx - InBuf(P - 1) * InBuf(P - 1) + InBuf(P + L - 1) * InBuf(P + L - 1);
            mx = mx + (InBuf(P + L - 1) - InBuf(P - 1)) / L;
            Sxy = 0;
            for (int k = 1; k <= L; ++k) Sxy += Tpl(k) * InBuf(P + k - 1);
            const double r = Score(Sxy, Sxx, L, mx, my, tplTerm);
            if (r > best) {
                best = r;
                bestPos = P;
            }
        }
        return CInt((L - 1) / 2.0 + bestPos - 1);
    }

    int N = 0, Decim = 1;
    Arr InBuf, OutBuf, Tpl, RegDec, TplDec, Win;
};

inline std::vector<double> ResampleBlock(const std::vector<double>& xv, double QP, double prev) {
    Arr x(static_cast<int>(xv.size()), "x");
    for (int j = 1; j <= x.size(); ++j) x(j) = xv[static_cast<std::size_t>(j - 1)];
    const int n = x.size();
    const int Mp = runtime::toInt32(n * QP);
    Arr y(Mp, "y");
    const int K = Int(QP);
    const double s = 1 / QP;
    // The first K outputs lie at or before x(1), so they run from the previous block's last value
    // towards it; with QP below 1 there are none.
    for (int i = 1; i <= K; ++i) y(i) = (x(1) - prev) * (i * s) + prev;
    // Since i is above QP and stays below n * QP, t runs from 1 to below n, and both x(j) and x(j
    // + 1) exist.
    for (int i = K + 1; i <= Mp - 1; ++i) {
        const double t = i * s;
        const int j = Int(t);
        y(i) = (x(j + 1) - x(j)) * (t - j) + x(j);
    }
    y(Mp) = x(n);
    std::vector<double> out(static_cast<std::size_t>(Mp));
    for (int i = 1; i <= Mp; ++i) out[static_cast<std::size_t>(i - 1)] = y(i);
    return out;
}

inline int16_t CInt16Limited(double v) {
    const double r = runtime::roundHalfEven(v * 32768);
    return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// One stereo (or mono) block through both channels, as the engine program does it.
class Chain {
public:
    Chain(int n, bool stereo) : stereo_(stereo) {
        left_.SetUp(n, 5, 2.0 / 3.0);
        right_.SetUp(n, 5, 2.0 / 3.0);
    }
    std::vector<int16_t> process(const std::vector<double>& l, const std::vector<double>& r, double QT, double QP) {
        const double R = std::clamp(QT / QP, 0.5, 2.0);
        const double qp = std::clamp(QP, 0.5, 2.0);
        // Must be read before Wsola_Operation, which replaces LastOutputValue with the end of the
        // new block.
        double prev = left_.LastOutputValue;
        const std::vector<double> outL = ResampleBlock(left_.Wsola_Operation(l, R), qp, prev);
        // Mono sound fills both sides of the frame from the left result, and r is not read.
        std::vector<double> outR = outL;
        if (stereo_) {
            prev = right_.LastOutputValue;
            outR = ResampleBlock(right_.Wsola_Operation(r, R), qp, prev);
        }
        std::vector<int16_t> frames;
        for (std::size_t i = 0; i < outL.size(); ++i) {
            frames.push_back(CInt16Limited(outL.at(i)));
            frames.push_back(CInt16Limited(outR.at(i)));
        }
        return frames;
    }

private:
    bool stereo_;
    Wsola left_, right_;
};

}  // namespace durvik::reference
