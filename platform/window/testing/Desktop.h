#pragma once
// What a person sees of the windows on the test's X server, read the same way with a window
// manager or without one: under a reparenting manager the root's children are its frames, each
// standing for the program's window it holds.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

// The top-level windows from the bottom to the top of the stack, as the server stacks them: the
// root's children, a manager's frame read as the window it holds.
std::vector<uint64_t> stackingOrder();

// The shown top-level windows of the process `pid` (by their _NET_WM_PID), bottom to top.
std::vector<uint64_t> shownWindowsOf(pid_t pid);

// Whether `upper` stands above `lower` in the stacking order (false when either is not in it).
bool stackedAbove(uint64_t upper, uint64_t lower);

// Whether the X server and the window manager have carried out every request that reached the
// server before the call, within `bound`: under a manager, a question that it answers in the
// order of its work (a move of a window of the test's own that is never shown) has been answered.
// A program's own requests reach the server first (Qt's: QGuiApplication::sync).
bool caughtUp(std::chrono::milliseconds bound);

// The name of this program's executable, as the link to the window manager checks a window's owner by it.
std::string thisProgram();

// Whether the window is mapped and all its ancestors are: it can be seen.
bool viewable(uint64_t window);

// Where the window's top-left corner lies on the screen (the window itself, not a frame a
// manager put around it); nothing when it is gone.
struct ScreenPlace {
    int x = 0, y = 0;
    friend bool operator==(const ScreenPlace&, const ScreenPlace&) = default;
};
std::optional<ScreenPlace> screenPlace(uint64_t window);

// The rectangle of the window itself on the screen (its own place and size, without a frame).
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};
std::optional<ScreenRect> ownRect(uint64_t window);

// The rectangle that the window takes on the screen with the frame a manager drew around it, as
// the server has them: the window's own place and size widened by the frame that the manager
// names (_NET_FRAME_EXTENTS); nothing when it is gone. (A manager's frame window can be larger
// than what it draws: metacity's has borders for resizing that are not drawn.)
std::optional<ScreenRect> outerRect(uint64_t window);

// The text that a person copies from the window: a click on it in the upper part of the window
// (where a message box shows its text), Ctrl+A and Ctrl+C, read back from the clipboard; empty
// when nothing is copied within `bound`. The clicks go down the window's middle until one copies.
std::string copiedText(uint64_t window, std::chrono::milliseconds bound);

// Whether the window carries the state named (such as "_NET_WM_STATE_SKIP_TASKBAR").
bool hasNetWmState(uint64_t window, const char* state);
// Whether it carries the state that keeps it above others.
inline bool keptAbove(uint64_t window) { return hasNetWmState(window, "_NET_WM_STATE_ABOVE"); }

// The pointer as a person uses it, through the X server (which hands a press to the window
// manager first when one runs): moved to (x, y) on the screen; its first button pressed and
// released where it rests, without a move; or the press and the release apart, as a hand that
// holds the button makes them.
void movePointer(int x, int y);
// The pointer put at (x, y) by a program (a warp, as `xdotool mousemove` makes it): no device moved.
void warpPointer(int x, int y);
void clickWhereThePointerRests();
void pressWhereThePointerRests();
void releaseWhereThePointerRests();

// The window's names as tools and window lists read them: WM_NAME, which older tools read
// (`xdotool search --name`, a manager's window menu), and _NET_WM_NAME in UTF-8; empty where the
// window has none.
struct WindowNames {
    std::string wmName, netWmName;
};
WindowNames windowNames(uint64_t window);

// Asks for the window at (x, y) from a connection of the test's own, as a tool or a pager does:
// under a window manager, a request that the manager answers.
void moveFromOutside(uint64_t window, int x, int y);
// Asks for the window at (x, y) as a pager or `wmctrl -i -r W -e 0,x,y,-1,-1` does: the move of the
// desktop rules (_NET_MOVERESIZE_WINDOW, by the window's own gravity), which a manager answers;
// where the manager names no such move, as moveFromOutside.
void moveAsPager(uint64_t window, int x, int y);

