/*
 * Joins the main window and its three panels to the classes that hold their logic. PanelHandlers
 * builds the lower panel's controls and wraps the widgets in the Ports adapters, through which
 * TempoPitch, Slides, Playback and InputSource read and change them; the widgets' callbacks in
 * turn call those objects. The constructor makes all four but InputSource, which attach() adds
 * once the run control exists. The oscilloscope's window is reached by its published handle and
 * placed from the lower panel's rectangle, so the panel has to move first.
 */
#include "velmora/app/PanelHandlers.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/clock/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlace.h"
#include "runtime/MessageHost.h"
#include "runtime/NumberText.h"
#include "shared/StoreEntries.h"
#include "velmora/app/Factors.h"

namespace velmora {

namespace {

constexpr const char* kWavFilter = "wav files (*.wav)";

// The rectangle of one of our windows at `place` (pixels), in twips.
TwipsRect twipsRect(const QWidget& w, QPoint place) {
    return {ui::toTwips(place.x()), ui::toTwips(place.y()), ui::toTwips(w.width()), ui::toTwips(w.height())};
}

// One of our windows, placed in twips. The main window is where it stands (the user moves it
// through the window manager too); a panel is where the program put it, as a manager that keeps
// windows on the screen may have put it elsewhere for the time being (a panel beside a main window
// at the screen's edge): its slides and its following of the main window keep their offsets.
class QtPanel : public PanelPort {
public:
    enum class Place { Standing, Given };
    QtPanel(QWidget& w, Place place) : w_(w), place_(place) {}
    TwipsRect rect() const override {
        return twipsRect(w_, place_ == Place::Given ? ui::givenPlace(w_) : ui::windowPlace(w_));
    }
    void moveTo(double left, double top) override { ui::placeWindow(w_, {ui::toPixels(left), ui::toPixels(top)}); }
    void show() override { w_.show(); }

private:
    QWidget& w_;
    const Place place_;
};

// A slider whose value changes run its handler (Qt emits valueChanged inside setValue).
class QtSlider : public SliderPort {
public:
    explicit QtSlider(QSlider& s) : s_(s) {}
    int32_t value() const override { return s_.value(); }
    // Qt clamps the value to the slider's range and emits nothing when it is unchanged, so setting
    // the present value does not run the handler.
    void setValue(int32_t v) override { s_.setValue(v); }

private:
    QSlider& s_;
};

class QtCheck : public CheckPort {
public:
    explicit QtCheck(ui::PictureCheckBox& b) : b_(b) {}
    int16_t value() const override { return static_cast<int16_t>(b_.value()); }
    void setValue(int16_t v) override { b_.setValue(v); }
    void setVisible(bool visible) override { b_.setVisible(visible); }
    // isHidden() asks about the box's own state, so a box in use still counts as visible while its
    // panel is closed; isVisible() would answer false there.
    bool visible() const override { return !b_.isHidden(); }

private:
    ui::PictureCheckBox& b_;
};

}  // namespace

// The adapters between the panel logic and the windows.
class PanelHandlers::Ports : public WaveControlPort, public PlaybackView, public InputSourceView {
public:
    Ports(PanelHandlers& h)
        : h_(h), main(h.main_), down(h.main_.frmDown()), left(h.main_.frmLeft()), right(h.main_.frmRight()),
          sldP(h.SldP), sldT(h.SldT), pi(left.ChkPI), stopIn(left.ChkStopIn), po(left.ChkPO), stopOut(left.ChkStopOut) {}

    // The waveform control, or the reason why there is none.
    void setVisible(bool visible) override {
        // control_ is read at each call, so a control handed to setWaveControl after the ports are
        // made takes effect at once. Without one, this and ClosePlay do nothing, and PlayLine
        // shows the stored reason.
        if (h_.control_) h_.control_->setVisible(visible);
    }
    void PlayLine(const std::string& file) override {
        if (h_.control_) h_.control_->PlayLine(file);
        else runtime::showMessage(h_.controlError_);
    }
    void ClosePlay() override {
        if (h_.control_) h_.control_->ClosePlay();
    }

