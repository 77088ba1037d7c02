/*
 * Turns stop signals into a flag and a call on an ordinary thread. onSignal sets the flag and
 * writes a byte to a pipe; watch blocks on the other end and calls onStop_ for the first such
 * byte. The pipe and the flag belong to the whole process, and the flag stays set once a signal
 * has come.
 */
#include "shared/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/process/Process.h"

namespace shared {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr char kSignalled = 's';
constexpr char kDone = 'd';

std::atomic<bool> signalled{false};
// The handler wakes the watching thread through this pipe: all it may do is set a flag and write.
int wakeRead = -1;
std::atomic<int> wakeWrite{-1};

void onSignal(int) {
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    signalled.store(true);
    const int fd = wakeWrite.load();
    if (fd >= 0) (void)!::write(fd, &kSignalled, 1);
    errno = saved;
}

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

}  // namespace

bool stopSignalled() { return signalled.load(); }

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    wakeRead = fds[0];
    wakeWrite.store(fds[1]);
    thread_ = std::thread([this] { watch(); });
    // The pipe and its reader exist before a signal can reach onSignal, and the handler is in
    // place before SIGTERM is asked for.
    setHandler(onSignal);
    platform::endWithStarter(SIGTERM);
}

StopSignals::~StopSignals() {
    // The default actions come back first, then kDone ends watch; the pipe is closed after the
    // join because watch reads from it until then.
    setHandler(SIG_DFL);
    const int fd = wakeWrite.exchange(-1);
    (void)!::write(fd, &kDone, 1);
    thread_.join();
    ::close(fd);
    ::close(wakeRead);
    wakeRead = -1;
}

void StopSignals::watch() {
    bool told = false;
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(wakeRead, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == kDone) return;
        if (!told && onStop_) onStop_();
        told = true;
    }
}

}  // namespace shared
