/*
 * Paints the player window's pictures in code at fixed pixel sizes. The skin picture takes its
 * colours from the chosen palette and lays its fittings over a keyed body; the button, ball and
 * pad pictures use fixed colours, so one set serves every skin. Each call paints a new image and
 * keeps nothing, so equal arguments give equal pixels.
 */
#include "art/SonbraArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

namespace {

constexpr int kSkinWidth = 364, kSkinHeight = 268;
// The body keeps a keyed margin at the left and ends with the window, 359 wide: the window
// shows the whole outline, rounded at all four corners.
constexpr int kBodyLeft = 4, kWindowWidth = 359;

QImage playButton(Symbol s, const QString& text, bool hover) {
    QImage image = transparent(63, 15);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor face = hover ? QColor(70, 90, 120) : QColor(40, 50, 70);
    p.setPen(QPen(QColor(15, 20, 30), 1));
    p.setBrush(face);
    // The half-pixel inset puts the 1-pixel pen on pixel centres: the border spans 0 to 63 and 0
    // to 15, filling the picture without being cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, 62, 14), 4, 4);
    const QColor ink = hover ? QColor(255, 255, 200) : QColor(210, 220, 235);
    symbol(p, QRectF(3, 1, 13, 13), s, ink);
    label(p, QRectF(16, 0, 45, 15), text, ink, 9);
    p.end();
    return image;
}

QImage ball() {
    QImage image = transparent(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The focus lies up and left of the ball's centre (10, 10), which makes the highlight. The far
    // rim is 5 + 9 = 14 away, beyond the radius of 12, and keeps the last colour.
    QRadialGradient glow(QPointF(7, 6), 12);
    glow.setColorAt(0, QColor(255, 240, 200));
    glow.setColorAt(0.4, QColor(250, 150, 40));
    glow.setColorAt(1, QColor(150, 40, 10));
    p.setPen(QPen(QColor(90, 20, 0), 1));
    p.setBrush(glow);
    p.drawEllipse(QRectF(1, 1, 18, 18));
    p.end();
    return image;
}

QImage manualPad() {
    QImage image(211, 181, QImage::Format_RGB32);
    image.fill(QColor(12, 18, 30));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(30, 48, 70));
    // Ten steps of 21 and of 18 end at 210 and 180, the last column and row, hence 211 x 181. The
    // centre lines at 105 and 90 fall on the fifth steps.
    for (int x = 0; x <= 210; x += 21) p.drawLine(x, 0, x, 180);
    for (int y = 0; y <= 180; y += 18) p.drawLine(0, y, 210, y);
    p.setPen(QColor(80, 130, 180));
    p.drawLine(105, 0, 105, 180);
    p.drawLine(0, 90, 210, 90);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(105, 90), 30, 30);
    p.drawEllipse(QPointF(105, 90), 70, 70);
    label(p, QRectF(4, 80, 16, 20), "L", QColor(150, 190, 230), 12);
    label(p, QRectF(191, 80, 16, 20), "R", QColor(150, 190, 230), 12);
    p.end();
    return image;
}

}  // namespace

QImage sonbraSkin(Skin skin) {
    const Palette c = palette(skin);
    QPainterPath body;
    // The body spans x = 4 to 4 + 355 = 359, so columns 359 to 363 stay keyed. No skin value
    // enters the path, which keeps one outline for all.
    body.addRoundedRect(QRectF(kBodyLeft, 0, kWindowWidth - kBodyLeft, kSkinHeight), 24, 24);
    QImage image = keyedBody(kSkinWidth, kSkinHeight, body, c.light, c.dark);
    QPainter p;
    beginInside(p, image);
    label(p, QRectF(20, 6, 140, 24), "SONBRA", c.dark, 16);
    QPainterPath pad;
    pad.addRoundedRect(QRectF(36, 44, 225, 197), 10, 10);
    p.fillPath(pad, c.dark);
    p.setPen(QPen(c.light, 1.5));
    p.drawPath(pad);
    panel(p, QRectF(262, 72, 76, 176), c, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(c.dark);
    p.drawRoundedRect(QRectF(316, 29, 24, 23), 5, 5);
    p.end();
    return image;
}

QImage sonbraPicture(SonbraPicture picture) {
    switch (picture) {
        case SonbraPicture::Ball: return ball();
        case SonbraPicture::ManualPad: return manualPad();
        case SonbraPicture::Play: return playButton(Symbol::Play, "PLAY", false);
        case SonbraPicture::PlayHover: return playButton(Symbol::Play, "PLAY", true);
        case SonbraPicture::Pause: return playButton(Symbol::Stop, "PAUSE", false);
        case SonbraPicture::PauseHover: return playButton(Symbol::Stop, "PAUSE", true);
    }
    // Reached only by a value outside the enumeration, which yields a null image.
    return {};
}

}  // namespace art
