#include "platform/ui/testing/X11CaughtUp.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include "platform/ui/QtX11.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/window/testing/Desktop.h"

namespace testkit {

namespace {

// Hears, at the program's event loop, the mark numbered `number` that the server sends.
class MarkHeard : public QAbstractNativeEventFilter {
public:
    MarkHeard(xcb_atom_t type, uint32_t number) : type_(type), number_(number) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MarkHeard() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    MarkHeard(const MarkHeard&) = delete;
    MarkHeard& operator=(const MarkHeard&) = delete;

    bool nativeEventFilter(const QByteArray& kind, void* message, qintptr*) override {
        if (kind != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (m->type != type_) return false;
        if (m->data.data32[0] == number_) heard = true;
        return true;  // a mark is the test's own: Qt need not see it
    }
    bool heard = false;

private:
    xcb_atom_t type_;
    uint32_t number_;
};

}  // namespace

bool windowSystemCaughtUp(std::chrono::milliseconds bound) {
    QGuiApplication::sync();
    return caughtUp(bound);
}

namespace {

// Whether the program's event loop hears, within `bound`, a mark that the server sends `window`
// behind every report it sent this program before, its passes taking user input or not.
bool markHeard(const QWidget& window, std::chrono::milliseconds bound, bool input) {
    xcb_connection_t* c = ui::qtXcbConnection();
    if (!c) return false;
    static uint32_t marksSent = 0;
    xcb_client_message_event_t mark{};
    mark.response_type = XCB_CLIENT_MESSAGE;
    mark.format = 32;
    mark.window = static_cast<xcb_window_t>(window.winId());
    mark.type = ui::internAtom(c, "VELMORA_TEST_MARK");
    mark.data.data32[0] = ++marksSent;
    MarkHeard listener(mark.type, mark.data.data32[0]);
    // Sent on Qt's own connection, after every request Qt made: the server puts it behind every
    // report it sent this program before.
    xcb_send_event(c, 0, mark.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
    xcb_flush(c);
    if (input) return pumpUntil([&] { return listener.heard; }, bound);
    QElapsedTimer t;
    t.start();
    while (!listener.heard && t.elapsed() <= bound.count()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(1);
    }
    return listener.heard;
}

}  // namespace

bool reportsReadInputWaiting(const QWidget& window, std::chrono::milliseconds bound) {
    return markHeard(window, bound, false);
}

bool reportsHandled(const QWidget& window, std::chrono::milliseconds bound) {
    if (!markHeard(window, bound, true)) return false;
    // What Qt made of the reports before the mark is done once its event loop finds nothing
    // more to do.
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(bound.count()));
    return true;
}

}  // namespace testkit