// Minimises the window and restores it as a taskbar does, from a connection of the test's own:
// the iconify request of the usual window rules (WM_CHANGE_STATE, as `xdotool windowminimize`
// sends it), and the activation that a pager asks for (_NET_ACTIVE_WINDOW), which brings an
// iconified window back. Both are requests that a window manager answers.
void minimiseFromOutside(uint64_t window);
void restoreFromOutside(uint64_t window);

// Shows another program's window (a stand-in's) as that program does, and activates and raises it
// as a click on it does: the activation that a taskbar asks for and the raise, requests that a
// window manager answers.
void showFromOutside(uint64_t window);
void activateFromOutside(uint64_t window);

// Asks for the window's close as `wmctrl -c` or a taskbar does: through the window manager
// (_NET_CLOSE_WINDOW), which sends the window the close message; without a manager, that message
// (WM_DELETE_WINDOW) itself.
void closeFromOutside(uint64_t window);

// Ends the X connection of the program that made the window, as `xdotool windowkill` does.
void killClientOf(uint64_t window);

// Whether the running window manager names the hint (such as "_NET_WM_STATE_STICKY") among those
// of the desktop rules that it supports (_NET_SUPPORTED); false without a manager.
bool managerSupports(const char* hint);

// The window the manager reports active (_NET_ACTIVE_WINDOW on the root); nothing when none is.
std::optional<uint64_t> activeWindow();

// Workspaces as a pager or `wmctrl` sees and changes them, from a connection of the test's own:
// every workspace the window is on (_NET_WM_DESKTOP: a manager may list several, as ctwm does for
// a window on more than one; 0xFFFFFFFF on every one; none where no manager gave it one); the one
// workspace it is on (nothing when it is on none or on several); the window sent to another
// workspace or onto every one (`wmctrl -i -r W -t N`); the workspace shown, and showing one
// (`wmctrl -s N`). The sending and the showing are requests a manager answers.
std::vector<uint32_t> workspacesOf(uint64_t window);
std::optional<uint32_t> workspaceOf(uint64_t window);
void toWorkspaceFromOutside(uint64_t window, uint32_t desktop);
std::optional<uint32_t> shownWorkspace();
void showWorkspace(uint32_t desktop);

// Asks the window manager, as a pager or `wmctrl -i -r W -b add,STATE` (or `remove,`) does, to give
// the window the state named (such as "_NET_WM_STATE_SKIP_TASKBAR") or to take it away. The sticky
// state puts a window onto every workspace.
void changeStateFromOutside(uint64_t window, const char* state, bool add);
inline void setStickyFromOutside(uint64_t window, bool sticky) {
    changeStateFromOutside(window, "_NET_WM_STATE_STICKY", sticky);
}

// A borderless, hidden top-level window of another program (its WM_CLASS is `program`), on a
// connection of its own, as the companions' windows are; gone with the object.
class StandInWindow {
public:
    StandInWindow(const char* program, int width, int height);
    ~StandInWindow();
    StandInWindow(const StandInWindow&) = delete;
    StandInWindow& operator=(const StandInWindow&) = delete;
    uint64_t id() const { return id_; }
    // How many presses of a pointer button its program has had on the window so far.
    int presses();

private:
    void* display_;
    uint64_t id_ = 0;
    int presses_ = 0;
};

// The requests that programs send a window manager as client messages to the root (such as
// "_NET_RESTACK_WINDOW"), heard as the manager hears them from the moment the object is made,
// on a connection of its own.
class ManagerRequests {
public:
    ManagerRequests();
    ~ManagerRequests();
    ManagerRequests(const ManagerRequests&) = delete;
    ManagerRequests& operator=(const ManagerRequests&) = delete;
    // Whether a request `type` about `window` has come that was not taken before, naming the atom
    // `naming` among its first items where given (the state of a _NET_WM_STATE request); takes it.
    bool take(const char* type, uint64_t window, const char* naming = nullptr);

private:
    struct Request {
        std::string type;
        uint64_t window;
        long items[5];
    };
    void* display_;
    std::vector<Request> heard_;
};

}  // namespace testkit
