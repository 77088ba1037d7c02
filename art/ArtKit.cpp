/*
 * Supplies the canvases and painting helpers from which the larger pictures are assembled. A
 * picture that shapes a window is made in a fixed order: keyedBody() fills the silhouette, then
 * beginInside() reads that silhouette back from the pixels and opens a painter clipped to it. The
 * other helpers paint through a QPainter that the caller has already begun. panel(), roundButton()
 * and arrow() leave their own pen and brush behind, while symbol() and label() restore the
 * painter, so callers set pen and brush again after the first group.
 */
#include "art/ArtKit.h"

#include <QBitmap>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRegion>

namespace art {

// Blue shares its branch with the default, so a value outside the enum still gets a usable
// palette.
Palette palette(Skin skin) {
    switch (skin) {
        case Skin::Yellow:
            return {QColor(214, 164, 34), QColor(250, 220, 120), QColor(120, 84, 10), QColor(90, 50, 10)};
        case Skin::Purple:
            return {QColor(110, 62, 160), QColor(190, 150, 230), QColor(54, 24, 86), QColor(240, 200, 255)};
        case Skin::Blue:
        default:
            return {QColor(44, 96, 176), QColor(140, 190, 250), QColor(16, 40, 90), QColor(200, 236, 255)};
    }
}

QImage transparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill leftover memory would show through
    // wherever nothing is painted.
    image.fill(Qt::transparent);
    return image;
}

QImage keyedBody(int width, int height, const QPainterPath& body, const QColor& top, const QColor& bottom) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kKeyColour);
    QPainter p(&image);
    // A smoothed edge would blend body and key colour into in-between tones, which an exact
    // comparison with kKeyColour no longer finds; they would stay as a pink fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    p.fillPath(body, shade);
    return image;
}

// Needs an image whose body is already filled, since the clip is worked out from the pixels as
// they are now. The painter must not be active on entry. The image has to outlive the painting,
// because the painter keeps drawing into it until it is ended.
void beginInside(QPainter& p, QImage& image) {
    p.begin(&image);
    // The clip follows the unsmoothed fill exactly: the pixels that are not key colour.
    QImage mask = image.createMaskFromColor(kKeyColour, Qt::MaskInColor);
    // Comes after begin(), which resets the painter's state and would drop a clip set earlier.
    // With the clip in place, smoothing can be switched on: half-covered pixels at the border are
    // cut off rather than mixed into the key colour.
    p.setClipRegion(QRegion(QBitmap::fromImage(mask)));
    p.setRenderHint(QPainter::Antialiasing, true);
}

