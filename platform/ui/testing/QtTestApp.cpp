/*
 * Drives Qt's event loop by hand for tests and takes the application down at the end. Both waiting
 * functions end in the loop of pumpUntilStays, which checks its condition between short calls of
 * pumpEvents.
 */
#include "platform/ui/testing/QtTestApp.h"

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/testing/HangGuard.h"

namespace testkit {

namespace {

// Whether a thread of Qt's pool (named so by Qt) is still there.
bool poolThreadLeft() {
    std::error_code ec;
    // A directory that cannot be opened gives an empty walk, hence false.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        // A thread may end between the listing and this read; getline then fails and it is passed
        // over.
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "Thread (pooled)") return true;
    }
    return false;
}

}  // namespace

QApplication& testApp() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

void endTestApp(std::unique_ptr<QApplication>& app) {
    app.reset();
    QElapsedTimer t;
    t.start();
    while (poolThreadLeft() && t.elapsed() < kHangGuard.count()) QThread::msleep(1);
}

void pumpEvents(int ms) {
    QElapsedTimer t;
    t.start();
    // The body runs before the time is checked, so 0 ms still handles waiting events.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (ms > 0) QThread::msleep(1);
    } while (t.elapsed() < ms);
    QCoreApplication::processEvents();
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    return pumpUntilStays(done, std::chrono::milliseconds(0), bound);
}

bool pumpUntilStays(const std::function<bool()>& done, std::chrono::milliseconds stay, std::chrono::milliseconds bound) {
    QElapsedTimer t;
    t.start();
    qint64 heldSince = -1;  // when `done` began to hold, -1 while it does not
    for (;;) {
        const qint64 now = t.elapsed();
        if (!done())
            heldSince = -1;
        else if (heldSince < 0)
            heldSince = now;
        // Success is tested before the bound. With stay 50 and bound 100, a condition that holds
        // only from 80 on fails at the first check past 100.
        if (heldSince >= 0 && now - heldSince >= stay.count()) return true;
        if (now > bound.count()) return false;
        pumpEvents(10);
    }
}

}  // namespace testkit
