// Sonbra on a private X server, shown the way the main program shows it: by its published id,
// from another X connection. The window is painted, cut to its outline, hidden again, and the
// program still ends with the run.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "shared/testing/ProgramRun.h"
#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/QtWindowErrors.h"
#include "platform/window/testing/XvfbServer.h"
#include "shared/StoreEntries.h"

// Last: Xlib's macros would rename things in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace entry = shared::entry;
using shared::testing::eventually;
using namespace std::chrono_literals;

class XServer : public ::testing::Environment {
public:
    void SetUp() override { server_ = std::make_unique<testkit::XvfbServer>(); }
    void TearDown() override {
        platform::window::closeDisplay();
        server_.reset();
    }

private:
    std::unique_ptr<testkit::XvfbServer> server_;
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new XServer);

// The colour of screen pixel (x, y), as 0xRRGGBB.
unsigned long screenPixel(int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
    if (image) XDestroyImage(image);
    XCloseDisplay(display);
    return pixel;
}

TEST(SonbraX11, ShownByItsIdItIsPaintedInsideItsOutline) {
    shared::testing::ProgramRun run;
    run.setEnv("QT_QPA_PLATFORM", "xcb");
    run.setEnv("SDL_AUDIODRIVER", "disk");
    run.setEnv("SDL_DISKAUDIOFILE", "/dev/null");
    run.setEnv("VELMORA_SHOW", "hidden");
    run.set(entry::Mode, "ON");
    run.set(entry::Fs, "44100");
    std::ofstream(run.path("FOut.dat"), std::ios::binary) << std::string(8000, '\x01');
    ASSERT_TRUE(run.start(SONBRA_PROGRAM));
    ASSERT_TRUE(eventually([&] { return run.get(entry::SonbraHandle).value_or("0") != "0"; }, 30s));
    const int64_t id = std::stoll(*run.get(entry::SonbraHandle));

    constexpr int kLeft = 20, kTop = 20;
    const unsigned long background = screenPixel(kLeft + 1, kTop + 134);
    auto window = platform::window::ForeignWindow::find(id, "Sonbra");
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(window->placeOnTop(kLeft, kTop));
    // The manual pad's middle line, at window (147, 134): the pad's picture is painted there.
    EXPECT_TRUE(eventually([&] { return screenPixel(kLeft + 147, kTop + 134) == 0x5082B4; }, testkit::kRunGuard))
        << "screen shows " << std::hex << screenPixel(kLeft + 147, kTop + 134);
    // The outline's keyed left margin is not part of the window, nor are its four round corners;
    // the right edge is.
    for (const auto& [x, y] : {std::pair{1, 134}, {5, 1}, {357, 1}, {5, 266}, {357, 266}})
        EXPECT_EQ(screenPixel(kLeft + x, kTop + y), background) << x << "," << y;
    EXPECT_NE(screenPixel(kLeft + 357, kTop + 134), background);

    ASSERT_TRUE(window->hide());
    EXPECT_TRUE(eventually([&] { return !window->mapped(); }, testkit::kRunGuard));
    const auto exit = run.stopAndWait(::testkit::kRunGuard);
    ASSERT_TRUE(exit.has_value()) << "still running after the hang guard";
    EXPECT_EQ(*exit, 0) << run.errorOutput();
    EXPECT_EQ(testkit::qtWindowErrors(run.errorOutput()), "");
}

}  // namespace
