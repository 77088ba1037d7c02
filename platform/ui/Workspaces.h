#pragma once
// A window that is a part of another to the user (a panel of the main window, another program's
// window laid over it) stays on the workspaces of that window: when the desktop sends the owner to
// another workspace, or onto every one, the parts go along, and a part shown later maps where the
// owner is. A manager that puts a part elsewhere all the same (one still withdrawing it drops the
// workspace it carried) is asked to put it back. On X only, under a manager that keeps workspaces
// by the desktop rules (_NET_WM_DESKTOP; every workspace also as the sticky state).
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/window/ForeignWindow.h"

namespace ui {

using platform::window::WorkspaceList;

// The workspaces `window` is on (see WorkspaceList); none when no manager keeps workspaces, or off
// X.
WorkspaceList workspacesOf(const QWidget& window);

// From now on `part` is on the workspaces of `owner`: it carries them before each map, and is asked
// onto them whenever the manager reports the owner on others while the part is shown, or the part
// on others than the owner's.
void keepOnWorkspaceOf(QWidget& part, QWidget& owner);

// The same for another program's window that is a part of `owner`: `part` gives it, or nothing
// when there is none (it is read at each change). Whoever shows it has the program hear it
// (hearWorkspacesOf) and puts it onto the owner's workspaces (workspacesOf) first.
using ForeignPart = std::function<std::optional<platform::window::ForeignWindow>()>;
void keepOnWorkspaceOf(ForeignPart part, QWidget& owner);

// From now on the program hears the manager's changes of the workspaces of `part`, another
// program's window that is kept on the workspaces of `owner` (the program hears those of its own
// windows anyway): should the manager put it elsewhere, it is asked back.
void hearWorkspacesOf(const platform::window::ForeignWindow& part, QWidget& owner);

}  // namespace ui
