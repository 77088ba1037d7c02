#pragma once
// Tests of what several programs do to one settings store.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/store/SettingsStore.h"
#include "runtime/testing/HangGuard.h"

namespace testkit {

// Another program with its own connection to the store: a child process that runs `job` when
// told to and ends with the job's result. Fork it before the test starts threads of its own.
class OtherProgram {
public:
    explicit OtherProgram(const std::function<int()>& job) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[1]);
            char go = 0;
            int rc = 2;
            try {
                if (::read(fds[0], &go, 1) == 1) rc = job();
            } catch (...) {
                rc = 3;
            }
            ::_exit(rc);
        }
        ::close(fds[0]);
        go_ = fds[1];
    }
    ~OtherProgram() {
        if (go_ >= 0) ::close(go_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs the job and waits for its end: its exit status, or -1 when it does not end in time.
    int run() {
        if (pid_ <= 0 || ::write(go_, "g", 1) != 1) return -1;
        const auto end = std::chrono::steady_clock::now() + kHangGuard;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) != pid_) {
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
};

// The other programs of a test that no write of any program is lost: `writer` writes "Mode" and
// closes its connection; `reader` ends with one bit for each entry it cannot find (1 "Fs",
// 2 "Mode", 4 "Ch"), the entries the test's own connection writes around the writer's run.
struct WriterAndReader {
    explicit WriterAndReader(const std::string& file)
        : writer([file] {
              platform::SettingsStore store(file);
              store.write("QOR", "Velmora", "Mode", "ON");
              return 0;  // closing the connection here checkpoints when it believes it is the last
          }),
          reader([file] {
              platform::SettingsStore store(file);
              const auto missing = [&store](const char* key, int bit) {
                  return store.read("QOR", "Velmora", key, "").empty() ? bit : 0;
              };
              return missing("Fs", 1) | missing("Mode", 2) | missing("Ch", 4);
          }) {}

    OtherProgram writer;
    OtherProgram reader;
};

}  // namespace testkit
