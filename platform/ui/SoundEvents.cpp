/*
 * Posts each dispatch to the application object through a queued connection, so handlers run in
 * that object's thread, never inside the signalling call.
 */
#include "platform/ui/SoundEvents.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/audio/EventQueue.h"

namespace ui {

void deliverSoundEventsInEventLoop() {
    platform::audio::programEvents()->setWakeup([] {
        if (!QCoreApplication::instance()) return;  // the program is ending
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { platform::audio::programEvents()->dispatch(); }, Qt::QueuedConnection);
    });
}

}  // namespace ui
