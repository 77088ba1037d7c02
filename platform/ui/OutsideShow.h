#pragma once
// Another program may show or hide one of our windows by its published id, behind Qt's back.
// Followed here: a window that the X server maps is shown by Qt too (so it gets painted), and
// one it unmaps is hidden, so Qt's idea of the window stays the server's.
class QWidget;

namespace ui {

// Follows showing and hiding of `window` from outside while it lives; on X only.
void followOutsideShowHide(QWidget& window);

}  // namespace ui
