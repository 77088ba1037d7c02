// The Durvik program end to end, in a temporary work folder with its own settings store.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "durvik/BlockChain.h"
#include "durvik/tests/TestSignal.h"
#include "platform/store/SettingsStore.h"
#include "shared/StoreEntries.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"

extern char** environ;

namespace durvik {
namespace {

namespace fs = std::filesystem;
namespace entry = shared::entry;
using namespace std::chrono_literals;

class DurvikProgram : public ::testing::Test {
protected:
    void SetUp() override {
        store_.emplace((dir_ / "settings.db").string());
    }

    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        store_.reset();
    }

    void set(const shared::StoreEntry& e, std::string_view value) { store_->write(e.app, e.section, e.key, value); }
    std::string get(const shared::StoreEntry& e) { return store_->read(e.app, e.section, e.key, "<none>"); }

    void writeBytes(std::string_view name, const std::vector<uint8_t>& bytes, bool append = false) {
        std::ofstream f(dir_ / name, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void writeFile(std::string_view name, const std::vector<int16_t>& samples, bool append = false) {
        writeBytes(name, wavbytes::pcm16(samples), append);
    }

    std::vector<int16_t> readOut() {
        std::ifstream f(dir_ / "FOut.dat", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
        return samples;
    }

    std::uintmax_t outBytes() {
        std::error_code ec;
        const auto size = fs::file_size(dir_ / "FOut.dat", ec);
        return ec ? 0 : size;
    }

    void start() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string_view v(*e);
            if (!v.starts_with("VELMORA_WORKDIR=") && !v.starts_with("VELMORA_STORE=")) env.emplace_back(v);
        }
        env.push_back("VELMORA_WORKDIR=" + dir_.string());
        env.push_back("VELMORA_STORE=" + (dir_ / "settings.db").string());
        std::vector<char*> envp;
        for (std::string& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(DURVIK_PROGRAM), nullptr};
        ASSERT_EQ(::posix_spawn(&pid_, DURVIK_PROGRAM, nullptr, nullptr, argv, envp.data()), 0);
    }

    // The exit status once the program has ended, or nothing when it is still running at the deadline.
    std::optional<int> waitExit(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(1ms);
        }
    }

    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    testkit::TempDir tmp_;
    const fs::path dir_ = tmp_.root();
    std::optional<platform::SettingsStore> store_;
    pid_t pid_ = -1;
};

// What the engine core makes of `blocks` blocks of the channel samples at fixed factors.
std::vector<int16_t> expectedOutput(int n, bool stereo, const std::vector<int16_t>& left,
                                    const std::vector<int16_t>& right, std::size_t blocks, double qt, double qp) {
    BlockChain chain(n, stereo);
    std::vector<int16_t> out;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t at = b * static_cast<std::size_t>(n);
        const auto l = fixture::toDoubles(left, at, static_cast<std::size_t>(n));
        const auto r = stereo ? fixture::toDoubles(right, at, static_cast<std::size_t>(n)) : std::vector<double>{};
        const auto frames = chain.process(l, r, qt, qp);
        out.insert(out.end(), frames.begin(), frames.end());
    }
    return out;
}

struct WavCase {
    int fs, ch;
    double qt, qp;
    int bits;
    std::size_t blocks, processed;
};

// An 8-bit channel file of the same sound: unsigned, 128 as zero. Its samples read as
// (u - 128) / 128, which is what the 16-bit samples (u - 128) * 256 give.
std::vector<uint8_t> eightBit(std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t& v : samples) {
        const int u = (v >> 8) + 128;
        bytes.push_back(static_cast<uint8_t>(u));
        v = static_cast<int16_t>((u - 128) * 256);
    }
    return bytes;
}

// A block is read only while more than 8N bytes lie beyond the read position: B whole 16-bit
// blocks give B - 4 processed blocks (none for B <= 4), B whole 8-bit blocks B - 8; then
// "STOP" = "OFF" and "EndAnal" = "2".
TEST_F(DurvikProgram, WavModeRunsToTheEndOfItsInput) {
    const WavCase cases[] = {
        {22050, 1, 1.0, 1.0, 16, 12, 8}, {22050, 2, 1.0, 1.0, 16, 12, 8}, {44100, 2, 1.3, 0.8, 16, 12, 8},
        {48000, 1, 0.6, 1.2, 16, 12, 8}, {22050, 2, 1.0, 1.0, 16, 5, 1},  {22050, 1, 1.0, 1.0, 16, 4, 0},
        {22050, 2, 1.2, 0.9, 8, 12, 4},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fs << " Hz, " << c.ch << " channels, " << c.qt << " / " << c.qp << ", "
                                          << c.bits << " bits, " << c.blocks << " blocks");
        const int n = blockSizeForRate(c.fs);
        auto left = fixture::toneSamples(c.blocks * static_cast<std::size_t>(n), 1);
        auto right = fixture::toneSamples(c.blocks * static_cast<std::size_t>(n), 2);
        if (c.bits == 8) {
            writeBytes("FLeft.dat", eightBit(left));
            writeBytes("FRight.dat", eightBit(right));
        } else {
            writeFile("FLeft.dat", left);
            writeFile("FRight.dat", right);
        }
        if (c.ch != 2) fs::remove(dir_ / "FRight.dat");
        fs::remove(dir_ / "FOut.dat");
        set(entry::Status, "WAV");
        set(entry::Mode, "ON");
        set(entry::Stop, "ON");
        set(entry::EndAnal, "0");
        set(entry::Fs, std::to_string(c.fs));
        set(entry::Ch, std::to_string(c.ch));
        set(entry::Bt, std::to_string(c.bits));
        set(entry::QT, std::to_string(c.qt));
        set(entry::QP, std::to_string(c.qp));

        start();
        const auto exit = waitExit(testkit::kRunGuard);
        ASSERT_TRUE(exit.has_value()) << "still running";
        EXPECT_EQ(*exit, 0);
        EXPECT_EQ(get(entry::Stop), "OFF");
        EXPECT_EQ(get(entry::EndAnal), "2");
        EXPECT_EQ(readOut(), expectedOutput(n, c.ch == 2, left, right, c.processed, c.qt, c.qp));
    }
}

