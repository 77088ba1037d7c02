#include "platform/ui/PointerArrival.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/ui/TopLevel.h"

namespace ui {

namespace {

int g_held = 0;  // PointerArrivalsHeld objects alive

// Watches, at the application, what the window system reports and what changes under the pointer.
class ArrivalReporter : public QObject {
public:
    ArrivalReporter() : QObject(qApp) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
            // The window system's press reaches the window before Qt hands it to a control.
            case QEvent::MouseButtonPress:
                if (target->isWindowType() && event->spontaneous())
                    pressed(static_cast<QWindow&>(*target), static_cast<const QMouseEvent&>(*event));
                break;
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange:
                if (target->isWidgetType()) lookLater();
                break;
            // A window's place as the window system reports it: a manager may put a window
            // elsewhere after it came up under the pointer, and say so after the pointer entered.
            // A window comes up under the pointer once it is exposed, where the window system has
            // put it by then.
            case QEvent::Enter:
            case QEvent::Move:
            case QEvent::Expose:
            case QEvent::MouseButtonRelease:
                if (target->isWindowType()) lookLater();
                break;
            default: break;
        }
        return false;
    }

    // Once the change at hand is done (a handler that hides one picture and shows another): one
    // look for any number of changes.
    void lookLater() {
        if (lookPending_) return;
        lookPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                lookPending_ = false;
                look();
            },
            Qt::QueuedConnection);
    }

private:
    void look() {
        // While a button is held the control that took the press hears the moves; its release
        // looks again, as does the end of a hold.
        if (g_held > 0 || QGuiApplication::mouseButtons() != Qt::NoButton) return;
        const QPoint global = QCursor::pos();
        arrive(QApplication::widgetAt(global), global);
    }

    // The control under the pointer hears it arrive, unless the last move reported here went to it
    // at this place. A window shown but not yet exposed lies under nothing: the window system has
    // not mapped it yet, and may put it elsewhere than Qt has it until then (a manager that frames
    // it maps it lower).
    void arrive(QWidget* under, QPoint global) {
        if (under && under->window()->windowHandle() && !under->window()->windowHandle()->isExposed()) under = nullptr;
        if (!under) {  // over no window of the program
            heard_ = nullptr;
            return;
        }
        // A window that a modal dialog blocks hears nothing, as with real moves.
        if (QWindow* modal = QGuiApplication::modalWindow(); modal && under->window()->windowHandle() != modal) return;
        const QPoint at = under->mapFromGlobal(global);
        if (under == heard_ && at == heardAt_) return;
        heard_ = under;
        heardAt_ = at;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(under->window()->mapFromGlobal(global)),
                         QPointF(global), Qt::NoButton, Qt::NoButton, QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(under, &move);
    }

    // A press acts as after the pointer arrived: before the press is handed on, the control under
    // it hears the move it missed, and may show the picture that takes the press.
    void pressed(QWindow& window, const QMouseEvent& e) {
        arrive(underIn(window, e.position().toPoint()), e.globalPosition().toPoint());
    }

    // The control that Qt hands a report at `at` in `window` to.
    static QWidget* underIn(const QWindow& window, QPoint at) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() != &window) continue;
            QWidget* child = top->childAt(at);
            return child ? child : top;
        }
        return nullptr;
    }

    bool lookPending_ = false;
    QPointer<QWidget> heard_;  // the control that heard the last move reported here
    QPoint heardAt_;           // where, in its own pixels
};

QPointer<ArrivalReporter> g_reporter;

}  // namespace

void reportPointerArrivals() {
    // Only a real pointer rests somewhere; the offscreen platform has none.
    if (!g_reporter && onX11()) g_reporter = new ArrivalReporter;
}

PointerArrivalsHeld::PointerArrivalsHeld() { ++g_held; }

PointerArrivalsHeld::~PointerArrivalsHeld() {
    if (--g_held == 0 && g_reporter) g_reporter->lookLater();
}

}  // namespace ui
