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
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > bound.count()) return false;
        pumpEvents(10);
    }
    return true;
}

}  // namespace testkit
