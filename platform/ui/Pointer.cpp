#include "platform/ui/Pointer.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "art/MainArt.h"

namespace ui {

namespace {

PointerKind g_screen = PointerKind::Default;

// Qt tells a window that its pointer changed once the change has gone out to the window system
// (the pointer of the control under the mouse, put on the window as the mouse moves or as the
// window comes up under it); the drawing asked for then reaches the window system after it.
class RedrawAfterPointerChange : public QObject {
public:
    RedrawAfterPointerChange() : QObject(qApp) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::CursorChange && target->isWindowType()) {
            if (QWidget* window = QWidget::find(static_cast<QWindow*>(target)->winId())) window->update();
        }
        return false;
    }
};

QPointer<RedrawAfterPointerChange> g_redraw;

void redrawAfterPointerChanges() {
    if (!g_redraw && qApp) g_redraw = new RedrawAfterPointerChange;
}

}  // namespace

QCursor cursorFor(PointerKind kind) {
    switch (kind) {
        case PointerKind::Hourglass: return QCursor(Qt::WaitCursor);
        case PointerKind::Busy: return QCursor(Qt::BusyCursor);
        case PointerKind::Own: {
            static const QPixmap hand = QPixmap::fromImage(art::mainPicture(art::MainPicture::HandPointer));
            return QCursor(hand, art::kPointerHotX, art::kPointerHotY);
        }
        case PointerKind::Default: break;
    }
    return QCursor(Qt::ArrowCursor);
}

void setPointer(QWidget& widget, PointerKind kind) {
    redrawAfterPointerChanges();
    if (kind == PointerKind::Default)
        widget.unsetCursor();
    else
        widget.setCursor(cursorFor(kind));
}

void setScreenPointer(PointerKind kind) {
    // Qt keeps a stack of override cursors; the program's pointer is a single value.
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (kind != PointerKind::Default) QGuiApplication::setOverrideCursor(cursorFor(kind));
    g_screen = kind;
    // Qt puts the program-wide pointer on every window without telling the windows.
    redrawAfterPointerChanges();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) window->update();
}

PointerKind screenPointer() { return g_screen; }

}  // namespace ui
