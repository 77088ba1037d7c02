#pragma once
// Drawing primitives shared by every program's pictures. Everything is drawn by code, the same
// way on every run; a picture that shapes a window fills its outside with one exact key colour
// and never smooths an edge into it.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace art {

// The colour that shapes windows: every pixel of it is cut out of the window.
inline constexpr QRgb kKeyColour = 0xFFFF00FF;

enum class Skin { Blue, Yellow, Purple };
inline constexpr Skin kSkins[] = {Skin::Blue, Skin::Yellow, Skin::Purple};

// The colours of one skin: the body, a light and a dark tone of it, and the accent.
struct Palette {
    QColor base, light, dark, accent;
};
Palette palette(Skin skin);

// A picture with a transparent background.
QImage transparent(int width, int height);

// A picture whose outside (everything but `body`) is the key colour and whose body is filled
// without smoothing, top to bottom from `top` to `bottom`. Draw inside with keyedPainter().
QImage keyedBody(int width, int height, const QPainterPath& body, const QColor& top, const QColor& bottom);

// Begins smoothed drawing on a keyed picture, clipped to its body, so nothing reaches the key
// colour.
void beginInside(QPainter& p, QImage& image);

// A panel: rounded rectangle with a vertical shade, a light upper and a dark lower edge.
void panel(QPainter& p, const QRectF& r, const Palette& c, qreal radius);

enum class ButtonLook { Resting, Hover, Pressed };
// A round button: ring, face and gloss; the face takes `face`.
void roundButton(QPainter& p, const QRectF& r, const QColor& face, ButtonLook look);

enum class Direction { Up, Down, Left, Right };
// A filled triangle pointing `d`, fitting `r`.
void arrow(QPainter& p, const QRectF& r, Direction d, const QColor& colour);

enum class Symbol { Play, Stop, Eject, Disk, Question, Loop, Cross, Minus, Speaker, Wave, Disc };
// A symbol of the button kind, centred in `r`.
void symbol(QPainter& p, const QRectF& r, Symbol s, const QColor& colour);

// A text centred in `r` in the default sans face, `pixels` high, bold when asked.
void label(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int pixels, bool bold = true);

}  // namespace art
