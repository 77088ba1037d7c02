#pragma once
// Placing, showing, hiding, closing and raising a window of another program by the id that the
// program published, over its own X connection. Every call survives a window that is gone (an X
// error handler swallows the errors of that call) and acts only on a window that still belongs to
// the program it was published for, so a stale or re-used id never touches a stranger's window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::window {

// The workspace number that the desktop rules give a window on every workspace ("sticky").
inline constexpr uint32_t kEveryWorkspace = 0xFFFFFFFF;
// The workspaces a window is on, by their numbers (kEveryWorkspace: every one): one, or several
// under a manager that puts a window on more than one at once (ctwm lists each); none where no
// manager gave it one.
using WorkspaceList = std::vector<uint32_t>;

// A window's own rectangle on the screen, without a frame that a window manager drew around it:
// the places that ForeignWindow asks for are those of the window's own top-left corner.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // root coordinates, pixels
};

// Whether a window manager runs on that display: without one nothing minimises or frames a window.
bool windowManagerRuns();
// Whether the window manager that runs follows the desktop rules (it names itself on the root):
// such a manager activates windows, and is asked to activate one.
bool managerFollowsDesktopRules();
// Drops this process's connection (before its server goes away); the next call opens a new one.
void closeDisplay();

// What a window manager answers later: a show held while the manager withdraws the window is made
// once it has let go of the window, a window shown on top is raised, and one framed and shown
// elsewhere than asked is asked to its place again, once the manager has taken and shown it; each
// when the X server reports so on this helper's connection. A program with an event loop watches
// the connection: `watch` gets its file descriptor whenever one opens (at once when one is open)
// and -1 when it closes, and the program calls takeEvents() when it is readable. Every call of the
// helper also takes the reports that have come.
void watchConnection(std::function<void(int fd)> watch);
// A window manager may also drop a map, and say nothing of it, or end or be replaced while it
// withdraws a window: `waiting` is called whenever a show made here starts to wait for the manager
// (see lookAtWaitingShows), and the program then calls lookAtWaitingShows a second later, and each
// second while showsWait().
void watchShows(std::function<void()> waiting);
void takeEvents();

class ForeignWindow {
public:
    // The window `id` published by `program` ("Sonbra"); nothing when `id` is 0 or negative, no
    // display answers, the window is gone, or it belongs to another program. A window belongs to
    // `program` when its WM_CLASS name or class is `program`, or its _NET_WM_PID names a process
    // running an executable called `program` (letter case ignored).
    static std::optional<ForeignWindow> find(int64_t id, std::string_view program);

    uint64_t id() const { return id_; }

    // Each returns false when the window is gone by now.
    // Puts the window's own top-left corner (not a frame's) at (x, y), and gives it the size asked.
    bool move(int x, int y);
    bool moveResize(int x, int y, int width, int height);
    // A show that comes while the window manager is still withdrawing the window after a hide is
    // held, and made when the manager reports that it let go of the window (see watchConnection):
    // a manager still at the withdrawal drops a show that comes meanwhile, or its place. A hide
    // before then takes it back; a window gone by then drops it. Where no manager runs any more,
    // or none has let go of the window within seconds, the show is made all the same (see
    // lookAtWaitingShows). Nothing waits. A window that the manager frames and maps elsewhere than
    // it was placed (fvwm maps it lower) is asked to its place again, once; so does placeOnTop. A
    // window hidden here comes back with the states it had then (kept off the taskbar, say), which
    // a manager takes away as it lets go of a window.
    bool show();
    bool hide();
    // Asks the window to close (WM_DELETE_WINDOW), as a window manager's close button does.
    bool close();
    // Keeps the window above others, or takes that away.
    bool setKeepAbove(bool above);
    // Keeps it above others and shows it above them with its top-left corner at (x, y), keeping
    // its size, without giving it the focus. Under a window manager the raise waits for the
    // manager to have shown it (see watchConnection); a show held as show() holds one keeps all of
    // it until then.
    bool placeOnTop(int x, int y);

    // Puts the window onto the workspaces `desktops` (kEveryWorkspace: onto all of them, and
    // sticky, as a manager may put a window there only by that state; onto others a sticky window
    // gives the state up): set on the window for a manager to read when it takes it, and asked of
    // one that has taken it. Nothing for an empty list.
    bool setWorkspaces(const WorkspaceList& desktops);

    std::optional<Geometry> geometry() const;
    // Whether the window is mapped, or will be: its show is held (see show).
    bool mapped() const;

private:
    explicit ForeignWindow(uint64_t id) : id_(id) {}
    uint64_t id_;
};

// The owner's view of its own windows, which need no ownership check.
// One of this program's own windows that it hides and may show again at once (a panel closed and
// opened again): watchOwnWithdrawal, as the program has hidden it, follows the manager's
// withdrawal; showOwnAfterWithdrawal, as the program shows it again (and Qt maps it), makes sure it
// is shown: a manager still at the withdrawal may drop the program's map (icewm on a busy machine
// leaves the window unmapped), which the helper then makes again when the manager's report that it
// let go of the window comes (see watchConnection). Nothing waits.
void watchOwnWithdrawal(uint64_t id);
void showOwnAfterWithdrawal(uint64_t id);

// Looks again at the shows made here that wait for the window manager. A manager may drop a
// request to map a window (pekwm leaves about one in a hundred new windows unmapped and untaken):
// the map of a window whose show has waited a second for a manager that has neither mapped nor
// taken it is asked again, a few times at most; a window once mapped is never asked again, whatever
// becomes of it (its program may hide it). A show held for a withdrawal is made once no manager
// runs any more, or none has let go of the window within seconds (one replaced meanwhile never
// will).
void lookAtWaitingShows();
// Whether shows made here still wait for something that lookAtWaitingShows looks at.
bool showsWait();
// The same for the window `id` of this program, which Qt mapped a while ago and still shows: its
// map is asked again when the manager dropped it, or marked it shown and left it unmapped (fluxbox
// on a busy machine); one still withdrawing the window is waited for as above. True when it was
// asked again.
bool askOwnMapAgainIfDropped(uint64_t id);

// Keeps the window `id` of this program above others, or takes that away (a window manager that
// follows the usual desktop rules is asked; without one the window's state is set directly).
bool setOwnKeepAbove(uint64_t id, bool above);
// Whether the window `id` carries the keep-above state.
bool hasKeepAbove(uint64_t id);
// The workspaces the window `id` of this program is on, as the manager keeps them.
WorkspaceList ownWorkspaces(uint64_t id);
// Puts the window `id` of this program onto the workspaces `desktops`, as setWorkspaces does; a
// window about to be mapped (`beforeMap`) only carries them: no manager holds it yet.
bool setOwnWorkspaces(uint64_t id, const WorkspaceList& desktops, bool beforeMap = false);
// Asks the window manager to give the window `id` of this program the state named (such as
// "_NET_WM_STATE_SKIP_TASKBAR"), or to take it away; the window's own state property is left to
// the caller.
void askManagerForState(uint64_t id, const char* state, bool add);

}  // namespace platform::window