    // Shared by both panels' views.
    void setTrackVisible(bool visible) override { h_.FrameTrack.setVisible(visible); }
    bool cdChosen() const override { return right.ChkCD.value() == 1; }
    // The cast goes by number, so the values of Pointer must stay equal to those of
    // ui::PointerKind.
    void setPointer(Pointer kind) override { ui::setScreenPointer(static_cast<ui::PointerKind>(kind)); }
    // The two pictures trade places, so one of them is there to take the next click. ChLoopSoung
    // is disabled by FrmLeft and merely displays the state.
    void showLoop(bool on) override {
        left.ImgLoopDn.setVisible(!on);
        left.ImgLoopMv.setVisible(on);
        left.ChLoopSoung.setChecked(on);
    }
    // When the dialog yields no file the caller gets an empty string, and so it does from
    // chooseWavFile.
    std::string chooseSaveFile() override { return ui::dialogs().saveFile("Save As", kWavFilter, "").value_or(""); }

    // The input source panel.
    bool cdChecked() const override { return right.ChkCD.value() == 1; }
    bool waveChecked() const override { return right.ChkWave.value() == 1; }
    void setCdChecked(bool c) override { right.ChkCD.setValue(c ? 1 : 0); }
    void setWaveChecked(bool c) override { right.ChkWave.setValue(c ? 1 : 0); }
    // A value left outside the new limits is clamped by Qt, which emits valueChanged and so runs
    // SldT_Changed: with the slider at 100, a maximum of 50 moves it to 50.
    void setTempoRange(int32_t minimum, int32_t maximum) override {
        h_.SldT.setMinimum(minimum);
        h_.SldT.setMaximum(maximum);
    }
    void showTrack(const std::string& caption) override {
        h_.FrameTrack.show();
        h_.LblTrack.setText(QString::fromStdString(caption));
    }
    void hideTrack() override { h_.FrameTrack.hide(); }
    void enableStartSpot() override { main.ImgPress[1]->setEnabled(true); }
    bool leftOpenArrowShown() const override { return !main.ImgMvLeft[0]->isHidden(); }
    bool downOpenArrowShown() const override { return !main.ImgMvDown[0]->isHidden(); }
    // In the left, right and down pairs picture 0 opens the panel and picture 1 closes it. This
    // sets them for a closed right panel and open left and lower ones; the highlighted pictures
    // are not touched.
    void arrowsAfterChoice(bool upToo) override {
        main.ImgMvRight[0]->show(), main.ImgMvRight[1]->hide();
        main.ImgMvLeft[0]->hide(), main.ImgMvLeft[1]->show();
        main.ImgMvDown[0]->hide(), main.ImgMvDown[1]->show();
        if (upToo) main.ImgMvUp[1]->show(), main.ImgMvUp[0]->hide();
    }
    void rightArrowResting() override { main.ImgMvRight[0]->show(), main.ImgMvRight[1]->hide(); }
    void showDownPanel() override { down.show(); }
    void hidePanel() override { main.closePanel(right); }
    std::string chooseWavFile() override { return ui::dialogs().openFile("Open", kWavFilter, "").value_or(""); }
    void stopPlayers() override {
        for (soundio::CWavePlayback* p : {&main.player1, &main.player2}) {
            p->WaveStop(true);
            p->wavefile("");
        }
    }
    void pumpOnce() override { ui::letMessagesRun(); }
    // User input is held for as long as this object exists, so each call needs a handOnUserInput
    // after it.
    void holdUserInput() override { inputWaits_.emplace(); }
    void handOnUserInput(bool stopShown) override {
        // The hold has to end before the waiting input is handed on. madeWhile is a named object
        // so that it lives until handOnWaitingInput returns; a temporary would be gone before that
        // call.
        inputWaits_.reset();
        const FrmMain::PressesMadeWhile madeWhile(main, stopShown);
        ui::handOnWaitingInput();
    }

