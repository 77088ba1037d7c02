/*
 * Draws the pictures of the help pages and of the message box. helpIllustration() builds several
 * of its pictures out of skinPicture() parts in the blue skin, so a change to the main window's
 * art appears in the help as well, and a change of part sizes can upset the positions given here.
 * The remaining pictures are drawn directly with the ArtKit helpers. Each function returns a
 * finished image and keeps nothing between calls.
 */
#include "art/PageArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "art/MainArt.h"

namespace art {

namespace {
const QColor kHelpBlue(30, 90, 190);

// The new sizes are cut down to whole pixels: at 0.8 the 370 x 280 main window becomes 296 x 224.
QImage scaled(const QImage& image, qreal factor) {
    return image.scaled(static_cast<int>(image.width() * factor), static_cast<int>(image.height() * factor),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Keyed pictures lose their key colour so they sit on any page.
QImage unkeyed(const QImage& image) {
    // The keyed picture has no usable alpha channel. After conversion its pixels are opaque, so
    // the key colour still compares equal to kKeyColour and can be replaced by 0, which is fully
    // transparent.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (row[x] == kKeyColour) row[x] = 0;
    }
    return out;
}

// A window with a caption bar, as a plain illustration.
QImage sketchWindow(int width, int height, const QString& caption, const QColor& body) {
    QImage image = transparent(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 6, 6);
    p.setBrush(QColor(40, 60, 110));
    // Drawn over the body with the same pen, left edge and corner radius, so the upper corners
    // coincide. It ends at about 20 pixels, and callers start their own drawing at 30 or below.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, 20), 6, 6);
    label(p, QRectF(6, 0, width - 12, 20), caption, Qt::white, 11);
    return image;
}

// Pastes the parts in list order, so a later one covers an earlier one where they overlap.
// Transparent corners let the background show through. The caller's background stays as it was,
// since QImage detaches its pixels before they are painted on.
QImage composite(const QImage& background, std::initializer_list<std::pair<QImage, QPointF>> parts) {
    QImage image = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    for (const auto& [part, at] : parts) p.drawImage(at, part);
    return image;
}
}  // namespace

QImage helpTitle(int page) {
    QImage image = transparent(450, 40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 450, 0);
    shade.setColorAt(0, kHelpBlue);
    shade.setColorAt(1, QColor(120, 200, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0, 0, 450, 40), 20, 20);
    // The page number is printed as given and is not checked against the total of 5 in the text.
    label(p, QRectF(0, 0, 450, 40), QString("Velmora Help  -  %1 / 5").arg(page), Qt::white, 20);
    return image;
}

QImage helpButton(HelpButton button, bool highlighted) {
    QImage image = transparent(63, 61);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture is 63 x 61; a square of 61 set 1 pixel in keeps the button round.
    const QRectF r(1, 0, 61, 61);
    // The highlight comes from a lighter face and not from ButtonLook::Hover, so it has no
    // yellowish ring.
    roundButton(p, r, highlighted ? kHelpBlue.lighter(150) : kHelpBlue, ButtonLook::Resting);
    const QColor ink = Qt::white;
    switch (button) {
        case HelpButton::Previous:
            // The two triangles meet at x = 28, the base of one touching the tip of the other, and
            // read as a double arrow. The pair sits slightly left of the button's centre, and the
            // one for Next slightly right, so they lean the way they point.
            arrow(p, QRectF(14, 20, 14, 20), Direction::Left, ink);
            arrow(p, QRectF(28, 20, 14, 20), Direction::Left, ink);
            break;
        case HelpButton::Next:
            arrow(p, QRectF(20, 20, 14, 20), Direction::Right, ink);
            arrow(p, QRectF(34, 20, 14, 20), Direction::Right, ink);
            break;
        case HelpButton::Close: label(p, r, "Close", ink, 12); break;
        // The narrower box, 45 wide, keeps the longer text off the ring and lets label() wrap it
        // at the space if it does not fit on one line.
        case HelpButton::WebSite: label(p, r.adjusted(8, 8, -8, -8), "Web site", ink, 11); break;
    }
    return image;
}

QImage helpIllustration(HelpIllustration what) {
    switch (what) {
        // The key colour is removed before scaling. Smooth scaling first would mix it into the
        // border pixels, and the exact comparison in unkeyed() would then miss them.
        case HelpIllustration::MainWindow: return scaled(unkeyed(skinPicture(SkinPart::Main, Skin::Blue)), 0.8);
        case HelpIllustration::SourcePanel:
            // The parts are stacked with 7 pixels between them: the title ends at 32 + 29 = 61,
            // the first button runs from 68 to 141, and the second from 148 to 221, inside the
            // panel's 230.
            return composite(skinPicture(SkinPart::RightPanel, Skin::Blue),
                             {{skinPicture(SkinPart::SourceTitle, Skin::Blue), {8, 32}},
                              {skinPicture(SkinPart::WavSource, Skin::Blue), {8, 68}},
                              {skinPicture(SkinPart::CdSource, Skin::Blue), {8, 148}}});
        case HelpIllustration::TempoPanel:
            return composite(skinPicture(SkinPart::DownPanel, Skin::Blue),
                             {{skinPicture(SkinPart::DefaultButton, Skin::Blue), {24, 128}}});
        case HelpIllustration::PlaybackPanel:
            return composite(skinPicture(SkinPart::LeftPanel, Skin::Blue),
                             {{skinPicture(SkinPart::PlayInput, Skin::Blue), {8, 34}},
                              {skinPicture(SkinPart::PlayOutput, Skin::Blue), {8, 103}},
                              {skinPicture(SkinPart::LoopOff, Skin::Blue), {10, 166}}});
        case HelpIllustration::CdPlayer: {
            QImage image = sketchWindow(240, 120, "CD player", QColor(200, 200, 210));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            symbol(p, QRectF(10, 30, 80, 80), Symbol::Disc, QColor(60, 60, 80));
            symbol(p, QRectF(110, 50, 40, 40), Symbol::Play, QColor(40, 120, 60));
            symbol(p, QRectF(160, 50, 40, 40), Symbol::Stop, QColor(140, 40, 40));
            return image;
        }
        case HelpIllustration::PlayerWindow: {
            QImage image = sketchWindow(240, 140, "Sonbra", palette(Skin::Blue).base);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            symbol(p, QRectF(10, 30, 70, 70), Symbol::Speaker, Qt::white);
            // symbol() centres a square in its area, so in this 140 x 70 box the wave is 70 wide
            // and runs from x = 125 to 195.
            symbol(p, QRectF(90, 30, 140, 70), Symbol::Wave, palette(Skin::Blue).accent);
            return image;
        }
        case HelpIllustration::EffectControls: {
            const char* names[] = {"2D", "3D", "PingH", "PingV", "Circle", "Fix1", "Fix2", "Echo", "3D eff"};
            // One row of 26 pixels for each of the nine names; the height, the loop and the list
            // must change together. A panel is 22 high, which leaves 4 between rows, and the last
            // one covers 209 to 231 of 234.
            QImage image = transparent(90, 9 * 26);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            for (int i = 0; i < 9; ++i) {
                panel(p, QRectF(1, 1 + i * 26, 88, 22), palette(Skin::Blue), 8);
                label(p, QRectF(1, 1 + i * 26, 88, 22), names[i], Qt::white, 11);
            }
            return image;
        }
    }
    return {};
}

QImage messageIcon(int resource) {
    // Turning other numbers away here means that the default branch below is reached by 102 and
    // 104 alone.
    if (resource < 101 || resource > 104) return {};
    QImage image = transparent(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, 28, 28);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    switch (resource) {
        case 101:  // error: a red disc with a white cross
            p.setBrush(QColor(200, 30, 30));
            p.drawEllipse(r);
            symbol(p, r.adjusted(3, 3, -3, -3), Symbol::Cross, Qt::white);
            break;
        case 103: {  // warning: a yellow triangle with an exclamation mark
            QPolygonF tri;
            tri << QPointF(16, 2) << QPointF(30, 29) << QPointF(2, 29);
            p.setBrush(QColor(250, 210, 30));
            p.drawPolygon(tri);
            // The box starts at 8 rather than at the triangle's tip, which lowers the mark to
            // where the triangle is wide enough for it.
            label(p, QRectF(2, 8, 28, 22), "!", Qt::black, 18);
            break;
        }
        default: {  // question and information: a speech bubble with ? or i
            QPainterPath bubble;
            bubble.addEllipse(QRectF(2, 2, 28, 22));
            QPolygonF tail;
            tail << QPointF(8, 20) << QPointF(6, 30) << QPointF(15, 23);
            bubble.addPolygon(tail);
            p.setBrush(Qt::white);
            p.drawPath(bubble.simplified());
            // The box is that of the ellipse, without the tail, so the sign is centred in the
            // bubble and not in the whole icon.
            label(p, QRectF(2, 2, 28, 22), resource == 102 ? "?" : "i", QColor(20, 60, 170), 16);
            break;
        }
    }
    return image;
}

QImage messageBackground(int buttons) {
    QImage image(363, 173, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient shade(0, 0, 363, 173);
    shade.setColorAt(0, QColor(214, 230, 250));
    shade.setColorAt(1, QColor(150, 180, 225));
    // Covers the whole image, which starts with undefined pixels and has no transparency to fall
    // back on.
    p.fillRect(image.rect(), shade);
    p.setRenderHint(QPainter::Antialiasing);
    // A groove behind each button: tops as the form lays them out.
    static const int tops[3][3] = {{92, 0, 0}, {61, 92, 0}, {61, 92, 122}};
    // A count of zero or less ends the loop at once, and one above 3 is stopped before it can
    // index past the table, so both give the plain background. For two buttons the row is {61, 92,
    // 0}: grooves start at 58 and 89, 3 pixels above the tops, and the unused 0 is not read.
    for (int i = 0; i < buttons && buttons <= 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 60, 40));
        p.drawRoundedRect(QRectF(14, tops[buttons - 1][i] - 3, 81, 28), 6, 6);
    }
    return image;
}

}  // namespace art
