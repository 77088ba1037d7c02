#pragma once
// Reading a window property of 32-bit items (windows, atoms, cardinals) over Xlib.
#include <X11/Xlib.h>

#include <vector>

namespace platform::window {

// The items of the property, empty when it is missing or not of 32-bit items.
inline std::vector<unsigned long> cardinals(Display* d, Window w, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) == Success &&
        data) {
        if (format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            out.assign(items, items + count);
        }
        XFree(data);
    }
    return out;
}

}  // namespace platform::window
