#pragma once
// Another program may show one of our windows by its published id, behind Qt's back, and hide it
// again. Followed here: a window that the X server maps while Qt has it hidden is shown by Qt too,
// so it gets painted. A hide from outside leaves Qt's window shown (unexposed, it paints nothing):
// the next show from outside then needs nothing of Qt, and Qt never unmaps a window that the
// other program has shown again meanwhile.
class QWidget;

namespace ui {

// Follows shows of `window` from outside while it lives; on X only.
void followOutsideShow(QWidget& window);

// Whether the X server has `window` mapped: shown by the program or by another one, whether or
// not Qt has heard of it yet. False off X.
bool mappedOnServer(const QWidget& window);

}  // namespace ui
