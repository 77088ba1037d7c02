#include "platform/window/link/UserInput.h"

#include <X11/extensions/XInput2.h>

namespace platform::window::link::input {

namespace {

struct Hearing {
    bool looked = false;  // whether the server was asked for raw input
    int opcode = -1;      // the extension's, or -1 where the server has no raw input
    bool moves = false, presses = false;
};

Hearing& hearing() {
    static Hearing h;
    return h;
}

// Raw input comes to the root whichever program holds the pointer from version 2.1 of the extension
// on; an older server still reports it while none does.
int opcodeOf(Display* d) {
    Hearing& h = hearing();
    if (!h.looked) {
        h.looked = true;
        int event = 0, error = 0, major = 2, minor = 2;
        if (!XQueryExtension(d, "XInputExtension", &h.opcode, &event, &error) ||
            XIQueryVersion(d, &major, &minor) != Success || major < 2)
            h.opcode = -1;
    }
    return h.opcode;
}

// Asks nothing of the server (it runs inside Xlib's look through the queue too): raw input comes
// only once hear() has found the extension.
Heard kindOf(const XEvent& e) {
    if (e.type != GenericEvent || hearing().opcode < 0 || e.xcookie.extension != hearing().opcode)
        return Heard::Nothing;
    if (e.xcookie.evtype == XI_RawMotion) return Heard::Move;
    return e.xcookie.evtype == XI_RawButtonPress ? Heard::Press : Heard::Nothing;
}

}  // namespace

void hear(Display* d, bool moves, bool presses) {
    Hearing& h = hearing();
    if ((moves == h.moves && presses == h.presses) || opcodeOf(d) < 0) return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (moves) XISetMask(bits, XI_RawMotion);
    if (presses) XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(d, DefaultRootWindow(d), &mask, 1);
    h.moves = moves;
    h.presses = presses;
}

// A press of a button that clicks (the first three): the wheel's turns come as presses too.
Heard heard(Display* d, const XEvent& e) {
    const Heard kind = kindOf(e);
    if (kind != Heard::Press) return kind;
    XGenericEventCookie cookie = e.xcookie;
    if (!XGetEventData(d, &cookie)) return Heard::Nothing;
    const int button = static_cast<const XIRawEvent*>(cookie.data)->detail;
    XFreeEventData(d, &cookie);
    return button >= 1 && button <= 3 ? Heard::Press : Heard::Nothing;
}

// Looks through the queue without taking anything from it.
bool moveQueued(Display* d) {
    if (XEventsQueued(d, QueuedAlready) == 0) return false;
    XEvent found;
    int matched = 0;
    const auto noteMove = [](Display*, XEvent* e, XPointer count) -> Bool {
        if (kindOf(*e) == Heard::Move) ++*reinterpret_cast<int*>(count);
        return False;
    };
    XCheckIfEvent(d, &found, noteMove, reinterpret_cast<XPointer>(&matched));
    return matched > 0;
}

void forgetAll() { hearing() = {}; }

}  // namespace platform::window::link::input
