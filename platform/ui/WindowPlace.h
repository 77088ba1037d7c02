#pragma once
// Where the program put one of its own top-level windows.
//
// Under a window manager a move is a request that the manager answers later, and the window's
// position (QWidget::pos) follows the manager's answers as they come in, often those to earlier
// moves: a window moved step by step and read back between the steps loses steps. So the program
// keeps the place it gave the window, as a form's Left and Top read back the value set, and moves
// from that. The window's real place counts again once the manager has answered the last move,
// and for a window the program never placed (the manager placed it when it was first shown).
#include <QPoint>
#include <QWidget>

namespace ui {

// From now on, keeps the place of every move the program makes of `window` (QWidget::move and
// the like) until the window system reports the window there.
void keepPlace(QWidget& window);

// The place the program last gave `window` (pixels, its top-left corner), or where the window
// really is when the program never placed it, the manager has answered since, or its place is
// not kept.
QPoint windowPlace(const QWidget& window);

}  // namespace ui
