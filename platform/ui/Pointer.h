#pragma once
// Mouse pointer kinds of the window designs, and the program-wide pointer.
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
