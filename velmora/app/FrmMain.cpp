#include "velmora/app/FrmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include "art/MainArt.h"
#include "platform/ui/DroppedMap.h"
#include "platform/ui/ManagerLinkWatch.h"
#include "platform/ui/NoAttention.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlace.h"
#include "platform/ui/WindowShape.h"
#include "platform/window/ForeignWindow.h"
#include "shared/StoreEntries.h"

namespace velmora {

using art::MainPicture;
using ui::pixelRect;

namespace {

QPixmap picture(MainPicture p) { return QPixmap::fromImage(art::mainPicture(p)); }

// The places of the big buttons' pictures (twips).
const QRect kOpenPlace = pixelRect(480, 2070, 1245, 1215);
const QRect kSavePlace = pixelRect(2760, 1200, 1245, 1215);
const QRect kSaveHoverPlace = pixelRect(2790, 1200, 1245, 1215);
const QRect kHelpPlace = pixelRect(3810, 2070, 1245, 1215);
const QRect kStartPlace = pixelRect(1440, 1200, 1245, 1215);

}  // namespace

FrmMain::FrmMain(RunState& state, MainCalls calls)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ImgMAIN(this, pixelRect(0, 0, kWidthTwips, kHeightTwips)),
      ImgOpenMv(this, kOpenPlace, picture(MainPicture::OpenHover)),
      ImgOpenUp(this, kOpenPlace, picture(MainPicture::OpenPressed)),
      ImgOpenDn(this, kOpenPlace),
      ImgSaveMv(this, kSaveHoverPlace, picture(MainPicture::SaveHover)),
      ImgSaveUp(this, kSavePlace, picture(MainPicture::SavePressed)),
      ImgSaveDn(this, kSavePlace, picture(MainPicture::SaveDone)),
      ImgHelpMv(this, kHelpPlace, picture(MainPicture::HelpHover)),
      ImgHelpUp(this, kHelpPlace, picture(MainPicture::HelpPressed)),
      ImgHelpDn(this, kHelpPlace),
      ImgStartMv(this, kStartPlace, picture(MainPicture::StartHover)),
      ImgStop(this, kStartPlace, picture(MainPicture::Stop)),
      ImgStopMv(this, kStartPlace, picture(MainPicture::StopHover)),
      Image2(this, pixelRect(2130, 2760, 1350, 630)),
      ImgPurple(this, pixelRect(1320, 3480, 135, 165)),
      ImgBlue(this, pixelRect(1620, 3450, 135, 165)),
      ImgYellow(this, pixelRect(1920, 3450, 135, 165)),
      s_(state),
      calls_(std::move(calls)),
      down_(std::make_unique<FrmDown>()),
      left_(std::make_unique<FrmLeft>()),
      right_(std::make_unique<FrmRight>()) {
    setWindowTitle("Velmora");
    setFixedSize(ui::toPixels(kWidthTwips), ui::toPixels(kHeightTwips));
    setMouseTracking(true);
    // Its Left and Top are the place it was dragged to, or where the window manager put it.
    ui::keepPlace(*this);
    ui::askNoAttention(*this);
    ui::askMapAgainWhenDropped(*this);
    // Form_Activate: on top again at every activation.
    ui::backOnTopWhenActivated(*this);
    // The player's window, shown over this one, is raised when the window manager has taken it.
    ui::watchManagerLink();

    const auto make = [this](const QRect& place, const QPixmap& pic = {}) {
        owned_.push_back(std::make_unique<ui::Picture>(this, place, pic));
        return owned_.back().get();
    };
    // Hot spots, above the big buttons' pictures and the player button.
    const QRect hotPlaces[] = {pixelRect(810, 2430, 585, 495), pixelRect(1800, 1560, 585, 525),
                               pixelRect(3120, 1560, 585, 525), pixelRect(4170, 2430, 585, 525)};
    const char* tips[] = {"Open wav/cd file", "Start Process file", "Save File", ""};
    for (int i = 0; i < 4; ++i) {
        ImgPress[i] = make(hotPlaces[i]);
        ImgPress[i]->setPointer(ui::PointerKind::Own);
        if (*tips[i]) ImgPress[i]->setToolTip(tips[i]);
        ImgPress[i]->onMouseMove = [this, i](QPoint) { ImgPress_MouseMove(i); };
        ImgPress[i]->onMouseDown = [this, i](QPoint) { ImgPress_MouseDown(i); };
        ImgPress[i]->onMouseUp = [this, i](QPoint) { ImgPress_MouseUp(i); };
    }
    // Panel arrows: the resting picture of each index, and its highlighted one above it.
    struct ArrowSet {
        std::array<ui::Picture*, 2>& resting;
        std::array<ui::Picture*, 2>& hover;
        std::array<QRect, 2> places;
        std::array<MainPicture, 2> pictures;  // index 0 opens, index 1 closes
        std::array<MainPicture, 2> hovers;
    };
    const ArrowSet arrows[] = {
        {ImgMvUp, ImgUpMv, {pixelRect(1980, 270, 240, 105), pixelRect(2610, 270, 240, 105)},
         {MainPicture::ArrowUp, MainPicture::ArrowDown}, {MainPicture::ArrowUpHover, MainPicture::ArrowDownHover}},
        {ImgMvDown, ImgDownMv, {pixelRect(2670, 3840, 240, 105), pixelRect(2010, 3810, 240, 105)},
         {MainPicture::ArrowDown, MainPicture::ArrowUp}, {MainPicture::ArrowDownHover, MainPicture::ArrowUpHover}},
        {ImgMvLeft, ImgLeftmv, {pixelRect(210, 1980, 105, 240), pixelRect(240, 2670, 105, 240)},
         {MainPicture::ArrowLeft, MainPicture::ArrowRight},
         {MainPicture::ArrowLeftHover, MainPicture::ArrowRightHover}},
        {ImgMvRight, ImgRightMv, {pixelRect(5190, 2670, 105, 240), pixelRect(5190, 1980, 105, 240)},
         {MainPicture::ArrowRight, MainPicture::ArrowLeft},
         {MainPicture::ArrowRightHover, MainPicture::ArrowLeftHover}},
    };
    for (const ArrowSet& a : arrows) {
        for (int i = 0; i < 2; ++i) {
            a.resting[i] = make(a.places[i], picture(a.pictures[i]));
            a.hover[i] = make(a.places[i], picture(a.hovers[i]));
            a.hover[i]->setPointer(ui::PointerKind::Own);
            a.hover[i]->hide();
        }
    }
    // Title bar: close and minimise, each normal, hover and pressed.
    const MainPicture titlePictures[] = {MainPicture::CloseNormal,    MainPicture::CloseHover,
                                         MainPicture::ClosePressed,   MainPicture::MinimiseNormal,
                                         MainPicture::MinimiseHover,  MainPicture::MinimisePressed};
    for (int i = 0; i < 6; ++i) {
        Image1[i] = make(i < 3 ? pixelRect(4800, 480, 240, 225) : pixelRect(4560, 480, 240, 225),
                         picture(titlePictures[i]));
        Image1[i]->onMouseMove = [this, i](QPoint) { Image1_MouseMove(i); };
        Image1[i]->onMouseDown = [this, i](QPoint) { Image1_MouseDown(i); };
        Image1[i]->onMouseUp = [this, i](QPoint) { Image1_MouseUp(i); };
        if (i != 0 && i != 3) Image1[i]->hide();
    }
    // The skin buttons lie on top of everything.
    for (ui::Picture* skinButton : {&ImgPurple, &ImgBlue, &ImgYellow}) skinButton->raise();

    ImgMAIN.onMouseMove = [this](QPoint) { ImgMAIN_MouseMove(); };
    ImgMAIN.onMouseDown = [this](QPoint pos) { ImgMAIN_MouseDown(pos); };
    ImgStop.onMouseMove = [this](QPoint pos) { ImgStop_MouseMove(pos); };
    ImgStop.onMouseUp = [this](QPoint) { ImgStopMv.lower(); };
    ImgStopMv.setPointer(ui::PointerKind::Own);
    ImgStopMv.onMouseDown = [this](QPoint) { ImgStopMv_MouseDown(); };
    ImgSaveMv.onMouseUp = [this](QPoint) {
        ImgSaveDn.show();
        ImgSaveDn.raise();
        // The finished picture covers the Save hot spot; the hot spot goes back on top, so the
        // next move over it clears the picture and Save stays usable.
        ImgPress[2]->raise();
    };
    Image2.onClick = [this] { Image2_Click(); };
    ImgBlue.onMouseUp = [this](QPoint) { SetBlueSkin(*this); };
    ImgYellow.onMouseUp = [this](QPoint) { SetYellowSkin(*this); };
    ImgPurple.onClick = [this] { SetPurpleSkin(*this); };
    for (ui::Picture* hidden : {&ImgOpenMv, &ImgOpenDn, &ImgSaveMv, &ImgSaveDn, &ImgHelpUp, &ImgHelpDn, &ImgStopMv})
        hidden->hide();
    QObject::connect(&Timer1, &QTimer::timeout, [this] {
        if (calls_.Timer1_Timer) calls_.Timer1_Timer();
    });
    // A close request on a panel is one on this window.
    for (PanelWindow* panel : std::initializer_list<PanelWindow*>{down_.get(), left_.get(), right_.get()})
        panel->onCloseRequest = [this] { close(); };
    Form_Load();
}

FrmMain::~FrmMain() = default;

void FrmMain::Form_Load() {
    SetBlueSkin(*this);
    ImgStartMv.hide();
    ImgStop.hide();
    ImgPress[1]->setPointer(ui::PointerKind::Default);
    s_.g_bRestart = true;
    s_.m_bPlayingIn = false;
    s_.m_bPlayingOut = false;
    shared::writeText(shared::entry::Stop, shared::kOn);
    player1.WaveInitialize(*this);
    player2.WaveInitialize(*this);
    int32_t transparent = 0;
    ui::applyShape(*this, ui::makeWindowRegion(PicForm, transparent));
    Timer1.start(2000);
}

double FrmMain::leftTwips() const { return ui::toTwips(ui::windowPlace(*this).x()); }
double FrmMain::topTwips() const { return ui::toTwips(ui::windowPlace(*this).y()); }
double FrmMain::widthTwips() const { return ui::toTwips(width()); }

void FrmMain::DXCallback(int32_t eventId) {
    if (eventId == player1.WaveEvent()) {
        left_->ChkPI.setValue(0);
        s_.m_bPlayingIn = false;
    } else if (eventId == player2.WaveEvent()) {
        left_->ChkPO.setValue(0);
        s_.m_bPlayingOut = false;
    }
}

void FrmMain::mousePressEvent(QMouseEvent* e) {
    // Form_MouseDown: a press on the window itself (a disabled control passes it here) drags it.
    ui::dragWindow(*this, e->globalPosition().toPoint());
}

void FrmMain::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    // Qt reports a minimise that the program asks for at once, and one that the window manager
    // makes when the manager has made it; the restore comes when the manager has shown the window.
    if (isMinimized())
        putPartsAway();
    else
        Form_Resize();
}

void FrmMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The native window exists from the first show on: its exposures are watched from then.
    if (!exposureWatched_) {
        windowHandle()->installEventFilter(this);
        exposureWatched_ = true;
    }
}

bool FrmMain::eventFilter(QObject* target, QEvent* e) {
    if (e->type() != QEvent::Expose) return QWidget::eventFilter(target, e);
    if (target == windowHandle()) {
        const bool exposed = windowHandle()->isExposed();
        if (exposed && !exposed_) shownAgain();
        exposed_ = exposed;
    } else if (const auto awaited = std::find(activateWhenShown_.begin(), activateWhenShown_.end(), target);
               awaited != activateWhenShown_.end() && (*awaited)->isExposed()) {
        stopAwaiting(**awaited);
        if (activateWhenShown_.empty()) activateWindow();
    }
    return QWidget::eventFilter(target, e);
}

void FrmMain::stopAwaiting(QWindow& panel) {
    panel.removeEventFilter(this);
    std::erase(activateWhenShown_, &panel);
}

void FrmMain::shownAgain() {
    // Qt counts the window as minimised still when it never reported the restore: it is told,
    // and reports the change (changeEvent).
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
}

std::array<std::pair<PanelWindow*, bool*>, 3> FrmMain::panelsWasOpen() {
    return {{{down_.get(), &m_bDownWasOpen}, {left_.get(), &m_bLeftWasOpen}, {right_.get(), &m_bRightWasOpen}}};
}

