#pragma once
// What the screen of a real X server shows (tests on a private X server).
class QWidget;

namespace testkit {

// Whether the screen shows the window's own picture, as the window renders it now, where the
// window lies: every pixel of its area as its own.
bool showsItsPicture(QWidget& window);

}  // namespace testkit
