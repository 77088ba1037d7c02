#include "platform/window/link/Workspaces.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/XManager.h"
#include "platform/window/link/Link.h"
#include "platform/window/link/States.h"

namespace platform::window::link::workspaces {

namespace {

// The names of the workspaces that a manager which keeps a record of its own of the workspaces
// each window is on lists on the root (ctwm: WM_WORKSPACESLIST), in the order of their numbers;
// none under any other manager.
std::vector<std::string> workspaceNames(Display* d) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    if (XGetWindowProperty(d, DefaultRootWindow(d), atom(d, "WM_WORKSPACESLIST"), 0, 4096, False, XA_STRING, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        // The names one after another, each ended by a null.
        const char* name = reinterpret_cast<const char*>(data);
        const char* const end = format == 8 ? name + count : name;
        while (name < end) {
            names.emplace_back(name, strnlen(name, static_cast<size_t>(end - name)));
            name += names.back().size() + 1;
        }
        XFree(data);
    }
    return names;
}

// Has the window mapped in the normal state (WM_HINTS' initial state), whatever it carries from
// before: a manager that keeps a record of its own and finds no initial state may read the
// withdrawn state it left on a window as one it need not care for, and show the window on the
// workspace shown whichever workspace the window is on (ctwm did so with a panel opened while
// another workspace was shown). Read and written while the server holds the window's own program,
// which writes the hints too.
void mappedNormal(Display* d, Window w) {
    const ServerHeld held(d);
    XWMHints* hints = XGetWMHints(d, w);
    if (!hints) hints = XAllocWMHints();
    if (hints && (!(hints->flags & StateHint) || hints->initial_state != NormalState)) {
        hints->flags |= StateHint;
        hints->initial_state = NormalState;
        XSetWMHints(d, w, hints);
    }
    if (hints) XFree(hints);
}

// Writes the workspaces into the record of a manager that keeps one of its own (ctwm:
// WM_OCCUPATION, the workspaces' names), and has the window mapped normal there. Such a manager
// reads the record over the number when it takes a window again, and leaves it on a window that it
// let go of (a panel shown again came back onto the workspace it was hidden on); the desktop rules'
// request takes a window off the workspace shown only, whatever else it is on. It follows a change
// of the record at once. Nothing under any other manager.
void recordOfManager(Display* d, Window w, const WorkspaceList& desktops) {
    const auto names = workspaceNames(d);
    if (names.empty()) return;
    std::string record;
    for (const uint32_t desktop : desktops) {
        if (desktop == kEveryWorkspace) {
            record = std::string("all") + '\0';
            break;
        }
        if (desktop < names.size()) record += names[desktop] + '\0';
    }
    if (record.empty()) return;
    XChangeProperty(d, w, atom(d, "WM_OCCUPATION"), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(record.data()), static_cast<int>(record.size()));
    mappedNormal(d, w);
}

// The workspace shown, where the manager names one.
std::optional<unsigned long> shownWorkspace(Display* d) {
    const auto shown = cardinals(d, DefaultRootWindow(d), atom(d, "_NET_CURRENT_DESKTOP"), XA_CARDINAL);
    if (shown.empty()) return std::nullopt;
    return shown.front();
}

// Whether the list is the workspace shown alone.
bool shownAlone(Display* d, const WorkspaceList& desktops) {
    const auto shown = shownWorkspace(d);
    return desktops.size() == 1 && shown && desktops.front() == *shown;
}

}  // namespace

void putOntoWorkspaces(Display* d, Window w, const WorkspaceList& desktops, states::Map map, bool beforeMap) {
    if (desktops.empty()) return;
    const char* sticky = "_NET_WM_STATE_STICKY";
    const bool every = std::find(desktops.begin(), desktops.end(), kEveryWorkspace) != desktops.end();
    if (!every && states::hasState(d, w, sticky)) states::setState(d, w, sticky, false, map);
    const std::vector<long> items(desktops.begin(), desktops.end());
    // A window no manager has taken yet that goes onto the workspace shown carries no number:
    // every manager maps it there, and one that reads the number one lower (fvwm, to which 0 is
    // none) would map it on the workspace below and show that one.
    if ((beforeMap || states::heldByWindow(d, w, map)) && shownAlone(d, desktops))
        XDeleteProperty(d, w, atom(d, "_NET_WM_DESKTOP"));
    else
        XChangeProperty(d, w, atom(d, "_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
    recordOfManager(d, w, desktops);
    if (!beforeMap && followsDesktopRules(d))
        askManager(d, w, "_NET_WM_DESKTOP", {items.front(), 1 /* a normal program asks */});
    if (every) states::setState(d, w, sticky, true, map);
}

bool onShownWorkspace(Display* d, Window w) {
    const auto shown = shownWorkspace(d);
    const auto on = cardinals(d, w, atom(d, "_NET_WM_DESKTOP"), XA_CARDINAL);
    return !shown || on.empty() || std::any_of(on.begin(), on.end(), [&shown](unsigned long desktop) {
               return desktop == *shown || desktop == kEveryWorkspace;
           });
}

}  // namespace platform::window::link::workspaces

namespace platform::window {

WorkspaceList ownWorkspaces(uint64_t id) {
    std::vector<unsigned long> items;
    link::guarded(id, [&](Display* d, Window w) { items = cardinals(d, w, link::atom(d, "_NET_WM_DESKTOP"), XA_CARDINAL); });
    return {items.begin(), items.end()};
}

bool setOwnWorkspaces(uint64_t id, const WorkspaceList& desktops, bool beforeMap) {
    const auto map = beforeMap ? link::states::Map::NotAsked : link::states::Map::Asked;
    return id != 0 && link::guarded(id, [&](Display* d, Window w) {
               link::workspaces::putOntoWorkspaces(d, w, desktops, map, beforeMap);
           });
}

}  // namespace platform::window
