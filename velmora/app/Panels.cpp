#include "velmora/app/Panels.h"

#include <QPixmap>

#include "art/MainArt.h"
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
    // The slides move the panel step by step from the place they gave it.
    ui::keepPlace(*this);
    ui::keepOffTaskbar(*this);
}

FrmDown::FrmDown()
    : PanelWindow(4845, 2430),
      Picture1(this, pixelRect(30, 30, 4800, 2400)),
      ImgDefault(this, pixelRect(390, 1920, 4020, 315), picture(art::MainPicture::DefaultPressed)),
      ImgDefaultMv(this, pixelRect(360, 1920, 4020, 315)) {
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
    for (ui::PictureCheckBox* box : {&ChkPI, &ChkStopIn, &ChkPO, &ChkStopOut}) box->setPointer(ui::PointerKind::Own);
    ChkStopIn.hide();
    ChkStopOut.hide();
    ChLoopSoung.setGeometry(pixelRect(90, 3150, 165, 195));
    ChLoopSoung.setEnabled(false);
}

FrmRight::FrmRight()
    : PanelWindow(1020, 3405),
      Image6(this, pixelRect(15, -15, 1050, 3450)),
      ImgType(this, pixelRect(150, 480, 825, 435)),
      ChkWave(this, pixelRect(130, 1020, 810, 1095)),
      ChkCD(this, pixelRect(130, 2220, 810, 1095)) {
    ChkWave.setPointer(ui::PointerKind::Own);
    ChkCD.setPointer(ui::PointerKind::Own);
}

}  // namespace velmora