void FrmMain::putPartsAway() {
    // The button's press has put them away already when its release minimises the window: what it
    // remembered stays, and whatever was opened since goes too.
    const bool fresh = !partsAway_;
    partsAway_ = true;
    for (auto [panel, wasOpen] : panelsWasOpen()) {
        if (panel->isVisible()) {
            panel->hide();
            *wasOpen = true;
        } else if (fresh) {
            *wasOpen = false;
        }
    }
    const bool scopeShown = calls_.putScopeAway && calls_.putScopeAway();
    scopeWasShown_ = scopeShown || (scopeWasShown_ && !fresh);
}

void FrmMain::closePanel(PanelWindow& panel) {
    panel.hide();
    for (auto [p, wasOpen] : panelsWasOpen())
        if (p == &panel) *wasOpen = false;
    // A restore that waits for the panel to show activates this window without it.
    if (QWindow* shown = panel.windowHandle();
        shown && std::find(activateWhenShown_.begin(), activateWhenShown_.end(), shown) != activateWhenShown_.end()) {
        stopAwaiting(*shown);
        if (activateWhenShown_.empty()) activateWindow();
    }
}

void FrmMain::Form_Resize() {
    if (!partsAway_) return;
    partsAway_ = false;
    if (m_bDownWasOpen) showPanelAgain(*down_);
    if (m_bLeftWasOpen) showPanelAgain(*left_);
    if (m_bRightWasOpen) showPanelAgain(*right_);
    if (calls_.bringScopeBack) calls_.bringScopeBack(scopeWasShown_);
    // The restore made this window the active one; a manager may activate a part it maps
    // afterwards (icewm the oscilloscope's window, fluxbox a panel it maps late). Asked once the
    // panels are shown, after the oscilloscope's map, the manager answers it after them.
    if (!platform::window::managerFollowsDesktopRules()) return;
    for (auto [panel, wasOpen] : panelsWasOpen())
        if (*wasOpen && panel->windowHandle() && !panel->windowHandle()->isExposed()) {
            activateWhenShown_.push_back(panel->windowHandle());
            panel->windowHandle()->installEventFilter(this);
        }
    if (activateWhenShown_.empty()) activateWindow();
}

