#pragma once
// A window that is a part of another to the user (a panel of the main window) stays on the
// workspace of that window: when the desktop sends the owner to another workspace, or onto every
// one, the part goes along, and a part shown later maps where the owner is. On X only, under a
// manager that keeps workspaces by the desktop rules (_NET_WM_DESKTOP).
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace ui {

// The workspace `window` is on (platform::window::kEveryWorkspace: every one); nothing when no
// manager keeps workspaces, or off X.
std::optional<uint32_t> workspaceOf(const QWidget& window);

// From now on `part` is on the workspace of `owner`: asked for before each map, and whenever the
// manager reports the owner on another workspace while the part is shown.
void keepOnWorkspaceOf(QWidget& part, QWidget& owner);

// Runs `changed` with the workspace whenever the manager reports `window` on another one (after
// the report, on the window's thread); an empty function ends that.
void onWorkspaceChanged(QWidget& window, std::function<void(uint32_t)> changed);

}  // namespace ui
