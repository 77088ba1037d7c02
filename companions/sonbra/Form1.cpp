#include "companions/sonbra/Form1.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "art/MainArt.h"
#include "art/SonbraArt.h"
#include "platform/ui/NoAttention.h"
#include "platform/ui/OutsideShow.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/WindowShape.h"
#include "runtime/Rounding.h"
#include "shared/RunState.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"

namespace sonbra {

namespace {

constexpr int kWidth = 359;   // 5385 x 4020 twips
constexpr int kHeight = 268;
constexpr int kShortestTimer = 15;     // ms; shorter intervals run at this one
// The run watch looks at "Mode" every 50 ms, but only once no sound event (which looks at it
// too, every 90 ms) has come for 100 ms: a playing window is not woken for it.
constexpr int kRunWatchInterval = 50;
constexpr int kRunWatchDelay = 100;

QPixmap pixmap(const QImage& image) { return QPixmap::fromImage(image); }

QPixmap skinPicture(int index) {
    static const art::Skin skins[] = {art::Skin::Blue, art::Skin::Yellow, art::Skin::Purple};
    return pixmap(art::sonbraSkin(skins[index - 1]));
}

int whole(double v) { return static_cast<int>(runtime::roundHalfEven(v)); }

// Shrinks a list box to its frame and the most whole rows that fit its design height (at least
// one), as a list box of integral height does: no row shows cut. Its top stays.
void showWholeRows(QListWidget& list) {
    list.ensurePolished();
    const int row = list.sizeHintForRow(0);
    if (row <= 0) return;
    const int frame = 2 * list.frameWidth();
    const int rows = std::max(1, (list.height() - frame) / row);
    list.resize(list.width(), frame + rows * row);
}

}  // namespace

Form1::Form1() : panel_(player_, *this) {
    setWindowTitle("QOR");
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kWidth, kHeight);
    player_.setBallView(this);
    buildControls();
    buildButtons();
    for (int t = 0; t < kEffectTimers; ++t) {
        connect(&effectTimers_[static_cast<size_t>(t)], &QTimer::timeout, this,
                [this, t] { panel_.tick(static_cast<EffectTimer>(t)); });
    }
    connect(&runWatch_, &QTimer::timeout, this, [this] {
        runWatch_.setInterval(kRunWatchInterval);
        endWhenRunEnded(shared::readText(shared::modeEntry()));
    });
}

Form1::~Form1() = default;

void Form1::buildControls() {
    // The skin shows at the window's origin, where its outline is cut from it: the two agree.
    Image1 = new ui::Picture(this, QRect(0, 0, 364, 268));
    Image1->onMouseDown = [this](QPoint at) { ui::dragWindow(*this, Image1->mapToGlobal(at)); };
    Image1->onMouseMove = [this](QPoint) { backgroundMouseMove(); };

    PicManual = new ui::Picture(this, QRect(42, 54, 211, 181), pixmap(art::sonbraPicture(art::SonbraPicture::ManualPad)));
    Image2 = new ui::Picture(this, QRect(42, 52, 213, 183));
    Image2->onMouseMove = [this](QPoint) { panel_.padMouseMove(); };
    ImgBall = new ui::Picture(this, QRect(156, 86, 20, 20), pixmap(art::sonbraPicture(art::SonbraPicture::Ball)));
    ImgBall->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImgBall->hide();

    const art::MainPicture close[] = {art::MainPicture::CloseNormal, art::MainPicture::CloseHover,
                                      art::MainPicture::ClosePressed};
    for (int i = 0; i < 3; ++i) {
        ImgX[static_cast<size_t>(i)] = new ui::Picture(this, QRect(320, i == 2 ? 34 : 33, 16, 15), pixmap(art::mainPicture(close[i])));
        ImgX[static_cast<size_t>(i)]->onMouseMove = [this](QPoint) {
            ImgX[0]->hide();
            ImgX[1]->show();
        };
        ImgX[static_cast<size_t>(i)]->onMouseDown = [this](QPoint) { closeImagePressed(); };
    }

    const char* modes[] = {"Normal", "2D", "3D"};
    const char* paths[] = {"PingH", "PingV", "Circle", "HalfCirc", "Fix_H", "Fix_V", "Manual"};
    for (int i = 0; i < 2; ++i) {
        auto* list = new QListWidget(this);
        list->setGeometry(266, i == 0 ? 80 : 104, 67, 20);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setStyleSheet("font-size: 11px;");
        if (i == 0) {
            for (const char* m : modes) list->addItem(m);
        } else {
            for (const char* p : paths) list->addItem(p);
        }
        showWholeRows(*list);
        const auto choose = [this, i](int row) {
            if (row < 0) return;
            if (i == 0) {
                panel_.modeClick(row);
            } else {
                panel_.pathClick(row);
            }
        };
        // A click chooses even the item already chosen; the keys choose by moving the selection.
        connect(list, &QListWidget::itemClicked, this, [list, choose](QListWidgetItem* item) { choose(list->row(item)); });
        connect(list, &QListWidget::currentRowChanged, this, [choose](int row) {
            if (QGuiApplication::mouseButtons() == Qt::NoButton) choose(row);
        });
        List1[static_cast<size_t>(i)] = list;
    }

    const auto slider = [this](int y, Slider EffectPanel::*value) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setGeometry(268, y, 65, 20);
        connect(s, &QSlider::valueChanged, this, [this, value](int v) { (panel_.*value).value = v; });
        return s;
    };
    SlidH = slider(136, &EffectPanel::SlidH);
    SlidV = slider(164, &EffectPanel::SlidV);
    SlidCircle = slider(190, &EffectPanel::SlidCircle);
    SlidS = slider(220, &EffectPanel::SlidS);

    const std::pair<QPoint, const char*> captions[] = {
        {{280, 126}, "Horizontal"}, {{280, 154}, " Vertical"}, {{288, 178}, " Rad"}, {{280, 210}, " SPEED"}};
    for (const auto& [at, text] : captions) {
        auto* label = new QLabel(text, this);
        label->move(at);
        label->setStyleSheet("color: white; font-size: 9px;");
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ImgX[0]->raise();
    ImgX[1]->raise();
    ImgX[2]->raise();
}