void FrmMain::showPanelAgain(PanelWindow& panel) {
    // A manager may place a window that maps partly off the screen by rules of its own (a panel
    // beside a main window at the screen's edge), yet moves a shown window where it is asked: the
    // panel maps over the main window, as at the start of its slide, and moves to its place once
    // it is mapped (placeWindow waits for the map).
    const QPoint at = ui::givenPlace(panel);
    ui::placeWindow(panel, ui::windowPlace(*this));
    panel.show();
    ui::placeWindow(panel, at);
}

void FrmMain::Image1_MouseMove(int index) {
    if (index == 0) {
        Image1[1]->show(), Image1[0]->hide(), Image1[4]->hide(), Image1[3]->show();
    } else if (index == 3) {
        Image1[4]->show(), Image1[3]->hide(), Image1[1]->hide(), Image1[0]->show();
    }
}

void FrmMain::Image1_MouseDown(int index) {
    if (index == 1) {
        Image1[2]->show(), Image1[1]->hide();
    } else if (index == 4) {
        putPartsAway();
        Image1[5]->show(), Image1[4]->hide();
    }
}

void FrmMain::Image1_MouseUp(int index) {
    if (index == 1) {
        Image1[2]->hide(), Image1[1]->show();
        endProgram();
    } else if (index == 4) {
        Image1[5]->hide(), Image1[4]->show();
        // Where nothing minimises a window, the program stays whole: what the press put away
        // comes back at once.
        if (ui::minimisable())
            showMinimized();
        else
            Form_Resize();
    }
}

void FrmMain::endProgram() {
    if (calls_.ExitApplication)
        calls_.ExitApplication();
    else
        QCoreApplication::quit();
}

void FrmMain::closeEvent(QCloseEvent* e) {
    // The window stays until the exit hides it. The exit runs from the event loop, not inside the
    // delivery of the request, as its pauses deliver events.
    e->ignore();
    QMetaObject::invokeMethod(this, [this] { endProgram(); }, Qt::QueuedConnection);
}

void FrmMain::Image2_Click() {
    const int32_t hw = shared::readInt32(shared::entry::SonbraHandle, "0");
    if (hw == 0) return;
    if (auto sonbra = platform::window::ForeignWindow::find(hw, "Sonbra"))
        sonbra->placeOnTop(ui::toPixels(leftTwips()), ui::toPixels(topTwips()));
}

void FrmMain::writePosition() {
    shared::writeReal(shared::entry::MainLeft, static_cast<float>(leftTwips()), 7);
    shared::writeReal(shared::entry::MainTop, static_cast<float>(topTwips()), 7);
    shared::writeReal(shared::entry::MainWidth, static_cast<float>(widthTwips()), 7);
}

void FrmMain::ImgMAIN_MouseDown(QPoint pos) {
    if (ImgMvUp[0]->isHidden() || ImgMvDown[0]->isHidden() || ImgMvRight[0]->isHidden() || ImgMvLeft[0]->isHidden())
        return;
    const bool panelOpen = down_->isVisible() || left_->isVisible() || right_->isVisible();
    if (!panelOpen && s_.g_nCDWindowState == 0)
        ui::dragWindow(*this, ImgMAIN.mapToGlobal(pos), [this] { writePosition(); });
    else
        writePosition();
}

