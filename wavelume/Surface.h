#pragma once
// The control's widgets: the drawing surface that covers the control (its pictures persist in a
// backing image until cleared), the cursor bar and the separator line above it.
#include <cstdint>
#include <span>

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace wavelume {

// A colour stored as 0x00BBGGRR.
QColor bgr(int32_t colour);

// The drawing surface: lines and text drawn on it stay until it is cleared or resized.
class Surface : public QWidget {
public:
    explicit Surface(QWidget* parent);

    void setBackColor(int32_t colour) { back_ = bgr(colour); }
    // Fills the image with the background colour.
    void clear();
    // A one-pixel polyline through `points`, without smoothing, so that drawing the same points
    // in the background colour erases it exactly.
    void polyline(std::span<const QPoint> points, int32_t colour);
    // Text with its top left corner at `at`, `pixelSize` pixels high.
    void print(QPoint at, const QString& text, int32_t colour, int pixelSize);

    const QImage& image() const { return image_; }
    // Counts clears and resizes, so that a painter knows when its pictures were wiped.
    uint64_t wipes() const { return wipes_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image_;
    QColor back_{Qt::black};
    uint64_t wipes_ = 0;
};

// The control's own widget: Picture1 covering it, Label1 (the cursor) and Line2 (the separator).
class ControlWidget : public QWidget {
public:
    explicit ControlWidget(QWidget* parent);

    Surface* picture1() const { return picture1_; }
    QWidget* label1() const { return label1_; }
    QWidget* line2() const { return line2_; }

    // Fills a bar widget (Label1, Line2) with a colour.
    static void setBarColor(QWidget* bar, int32_t colour);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    Surface* picture1_;
    QWidget* label1_;
    QWidget* line2_;
};

}  // namespace wavelume
