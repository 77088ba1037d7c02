#pragma once
// A window that is a part of another to the user (a panel of the main window, another program's
// window laid over it) stays on the workspace of that window: when the desktop sends the owner to
// another workspace, or onto every one, the parts go along, and a part shown later maps where the
// owner is. A manager that maps a part elsewhere all the same (one still withdrawing it drops the
// workspace it carried) is asked to put it back. On X only, under a manager that keeps workspaces
// by the desktop rules (_NET_WM_DESKTOP; every workspace also as the sticky state).
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/window/ForeignWindow.h"

namespace ui {

// The workspace `window` is on (platform::window::kEveryWorkspace: every one); nothing when no
// manager keeps workspaces, or off X.
std::optional<uint32_t> workspaceOf(const QWidget& window);

// From now on `part` is on the workspace of `owner`: it carries the owner's workspace before each
// map, and is asked onto it whenever the manager reports the owner on another workspace while the
// part is shown, or the part on another than the owner's.
void keepOnWorkspaceOf(QWidget& part, QWidget& owner);

// The same for another program's window that is a part of `owner`: `part` gives it, or nothing
// when there is none (it is read at each change). Whoever shows it asks workspaceForPart first.
using ForeignPart = std::function<std::optional<platform::window::ForeignWindow>()>;
void keepOnWorkspaceOf(ForeignPart part, QWidget& owner);

// The workspace that the part `part` of `owner`, another program's window about to be shown, is to
// carry: the owner's, where the manager is then asked to put it back should it map it elsewhere.
std::optional<uint32_t> workspaceForPart(QWidget& owner, const platform::window::ForeignWindow& part);

}  // namespace ui
