#pragma once
// The program's link to the window manager, for any window: its own, which Qt shows, and another
// program's (ForeignWindow.h), over an X connection of its own. A window manager answers later
// than asked, or not at all: what the link waits for is followed on the server's reports, and
// looked at again where no answer comes (see actOnOverdueAnswers). Every call survives a window
// that is gone (an X error handler swallows the errors of that call). The parts of the link live in
// link/, one file each: the connection and its reports (Link), the places given (Places), the
// states kept (States), the windows kept above others (AboveOthers), the shows and withdrawals that wait for the manager (ShowWaits) and the
// workspaces (Workspaces).
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::window {

// ---- The link

// Whether a window manager runs on that display: without one nothing minimises or frames a window.
bool windowManagerRuns();
// Whether the window manager that runs follows the desktop rules (it names itself on the root):
// such a manager activates windows, and is asked to activate one.
bool managerFollowsDesktopRules();
// Drops this process's connection (before its server goes away); the next call opens a new one.
void closeDisplay();

// A program with an event loop watches the connection: `watch` gets its file descriptor whenever
// one opens (at once when one is open) and -1 when it closes, and the program calls takeEvents()
// when it is readable. Every call of the link also takes the reports that have come.
void watchConnection(std::function<void(int fd)> watch);
void takeEvents();

// A window manager may drop a request and say nothing of it, merge requests and answer one, or end
// or be replaced while it withdraws a window: `awaited` is called whenever the link starts to wait
// for an answer that may not come, and the program then calls actOnOverdueAnswers a second
// (kQuiet) later, and each second while answersAwaited().
void watchAwaitedAnswers(std::function<void()> awaited);
// Acts where the manager's answer is overdue: a show held for a withdrawal is made once no manager
// runs any more or none has let go of the window within kWithdrawn (one replaced meanwhile never
// will); a map that the manager dropped, or marked shown and left undone, is asked again; a window
// that stands elsewhere than its given place while the manager says nothing is asked there again
// (GivenPlace.h). Each a bounded number of times (kAsksAgain), so that the looks end.
void actOnOverdueAnswers();
// Whether answers are still awaited that actOnOverdueAnswers looks at.
bool answersAwaited();
// Where the link waits for the pointer to leave a place (a window kept above waits to be raised
// over another program's window that the user works in), it hears the pointer's moves, but at most
// a few times a second: `look` is called with how soon the link wants the pointer looked at, and
// the program then calls lookAtPointer() once that time is up.
void watchPointerLooks(std::function<void(std::chrono::milliseconds within)> look);
void lookAtPointer();

// ---- Shows and withdrawals of the program's own windows (link/ShowWaits.cpp)

// One of this program's own windows that it hides and may show again at once (a panel closed and
// opened again): watchOwnWithdrawal, once the program has hidden it (and the server has Qt's
// unmap), follows the manager's withdrawal; showOwnAfterWithdrawal, as the program shows it again
// (and Qt maps it), makes sure it is shown: a manager still at the withdrawal may drop the
// program's map (icewm on a busy machine leaves the window unmapped), which the link then makes
// again when the manager's report that it let go of the window comes. Nothing waits.
void watchOwnWithdrawal(uint64_t id);
void showOwnAfterWithdrawal(uint64_t id);
// The window `id` of this program, which Qt shows (its show event, before Qt asks for the map): its
// show is looked at as the link looks at a show of another program's window, each second from a
// whole second on, until a look finds it mapped, and its map asked again where the manager dropped
// it (pekwm leaves about one in a hundred new windows unmapped and untaken), marked it shown and
// left it unmapped (fluxbox on a busy machine), or unmapped it again right after it mapped it
// (fluxbox at a restore); one still withdrawing the window is waited for as above. forgetOwnShow
// ends that as Qt hides the window.
void watchOwnShow(uint64_t id);
void forgetOwnShow(uint64_t id);

// ---- Keeping above others (link/AboveOthers.cpp)

// Where the program's own window is in its show: shown (its map asked), about to be mapped (Qt's
// show event, before Qt asks for the map), or about to be mapped by a toolkit that writes the
// keep-above state on the window itself as it maps it (Qt, for a window that stays on top).
enum class OwnShow { Shown, BeforeMap, BeforeMapStateByToolkit };
// Keeps the window `id` of this program above others, or takes that away (a window manager that
// follows the usual desktop rules is asked; without one, or on a window about to be mapped, the
// window's state is set directly, where its toolkit does not set it).
bool setOwnKeepAbove(uint64_t id, bool above, OwnShow show = OwnShow::Shown);

// ---- States (link/States.cpp)

// Whether the window `id` carries the keep-above state.
bool hasKeepAbove(uint64_t id);
// Asks the window manager to give the window `id` of this program the state named (such as
// "_NET_WM_STATE_SKIP_TASKBAR"), or to take it away; the window's own state property is left to
// the caller.
void askManagerForState(uint64_t id, const char* state, bool add);

// ---- Workspaces (link/Workspaces.cpp)

// The workspace number that the desktop rules give a window on every workspace ("sticky").
inline constexpr uint32_t kEveryWorkspace = 0xFFFFFFFF;
// The workspaces a window is on, by their numbers (kEveryWorkspace: every one): one, or several
// under a manager that puts a window on more than one at once (ctwm lists each); none where no
// manager gave it one.
using WorkspaceList = std::vector<uint32_t>;

// The workspaces the window `id` of this program is on, as the manager keeps them.
WorkspaceList ownWorkspaces(uint64_t id);
// Puts the window `id` of this program, which it shows, onto the workspaces `desktops`, as
// ForeignWindow::setWorkspaces does; a window about to be mapped (`beforeMap`) only carries them:
// no manager holds it yet.
bool setOwnWorkspaces(uint64_t id, const WorkspaceList& desktops, bool beforeMap = false);

}  // namespace platform::window
