/*
 * Moves, shows and hides another program's window by its handle. Each public call looks the window
 * up anew under the program's name, so nothing is kept between calls and a window that is not
 * found is left out quietly.
 */
#include "velmora/app/ForeignX11.h"

namespace velmora {

using platform::window::ForeignWindow;

PixelRect ForeignX11::normalRect(int32_t handle) {
    const auto window = ForeignWindow::find(handle, program_);
    const auto g = window ? window->geometry() : std::nullopt;
    if (!g) return {};
    // Right and bottom lie just past the window: x 10 and width 200 give right 210. place()
    // subtracts them again.
    return {g->x, g->y, g->x + g->width, g->y + g->height};
}

void ForeignX11::place(int32_t handle, const PixelRect& r, bool shown) {
    auto window = ForeignWindow::find(handle, program_);
    if (!window) return;
    if (!shown) {
        window->hide();
        return;
    }
    // Place and workspaces come before show(), so a hidden window does not appear elsewhere first
    // and then jump.
    window->moveResize(r.left, r.top, r.right - r.left, r.bottom - r.top);
    toGivenWorkspaces(*window);
    window->show();
}

void ForeignX11::moveShown(int32_t handle, int x, int y) {
    auto window = ForeignWindow::find(handle, program_);
    if (window && window->mapped()) window->move(x, y);
}

void ForeignX11::moveShownBy(int32_t handle, int dx, int dy) {
    auto window = ForeignWindow::find(handle, program_);
    if (!window || !window->mapped()) return;
    if (const auto g = window->geometry()) window->move(g->x + dx, g->y + dy);
}

bool ForeignX11::hideShown(int32_t handle) {
    auto window = ForeignWindow::find(handle, program_);
    // True needs both: the window was shown and hide() reported success.
    return window && window->mapped() && window->hide();
}

void ForeignX11::placeOnTop(int32_t handle, const PixelRect& r) {
    auto window = ForeignWindow::find(handle, program_);
    if (!window) return;
    toGivenWorkspaces(*window);
    // Only the corner of the rectangle is used; its size is not passed on.
    window->placeOnTop(r.left, r.top);
}

void ForeignX11::toGivenWorkspaces(ForeignWindow& window) {
    if (!workspaces_) return;
    if (const auto desktops = workspaces_(window); !desktops.empty()) window.setWorkspaces(desktops);
}

}  // namespace velmora
