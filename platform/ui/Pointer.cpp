#include "platform/ui/Pointer.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

#include "art/MainArt.h"

namespace ui {

namespace {
PointerKind g_screen = PointerKind::Default;
}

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
}

PointerKind screenPointer() { return g_screen; }

}  // namespace ui
