#include "velmora/app/Panels.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>

#include "art/MainArt.h"
#include "platform/ui/DroppedMap.h"
#include "platform/ui/NoAttention.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlace.h"

namespace velmora {

using ui::pixelRect;

namespace {
QPixmap picture(art::MainPicture p) { return QPixmap::fromImage(art::mainPicture(p)); }
}  // namespace

PanelWindow::PanelWindow(double widthTwips, double heightTwips)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle("Velmora");
    setFixedSize(ui::toPixels(widthTwips), ui::toPixels(heightTwips));
    setMouseTracking(true);
    // A panel slides out beside the window the user works in and takes no focus from it as it
    // comes: a manager that focuses a new window shows that window's workspace too (sawfish), and
    // a panel opened for the main window on a workspace not shown would take the user there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The slides move the panel step by step from the place they gave it.
    ui::keepPlace(*this);
    ui::keepOffTaskbar(*this);
    ui::askNoAttention(*this);
    ui::askMapAgainWhenDropped(*this);
    // Closed and opened again at once by its arrows.
    ui::keepMappedAsQtHasIt(*this);
}

void PanelWindow::setBackdrop(ui::Picture& picture) {
    backdrop_ = &picture;
    picture.onPictureChanged = [this] { update(); };
}

void PanelWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (onCloseRequest) onCloseRequest();
}

void PanelWindow::paintEvent(QPaintEvent*) {
    if (!backdrop_ || backdrop_->picture().isNull()) return;
    // The backgrounds are drawn with a border of one colour: their corner pixel's.
    const QColor edge = backdrop_->picture().copy(0, 0, 1, 1).toImage().pixelColor(0, 0);
    QPainter(this).fillRect(rect(), edge);
}

FrmDown::FrmDown()
    : PanelWindow(4845, 2430),
      Picture1(this, pixelRect(30, 30, 4800, 2400)),
      ImgDefault(this, pixelRect(390, 1920, 4020, 315), picture(art::MainPicture::DefaultPressed)),
      ImgDefaultMv(this, pixelRect(360, 1920, 4020, 315)) {
    setBackdrop(Picture1);
    ImgDefault.hide();
}

FrmLeft::FrmLeft()
    : PanelWindow(990, 3405),
      Picture1(this, pixelRect(-30, 0, 1050, 3450)),
      ChkPI(this, pixelRect(120, 510, 795, 855)),
      ChkStopIn(this, pixelRect(120, 510, 795, 855)),
      ChkPO(this, pixelRect(120, 1540, 810, 795)),
      ChkStopOut(this, pixelRect(120, 1540, 810, 795)),
      ImgLoopMv(this, pixelRect(120, 2490, 795, 735), picture(art::MainPicture::LoopOn)),
      ImgLoopDn(this, pixelRect(150, 2490, 795, 735)),
      ChLoopSoung(this) {
    setBackdrop(Picture1);
    for (ui::PictureCheckBox* box : {&ChkPI, &ChkStopIn, &ChkPO, &ChkStopOut}) box->setPointer(ui::PointerKind::Own);
    ChkStopIn.hide();
    ChkStopOut.hide();
    ChLoopSoung.setGeometry(pixelRect(90, 3150, 165, 195));
    ChLoopSoung.setEnabled(false);
    // Drawn in the panel's look, not as the desktop's bare box: a small lamp, lit while the loop is on.
    ChLoopSoung.setStyleSheet(
        "QCheckBox::indicator { width: 9px; height: 9px; border: 1px solid rgba(255, 255, 255, 170);"
        " border-radius: 5px; background: rgba(0, 0, 0, 90); }"
        "QCheckBox::indicator:checked { background: rgb(255, 240, 120); }");
}

FrmRight::FrmRight()
    : PanelWindow(1020, 3405),
      Image6(this, pixelRect(15, -15, 1050, 3450)),
      ImgType(this, pixelRect(150, 480, 825, 435)),
      ChkWave(this, pixelRect(130, 1020, 810, 1095)),
      ChkCD(this, pixelRect(130, 2220, 810, 1095)) {
    setBackdrop(Image6);
    ChkWave.setPointer(ui::PointerKind::Own);
    ChkCD.setPointer(ui::PointerKind::Own);
}

}  // namespace velmora