// The play and pause images and the buttons lie outside the window's shape: the mouse cannot
// reach them, the keyboard can.
void Form1::buildButtons() {
    const auto image = [this](QRect place, art::SonbraPicture picture) {
        return new ui::Picture(this, place, pixmap(art::sonbraPicture(picture)));
    };
    ImgPlay = image(QRect(260, 278, 63, 15), art::SonbraPicture::Play);
    ImgPlayMv = image(QRect(260, 276, 63, 15), art::SonbraPicture::PlayHover);
    ImgStop = image(QRect(260, 276, 63, 15), art::SonbraPicture::Pause);
    ImgStopMv = image(QRect(260, 278, 63, 15), art::SonbraPicture::PauseHover);
    ImgStop->hide();
    ImgStopMv->hide();
    ImgPlay->onMouseMove = [this](QPoint) {
        ImgPlay->hide();
        ImgPlayMv->show();
    };
    ImgStop->onMouseMove = [this](QPoint) {
        ImgStop->hide();
        ImgStopMv->show();
    };
    ImgPlayMv->onClick = [this] {
        ImgPlayMv->hide();
        ImgStop->show();
        player_.PlayDatFile();
        paused_ = false;
    };
    ImgStopMv->onClick = [this] {
        player_.PauseDatFile();
        paused_ = true;
    };

    const auto button = [this](QPoint at, const char* caption, auto action) {
        auto* b = new QPushButton(caption, this);
        b->move(at);
        connect(b, &QPushButton::clicked, this, action);
    };
    button({382, 58}, "Balance Left", [this] { player_.DatBalance(-10000); });
    button({382, 28}, "Balance Right", [this] { player_.DatBalance(10000); });
    button({382, 86}, "Min Volume", [this] { player_.DatVolume(-10000); });
    button({382, 110}, "Max Volume", [this] { player_.DatVolume(0); });
    button({382, 160}, "Min Frequency", [this] { player_.SetDatFrequency(3000); });
    button({382, 134}, "Max Frequency", [this] { player_.SetDatFrequency(100000); });
    button({390, 2}, "Play", [this] { player_.PlayDatFile(); });
    button({460, 2}, "Pause", [this] { player_.PauseDatFile(); });
    button({380, 186}, "EXIT", [this] {
        panel_.ZeroTimer();
        player_.StopDatFile();
    });
    button({452, 28}, "Circle", [this] { panel_.CmdCircle_Click(); });
    button({452, 58}, "Fixh", [this] { panel_.CmdFixH_Click(); });
    button({452, 86}, "Fixv", [this] { panel_.CmdFixv_Click(); });
}

