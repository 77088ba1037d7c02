/*
 * Slides the three panels out from the main window and back, and moves the CD player's window up
 * or down. The panel moves take Dir 1 to open, which first places the panel at its start, and -1
 * to close, which starts from where the panel stands. Each picks a step length in twips, works out
 * a number of steps and leaves moving and timing to step(). openedArea predicts the space taken
 * with all panels open, using the same start positions and step counts, so a change to a slide
 * must be made there too.
 */
#include "velmora/app/Slides.h"

#include <algorithm>

#include "platform/clock/Clock.h"
#include "runtime/NumberText.h"
#include "runtime/Rounding.h"
#include "shared/StoreEntries.h"

namespace velmora {

namespace {
double rounded(double v) { return runtime::roundHalfEven(v); }
constexpr double kTwipsPerPixel = 15;

// The steps of a slide, from the panel's size and the step (twips): the lower panel's opening
// slide (its closing one makes 12 more), the playback and input panels' opening slides.
int64_t downSteps(double height, double step) { return static_cast<int64_t>(rounded(height / step - 3)); }
// For a width of 990, steps of 15 give 66 + 25 = 91, a travel of 1365 twips. Steps of 60 give
// 41.5, rounded to the even 42, less 19: 23 steps or 1380 twips, so both step lengths end at
// nearly the same place.
int64_t leftOpenSteps(double width, double step) {
    const auto n = static_cast<int64_t>(rounded(width / step + 25));
    return step == 60 ? n - 19 : n;
}
int64_t rightOpenSteps(double width, double step) { return static_cast<int64_t>(rounded(width / step)); }
}  // namespace

TwipsRect Slides::openedArea(const TwipsRect& m, const TwipsRect& down, const TwipsRect& left, const TwipsRect& right) {
    constexpr double step = 15;
    // Where each panel stands when its opening slide ends.
    const double downLeft = m.left + 400;
    // With a panel height of 2430 this is 159 steps of 15, or 2385 twips, which leaves the panel's
    // top 45 twips above the main window's lower edge.
    const double downTop = rounded(m.height - down.height + m.top) + step * double(downSteps(down.height, step));
    const double leftLeft = rounded(m.left + 500) - step * double(leftOpenSteps(left.width, step));
    const double rightLeft = rounded(m.width - right.width + m.left) + step * double(rightOpenSteps(right.width, step));
    const double sideTop = m.top + 380;
    const double l = std::min({m.left, downLeft, leftLeft});
    const double t = std::min(m.top, sideTop);
    const double r = std::max({m.left + m.width, downLeft + down.width, leftLeft + left.width, rightLeft + right.width});
    const double b = std::max({m.top + m.height, downTop + down.height, sideTop + left.height, sideTop + right.height});
    return {l, t, r - l, b - t};
}

void Slides::step(PanelPort& panel, double dx, double dy, int64_t i, int64_t n, int64_t startMicros) {
    const TwipsRect r = panel.rect();
    panel.moveTo(r.left + dx, r.top + dy);
    p_.pump();
    // Due times count from the start of the slide, not from the previous step, so delays do not
    // add up: a late step skips the sleep and the next ones catch up. The loops call this with i
    // from 1 to n, so n is never 0 here.
    const int64_t due = startMicros + static_cast<int64_t>(kSlideSeconds * 1e6 * double(i) / double(n));
    if (p_.paceUntil) {
        p_.paceUntil(due);
        return;
    }
    const int64_t early = due - platform::monotonicMicros();
    // The sleep is cut to whole milliseconds, 2700 microseconds to 2; the rest is made up by the
    // next step's due time.
    if (early > 1000) platform::sleepMillis(early / 1000);
}

void Slides::MoveDownMonitor(int16_t Dir) {
    PanelPort& down = p_.down;
    if (Dir == 1) {
        const TwipsRect m = p_.main.rect(), d = down.rect();
        down.moveTo(m.left + 400, rounded(m.height - d.height + m.top));
    }
    step_ = slideStep();
    const int64_t n = downSteps(down.rect().height, step_);
    // For a height of 2430 and steps of 15, opening makes 159 steps and closing 171. The lower
    // bound of 0 covers a panel so low that the count turns negative.
    const int64_t total = std::max<int64_t>(n + (Dir == -1 ? 12 : 0), 0);
    const int64_t start = platform::monotonicMicros();
    for (int64_t i = 1; i <= total; ++i) step(down, 0, step_ * Dir, i, total, start);
}

void Slides::MoveLeftMonitor(int16_t Dir) {
    PanelPort& left = p_.left;
    left.show();
    const TwipsRect m = p_.main.rect();
    const double x = rounded(m.left + 500);
    step_ = slideStep();
    int64_t n = 0;
    if (Dir == 1) {
        left.moveTo(x, m.top + 380);
        n = leftOpenSteps(left.rect().width, step_);
    } else {
        // The closing slide ends after 76 steps of 15 or 61 of 60 in any case, so a main window
        // far to the right never needs a count beyond that.
        n = std::min<int64_t>(static_cast<int64_t>(x), 76);
    }
    const int64_t start = platform::monotonicMicros();
    for (int64_t i = 1; i <= n; ++i) {
        step(left, -step_ * Dir, 0, i, n, start);
        // As n is at most 76, this cuts short just the slide in steps of 60: it ends at i = 61,
        // after 3660 twips and 61/76 of the slide time.
        if (Dir == -1 && ((step_ == 15 && i > 75) || (step_ == 60 && i > 60))) break;
    }
}

void Slides::MoveRightMonitor(int16_t Dir) {
    PanelPort& right = p_.right;
    right.show();
    const TwipsRect m = p_.main.rect();
    const double x = rounded(m.width - right.rect().width + m.left);
    step_ = slideStep();
    int64_t n = 0;
    if (Dir == 1) {
        right.moveTo(x, m.top + 380);
        n = rightOpenSteps(right.rect().width, step_);
    } else {
        n = std::min<int64_t>(static_cast<int64_t>(x), 86);  // the closing slide's bound, as above
    }
    const int64_t start = platform::monotonicMicros();
    for (int64_t i = 1; i <= n; ++i) {
        step(right, step_ * Dir, 0, i, n, start);
        // Falls together with the cap on n: 86 steps, which is 1290 twips in steps of 15.
        if (Dir == -1 && i > 85) break;
    }
}

bool Slides::ImgUpMv_Click(int16_t Index) {
    const int32_t hw = p_.system.publishedHandle(shared::entry::CdPlayerHandle);
    if (hw == 0) {
        s_.g_nCDWindowState = 1;
        return false;
    }
    PixelRect r = p_.foreign.normalRect(hw);
    const int32_t h = r.bottom - r.top, w = r.right - r.left;
    // One step less than the height holds: 300 pixels give 19 steps, or 285 pixels. Sliding up
    // from the main window's top edge, such a window ends with its lower edge 15 pixels below that
    // edge.
    const int32_t n = runtime::toInt32(double(h) / 15 - 1);  // steps of 15 pixels
    if (Index == 0) {
        const TwipsRect m = p_.main.rect();
        r.top = runtime::toInt32(m.top / kTwipsPerPixel);
        // Centres the window over the main window, in pixels: a main window 9000 twips wide is 600
        // pixels, so a 200 pixel window starts 200 pixels in from its left edge.
        r.left = runtime::toInt32((m.width / kTwipsPerPixel - w) / 2 + m.left / kTwipsPerPixel);
        r.bottom = r.top + h;
        r.right = r.left + w;
    }
    const int32_t dy = Index == 0 ? -15 : 15;
    for (int32_t i = 1; i <= n; ++i) {
        r.top += dy;
        r.bottom += dy;
        p_.foreign.place(hw, r, true);
        p_.pump();
        p_.wait(0.002);
    }
    if (Index == 0) {
        s_.g_nCDWindowState = 1;
    } else {
        s_.g_nCDWindowState = 0;
        p_.foreign.place(hw, r, false);
    }
    return true;
}

}  // namespace velmora
