#pragma once
// Placing, showing, hiding, closing and raising a window of another program by the id that the
// program published, through the program's link to the window manager (ManagerLink.h). Every call
// acts only on a window that still belongs to the program it was published for, so a stale or
// re-used id never touches a stranger's window.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/window/ManagerLink.h"

namespace platform::window {

// A window's own rectangle on the screen, without a frame that a window manager drew around it:
// the places that ForeignWindow asks for are those of the window's own top-left corner.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // root coordinates, pixels
};

class ForeignWindow {
public:
    // The window `id` published by `program` ("Sonbra"); nothing when `id` is 0 or negative, no
    // display answers, the window is gone, or it belongs to another program. A window belongs to
    // `program` when its WM_CLASS name or class is `program`, or its _NET_WM_PID names a process
    // running an executable called `program` (letter case ignored).
    static std::optional<ForeignWindow> find(int64_t id, std::string_view program);

    uint64_t id() const { return id_; }

    // Each returns false when the window is gone by now.
    // Gives the window's own top-left corner (not a frame's) the place (x, y), and the size asked;
    // the window is brought there whatever the manager makes of the request (GivenPlace.h).
    bool move(int x, int y);
    bool moveResize(int x, int y, int width, int height);
    // A show that comes while the window manager is still withdrawing the window after a hide is
    // held, and made when the manager reports that it let go of the window: a manager still at the
    // withdrawal drops a show that comes meanwhile, or its place. A hide before then takes it back;
    // a window gone by then drops it. Where no manager runs any more, or none has let go of the
    // window within kWithdrawn, the show is made all the same (see actOnOverdueAnswers). Nothing
    // waits. A window hidden here comes back with the states it had then (kept off the taskbar,
    // say), which a manager takes away as it lets go of a window.
    bool show();
    bool hide();
    // Asks the window to close (WM_DELETE_WINDOW), as a window manager's close button does.
    bool close();
    // Keeps the window above others, or takes that away.
    bool setKeepAbove(bool above);
    // Keeps it above others and shows it above them with its top-left corner at (x, y), keeping
    // its size, without giving it the focus. Under a window manager the raise waits for the
    // manager to have shown it; a show held as show() holds one keeps all of it until then.
    bool placeOnTop(int x, int y);

    // Puts the window onto the workspaces `desktops` (kEveryWorkspace: onto all of them, and
    // sticky, as a manager may put a window there only by that state; onto others a sticky window
    // gives the state up): set on the window for a manager to read when it takes it, and asked of
    // one that has taken it. Nothing for an empty list.
    bool setWorkspaces(const WorkspaceList& desktops);

    std::optional<Geometry> geometry() const;
    // Whether the window is mapped, or will be: its show is held (see show), or the manager has yet to
    // map it.
    bool mapped() const;

private:
    explicit ForeignWindow(uint64_t id) : id_(id) {}
    uint64_t id_;
};

}  // namespace platform::window