void FrmMain::ImgMAIN_MouseMove() {
    for (ui::Picture* p : {&ImgOpenMv, &ImgSaveMv, &ImgHelpMv, &ImgStartMv, &ImgStopMv}) p->hide();
    if (s_.m_bStopShown) ImgStop.show();
    const std::pair<std::array<ui::Picture*, 2>*, std::array<ui::Picture*, 2>*> arrows[] = {
        {&ImgMvUp, &ImgUpMv}, {&ImgMvDown, &ImgDownMv}, {&ImgMvLeft, &ImgLeftmv}, {&ImgMvRight, &ImgRightMv}};
    for (auto [resting, hover] : arrows) {
        for (int i = 0; i < 2; ++i) {
            (*resting)[i]->show();
            (*hover)[i]->hide();
        }
    }
    Image1[1]->hide(), Image1[0]->show(), Image1[4]->hide(), Image1[3]->show();
}

void FrmMain::ImgPress_MouseMove(int index) {
    switch (index) {
        case 0: ImgOpenMv.show(), ImgOpenDn.hide(), ImgOpenUp.hide(); break;
        case 1:
            if (!s_.g_bInputReady) {
                ImgPress[1]->setPointer(ui::PointerKind::Default);
                ImgPress[1]->setEnabled(false);
            } else {
                ImgPress[1]->setPointer(ui::PointerKind::Own);
                ImgPress[1]->setEnabled(true);
                if (ImgStop.isHidden()) ImgStartMv.show();
            }
            break;
        case 2: ImgSaveMv.show(), ImgSaveDn.hide(), ImgSaveUp.hide(); break;
        case 3: ImgHelpMv.show(), ImgHelpDn.hide(), ImgHelpUp.hide(); break;
        default: return;
    }
    ImgPress[index]->raise();
}

void FrmMain::ImgPress_MouseUp(int index) {
    switch (index) {
        case 0: ImgOpenUp.hide(), ImgOpenMv.show(); break;
        case 2: ImgSaveUp.hide(), ImgSaveMv.show(); break;
        case 3: ImgHelpUp.hide(), ImgHelpMv.show(); break;
        default: break;
    }
}

void FrmMain::loopOff() {
    left_->ImgLoopDn.show();
    left_->ChLoopSoung.setChecked(false);
}

void FrmMain::ImgPress_MouseDown(int index) {
    int16_t value = 0;
    switch (index) {
        case 0:
            ImgOpenUp.show(), ImgOpenMv.hide();
            ImgMvRight[0]->hide(), ImgMvRight[1]->show();
            right_->ChkCD.setValue(0);
            if (calls_.MoveRightMonitor) calls_.MoveRightMonitor(1);
            break;
        case 1:
            if (pressAskedForWhatIs()) return;
            if (!ImgStartMv.isHidden()) {
                value = 1;
            } else {
                loopOff();
                value = 0;
            }
            if (calls_.ChkStartStop) calls_.ChkStartStop(value);
            break;
        case 2:
            ImgSaveUp.show(), ImgSaveMv.hide();
            if (calls_.Command1_Click) calls_.Command1_Click();
            break;
        case 3:
            ImgHelpUp.show(), ImgHelpMv.hide();
            if (calls_.showHelp) calls_.showHelp();
            break;
        default: break;
    }
}

void FrmMain::ImgStop_MouseMove(QPoint pos) {
    // The central box, in twips, bounds included; each bound a 32-bit float.
    const double x = ui::toTwips(pos.x()), y = ui::toTwips(pos.y());
    const double w = ui::toTwips(ImgStop.width()), h = ui::toTwips(ImgStop.height());
    const auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    if (x >= f(0.2 * w) && x <= f(0.8 * w) && y >= f(0.2 * h) && y <= f(0.8 * h)) {
        ImgStop.hide();
        ImgStopMv.show();
        ImgStopMv.raise();
    }
}

bool FrmMain::pressAskedForWhatIs() const {
    // A Start asks for a run, a Stop for none.
    return pressedWhileStopShown_ && *pressedWhileStopShown_ != s_.m_bStopShown;
}

void FrmMain::ImgStopMv_MouseDown() {
    if (pressAskedForWhatIs()) return;
    loopOff();
    int16_t value = 0;
    if (calls_.ChkStartStop) calls_.ChkStartStop(value);
    ImgStartMv.show();
    ImgStartMv.raise();
    // The Start picture covers the hot spot; the hot spot goes back on top, so that the next
    // press there starts a run.
    ImgPress[1]->raise();
}

}  // namespace velmora