void panel(QPainter& p, const QRectF& r, const Palette& c, qreal radius) {
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, c.light);
    shade.setColorAt(0.5, c.base);
    shade.setColorAt(1, c.dark);
    p.setPen(QPen(c.dark, 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    // The highlight lies 2 pixels inside the outline, so its radius shrinks by 2 as well to keep
    // both curves parallel: a radius of 8 gives 6 here. The painter is left with this pale pen and
    // no brush.
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
}

// Works from the outside in: a box 67 wide gives a ring of 65, and insetting a tenth on both sides
// leaves a face of 52. Later ellipses cover the middle of earlier ones, so the order of drawing
// matters.
void roundButton(QPainter& p, const QRectF& r, const QColor& face, ButtonLook look) {
    const QRectF ring = r.adjusted(1, 1, -1, -1);
    // Light falls from the top left. A pressed button swaps the light and dark ends of the rim,
    // which makes it look sunk in.
    QLinearGradient rim(ring.topLeft(), ring.bottomRight());
    rim.setColorAt(0, look == ButtonLook::Pressed ? QColor(60, 60, 60) : QColor(235, 235, 240));
    rim.setColorAt(1, look == ButtonLook::Pressed ? QColor(220, 220, 225) : QColor(70, 70, 80));
    p.setPen(QPen(QColor(20, 20, 30), 1));
    p.setBrush(rim);
    p.drawEllipse(ring);
    const QRectF inner = ring.adjusted(ring.width() * 0.1, ring.height() * 0.1, -ring.width() * 0.1, -ring.height() * 0.1);
    QColor f = face;
    if (look == ButtonLook::Hover) f = f.lighter(135);
    if (look == ButtonLook::Pressed) f = f.darker(130);
    // The bright spot sits up and to the left of the centre, on the same side as the light on the
    // rim. For a face of 52 it moves 10.4 left and 13 up, with a radius of 41.6.
    QRadialGradient glow(inner.center() - QPointF(inner.width() * 0.2, inner.height() * 0.25), inner.width() * 0.8);
    glow.setColorAt(0, f.lighter(160));
    glow.setColorAt(1, f);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(inner);
    if (look == ButtonLook::Hover) {
        p.setPen(QPen(QColor(255, 255, 200, 200), 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and straddles its path, so the path is inset by 1 to keep the glow
        // within the ring's edge.
        p.drawEllipse(ring.adjusted(1, 1, -1, -1));
    }
}

// Takes its corners straight from the rectangle, with y growing downwards, so the triangle
// stretches with `r` and need not be equilateral. It switches the pen off and leaves it off, which
// symbol() relies on in one case and has to work around in another.
void arrow(QPainter& p, const QRectF& r, Direction d, const QColor& colour) {
    QPolygonF tri;
    switch (d) {
        case Direction::Up: tri << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft(); break;
        case Direction::Down: tri << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom()); break;
        case Direction::Left: tri << QPointF(r.left(), r.center().y()) << r.topRight() << r.bottomRight(); break;
        case Direction::Right: tri << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft(); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tri);
}

namespace {

// A floppy disk in its own colours (dark body, metal shutter, white label), so that it reads as
// a disk on any face; `outline` rims it against the face.
void disk(QPainter& p, const QRectF& r, const QColor& outline) {
    // Measures below are fractions of the width and height, so the disk keeps its proportions at
    // any size; the pen widths have lower limits so that the lines stay visible on small buttons.
    const qreal w = r.width(), h = r.height();
    QPainterPath body;
    body.moveTo(r.topLeft());
    body.lineTo(r.right() - w * 0.16, r.top());
    body.lineTo(r.right(), r.top() + h * 0.16);  // the cut corner
    body.lineTo(r.bottomRight());
    body.lineTo(r.bottomLeft());
    body.closeSubpath();
    p.setPen(QPen(outline, std::max<qreal>(1.2, w / 22), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(28, 36, 56));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    // The shutter at the top, with its window.
    p.setBrush(QColor(192, 198, 210));
    p.drawRect(QRectF(r.left() + w * 0.24, r.top() + h * 0.04, w * 0.48, h * 0.34));
    p.setBrush(QColor(28, 36, 56));
    // The window spans 0.52 to 0.64 of the width, inside the shutter's 0.24 to 0.72, and is
    // painted in the body colour so it looks like a hole.
    p.drawRect(QRectF(r.left() + w * 0.52, r.top() + h * 0.09, w * 0.12, h * 0.24));
    // The label below, with two lines of writing.
    p.setBrush(QColor(248, 246, 236));
    p.drawRect(QRectF(r.left() + w * 0.14, r.top() + h * 0.5, w * 0.72, h * 0.44));
    p.setPen(QPen(QColor(120, 130, 150), std::max<qreal>(1, h / 30)));
    for (qreal y : {0.64, 0.8}) p.drawLine(QPointF(r.left() + w * 0.22, r.top() + h * y), QPointF(r.right() - w * 0.22, r.top() + h * y));
}

}  // namespace

void symbol(QPainter& p, const QRectF& area, Symbol s, const QColor& colour) {
    // A symbol is drawn in the largest centred square and is not stretched: an area of 36 x 32
    // gives a square of 32 with 2 pixels free at either side.
    const qreal side = std::min(area.width(), area.height());
    const QRectF r(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    p.save();
    p.setPen(QPen(colour, std::max<qreal>(1.5, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    // The shapes are laid out on a grid of four by four units, so r runs from 0 to 4q in both
    // directions.
    const qreal q = side / 4;
    switch (s) {
        // Shifted 0.2q to the right of the centre, because a triangle looks off balance when its
        // box is centred exactly.
        case Symbol::Play: arrow(p, r.adjusted(q * 1.2, q, -q * 0.8, -q), Direction::Right, colour); break;
        case Symbol::Stop: p.drawRect(r.adjusted(q * 1.1, q * 1.1, -q * 1.1, -q * 1.1)); break;
        case Symbol::Eject:
            // arrow() turns the pen off, so the bar below it is a plain filled rectangle without
            // the thick rounded outline that Stop gets.
            arrow(p, QRectF(r.left() + q, r.top() + q, 2 * q, q * 1.1), Direction::Up, colour);
            p.drawRect(QRectF(r.left() + q, r.top() + q * 2.5, 2 * q, q * 0.4));
            break;
        case Symbol::Disk: disk(p, r.adjusted(q * 0.55, q * 0.55, -q * 0.55, -q * 0.55), colour); break;
        case Symbol::Question: label(p, r, "?", colour, static_cast<int>(side * 0.6)); break;
        case Symbol::Loop:
            p.setBrush(Qt::NoBrush);
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The
            // arc runs from 30 to 330 degrees and leaves a gap of 60 on the right. It is drawn
            // before the arrow, which would take its pen away.
            p.drawArc(r.adjusted(q, q, -q, -q), 30 * 16, 300 * 16);
            // The tip lands at 1.15q from the right and 1.4q from the top, close to the arc's
            // start at about 1.13q and 1.5q, so it reads as the arc's arrowhead.
            arrow(p, QRectF(r.right() - q * 1.6, r.top() + q * 0.5, q * 0.9, q * 0.9), Direction::Down, colour);
            break;
        case Symbol::Cross:
            p.drawLine(r.topLeft() + QPointF(q, q), r.bottomRight() - QPointF(q, q));
            p.drawLine(r.topRight() + QPointF(-q, q), r.bottomLeft() + QPointF(q, -q));
            break;
        case Symbol::Minus: p.drawLine(QPointF(r.left() + q, r.bottom() - q), QPointF(r.right() - q, r.bottom() - q)); break;
        case Symbol::Speaker: {
            QPolygonF cone;
            cone << QPointF(r.left() + q * 0.8, r.top() + q * 1.5) << QPointF(r.left() + q * 1.4, r.top() + q * 1.5)
                 << QPointF(r.left() + q * 2.2, r.top() + q * 0.8) << QPointF(r.left() + q * 2.2, r.bottom() - q * 0.8)
                 << QPointF(r.left() + q * 1.4, r.bottom() - q * 1.5) << QPointF(r.left() + q * 0.8, r.bottom() - q * 1.5);
            p.drawPolygon(cone);
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(r.left() + q * 1.6, r.top() + q * 1.2, q * 1.6, q * 1.6), -60 * 16, 120 * 16);
            break;
        }
        case Symbol::Wave: {
            QPainterPath wave;
            wave.moveTo(r.left() + q * 0.5, r.center().y());
            for (int i = 1; i <= 12; ++i) {
                const qreal x = r.left() + q * 0.5 + i * (side - q) / 12;
                // Peaks alternate above and below the middle, and the remainder varies their
                // height between 0.4q and 1.0q without random numbers, so the wave is the same on
                // each run. For i = 1 the remainder is 2, giving 0.7q upwards; for i = 2 it is 4,
                // giving 1.0q downwards.
                const qreal y = r.center().y() + ((i % 2) ? -1 : 1) * q * (0.4 + 0.6 * ((i * 7) % 5) / 4.0);
                wave.lineTo(x, y);
            }
            p.setBrush(Qt::NoBrush);
            p.drawPath(wave);
            break;
        }
        case Symbol::Disc:
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(q * 0.6, q * 0.6, -q * 0.6, -q * 0.6));
            p.setBrush(colour);
            p.drawEllipse(QRectF(r.center() - QPointF(q * 0.3, q * 0.3), QSizeF(q * 0.6, q * 0.6)));
            break;
    }
    p.restore();
}

void label(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int pixels, bool bold) {
    QFont font("DejaVu Sans");
    // Qt needs a pixel size above zero, and callers derive it from the symbol's size, so it is
    // held at 6 or more. Pixels rather than points keep the text in step with the picture whatever
    // the screen's resolution.
    font.setPixelSize(std::max(6, pixels));
    font.setBold(bold);
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    p.restore();
}

}  // namespace art
