#pragma once
// Texts that stay whole in the places a window design gives them: where the design's place is
// narrower than the text in the desktop's font, the font is made smaller, never the place larger.
#include <QFont>
#include <QStringList>

class QPushButton;

namespace ui {

// `font`, or the largest smaller pixel size of it, at which each of `texts` is at most `width`
// pixels wide.
QFont fitWidth(QFont font, const QStringList& texts, int width);

// Makes the button's font fit its caption inside the button's frame, as its style lays it out.
void fitCaption(QPushButton& button);

}  // namespace ui
