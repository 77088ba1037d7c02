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

// Whether shows of `window` from outside are followed (followOutsideShow).
bool followsOutsideShows(const QWidget& window);

// Whether another program has shown `window` and Qt is still to show it too: Qt's show then writes
// the window's states back as it reads them, and a change that the window manager makes meanwhile
// would be undone. False off X.
bool qtToShowFromOutside(const QWidget& window);

// Whether another program has ever shown `window` while Qt had it hidden, as far as Qt has read
// the window system's reports (QCoreApplication::processEvents reads those that came), whatever
// became of the window since. False off X.
bool everShownFromOutside(const QWidget& window);

}  // namespace ui