// At unit factors the output is 4N frames of silence, then the input unchanged, "FLeft.dat"
// on the left.
TEST_F(DurvikProgram, WavModeStereoAtUnitFactorsKeepsChannelOrder) {
    const int n = 220;
    const std::size_t blocks = 10;
    const auto left = fixture::toneSamples(blocks * n, 5);
    const auto right = fixture::toneSamples(blocks * n, 6);
    writeFile("FLeft.dat", left);
    writeFile("FRight.dat", right);
    set(entry::Status, "WAV");
    set(entry::Mode, "ON");
    set(entry::Fs, "22050");
    set(entry::Ch, "2");
    start();
    ASSERT_TRUE(waitExit(testkit::kRunGuard).has_value());
    const auto out = readOut();
    ASSERT_EQ(out.size(), 2 * (blocks - 4) * n);
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        const bool silent = i < 4 * n;
        ASSERT_EQ(out[2 * i], silent ? 0 : left[i - 4 * n]) << i;
        ASSERT_EQ(out[2 * i + 1], silent ? 0 : right[i - 4 * n]) << i;
    }
}

TEST_F(DurvikProgram, UnknownStatusEndsAtOnceTouchingNothing) {
    for (const char* status : {"", "wav", "LIVE"}) {
        SCOPED_TRACE(status);
        set(entry::Status, status);
        set(entry::Mode, "ON");
        set(entry::Stop, "ON");
        start();
        const auto exit = waitExit(testkit::kRunGuard);
        ASSERT_TRUE(exit.has_value());
        EXPECT_EQ(*exit, 0);
        EXPECT_FALSE(fs::exists(dir_ / "FOut.dat"));
        EXPECT_EQ(get(entry::Stop), "ON");
        EXPECT_EQ(get(entry::EndAnal), "<none>");
    }
}

TEST_F(DurvikProgram, WavModeWithoutModeLeavesAnEmptyOutputWithoutStop) {
    writeFile("FLeft.dat", fixture::toneSamples(20 * 220, 1));
    set(entry::Status, "WAV");
    start();
    ASSERT_TRUE(waitExit(testkit::kRunGuard).has_value());
    EXPECT_TRUE(fs::exists(dir_ / "FOut.dat"));
    EXPECT_EQ(outBytes(), 0u);
    EXPECT_EQ(get(entry::Stop), "<none>");
    EXPECT_EQ(get(entry::EndAnal), "2");
}

