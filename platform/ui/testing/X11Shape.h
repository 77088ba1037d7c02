#pragma once
// The shape that the X server holds for a window (tests on a private X server).
#include <QRegion>
#include <QWidget>

namespace testkit {

QRegion shapeOnServer(WId window);

}  // namespace testkit