    // Members are initialised in the order declared here, not in that of the constructor's list:
    // the window references must stay above the panel and box adapters that are built from them.
    PanelHandlers& h_;
    FrmMain& main;
    FrmDown& down;
    FrmLeft& left;
    FrmRight& right;
    QtPanel mainPanel{main, QtPanel::Place::Standing}, downPanel{down, QtPanel::Place::Given},
        leftPanel{left, QtPanel::Place::Given}, rightPanel{right, QtPanel::Place::Given};
    QtSlider sldP, sldT;
    QtCheck pi, stopIn, po, stopOut;

private:
    std::optional<ui::UserInputWaits> inputWaits_;
};

// The controls are members and at the same time Qt children of the lower panel. This object must
// therefore be destroyed before that panel, which would otherwise try to delete them itself.
PanelHandlers::PanelHandlers(FrmMain& main, RunState& state, RunSystem& system)
    : SldP(Qt::Horizontal, &main.frmDown()), SldT(Qt::Horizontal, &main.frmDown()), lblP(&main.frmDown()),
      lblT(&main.frmDown()), Label1Pitch(&main.frmDown()), Label1Speed(&main.frmDown()), FrameTrack(&main.frmDown()),
      LblTrack(&FrameTrack), main_(main), s_(state), sys_(system) {
    buildDownPanel();
    // The logic objects below keep working through these adapters. ports_ is declared before them
    // in the class, so it is made first and destroyed last.
    ports_ = std::make_unique<Ports>(*this);
    Ports& p = *ports_;
    tempoPitch_ = std::make_unique<TempoPitch>(
        s_, p.sldP, p.sldT, [this](const std::string& t) { lblP.setText(QString::fromStdString(t)); },
        [this](const std::string& t) { lblT.setText(QString::fromStdString(t)); });
    // The sleep is rounded up to whole milliseconds, so that a short step does not shrink to
    // nothing: 0.0025 seconds gives 2.5 + 0.999 = 3.499, cut to 3, while 0 stays 0.
    slides_ = std::make_unique<Slides>(
        s_, Slides::Ports{p.mainPanel, p.downPanel, p.leftPanel, p.rightPanel, cdPlayer_, sys_, &ui::letMessagesRun,
                          [](double seconds) { platform::sleepMillis(static_cast<int64_t>(seconds * 1000 + 0.999)); }});
    playback_ = std::make_unique<Playback>(s_, Playback::Boxes{p.pi, p.stopIn, p.po, p.stopOut}, p, p);

    // Connected only now that tempoPitch_ exists: buildDownPanel has already set both sliders to
    // 100, and a handler run by that would have called through a null pointer.
    QObject::connect(&SldT, &QSlider::valueChanged, [this] { tempoPitch_->SldT_Changed(); });
    QObject::connect(&SldP, &QSlider::valueChanged, [this] { tempoPitch_->SldP_Changed(); });
    FrmDown& down = main_.frmDown();
    // ImgDefault is the pressed look and stands in for ImgDefaultMv until the release; the action
    // itself runs at the press.
    down.ImgDefaultMv.onMouseDown = [this, &down](QPoint) {
        down.ImgDefault.show();
        down.ImgDefaultMv.hide();
        tempoPitch_->ImgDefaultMv_MouseDown();
    };
    down.ImgDefaultMv.onMouseUp = [&down](QPoint) {
        down.ImgDefault.hide();
        down.ImgDefaultMv.show();
    };

    FrmLeft& left = main_.frmLeft();
    // ChkStopIn has the same geometry as ChkPI, and ChkStopOut the same as ChkPO, so the box that
    // is shown decides which handler a click reaches.
    left.ChkPI.onClick = [this] { playback_->ChkPI_Click(); };
    left.ChkPO.onClick = [this] { playback_->ChkPO_Click(); };
    left.ChkStopIn.onClick = [this] { playback_->ChkStopIn_Click(); };
    left.ChkStopOut.onClick = [this] { playback_->ChkStopOut_Click(); };
    left.ImgLoopDn.onClick = [this] { playback_->ImgLoopDn_Click(); };
    left.ImgLoopMv.onClick = [this] { playback_->ImgLoopMv_Click(); };
    connectArrows();
    ui::onMovedByOthers(main_, [this](QPoint by) { followMain(by); });
    // The panels and the oscilloscope's window go where the main window goes.
    for (QWidget* panel : std::initializer_list<QWidget*>{&main_.frmDown(), &main_.frmLeft(), &main_.frmRight()})
        ui::keepOnWorkspaceOf(*panel, main_);
    // The oscilloscope's window is passed as a function, not as a window, because it may be
    // published long after this constructor has run, or not at all.
    ui::keepOnWorkspaceOf([this] { return scopeWindow(); }, main_);
}

// The callback set on main_ captures this object, and main_ lives on after it, so an empty one
// takes its place.
PanelHandlers::~PanelHandlers() { ui::onMovedByOthers(main_, {}); }

std::optional<platform::window::ForeignWindow> PanelHandlers::scopeWindow() const {
    return platform::window::ForeignWindow::find(sys_.publishedHandle(shared::entry::PlotraHandle), "Plotra");
}

// The area is the rectangle that the main window and its opened panels cover together, measured
// from the main window's corner. That area is centred, and the main window goes where it belongs
// inside it. Without a primary screen nothing is placed.
void PanelHandlers::placeMainFirst() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const auto size = [](const QWidget& w) { return TwipsRect{0, 0, ui::toTwips(w.width()), ui::toTwips(w.height())}; };
    const TwipsRect area =
        Slides::openedArea(size(main_), size(main_.frmDown()), size(main_.frmLeft()), size(main_.frmRight()));
    // The area's corner from the main window's, and the area's size, in pixels.
    const QPoint reach(ui::toPixels(area.left), ui::toPixels(area.top));
    const QSize extent(ui::toPixels(area.width), ui::toPixels(area.height));
    // For example, with a free area of 1920 by 1040 at 0,0, an extent of 800 by 600 and a reach of
    // -70,-20, the corner is 560,220 and the main window goes to 630,240. With a free width of 700
    // the halved difference is -50, which becomes 0, the screen's left edge.
    const QRect free = screen->availableGeometry();
    // Centred; on a screen too small for it, its top-left corner stays on the screen.
    const QPoint corner(free.left() + std::max(0, (free.width() - extent.width()) / 2),
                        free.top() + std::max(0, (free.height() - extent.height()) / 2));
    // The window is brought to that place wherever the manager maps it.
    ui::placeWindow(main_, corner - reach);
}

