/*
 * Asks the X server, over a short-lived connection of its own, for a window's bounding rectangles
 * and joins them into one region.
 */
#include "platform/ui/testing/X11Shape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace testkit {

QRegion shapeOnServer(WId window) {
    Display* d = XOpenDisplay(nullptr);
    // No display gives an empty region, just as an empty shape does.
    if (!d) return {};
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(d, window, ShapeBounding, &count, &ordering);
    QRegion region;
    for (int i = 0; i < count; ++i) region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    if (rects) XFree(rects);
    XCloseDisplay(d);
    return region;
}

}  // namespace testkit
