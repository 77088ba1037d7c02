#include "platform/ui/testing/X11CaughtUp.h"

#include <QGuiApplication>

#include "platform/window/testing/Desktop.h"

namespace testkit {

bool windowSystemCaughtUp(std::chrono::milliseconds bound) {
    QGuiApplication::sync();
    return caughtUp(bound);
}

}  // namespace testkit