void PanelHandlers::followMain(QPoint by) {
    // The distance is added to the place the program gave the panel, not to where the manager has
    // put it, so a shift forced at the screen's edge does not become part of the offset.
    for (QWidget* panel : std::initializer_list<QWidget*>{&main_.frmDown(), &main_.frmLeft(), &main_.frmRight()})
        if (panel->isVisible()) ui::placeWindow(*panel, ui::givenPlace(*panel) + by);
    // This must follow the loop: downPanel.rect() reads the lower panel's given place, which has
    // to be the new one. The oscilloscope is placed from it afresh, not shifted by the distance.
    if (main_.frmDown().isVisible()) {
        const int32_t hw = sys_.publishedHandle(shared::entry::PlotraHandle);
        const PixelRect over = PlotraPlace(ports_->downPanel.rect(), scope_.normalRect(hw));
        scope_.moveShown(hw, over.left, over.top);
    }
    // The CD player's place is not derived from a panel, so it is shifted by the same pixels,
    // whether or not the lower panel is open.
    cdPlayer_.moveShownBy(sys_.publishedHandle(shared::entry::CdPlayerHandle), by.x(), by.y());
}

void PanelHandlers::buildDownPanel() {
    using ui::pixelRect;
    // A higher position is a larger factor, which slows the sound down (or lowers it): the
    // sliders run from right to left, so that right is faster or higher, for the keys and the
    // wheel too.
    for (QSlider* s : {&SldP, &SldT}) {
        s->setRange(1, 200);
        s->setValue(100);
        s->setInvertedAppearance(true);
        s->setInvertedControls(true);
    }
    SldP.setGeometry(pixelRect(360, 1050, 2400, 300));
    SldT.setGeometry(pixelRect(360, 1470, 2400, 300));
    lblP.setGeometry(pixelRect(2760, 1050, 510, 285));
    lblT.setGeometry(pixelRect(2730, 1470, 510, 300));
    lblP.setText("100%");
    lblT.setText("100%");
    // Each percentage stands at the right of its label, a pixel clear of its slider (whose frame
    // the background draws along it), in a font that leaves every percentage whole there.
    QStringList percentages;
    // The loop covers the range set above. If that range is widened, these limits have to follow,
    // or the new texts are not measured and may be cut off.
    for (int32_t v = 1; v <= 200; ++v) percentages << QString::fromStdString(HeardPercentText(FactorFromSlider(v)));
    int room = std::numeric_limits<int>::max();
    for (auto [label, slider] : {std::pair{&lblP, &SldP}, std::pair{&lblT, &SldT}}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // QRect's right() is the last pixel inside. At 15 twips to the pixel both sliders end at
        // 183, lblP at 217 and lblT at 215, which leaves 33 and 31 pixels. The smaller room
        // counts, so that both labels can share one font.
        room = std::min(room, label->geometry().right() - slider->geometry().right() - 1);
    }
    const QFont percentFont = ui::fitWidth(lblP.font(), percentages, room);
    lblP.setFont(percentFont);
    lblT.setFont(percentFont);
    Label1Pitch.setGeometry(pixelRect(3570, 1080, 1200, 285));
    Label1Pitch.setText("Pitch");
    Label1Speed.setGeometry(pixelRect(3510, 1500, 1200, 285));
    Label1Speed.setText("Speed");
    // The name frame lies over the waveform control that shares its place (WaveDisplay stacks
    // it so), and is opaque: while it shows, the name reads on a dark display of its own.
    FrameTrack.setGeometry(pixelRect(270, 300, 4305, 645));
    FrameTrack.setFrameShape(QFrame::Box);
    FrameTrack.setAutoFillBackground(true);
    QPalette display = FrameTrack.palette();
    display.setColor(QPalette::Window, Qt::black);
    FrameTrack.setPalette(display);
    // LblTrack is a child of FrameTrack: its position counts from the frame's corner, and it
    // appears and disappears with the frame.
    LblTrack.setGeometry(pixelRect(390, 120, 3600, 390));
    LblTrack.setFont(QFont("Digital Readout Upright", 14));
    LblTrack.setStyleSheet("color: yellow;");
}

