/*
 * Composes the pictures of the main window and its panels from the ArtKit helpers. skinPicture()
 * and mainPicture() turn an enum value into a drawing call with its size, colours and symbol; they
 * keep no state, draw afresh on each call and return a null image for a value outside the enum.
 * The resting looks of the four big buttons are part of the window background, while bigLook()
 * draws their other states as separate pictures of the same size, to be laid over those places.
 * Positions are fixed pixels, so a change of size or place has to be carried through to the
 * pictures that go with it.
 */
#include "art/MainArt.h"

#include <QPainter>
#include <QPainterPath>

namespace art {

namespace {

// Places of the main window's pictures, in pixels (they match the controls laid over them).
constexpr QRectF kOpen(32, 138, 83, 81), kStart(96, 80, 83, 81), kSave(184, 80, 83, 81), kHelp(254, 138, 83, 81);
// Given as the full box; the drawn pill and its two symbols are placed relative to it, so moving
// this rectangle moves them together.
constexpr QRectF kSonbra(142, 184, 90, 42);

// Leaves a margin around the body in the 370 x 280 picture: 4 pixels at the left, right and
// bottom, and 6 at the top. That margin and the corners keep the key colour.
QPainterPath mainOutline() {
    QPainterPath body;
    body.addRoundedRect(QRectF(4, 6, 362, 270), 46, 46);
    return body;
}

// The resting look of a big button: a round button on a soft socket.
void bigButton(QPainter& p, const QRectF& box, const Palette& c, Symbol s) {
    // For a box of 83 x 81 this gives a circle of 67 x 67, starting 8 right and 7 down. bigLook()
    // uses the same numbers, and they must stay equal or a button would jump when its look
    // changes.
    const QRectF face = box.adjusted(8, 7, -8, -7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // Painted before the button and shifted by 2 and 3 pixels, so that just a crescent shows at
    // the lower right.
    p.drawEllipse(face.translated(2, 3));
    roundButton(p, face, c.base, ButtonLook::Resting);
    symbol(p, face.adjusted(14, 14, -14, -14), s, c.accent);
}

// Paints from back to front: silhouette, inner panel, title band, grooves, then buttons. The panel
// is nearly opaque over the whole middle, so anything drawn before it there would be lost.
QImage mainBackground(Skin skin) {
    const Palette c = palette(skin);
    const QPainterPath outline = mainOutline();
    QImage image = keyedBody(370, 280, outline, c.light, c.dark);
    QPainter p;
    // From here on drawing is clipped to the outline, so shapes that come near the border cannot
    // spill into the key colour.
    beginInside(p, image);
    // Inner face and title band.
    panel(p, QRectF(16, 16, 338, 250), c, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(c.dark);
    p.drawRoundedRect(QRectF(40, 26, 302, 28), 12, 12);
    label(p, QRectF(52, 26, 140, 28), "Velmora", c.accent, 16);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(QRectF(300, 30, 40, 19), 5, 5);
    // Grooves behind the panel arrows.
    p.setBrush(QColor(0, 0, 0, 70));
    // The pen switched off for the title band is still off, because label() restores the painter;
    // the grooves therefore have no outline.
    for (const QRectF& r : {QRectF(128, 14, 66, 13), QRectF(130, 251, 68, 15), QRectF(10, 128, 15, 70), QRectF(342, 128, 15, 70)})
        p.drawRoundedRect(r, 5, 5);
    bigButton(p, kOpen, c, Symbol::Eject);
    bigButton(p, kStart, c, Symbol::Play);
    bigButton(p, kSave, c, Symbol::Disk);
    bigButton(p, kHelp, c, Symbol::Question);
    // The bring-the-player-forward button.
    p.setPen(QPen(c.dark, 1.5));
    p.setBrush(c.light);
    // The inset box is 38 high, so a radius of 19, half of that, makes the ends full half circles.
    p.drawRoundedRect(kSonbra.adjusted(2, 2, -2, -2), 19, 19);
    symbol(p, QRectF(kSonbra.left() + 8, kSonbra.top() + 5, 32, 32), Symbol::Speaker, c.dark);
    symbol(p, QRectF(kSonbra.left() + 44, kSonbra.top() + 5, 36, 32), Symbol::Wave, c.dark);
    // The three skin dots: purple, blue, yellow.
    const Skin dots[] = {Skin::Purple, Skin::Blue, Skin::Yellow};
    // Matched to the dots by index, so both arrays have to be reordered together.
    const QRectF dotPlaces[] = {QRectF(88, 232, 9, 11), QRectF(108, 230, 9, 11), QRectF(128, 230, 9, 11)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(Qt::white, 1));
        // Takes the base colour of the dot's own skin, not of the skin being drawn, so the three
        // dots look the same in each background.
        p.setBrush(palette(dots[i]).base);
        // Half a pixel inwards on all sides keeps the 1 pixel outline inside the 9 x 11 place.
        p.drawEllipse(dotPlaces[i].adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.end();
    return image;
}

QImage panelBackground(int width, int height, Skin skin, bool display) {
    const Palette c = palette(skin);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // The whole picture is filled first, so the corners outside the rounded panel are opaque and
    // dark, neither transparent nor keyed.
    image.fill(c.dark);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(1, 1, width - 2, height - 2), c, 10);
    // The coordinates in this branch are fixed and do not follow width and height. They suit the
    // 320 x 160 panel, the one size that skinPicture() asks for with a display.
    if (display) {
        p.setPen(QPen(c.dark, 1));
        p.setBrush(QColor(10, 16, 24));
        p.drawRoundedRect(QRectF(16, 16, 291, 49), 6, 6);
        // The sliders' wells, outline included: on the sliders' columns and 2 pixels above and
        // below them (the picture lies 2 pixels in from the panel's corner), so the percentages
        // beside them stay clear.
        p.setBrush(QColor(0, 0, 0, 80));
        // Starting on a half pixel makes the 1 pixel outline fall on whole pixels: this well
        // covers 22 to 182 across and 66 to 90 down.
        p.drawRoundedRect(QRectF(22.5, 66.5, 159, 23), 5, 5);
        p.drawRoundedRect(QRectF(22.5, 94.5, 159, 23), 5, 5);
    }
    return image;
}

// A small skinned button: rounded face, a symbol and a word.
QImage smallButton(int width, int height, Skin skin, Symbol s, const QString& word) {
    const Palette c = palette(skin);
    QImage image = transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(1.5, 1.5, width - 3, height - 3), c, 8);
    // An empty word gives its strip back to the symbol. At 53 x 57 with a word, the symbol's area
    // is 45 x 35 and ends at 39, where the strip of 14 begins; at 53 x 49 without one, the area is
    // 45 x 41.
    const qreal wordHeight = word.isEmpty() ? 0 : 14;
    symbol(p, QRectF(4, 4, width - 8, height - 8 - wordHeight), s, c.accent);
    if (!word.isEmpty()) label(p, QRectF(2, height - wordHeight - 4, width - 4, wordHeight), word, c.accent, 10);
    return image;
}

// The shade, the outline and the rounding follow from the face colour and the height, so a new bar
// needs just a size and two colours. The text stays 12 pixels high whatever the height, and a much
// lower bar would not hold it.
QImage bar(int width, int height, const QColor& face, const QColor& text, const QString& word) {
    QImage image = transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, face.lighter(140));
    shade.setColorAt(1, face.darker(130));
    p.setPen(QPen(face.darker(200), 1));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), height / 2.0, height / 2.0);
    label(p, QRectF(0, 0, width, height), word, text, 12);
    return image;
}

