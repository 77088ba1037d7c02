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

}  // namespace testkit
