// Several processes write their own keys while others read, and one writer is killed mid-run:
// nothing may be lost or torn, and the store must still open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/store/SettingsStore.h"
#include "runtime/testing/TempDir.h"

using platform::SettingsStore;

namespace {
constexpr int kWriters = 4;
constexpr int kReaders = 2;
constexpr int kWrites = 400;

// A value whose every part repeats the counter: a torn value cannot pass the check.
std::string valueFor(int writer, int n) {
    const std::string part = std::to_string(writer) + ":" + std::to_string(n) + ";";
    std::string v;
    while (v.size() < 200) v += part;
    return v;
}

// The counter a value holds, or -1 when it is not a whole value of that writer.
int counterOf(const std::string& v, int writer) {
    const std::string head = std::to_string(writer) + ":";
    if (v.rfind(head, 0) != 0) return -1;
    const int n = std::stoi(v.substr(head.size()));
    return v == valueFor(writer, n) ? n : -1;
}

// Writes `writes` values, or with 0 keeps writing until it is killed (for at most 20 s).
int writerMain(const std::string& file, int writer, int writes) {
    SettingsStore store(file);
    const int64_t until = platform::monotonicMillis() + 20000;
    for (int n = 1; writes == 0 ? platform::monotonicMillis() < until : n <= writes; ++n)
        store.write("QOR", "Stress", "w" + std::to_string(writer), valueFor(writer, n));
    return 0;
}

int readerMain(const std::string& file, int64_t untilMs) {
    SettingsStore store(file);
    std::vector<int> seen(kWriters, 0);
    while (platform::monotonicMillis() < untilMs) {
        for (int w = 0; w < kWriters; ++w) {
            const std::string v = store.read("QOR", "Stress", "w" + std::to_string(w), "");
            if (v.empty()) continue;
            const int n = counterOf(v, w);
            if (n < seen[w]) return 1;  // torn, or went backwards
            seen[w] = n;
        }
    }
    return 0;
}

pid_t spawn(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 2;
        try {
            rc = body();
        } catch (...) {
            rc = 3;
        }
        _exit(rc);
    }
    return pid;
}

// Waits at most `ms` for the child; kills it when it overstays.
int waitExit(pid_t pid, int64_t ms) {
    int status = 0;
    const bool ended = platform::waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; },
                                         platform::Millis(ms), platform::Millis(5));
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
}  // namespace

TEST(StoreStress, ConcurrentWritersReadersAndAKilledWriter) {
    const testkit::TempDir dir;
    const std::string file = dir.path("s.db");
    { SettingsStore init(file); }

    const int64_t readUntil = platform::monotonicMillis() + 1500;
    std::vector<pid_t> readers, writers;
    for (int r = 0; r < kReaders; ++r) readers.push_back(spawn([&] { return readerMain(file, readUntil); }));
    // The last writer never ends by itself, so the kill always lands mid-run.
    for (int w = 0; w < kWriters; ++w)
        writers.push_back(spawn([&, w] { return writerMain(file, w, w + 1 < kWriters ? kWrites : 0); }));

    // Kill the last writer once it has written something.
    SettingsStore observer(file);
    platform::waitFor([&] { return !observer.read("QOR", "Stress", "w3", "").empty(); }, platform::Millis(5000),
                      platform::Millis(1));
    kill(writers.back(), SIGKILL);

    for (int w = 0; w + 1 < kWriters; ++w) EXPECT_EQ(waitExit(writers[w], 30000), 0) << "writer " << w;
    EXPECT_EQ(waitExit(writers.back(), 30000), 128 + SIGKILL);
    for (pid_t r : readers) EXPECT_EQ(waitExit(r, 30000), 0) << "a reader saw a torn or older value";

    SettingsStore after(file);
    for (int w = 0; w + 1 < kWriters; ++w)
        EXPECT_EQ(after.read("QOR", "Stress", "w" + std::to_string(w), ""), valueFor(w, kWrites));
    EXPECT_GE(counterOf(after.read("QOR", "Stress", "w3", ""), 3), 1);
    after.write("QOR", "Stress", "after", "ok");
    EXPECT_EQ(after.read("QOR", "Stress", "after", ""), "ok");
}
