#include "platform/ui/ForeignWindows.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>

#include "platform/ui/TopLevel.h"
#include "platform/window/ForeignWindow.h"

namespace ui {

void watchForeignWindows() {
    static bool watching = false;
    if (watching || !onX11()) return;
    watching = true;
    // One notifier per connection the helper opens; it goes with the connection, or with the
    // application.
    static QPointer<QSocketNotifier> notifier;
    platform::window::watchConnection([](int fd) {
        delete notifier;
        if (fd < 0) return;
        notifier = new QSocketNotifier(fd, QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, [] { platform::window::takeEvents(); });
    });
    // Shows that wait for the manager are looked at each second while there are any.
    static QPointer<QTimer> look = new QTimer(qApp);
    look->setInterval(std::chrono::seconds(1));
    QObject::connect(look, &QTimer::timeout, [] {
        platform::window::lookAtWaitingShows();
        if (!platform::window::showsWait()) look->stop();
    });
    platform::window::watchShows([] {
        if (look && !look->isActive()) look->start();
    });
}

}  // namespace ui
