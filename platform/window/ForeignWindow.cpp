/*
 * Carries out requests on another program's window by handing guarded() a callback that gets the
 * display and the window; its result tells whether the window was there. A caller starts at
 * find(), which checks the id and the owner and yields an object that holds nothing but the id.
 * What has to outlast a call, such as a given place or a show that waits, is kept by the link's
 * parts. The calls that place the window therefore record the place there before they ask for
 * anything.
 */
#include "platform/window/ForeignWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/window/link/AboveOthers.h"
#include "platform/window/link/Link.h"
#include "platform/window/link/Places.h"
#include "platform/window/link/ShowWaits.h"
#include "platform/window/link/States.h"
#include "platform/window/link/Workspaces.h"

namespace platform::window {

namespace {

using link::guarded;

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts keep a negative char out of std::tolower, where it would be undefined.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The executable name of a local process, empty when it is unknown.
std::string processProgram(unsigned long pid) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (!ec) return exe.filename().string();
    // The exe link of another user's process may be unreadable, while comm can still be read. The
    // kernel cuts comm to 15 characters, so a longer name matches only through exe.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

bool belongsTo(Display* d, Window w, std::string_view program) {
    XClassHint hint{};
    if (XGetClassHint(d, w, &hint)) {
        const bool match = (hint.res_name && sameName(hint.res_name, program)) ||
                           (hint.res_class && sameName(hint.res_class, program));
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (match) return true;
    }
    // Reached only when neither class string matched; a missing property gives an empty list,
    // which counts as no match.
    const auto pid = cardinals(d, w, link::atom(d, "_NET_WM_PID"), XA_CARDINAL);
    return !pid.empty() && pid[0] > 0 && sameName(processProgram(pid[0]), program);
}

// Whether the link asked the window's map: its own program may have asked it too, unknown to the link.
link::states::Map mapByLink(Window w) {
    return link::shows::mapAsked(w) ? link::states::Map::Asked : link::states::Map::NotAsked;
}

}  // namespace

std::optional<ForeignWindow> ForeignWindow::find(int64_t id, std::string_view program) {
    if (id <= 0) return std::nullopt;
    bool owned = false;
    const bool alive = guarded(static_cast<uint64_t>(id), [&](Display* d, Window w) {
        XWindowAttributes a{};
        owned = XGetWindowAttributes(d, w, &a) && belongsTo(d, w, program);
    });
    if (!alive || !owned) return std::nullopt;
    return ForeignWindow(static_cast<uint64_t>(id));
}

bool ForeignWindow::move(int x, int y) {
    return guarded(id_, [&](Display* d, Window w) {
        link::places::give(d, w, {x, y});
        XMoveWindow(d, w, x, y);
    });
}

bool ForeignWindow::moveResize(int x, int y, int width, int height) {
    return guarded(id_, [&](Display* d, Window w) {
        link::places::give(d, w, {x, y});
        // X refuses a size of zero, and a negative one would turn huge as unsigned: a width of -5
        // is asked as 1.
        XMoveResizeWindow(d, w, x, y, static_cast<unsigned>(std::max(1, width)), static_cast<unsigned>(std::max(1, height)));
    });
}

bool ForeignWindow::show() {
    return guarded(id_, [](Display* d, Window w) { link::shows::show(d, w, false); });
}

bool ForeignWindow::hide() { return guarded(id_, link::shows::withdrawKeepingStates); }

bool ForeignWindow::close() {
    return guarded(id_, [](Display* d, Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = link::atom(d, "WM_PROTOCOLS");
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(link::atom(d, "WM_DELETE_WINDOW"));
        e.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server sends the message to the client that created the
        // window, whatever events it selected.
        XSendEvent(d, w, False, NoEventMask, &e);
    });
}

bool ForeignWindow::setKeepAbove(bool above) {
    return guarded(id_, [&](Display* d, Window w) { link::above::keep(d, w, above, mapByLink(w)); });
}

bool ForeignWindow::placeOnTop(int x, int y) {
    return guarded(id_, [&](Display* d, Window w) {
        link::places::give(d, w, {x, y});
        link::shows::show(d, w, true);
    });
}

bool ForeignWindow::setWorkspaces(const WorkspaceList& desktops) {
    return guarded(id_,
                   [&](Display* d, Window w) { link::workspaces::putOntoWorkspaces(d, w, desktops, mapByLink(w)); });
}

std::optional<Geometry> ForeignWindow::geometry() const {
    std::optional<Geometry> g;
    const bool alive = guarded(id_, [&](Display* d, Window w) {
        XWindowAttributes a{};
        // The attributes' x and y count from the parent, which may be a manager's frame: 4 pixels
        // inside a frame at 100, x reads 4, not 104. Only the size is taken from them.
        const auto at = link::ownPlace(d, w);
        if (at && XGetWindowAttributes(d, w, &a)) g = Geometry{at->x, at->y, a.width, a.height};
    });
    return alive ? g : std::nullopt;
}

bool ForeignWindow::mapped() const {
    bool shown = false;
    const bool alive = guarded(id_, [&](Display* d, Window w) { shown = link::shows::shownOrHeld(d, w); });
    return alive && shown;
}

}  // namespace platform::window
