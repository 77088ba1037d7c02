#include "durvik/RunModes.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "shared/RunState.h"
#include "durvik/BlockChain.h"
#include "durvik/Pacer.h"
#include "durvik/Samples.h"
#include "durvik/WorkFileIO.h"
#include "platform/clock/Clock.h"
#include "runtime/Errors.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"

namespace durvik {

namespace {

namespace entry = shared::entry;

constexpr int kLiveRate = 44100;
constexpr int kLiveBlock = 440;
// A live pass that finds too little new input waits this long before polling again.
constexpr int64_t kIdleMillis = 10;
// The lowest rate the system processes, and the largest block the 16-bit positions allow.
constexpr int32_t kMinRate = 22050;
constexpr int kMaxBlock = 6553;

// A block is processed only while more than 8N bytes lie beyond the read position P (1-based,
// 0 before the first block): the WSOLA look-ahead of four blocks stays inside the input.
bool blockAvailable(int64_t length, int64_t position, int n) { return length - position - 4LL * n > 4LL * n; }

// What a pass reads before its block, at one look at the store: whether the run goes on (as
// shared::runOn tells it, a missing "Mode" reading as `modeFallback`) and the factors.
struct PassSettings {
    bool running;
    double qp;
    double qt;
};

PassSettings readPassSettings(std::string_view modeFallback) {
    const auto text = shared::readTexts(std::array{shared::modeEntry(modeFallback), entry::QP, entry::QT});
    return {shared::runOnWith(text[0]), shared::realOf(entry::QP, text[1]), shared::realOf(entry::QT, text[2])};
}

// The run settings for the passes between two sleeps: the passes of one wake-up follow each
// other within microseconds, so one look serves them all. After a sleep, or once the look is a
// polling slice old, the next pass looks again: "Mode" and the factors are seen within a slice.
class PassLook {
public:
    explicit PassLook(std::string_view modeFallback) : modeFallback_(modeFallback) {}

    const PassSettings& current() {
        const int64_t now = platform::monotonicMicros();
        if (!settings_ || now - lookedAt_ >= kSliceMicros) {
            settings_ = readPassSettings(modeFallback_);
            lookedAt_ = now;
        }
        return *settings_;
    }

    // Sleeps `millis` (not at all for 0); the next pass looks again after a sleep.
    void sleep(int64_t millis) {
        if (millis <= 0) return;
        platform::sleepMillis(millis);
        settings_.reset();
    }

private:
    static constexpr int64_t kSliceMicros = 1000 * shared::kPollSlice.count();
    std::string_view modeFallback_;
    std::optional<PassSettings> settings_;
    int64_t lookedAt_ = 0;
};

// The input of WAV-file mode is at its end: report it and give the main program time to see it.
void reportInputExhausted() {
    shared::writeText(entry::Stop, shared::kOff);
    platform::sleepMillis(500);
}

// The block length for a WAV source's rate, or nothing for a rate the engine cannot process.
std::optional<int> wavBlockSize(int32_t fs) {
    if (fs < kMinRate) return std::nullopt;
    try {
        const int n = blockSizeForRate(fs);
        if (n <= kMaxBlock) return n;
    } catch (const runtime::Error&) {
    }
    return std::nullopt;
}

// The split input of a WAV source is complete before the engine starts: it is read well ahead of
// the blocks, in few system reads.
constexpr std::size_t kReadAhead = 1 << 16;

// One channel file of a WAV source: N samples per block, 16-bit or unsigned 8-bit.
class ChannelInput {
public:
    ChannelInput(std::string_view name, bool eightBit, int n)
        : file_(shared::workFile(name), kReadAhead), eightBit_(eightBit), raw_(static_cast<std::size_t>(eightBit ? n : 2 * n)),
          block_(static_cast<std::size_t>(n)) {}

    InputFile& file() { return file_; }

