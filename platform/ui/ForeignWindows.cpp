#include "platform/ui/ForeignWindows.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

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
}

}  // namespace ui
