// Plotra's window on Qt's offscreen platform: what a step draws, what its wait erases, and where
// the window places itself.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "shared/testing/TemporaryStore.h"
#include "companions/plotra/PlotraForm.h"
#include "platform/ui/Twips.h"
#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "shared/StoreEntries.h"

namespace plotra {
namespace {

namespace entry = shared::entry;

const auto* const kStore = ::testing::AddGlobalTestEnvironment(new shared::testing::TemporaryStore);

const QColor kCentreLine(0x80, 0xFF, 0xFF);

class PlotraWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("VELMORA_WORKDIR", dir_.root().c_str(), 1);
        shared::writeText(entry::Mode, shared::kOn);
        shared::writeText(entry::Fs, "44100");
        shared::writeText(entry::Bt, "16");
        shared::writeText(entry::SonbraNotifySize, "15876");
        place("-8000", "-8000", "-8000");
    }

    void place(const char* left, const char* top, const char* width) {
        shared::writeText(entry::PlotraLeft, left);
        shared::writeText(entry::PlotraTop, top);
        shared::writeText(entry::PlotraWidth, width);
    }

    // Stereo silence, long enough for a few blocks at 44100 Hz.
    void writeSilentOutput() { dir_.write("FOut.dat", wavbytes::pcm16(std::vector<int16_t>(2 * 20000, 0))); }

    testkit::TempDir dir_;
};

TEST_F(PlotraWindow, AStepDrawsBothTracesAndItsWaitErasesThem) {
    writeSilentOutput();
    Form1 form;
    form.LoadProper();
    const QImage& image = form.picture().image();
    EXPECT_EQ(image.size(), QSize(287, 43));
    EXPECT_EQ(image.pixelColor(100, 21), kCentreLine);
    EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::black));

    ASSERT_TRUE(form.drawStep());
    // Silence: the left trace on row 10 in green, the right one on row 32 in red.
    for (int x : {0, 100, 286}) {
        EXPECT_EQ(image.pixelColor(x, 10), QColor(0, 255, 0)) << x;
        EXPECT_EQ(image.pixelColor(x, 32), QColor(255, 0, 0)) << x;
        EXPECT_EQ(image.pixelColor(x, 21), kCentreLine) << x;
    }

    form.finishStep();
    for (int x : {0, 100, 286}) {
        EXPECT_EQ(image.pixelColor(x, 10), QColor(Qt::black)) << x;
        EXPECT_EQ(image.pixelColor(x, 32), QColor(Qt::black)) << x;
        EXPECT_EQ(image.pixelColor(x, 21), kCentreLine) << x;
    }
}

// Qt's own drawing of a pixel-exact polyline: what the picture must look like.
void qtPolyline(QImage& image, const std::vector<QPoint>& points, QColor colour) {
    QPainter p(&image);
    p.setPen(QPen(colour, 0));
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// Step after step, the picture is the one that drawing the centre line, the traces, and the same
// traces again in the background colour gives, also where the traces cross each other and the
// centre line.
TEST(PlotraPicture, ErasingIsDrawingTheTracesInTheBackgroundColour) {
    const QColor green(0, 255, 0), red(255, 0, 0), black(0, 0, 0);
    PlotPicture picture(nullptr, QRect(0, 0, Oscilloscope::kWidth, Oscilloscope::kHeight));
    QImage reference = picture.image().copy();
    const std::vector<QPoint> centreLine{{0, 21}, {Oscilloscope::kWidth, 21}};
    picture.line(centreLine[0], centreLine[1], kCentreLine);
    picture.holdBeneath();
    for (int step = 0; step < 4; ++step) {
        std::vector<PlotPoint> left, right;
        std::vector<QPoint> qLeft, qRight;
        for (int i = 0; i < 735; ++i) {
            const double v = std::sin((i + 97 * step) / (3.0 + step)) * std::cos(i / 150.0);
            const int x = static_cast<int>(std::lround(287.0 * 3 * i / 2204));
            left.push_back({x, static_cast<int>(std::lround(10 + 14 * v))});
            right.push_back({x, static_cast<int>(std::lround(32 - 14 * v))});
            qLeft.emplace_back(left.back().x, left.back().y);
            qRight.emplace_back(right.back().x, right.back().y);
        }
        picture.restoreBeneath();
        picture.drawTraces({{left, green}, {right, red}});
        qtPolyline(reference, centreLine, kCentreLine);
        qtPolyline(reference, qLeft, green);
        qtPolyline(reference, qRight, red);
        EXPECT_EQ(picture.image(), reference) << "drawn, step " << step;

        picture.eraseChanges(black);
        qtPolyline(reference, qLeft, black);
        qtPolyline(reference, qRight, black);
        EXPECT_EQ(picture.image(), reference) << "erased, step " << step;
    }
}

// Whatever format the picture keeps, its traces are the pixels Qt draws on a plain RGB picture:
// waves of every height, also beyond the plot, with few and many points.
TEST(PlotraPicture, TracesAreThePixelsOfAPlainRgbPicture) {
    const QColor green(0, 255, 0);
    PlotPicture picture(nullptr, QRect(0, 0, Oscilloscope::kWidth, Oscilloscope::kHeight));
    std::mt19937 random(5);
    for (int trace = 0; trace < 60; ++trace) {
        const int count = 2 + static_cast<int>(random() % 900);
        const double height = random() % 40, phase = random() % 100, speed = 0.01 * (1 + random() % 30);
        std::vector<PlotPoint> points;
        std::vector<QPoint> qPoints;
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(std::lround(287.0 * i / (count - 1)));
            const int noise = static_cast<int>(random() % 7) - 3;
            points.push_back({x, static_cast<int>(std::lround(21 + height * std::sin(phase + speed * i))) + noise});
            qPoints.emplace_back(points.back().x, points.back().y);
        }
        QImage plain(picture.image().size(), QImage::Format_RGB32);
        plain.fill(Qt::black);
        picture.clear(Qt::black);
        picture.drawTraces({{points, green}});
        qtPolyline(plain, qPoints, green);
        EXPECT_EQ(picture.image().convertToFormat(QImage::Format_RGB32), plain) << "trace " << trace;
    }
}

TEST_F(PlotraWindow, PlacesItselfWhereTheMainProgramAsks) {
    const struct {
        const char* left;
        const char* top;
        const char* width;
        QPoint at;  // (left + 5, top + 22) twips in pixels
    } cases[] = {
        {"1500", "3000", "5000", QPoint(100, 201)},
        {"-8000", "-8000", "-8000", QPoint(-533, -532)},
    };
    for (const auto& c : cases) {
        place(c.left, c.top, c.width);
        writeSilentOutput();
        Form1 form;
        form.LoadProper();
        EXPECT_EQ(form.pos(), c.at) << c.left;
        EXPECT_EQ(form.size(), QSize(286, 42));
        EXPECT_TRUE(form.isVisible());
    }
}

}  // namespace
}  // namespace plotra
