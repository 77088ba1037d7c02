#pragma once
// Another program's published window through the X helper, checked to be that program's.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/window/ForeignWindow.h"

#include "velmora/app/Slides.h"

namespace velmora {

class ForeignX11 : public ForeignWindowPort {
public:
    // The workspaces the window is to be on when it is shown; none: where the manager puts it.
    using Workspaces = std::function<platform::window::WorkspaceList(const platform::window::ForeignWindow&)>;
    explicit ForeignX11(std::string program, Workspaces workspaces = {})
        : program_(std::move(program)), workspaces_(std::move(workspaces)) {}
    PixelRect normalRect(int32_t handle) override;
    void place(int32_t handle, const PixelRect& r, bool shown) override;
    void placeOnTop(int32_t handle, const PixelRect& r) override;
    // Moves the window to (x, y), or by (dx, dy) pixels, when it is shown; a hidden one is placed
    // afresh when it is shown again.
    void moveShown(int32_t handle, int x, int y);
    void moveShownBy(int32_t handle, int dx, int dy);
    // Hides the window when it is shown; true when it was.
    bool hideShown(int32_t handle);

private:
    // Puts the window, about to be shown, onto the given workspaces.
    void toGivenWorkspaces(platform::window::ForeignWindow& window);

    std::string program_;
    Workspaces workspaces_;
};

}  // namespace velmora