// The control is not owned, so it must outlive its use here or be replaced by null. An empty
// reason keeps the message stored before.
void PanelHandlers::setWaveControl(WaveControlPort* control, std::string why) {
    control_ = control;
    if (!why.empty()) controlError_ = std::move(why);
}

void PanelHandlers::resetArrow(std::array<ui::Picture*, 2>& resting, std::array<ui::Picture*, 2>& hover, int index) {
    hover[index]->hide();
    resting[index]->show();
}

void PanelHandlers::plotraShow() {
    const int32_t hw = sys_.publishedHandle(shared::entry::PlotraHandle);
    PlotraShow(ports_->downPanel.rect(), main_.frmDown().isVisible(), hw, scope_);
}

bool PanelHandlers::putScopeAway() {
    const int32_t hw = sys_.publishedHandle(shared::entry::PlotraHandle);
    // Read while the window still stands there, but stored only once hideShown has confirmed that
    // it was shown.
    const PixelRect at = scope_.normalRect(hw);
    if (!scope_.hideShown(hw)) return false;
    scopeAwayAt_ = at;  // a second call, with the window hidden already, keeps where it stood
    return true;
}

// wasShown has to be the answer of the putScopeAway call that hid the window, since a repeated
// call returns false. It matters only while the lower panel is closed; with the panel open, the
// place is worked out anew from the panel.
void PanelHandlers::bringScopeBack(bool wasShown) {
    if (main_.frmDown().isVisible())
        plotraShow();
    else if (wasShown)
        scope_.place(sys_.publishedHandle(shared::entry::PlotraHandle), scopeAwayAt_, true);
}

