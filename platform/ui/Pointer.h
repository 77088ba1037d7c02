#pragma once
// Mouse pointer kinds of the window designs, and the program-wide pointer.
//
// Once a pointer has been set, a window of the program draws itself again after the pointer's
// shape over it changes, and every shown window does after the program-wide pointer changes. The X
// server (Xvfb) puts a window that lies in a frame of another depth (a compositing window manager's
// 32-bit frame) into that frame itself, and loses what the window drew just before the pointer's
// shape changed: a window that came up under the pointer, over a control with a pointer of its
// own, went on showing what lay there before it. What the window draws after the change stays.
#include <QCursor>

class QWidget;

namespace ui {

enum class PointerKind { Default = 0, Hourglass = 11, Busy = 13, Own = 99 };

// The cursor of a kind; Own is the controls' own hand pointer.
QCursor cursorFor(PointerKind kind);
void setPointer(QWidget& widget, PointerKind kind);

// The pointer over every window of the program: one value, Default when none is set.
void setScreenPointer(PointerKind kind);
PointerKind screenPointer();

}  // namespace ui
