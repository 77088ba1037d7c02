#pragma once
// A graphical check box: shows its picture centred, raised when unchecked (value 0) and sunken
// when checked (value 1). A click flips the value; every change of the value, by the user or by
// the program, runs onClick, as such boxes do.
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "platform/ui/Pointer.h"

namespace ui {

class PictureCheckBox : public QWidget {
public:
    PictureCheckBox(QWidget* parent, const QRect& place, const QPixmap& picture = {});

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setPointer(PointerKind kind);

    int value() const { return value_; }
    // 0 or 1; a change runs onClick.
    void setValue(int value);

    std::function<void()> onClick;
    std::function<void(QPoint)> onMouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
    int value_ = 0;
};

}  // namespace ui