void Form1::Form_Load() {
    paused_ = true;
    player_.FileName(shared::workFile(shared::kFOut));
    const int32_t rate = shared::readInt32(shared::entry::Fs);
    player_.InitDirectSound(*this, 2, rate, 16);
    if (player_.runEnded()) {
        Form_Unload();
        return;
    }
    picForm_ = art::sonbraSkin(art::Skin::Blue);
    int32_t transparent = 0;  // the colour of the picture's top-left pixel
    ui::applyShape(*this, ui::makeWindowRegion(picForm_, transparent));
    panel_.ResetEffectSliders();
    ApplySkin();
    ImgPlayMv->hide();
    ImgStop->show();
    player_.PlayDatFile();
    runWatch_.start(kRunWatchDelay);
}

void Form1::Form_Activate() {
    if (activated_) return;
    activated_ = true;
    shared::writeInt(shared::entry::SonbraHandle, ui::publishedId(*this));
    ui::followOutsideShow(*this);  // the main program shows it by that id
    ui::askNoAttention(*this);
    hide();
    ApplySkin();
}

void Form1::Form_Unload() {
    runWatch_.stop();
    player_.StopDatFile();
}

bool Form1::endWhenRunEnded(std::string_view mode) {
    if (shared::runOnWith(mode)) return false;
    Form_Unload();
    return true;
}

void Form1::DXCallback(int32_t eventID) {
    // "Mode" and the skin at one look at the store.
    const auto [mode, skin] = shared::readTexts(std::array{shared::modeEntry(), shared::entry::Skin});
    if (endWhenRunEnded(mode)) return;
    if (runWatch_.isActive()) runWatch_.start(kRunWatchDelay);
    showSkin(skin);
    player_.HandleNotifications(eventID);
}

void Form1::ApplySkin() { showSkin(shared::readText(shared::entry::Skin)); }

void Form1::showSkin(std::string_view name) {
    int index = 0;
    if (name == "BLUE") index = 1;
    if (name == "YELLOW") index = 2;
    if (name == "PURPLE") index = 3;
    if (index == 0 || index == skinIndex_) return;
    skinIndex_ = index;
    const QPixmap picture = skinPicture(index);
    picForm_ = picture.toImage();
    Image1->setPicture(picture);
}

void Form1::backgroundMouseMove() {
    if (paused_) {
        ImgPlay->show();
        ImgPlayMv->show();
        ImgStop->show();
        ImgStopMv->hide();
    } else {
        ImgPlay->hide();
        ImgPlayMv->hide();
        ImgStop->show();
    }
    Image2->setPointer(ui::PointerKind::Default);
    ImgX[0]->show();
    ImgX[1]->hide();
}

// The close image only hides the window: sound and effects go on.
void Form1::closeImagePressed() {
    ImgX[1]->hide();
    ImgX[2]->show();
    ui::setKeepAbove(*this, false);
    hide();
}

void Form1::placeBall(double left, double top) { ImgBall->move(whole(left), whole(top)); }

void Form1::showBall(bool visible) { ImgBall->setVisible(visible); }

void Form1::setPadCursor(bool custom) {
    Image2->setPointer(custom ? ui::PointerKind::Own : ui::PointerKind::Default);
}

std::array<double, 4> Form1::manualPadOnScreen() const {
    const QPoint topLeft = PicManual->mapToGlobal(QPoint(0, 0));
    return {static_cast<double>(topLeft.x()), static_cast<double>(topLeft.y()),
            static_cast<double>(topLeft.x() + PicManual->width()), static_cast<double>(topLeft.y() + PicManual->height())};
}

std::array<double, 2> Form1::pointerOnScreen() const {
    const QPoint at = QCursor::pos();
    return {static_cast<double>(at.x()), static_cast<double>(at.y())};
}

void Form1::slidersChanged() {
    const std::pair<QSlider*, const Slider*> sliders[] = {
        {SlidS, &panel_.SlidS}, {SlidH, &panel_.SlidH}, {SlidV, &panel_.SlidV}, {SlidCircle, &panel_.SlidCircle}};
    for (const auto& [widget, model] : sliders) {
        const Slider wanted = *model;
        widget->setRange(wanted.min, wanted.max);
        widget->setValue(wanted.value);
    }
}

void Form1::timersChanged() {
    for (int t = 0; t < kEffectTimers; ++t) {
        const VbTimer& model = panel_.timer(static_cast<EffectTimer>(t));
        uint64_t& seen = timerRestarts_[static_cast<size_t>(t)];
        if (model.restarts == seen) continue;
        seen = model.restarts;
        QTimer& timer = effectTimers_[static_cast<size_t>(t)];
        if (model.ticking()) {
            timer.start(std::max(kShortestTimer, model.interval));
        } else {
            timer.stop();
        }
    }
}

}  // namespace sonbra
