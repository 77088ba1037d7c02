/*
 * Shrinks a font until the widest of some texts fits a width, and does so for a button's caption
 * with the room its style leaves inside the frame.
 */
#include "platform/ui/FitText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace ui {

QFont fitWidth(QFont font, const QStringList& texts, int width) {
    // Whole pixels, as a text is laid out in its place.
    const auto widest = [&texts](const QFont& f) {
        const QFontMetricsF metrics(f);
        qreal w = 0;
        for (const QString& t : texts) w = std::max(w, std::ceil(metrics.horizontalAdvance(t)));
        return w;
    };
    // A font that fits already comes back unchanged; otherwise pixels come off the size really in
    // use, down to 1 at the least.
    for (int pixels = QFontInfo(font).pixelSize(); pixels > 1 && widest(font) > width;) font.setPixelSize(--pixels);
    return font;
}

void fitCaption(QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    button.setFont(fitWidth(button.font(), {button.text()}, room));
}

}  // namespace ui