// A big button's hover, pressed or finished look, neutral so it sits on every skin.
QImage bigLook(Symbol s, ButtonLook look, const QColor& face) {
    QImage image = transparent(83, 81);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The place of the face inside bigButton()'s box. The surroundings stay transparent, so the
    // background and its soft shadow show around the circle.
    const QRectF r(8, 7, 67, 67);
    roundButton(p, r, face, look);
    symbol(p, r.adjusted(14, 14, -14, -14), s, Qt::white);
    return image;
}

QImage titleButton(Symbol s, ButtonLook look) {
    QImage image = transparent(16, 15);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = look == ButtonLook::Pressed ? QColor(90, 20, 20) : look == ButtonLook::Hover ? QColor(220, 60, 50) : QColor(60, 60, 70);
    p.setPen(QPen(QColor(230, 230, 230), 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 14), 3, 3);
    // At a side of 14 a tenth would give a pen of 1.4, so symbol() uses its lower limit of 1.5.
    symbol(p, QRectF(1, 0.5, 14, 14), s, Qt::white);
    return image;
}

QImage arrowPicture(Direction d, bool hover) {
    // Arrows pointing up or down are wide and low, 16 x 7; the other two are the same shape
    // turned, 7 x 16.
    const bool across = d == Direction::Up || d == Direction::Down;
    QImage image = transparent(across ? 16 : 7, across ? 7 : 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    arrow(p, QRectF(0.5, 0.5, image.width() - 1, image.height() - 1), d, hover ? QColor(255, 240, 120) : QColor(235, 235, 240));
    return image;
}

QImage handPointer() {
    QImage image = transparent(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    // The outline starts at the hot spot, so the clicking point is the upper left corner of the
    // fingertip. The finger is tied to the two constants but the palm uses fixed coordinates, so
    // changing the hot spot bends the hand unless the other points move too.
    hand.moveTo(kPointerHotX, kPointerHotY);
    hand.lineTo(kPointerHotX + 4, kPointerHotY);
    hand.lineTo(kPointerHotX + 4, 12);
    hand.lineTo(22, 13);
    hand.lineTo(24, 16);
    hand.lineTo(23, 25);
    hand.lineTo(19, 29);
    hand.lineTo(11, 29);
    hand.lineTo(5, 20);
    hand.lineTo(7, 17);
    hand.lineTo(kPointerHotX, 19);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    return image;
}

}  // namespace

// No case is a default, so a compiler that checks enum switches can report a part added without a
// picture. The sizes here are also relied on by helpIllustration(), which places these parts by
// pixel.
QImage skinPicture(SkinPart part, Skin skin) {
    switch (part) {
        case SkinPart::Main: return mainBackground(skin);
        case SkinPart::DownPanel: return panelBackground(320, 160, skin, true);
        case SkinPart::LeftPanel: return panelBackground(70, 230, skin, false);
        case SkinPart::RightPanel: return panelBackground(70, 230, skin, false);
        // The same 268 x 21 as DefaultPressed in mainPicture(), so one can replace the other
        // without a shift.
        case SkinPart::DefaultButton: return bar(268, 21, palette(skin).base, palette(skin).accent, "DEFAULT");
        case SkinPart::PlayInput: return smallButton(53, 57, skin, Symbol::Play, "IN");
        case SkinPart::PlayOutput: return smallButton(54, 53, skin, Symbol::Play, "OUT");
        case SkinPart::LoopOff: return smallButton(53, 49, skin, Symbol::Loop, "");
        case SkinPart::WavSource: return smallButton(54, 73, skin, Symbol::Wave, "WAV");
        case SkinPart::CdSource: return smallButton(54, 73, skin, Symbol::Disc, "CD");
        case SkinPart::StopPlay: return smallButton(54, 57, skin, Symbol::Stop, "STOP");
        case SkinPart::SourceTitle: return bar(55, 29, palette(skin).dark, palette(skin).accent, "SOURCE");
    }
    return {};
}

QImage mainPicture(MainPicture picture) {
    // The colours carry meaning across the cases: steel for the hover and pressed looks of open,
    // save and help, green for start and for a finished save, red for stop.
    const QColor steel(120, 130, 150), green(40, 150, 70), red(170, 40, 40);
    switch (picture) {
        case MainPicture::OpenHover: return bigLook(Symbol::Eject, ButtonLook::Hover, steel);
        case MainPicture::OpenPressed: return bigLook(Symbol::Eject, ButtonLook::Pressed, steel);
        case MainPicture::SaveHover: return bigLook(Symbol::Disk, ButtonLook::Hover, steel);
        case MainPicture::SavePressed: return bigLook(Symbol::Disk, ButtonLook::Pressed, steel);
        case MainPicture::SaveDone: return bigLook(Symbol::Disk, ButtonLook::Resting, green);
        case MainPicture::HelpHover: return bigLook(Symbol::Question, ButtonLook::Hover, steel);
        case MainPicture::HelpPressed: return bigLook(Symbol::Question, ButtonLook::Pressed, steel);
        case MainPicture::StartHover: return bigLook(Symbol::Play, ButtonLook::Hover, green);
        case MainPicture::Stop: return bigLook(Symbol::Stop, ButtonLook::Resting, red);
        case MainPicture::StopHover: return bigLook(Symbol::Stop, ButtonLook::Hover, red);
        case MainPicture::CloseNormal: return titleButton(Symbol::Cross, ButtonLook::Resting);
        case MainPicture::CloseHover: return titleButton(Symbol::Cross, ButtonLook::Hover);
        case MainPicture::ClosePressed: return titleButton(Symbol::Cross, ButtonLook::Pressed);
        case MainPicture::MinimiseNormal: return titleButton(Symbol::Minus, ButtonLook::Resting);
        case MainPicture::MinimiseHover: return titleButton(Symbol::Minus, ButtonLook::Hover);
        case MainPicture::MinimisePressed: return titleButton(Symbol::Minus, ButtonLook::Pressed);
        case MainPicture::ArrowUp: return arrowPicture(Direction::Up, false);
        case MainPicture::ArrowUpHover: return arrowPicture(Direction::Up, true);
        case MainPicture::ArrowDown: return arrowPicture(Direction::Down, false);
        case MainPicture::ArrowDownHover: return arrowPicture(Direction::Down, true);
        case MainPicture::ArrowLeft: return arrowPicture(Direction::Left, false);
        case MainPicture::ArrowLeftHover: return arrowPicture(Direction::Left, true);
        case MainPicture::ArrowRight: return arrowPicture(Direction::Right, false);
        case MainPicture::ArrowRightHover: return arrowPicture(Direction::Right, true);
        case MainPicture::DefaultPressed: return bar(268, 21, QColor(90, 90, 100), Qt::white, "DEFAULT");
        case MainPicture::LoopOn: return smallButton(53, 49, Skin::Blue, Symbol::Loop, "");
        case MainPicture::HandPointer: return handPointer();
    }
    return {};
}

}  // namespace art
