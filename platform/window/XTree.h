#pragma once
// The tree of windows as the X server has it, read over Xlib: a reparenting window manager puts a
// program's top-level window into a frame of its own, a child of the root, and the server stacks
// the root's children.
#include <X11/Xlib.h>

#include <vector>

namespace platform::window {

// The window's children from the bottom to the top of their stack; `parent` gets its parent.
// False when the window is gone.
inline bool queryTree(Display* d, Window w, std::vector<Window>& children, Window* parent = nullptr) {
    Window root = None, up = None, *items = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &up, &items, &count)) return false;
    children.assign(items, items + count);
    if (items) XFree(items);
    if (parent) *parent = up;
    return true;
}

// The child of the root that holds the window: the frame a manager put around it, or the window
// itself; None when it is gone.
inline Window topLevelOf(Display* d, Window w) {
    std::vector<Window> children;
    for (Window parent = None; queryTree(d, w, children, &parent); w = parent)
        if (parent == DefaultRootWindow(d) || parent == None) return w;
    return None;
}

// The window that a child of the root stands for: the program's window that a manager's frame
// holds (the one that carries the manager's WM_STATE), else the child itself (a window the manager
// did not frame, or any window on a bare server).
inline Window clientOf(Display* d, Window child) {
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    std::vector<Window> look{child}, children;
    while (!look.empty()) {
        const Window w = look.back();
        look.pop_back();
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool carries = XGetWindowProperty(d, w, wmState, 0, 0, False, AnyPropertyType, &type, &format, &count,
                                                &after, &data) == Success &&
                             type != None;
        if (data) XFree(data);
        if (carries) return w;
        if (queryTree(d, w, children)) look.insert(look.end(), children.begin(), children.end());
    }
    return child;
}

}  // namespace platform::window
