#pragma once
// Plotra's window: a borderless 286 x 42 pixel strip whose picture shows the output's two
// channels as traces, one block per step of a 1 ms timer, each left in view for one block time.
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <initializer_list>
#include <vector>

#include "companions/plotra/Oscilloscope.h"

namespace plotra {

// The drawing surface: a picture the steps draw on with pixel-exact lines, shown as it stands.
class PlotPicture : public QWidget {
public:
    PlotPicture(QWidget* parent, const QRect& place);

    void clear(QColor background);
    void line(QPoint from, QPoint to, QColor colour);
    struct Trace {
        const std::vector<PlotPoint>& points;
        QColor colour;
    };
    // Draws each trace as one polyline, in order, with one painter.
    void drawTraces(std::initializer_list<Trace> traces);
    // Remembers the picture as it stands as the one beneath the traces.
    void holdBeneath();
    // Paints `colour` over every pixel that differs from the picture held beneath the traces.
    void eraseChanges(QColor colour);
    // Puts the picture held beneath the traces back whole.
    void restoreBeneath();
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
    QImage beneath_;
    std::vector<QPoint> corners_;  // a trace's points as the painter takes them
};

class Form1 : public QWidget {
public:
    Form1();

    // Publishes the window, waits for the output and the player's block size (each wait ends
    // when "Mode" leaves "ON"), pauses 1 s and prepares the plot. False when the run ended
    // before that, or a step stopped the program while it loaded: the program then ends.
    bool Form_Load();
    // Reads the settings, sizes the plot, shows the window where the main program asked and opens
    // the output.
    void LoadProper();
    // Once, when the window is first shown: keeps it above others or not (`above`), then starts
    // the timer.
    void Form_Activate(bool above);

    // One display step: the drawing (false when the program is to stop), then the wait of one
    // block time, during which the window repaints but takes no input, and the erasing.
    void DrawNextBlock();
    bool drawStep();
    void finishStep();

    PlotPicture& picture() { return *Picture2; }
    const Oscilloscope& scope() const { return scope_; }

private:
    void drawCentreLine();
    void ErasePlot();
    // Disables the timer, closes the files and the window; the program ends.
    void stop();

    PlotPicture* Picture2;
    QPushButton* Command1;
    QTimer Timer1;
    Oscilloscope scope_;
    bool activated_ = false;
    bool stopped_ = false;
};

}  // namespace plotra
