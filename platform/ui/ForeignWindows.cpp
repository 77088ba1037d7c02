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
    // Dropped maps are looked for each second while shows wait for the manager.
    static QPointer<QTimer> mapLook = new QTimer(qApp);
    mapLook->setInterval(std::chrono::seconds(1));
    QObject::connect(mapLook, &QTimer::timeout, [] {
        if (!platform::window::askDroppedMapsAgain()) mapLook->stop();
    });
    platform::window::watchShows([] {
        if (mapLook && !mapLook->isActive()) mapLook->start();
    });
}

}  // namespace ui