    std::span<const double> readBlock() {
        file_.read(raw_);
        for (std::size_t k = 0; k < block_.size(); ++k)
            block_[k] = eightBit_ ? fromSample8(raw_[k]) : fromSample16(decodeSample16(&raw_[2 * k]));
        return block_;
    }

private:
    InputFile file_;
    bool eightBit_;
    std::vector<uint8_t> raw_;
    std::vector<double> block_;
};

}  // namespace

void RunWavMode() {
    OutputFile out;
    const std::string outPath = shared::workFile(shared::kFOut);
    const int32_t fs = shared::readInt32(entry::Fs);
    const int16_t ch = shared::readInt16(entry::Ch);
    const int16_t bt = shared::readInt16(entry::Bt);
    const std::optional<int> n = wavBlockSize(fs);
    const bool stereo = ch == 2;
    const int blockSize = n.value_or(kLiveBlock);

    BlockChain chain(blockSize, stereo);
    if (!out.recreate(outPath)) {
        std::fprintf(stderr, "Durvik: cannot create %s\n", outPath.c_str());
        reportInputExhausted();
        return;
    }
    ChannelInput left(shared::kFLeft, bt == 8, blockSize);
    ChannelInput right(shared::kFRight, bt == 8, blockSize);
    // A missing input file, or a rate the engine cannot process, counts as an exhausted input.
    const bool usable = n && left.file().open() && (!stereo || right.file().open());

    Pacer pacer(n ? fs : kMinRate);
    PassLook look(shared::kOff);
    for (;;) {
        const PassSettings run = look.current();
        if (!run.running) return;
        const int64_t length = left.file().length();
        if (!usable || !blockAvailable(length, left.file().position(), blockSize)) {
            reportInputExhausted();
            return;
        }
        const std::span<const double> l = left.readBlock();
        const std::span<const double> r = stereo ? right.readBlock() : std::span<const double>{};
        const std::span<const int16_t> frames = chain.process(l, r, run.qt, run.qp);
        if (!out.append(frames)) {
            std::fprintf(stderr, "Durvik: cannot write %s\n", outPath.c_str());
            reportInputExhausted();
            return;
        }
        pacer.wrote(frames.size() / 2);
        look.sleep(pacer.sleepMillis());
    }
}

void RunCDMode() {
    OutputFile out;
    const std::string outPath = shared::workFile(shared::kFOut);
    BlockChain chain(kLiveBlock, true);
    if (!out.recreate(outPath)) {
        std::fprintf(stderr, "Durvik: cannot create %s\n", outPath.c_str());
        return;
    }
    // Until the recording exists its length counts as 0.
    InputFile record(shared::workFile(shared::kFRecord));
    std::vector<uint8_t> raw(4 * kLiveBlock);
    std::vector<double> left(kLiveBlock), right(kLiveBlock);

    Pacer pacer(kLiveRate);
    PassLook look(shared::kOn);  // a missing "Mode" means running here
    for (;;) {
        const PassSettings run = look.current();
        if (!run.running) return;
        record.open();
        const int64_t length = record.length();
        if (!blockAvailable(length, record.position(), kLiveBlock)) {
            look.sleep(kIdleMillis);
            continue;
        }
        record.read(raw);
        for (std::size_t k = 0; k < left.size(); ++k) {
            left[k] = fromSample16(decodeSample16(&raw[4 * k]));
            right[k] = fromSample16(decodeSample16(&raw[4 * k + 2]));
        }
        const std::span<const int16_t> frames = chain.process(left, right, run.qt, run.qp);
        if (!out.append(frames)) {
            std::fprintf(stderr, "Durvik: cannot write %s\n", outPath.c_str());
            return;
        }
        pacer.wrote(frames.size() / 2);
        look.sleep(pacer.sleepMillis());
    }
}

void Command1_Click() {
    const std::string status = shared::readText(entry::Status);
    if (status == "WAV") RunWavMode();
    else if (status == "CD") RunCDMode();
    else return;  // no run of ours: end at once, writing nothing
    shared::writeText(entry::EndAnal, "2");
}

}  // namespace durvik