// A missing input file counts as an exhausted input; so does a rate the engine cannot process.
TEST_F(DurvikProgram, WavModeWithUnusableInputReportsItsEnd) {
    struct Case {
        const char* fs;
        const char* ch;
        bool writeLeft;
    };
    const Case cases[] = {{"22050", "1", false}, {"22050", "2", true}, {"0", "1", true}, {"8000", "1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fs << " " << c.ch << " " << c.writeLeft);
        fs::remove(dir_ / "FLeft.dat");
        if (c.writeLeft) writeFile("FLeft.dat", fixture::toneSamples(20 * 220, 1));
        set(entry::Status, "WAV");
        set(entry::Mode, "ON");
        set(entry::Stop, "ON");
        set(entry::Fs, c.fs);
        set(entry::Ch, c.ch);
        start();
        const auto exit = waitExit(testkit::kRunGuard);
        ASSERT_TRUE(exit.has_value());
        EXPECT_EQ(*exit, 0);
        EXPECT_EQ(outBytes(), 0u);
        EXPECT_EQ(get(entry::Stop), "OFF");
        EXPECT_EQ(get(entry::EndAnal), "2");
    }
}

// The engine keeps its output a short lead ahead of real time instead of running flat out, and
// sees "Mode" = "OFF" between its pacing sleeps.
TEST_F(DurvikProgram, WavModeIsPacedAndStopsPromptly) {
    const std::size_t seconds = 60;
    writeFile("FLeft.dat", fixture::toneSamples(seconds * 22050, 3));
    set(entry::Status, "WAV");
    set(entry::Mode, "ON");
    set(entry::Fs, "22050");
    set(entry::Ch, "1");
    start();
    const auto started = std::chrono::steady_clock::now();
    // A sanitized program on a busy machine may take a while to start writing.
    const auto deadline = started + testkit::kRunGuard;
    while (outBytes() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    ASSERT_GT(outBytes(), 0u) << "no output";
    std::this_thread::sleep_for(1s);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double written = static_cast<double>(outBytes()) / 4.0 / 22050.0;
    EXPECT_LT(written, elapsed + 1.0) << "not paced";

    // The engine stops within 25 ms of "Mode" = "OFF" (durvik_stop_bench measures it).
    set(entry::Mode, "OFF");
    const auto exit = waitExit(testkit::kHangGuard);
    ASSERT_TRUE(exit.has_value()) << "still running after the hang guard";
    EXPECT_EQ(get(entry::Stop), "<none>");
    EXPECT_EQ(get(entry::EndAnal), "2");
}

// Live mode follows a recording that appears late and grows in pieces, and ends soon after
// "Mode" turns "OFF" (missing "Mode" means running).
TEST_F(DurvikProgram, LiveModeFollowsTheRecordingUntilStopped) {
    const int n = 440;
    const std::size_t frames = 20 * n;
    const auto left = fixture::toneSamples(frames, 8);
    const auto right = fixture::toneSamples(frames, 9);
    std::vector<int16_t> interleaved;
    for (std::size_t i = 0; i < frames; ++i) {
        interleaved.push_back(left[i]);
        interleaved.push_back(right[i]);
    }
    set(entry::Status, "CD");
    set(entry::QT, "1.5");
    set(entry::QP, "1.25");
    start();
    std::this_thread::sleep_for(50ms);
    ASSERT_FALSE(waitExit(0ms).has_value()) << "ended without a recording";

    // The writer appends the recording in uneven pieces of whole frames.
    const std::size_t pieces[] = {1000, 333, 2500, 1, 4966};
    std::size_t at = 0;
    for (std::size_t piece : pieces) {
        writeFile("FRecord.dat", std::vector<int16_t>(interleaved.begin() + static_cast<std::ptrdiff_t>(2 * at),
                                                      interleaved.begin() + static_cast<std::ptrdiff_t>(2 * (at + piece))),
                  true);
        at += piece;
        std::this_thread::sleep_for(15ms);
    }
    ASSERT_EQ(at, frames);

    // A block is read only while more than 8N bytes lie beyond the read position.
    const std::size_t blocks = (frames - 881) / n + 1;
    const auto expected = expectedOutput(n, true, left, right, blocks, 1.5, 1.25);
    ASSERT_TRUE(waitUntil([&] { return outBytes() >= expected.size() * 2; }, testkit::kRunGuard));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(readOut(), expected);

    // The engine stops within 25 ms of "Mode" = "OFF" (durvik_stop_bench measures it).
    set(entry::Mode, "OFF");
    const auto exit = waitExit(testkit::kHangGuard);
    ASSERT_TRUE(exit.has_value()) << "still running after the hang guard";
    EXPECT_EQ(*exit, 0);
    EXPECT_EQ(get(entry::EndAnal), "2");
    EXPECT_EQ(get(entry::Stop), "<none>");
}

// A stop signal (a service manager, Ctrl-C, a logout) ends either mode as the run's end does:
// the block in hand is finished and "EndAnal" = "2" written; the run itself is left alone.
TEST_F(DurvikProgram, AStopSignalEndsEitherModeAsTheRunsEndDoes) {
    for (const char* status : {"WAV", "CD"}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(status) + " " + std::to_string(signal));
            fs::remove(dir_ / "FOut.dat");
            writeFile("FLeft.dat", fixture::toneSamples(60 * 22050, 3));
            set(entry::Status, status);
            set(entry::Mode, "ON");
            set(entry::Fs, "22050");
            set(entry::Ch, "1");
            set(entry::EndAnal, "0");
            start();
            // The output is made afresh once the program runs.
            ASSERT_TRUE(waitUntil([&] { return fs::exists(dir_ / "FOut.dat"); }, testkit::kRunGuard));
            std::this_thread::sleep_for(100ms);
            ::kill(pid_, signal);
            const auto exit = waitExit(testkit::kHangGuard);
            ASSERT_TRUE(exit.has_value()) << "still running after the hang guard";
            EXPECT_EQ(*exit, 0);
            EXPECT_EQ(get(entry::EndAnal), "2");
            EXPECT_EQ(get(entry::Mode), "ON");
            EXPECT_EQ(get(entry::Stop), "<none>");
        }
    }
}

}  // namespace
}  // namespace durvik
