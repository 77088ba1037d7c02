#pragma once
// No window of the program asks for the user's attention. A window manager may mark a window that
// it maps without the focus as demanding attention all the same: metacity one that it maps over
// the active window (the other program's show asks for no focus), icewm one that another program
// mapped before Qt first showed it (Qt then gives the window its user time); icewm then gives it a
// taskbar entry, though it is kept off the taskbar.
class QWidget;

namespace ui {

// From now on the manager is asked to take that mark away whenever it sets it on `window`; on X
// only. Once per window, however often called.
void askNoAttention(QWidget& window);

}  // namespace ui