void PanelHandlers::connectArrows() {
    FrmMain& m = main_;
    // Hover: the highlighted picture replaces the resting one, so the next click lands on it.
    const auto hover = [](std::array<ui::Picture*, 2>& resting, std::array<ui::Picture*, 2>& lit, int i) {
        resting[i]->hide();
        lit[i]->show();
        lit[i]->raise();
    };
    for (int i = 0; i < 2; ++i) {
        m.ImgMvUp[i]->onMouseMove = [this, hover, i](QPoint) {
            hover(main_.ImgMvUp, main_.ImgUpMv, i);
            if (i == 0) ui::setKeepAbove(main_, true);
        };
        m.ImgMvDown[i]->onMouseMove = [this, hover, i](QPoint) {
            // Arrow 0 lights up only while the panel is closed and arrow 1 only while it is open:
            // for i = 0 and a closed panel, false == false holds. The left and right arrows follow
            // the same rule.
            if (main_.frmDown().isVisible() == (i == 1)) hover(main_.ImgMvDown, main_.ImgDownMv, i);
        };
        m.ImgMvLeft[i]->onMouseMove = [this, hover, i](QPoint) {
            if (main_.frmLeft().isVisible() == (i == 1)) hover(main_.ImgMvLeft, main_.ImgLeftmv, i);
        };
        m.ImgMvRight[i]->onMouseMove = [this, hover, i](QPoint) {
            if (main_.frmRight().isVisible() == (i == 1)) hover(main_.ImgMvRight, main_.ImgRightMv, i);
        };

        m.ImgUpMv[i]->onClick = [this, i] {
            // The highlighted picture stays when the click returns false; the other three arrows
            // are reset after every action.
            if (slides_->ImgUpMv_Click(static_cast<int16_t>(i))) resetArrow(main_.ImgMvUp, main_.ImgUpMv, i);
        };
        m.ImgDownMv[i]->onClick = [this, i] {
            FrmDown& down = main_.frmDown();
            const int32_t hw = sys_.publishedHandle(shared::entry::PlotraHandle);
            if (i == 0) {
                // The panel is shown before it slides out, so that the movement is seen. The
                // oscilloscope follows after the slide, because its place comes from the panel's
                // final rectangle.
                down.show();
                slides_->MoveDownMonitor(1);
                down.show();
                plotraShow();
            } else {
                // On closing the order is reversed: the oscilloscope is put away first, at its own
                // unchanged rectangle, then the panel slides back, and only then is it closed.
                scope_.place(hw, scope_.normalRect(hw), false);
                slides_->MoveDownMonitor(-1);
                main_.closePanel(down);
            }
            resetArrow(main_.ImgMvDown, main_.ImgDownMv, i);
        };
        // The left and right arrows act at the press, unlike the up and down ones, which act on a
        // click.
        m.ImgLeftmv[i]->onMouseDown = [this, i](QPoint) {
            if (i == 0) {
                main_.frmLeft().show();
                slides_->MoveLeftMonitor(1);
            } else {
                slides_->MoveLeftMonitor(-1);
                main_.closePanel(main_.frmLeft());
            }
            resetArrow(main_.ImgMvLeft, main_.ImgLeftmv, i);
        };
        m.ImgRightMv[i]->onMouseDown = [this, i](QPoint) {
            if (i == 0) {
                main_.frmRight().show();
                // Each opening by the arrow starts with the CD box cleared, so an earlier CD
                // choice does not carry over.
                main_.frmRight().ChkCD.setValue(0);
                slides_->MoveRightMonitor(1);
            } else {
                slides_->MoveRightMonitor(-1);
                main_.closePanel(main_.frmRight());
            }
            resetArrow(main_.ImgMvRight, main_.ImgRightMv, i);
        };
    }
}

// Until this has run, inputSource() has nothing to refer to and the right panel's two boxes have
// no handlers. The slides and slider adapters it passes on come from the constructor.
void PanelHandlers::attach(RunControl& run, RunWindow& runWindow) {
    input_ = std::make_unique<InputSource>(s_, *ports_, runWindow, run, sys_, *slides_, ports_->sldP, ports_->sldT);
    FrmRight& right = main_.frmRight();
    right.ChkCD.onClick = [this] { input_->ChkCD_Click(); };
    right.ChkWave.onClick = [this] { input_->ChkWave_Click(); };
}

PanelCalls PanelHandlers::panelCalls() {
    // The calls are matched by position, pitch before tempo; both return the same type, so a swap
    // would still compile. They capture this object and must not be used after it is gone.
    return {[this] { return static_cast<int32_t>(SldP.value()); }, [this] { return static_cast<int32_t>(SldT.value()); },
            [this] { plotraShow(); }, [this] { playback_->closeForExit(); }};
}

}  // namespace velmora
