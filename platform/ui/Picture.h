#pragma once
// A picture control: shows its picture unscaled at its top-left corner, or, without one, is an
// invisible hot area that still takes the mouse. It reports moves (with or without a button),
// presses, releases and clicks to handlers, with the position in pixels inside it. Raising and
// lowering it among its siblings (raise(), lower()) decides who gets the mouse where they overlap.
//
// A press that hides its own picture still gets its release: Qt drops a hidden widget's mouse
// grab, so the release is caught at the window and handed to the picture that took the press.
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "platform/ui/Pointer.h"

namespace ui {

class Picture : public QWidget {
public:
    // `place` in pixels inside `parent`.
    Picture(QWidget* parent, const QRect& place, const QPixmap& picture = {});

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setPointer(PointerKind kind);

    std::function<void(QPoint)> onMouseMove;
    std::function<void(QPoint)> onMouseDown;
    std::function<void(QPoint)> onMouseUp;
    std::function<void()> onClick;
    // Runs after setPicture, for what takes its look from the picture.
    std::function<void()> onPictureChanged;

    // Hands the release of a press to the picture that took it (used when it hid itself).
    void releaseAfterHide(QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
};

}  // namespace ui
