#include "platform/ui/ManagerLinkWatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/ui/TopLevel.h"
#include "platform/window/Asking.h"
#include "platform/window/ManagerLink.h"

namespace ui {

void watchManagerLink() {
    static bool watching = false;
    if (watching || !onX11()) return;
    watching = true;
    // One notifier per connection the link opens; it goes with the connection, or with the
    // application.
    static QPointer<QSocketNotifier> notifier;
    platform::window::watchConnection([](int fd) {
        delete notifier;
        if (fd < 0) return;
        notifier = new QSocketNotifier(fd, QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, [] { platform::window::takeEvents(); });
    });
    // Answers that may not come are looked at each second while any are awaited.
    static QPointer<QTimer> look = new QTimer(qApp);
    look->setInterval(platform::window::kQuiet);
    QObject::connect(look, &QTimer::timeout, [] {
        platform::window::actOnOverdueAnswers();
        if (!platform::window::answersAwaited()) look->stop();
    });
    platform::window::watchAwaitedAnswers([] {
        if (look && !look->isActive()) look->start();
    });
    // The pointer is looked at when the link asks, once.
    static QPointer<QTimer> pointer = new QTimer(qApp);
    pointer->setSingleShot(true);
    QObject::connect(pointer, &QTimer::timeout, [] { platform::window::lookAtPointer(); });
    platform::window::watchPointerLooks([](std::chrono::milliseconds within) {
        if (pointer && !pointer->isActive()) pointer->start(within);
    });
}

}  // namespace ui
