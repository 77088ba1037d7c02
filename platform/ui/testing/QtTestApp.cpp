#include "platform/ui/testing/QtTestApp.h"

#include <QElapsedTimer>
#include <QThread>

namespace testkit {

QApplication& testApp() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

void pumpEvents(int ms) {
    QElapsedTimer t;
    t.start();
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
        if (heldSince >= 0 && now - heldSince >= stay.count()) return true;
        if (now > bound.count()) return false;
        pumpEvents(10);
    }
}

}  // namespace testkit
