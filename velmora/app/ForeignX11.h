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
    // The workspace the window is to be on when it is shown; nothing: where the manager puts it.
    using Workspace = std::function<std::optional<uint32_t>()>;
    explicit ForeignX11(std::string program, Workspace workspace = {})
        : program_(std::move(program)), workspace_(std::move(workspace)) {}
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
    // Puts the window, about to be shown, onto the given workspace.
    void toGivenWorkspace(platform::window::ForeignWindow& window);

    std::string program_;
    Workspace workspace_;
};

}  // namespace velmora
