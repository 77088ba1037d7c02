#pragma once
// Time-scale modification of one channel by waveform-similarity overlap-add (WSOLA): every call
// takes N new input samples and returns N * Time_Factor output samples at the same pitch.
// Hann-windowed segments of 2N+1 input samples are laid at a fixed output hop of N; where the
// output needs more or fewer segments than the input supplies, the next segment is taken where
// the input best matches the natural continuation of what was already written.
#include <cstdint>
#include <span>
#include <vector>

namespace durvik {

class ClsWsolaQuick {
public:
    // The last sample of the block Wsola_Operation last returned; 0 after SetUp.
    double LastOutputValue = 0.0;

    // Starts the object afresh for blocks of `Ninterval` samples, a coarse search on every
    // `Ndecim`-th sample and a template of `WindPar` of the window. Error 5 for a block length
    // below 2 or a decimation below 1; error 6 when 5N leaves 16 bits.
    void SetUp(int Ninterval, int Ndecim, double WindPar);

    // Takes exactly N samples of `Sound_arr` and returns M = CInt(N * Time_Factor) samples, M held
    // within ceil(N/2)..2N. The view stays valid until the next call.
    std::span<const double> Wsola_Operation(std::span<const double> Sound_arr, double Time_Factor);

    // What SetUp derived and where the object stands, 1-based as the positions are defined.
    int hop() const { return n_; }
    int tplLen() const { return tplLen_; }
    int tplOffset() const { return tplOffset_; }
    int tplDecSize() const { return static_cast<int>(tplDec_.size()); }
    int regDecSize() const { return static_cast<int>(regDec_.size()); }
    int inPos() const { return inPos_; }
    int outPos() const { return outPos_; }
    bool pending() const { return pending_; }
    // Which way the last call went: 'a' two segments, 'b' template taken, 'c' pending search, 'd' one segment.
    char lastCase() const { return lastCase_; }
    // The block length a ratio gives.
    int blockLength(double Time_Factor) const;

private:
    // The 5N-sample history windows slide along longer buffers instead of being shifted; when a
    // window reaches its buffer's end it is moved back to the front once.
    struct SlidingWindow {
        std::vector<double> store;
        std::size_t base = 0;
        std::size_t length = 0;
        void reset(std::size_t windowLength, std::size_t capacity);
        double* data() { return store.data() + base; }
        // Drops the first `count` samples; the `count` new samples at the end are left to fill.
        void advance(std::size_t count);
    };

    int SearchBestPosition(int mode);
    int DecimateCopy(const double* src, std::vector<double>& dst, int first, int last) const;
    void OverlapAdd();
    void TakeTemplate();

    int n_ = 0, decim_ = 1;
    int n2_ = 0, n3_ = 0, n4_ = 0, n5_ = 0, winLen_ = 0;
    int tplLen_ = 0, tplOffset_ = 0;
    int inPos_ = 0, outPos_ = 0;
    bool pending_ = false;
    char lastCase_ = 0;
    std::vector<double> win_;
    SlidingWindow in_, out_;
    std::vector<double> tpl_, tplDec_, regDec_;
    std::vector<double> sxy_;  // cross products of one search
};

}  // namespace durvik
