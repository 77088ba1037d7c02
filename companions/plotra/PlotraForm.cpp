#include "companions/plotra/PlotraForm.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <cstring>

#include "platform/ui/DroppedMap.h"
#include "platform/ui/NoAttention.h"
#include "platform/ui/OutsideShow.h"
#include "platform/ui/TopLevel.h"
#include "platform/ui/Twips.h"
#include "shared/RunState.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace plotra {

namespace {

namespace entry = shared::entry;
using namespace std::chrono_literals;

// Colours of the plot: the centre line a light cyan, the left trace green, the right one red.
const QColor kBackground(0, 0, 0);
const QColor kCentreLine(0x80, 0xFF, 0xFF);
const QColor kLeft(0, 255, 0);
const QColor kRight(255, 0, 0);

}  // namespace

// The picture is opaque, yet held with an alpha channel: Qt draws the traces' pixel-exact lines
// into that format in about half the time, and the same pixels.
PlotPicture::PlotPicture(QWidget* parent, const QRect& place)
    : QWidget(parent), image_(place.size(), QImage::Format_ARGB32) {
    setGeometry(place);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(kBackground);
}

void PlotPicture::clear(QColor background) { image_.fill(background); }

void PlotPicture::line(QPoint from, QPoint to, QColor colour) {
    QPainter p(&image_);
    p.setPen(QPen(colour, 0));
    p.drawLine(from, to);
}

void PlotPicture::drawTraces(std::initializer_list<Trace> traces) {
    QPainter p(&image_);
    for (const Trace& trace : traces) {
        if (trace.points.empty()) continue;
        corners_.clear();
        for (const PlotPoint& pt : trace.points) corners_.emplace_back(pt.x, pt.y);
        p.setPen(QPen(trace.colour, 0));
        p.drawPolyline(corners_.data(), static_cast<int>(corners_.size()));
    }
}

void PlotPicture::holdBeneath() { beneath_ = image_.copy(); }

void PlotPicture::restoreBeneath() {
    if (beneath_.size() == image_.size())
        std::memcpy(image_.bits(), beneath_.constBits(), static_cast<std::size_t>(image_.sizeInBytes()));
}

void PlotPicture::eraseChanges(QColor colour) {
    if (beneath_.size() != image_.size()) return;
    const QRgb paint = colour.rgb();
    auto* now = reinterpret_cast<QRgb*>(image_.bits());
    const auto* before = reinterpret_cast<const QRgb*>(beneath_.constBits());
    const auto count = static_cast<std::size_t>(image_.sizeInBytes()) / sizeof(QRgb);
    for (std::size_t i = 0; i < count; ++i) now[i] = now[i] != before[i] ? paint : now[i];
}

void PlotPicture::paintEvent(QPaintEvent*) {
    // Every pixel is opaque, so the bits read as a plain RGB picture are the same picture, and Qt
    // copies that one without blending.
    const QImage opaque(image_.constBits(), image_.width(), image_.height(), image_.bytesPerLine(),
                        QImage::Format_RGB32);
    QPainter p(this);
    p.drawImage(0, 0, opaque);
}

// A display only: it never takes the focus, so that no manager makes it the active window when it
// maps it (fluxbox and icewm activate a window they map, the main window's restore included).
Form1::Form1() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setFixedSize(286, 42);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Named for the tools and window lists that find a window by its name (WM_NAME, which Qt
    // leaves empty for a window without a title of its own).
    setWindowTitle(QStringLiteral("Plotra"));
    // It lies over the main program's lower panel: a part of that window to the user. Started
    // hidden (while the main window lies minimised), it is shown by the main program, by its id.
    ui::neverActive(*this);
    ui::keepOffTaskbar(*this);
    ui::followOutsideShow(*this);
    ui::askNoAttention(*this);
    ui::askMapAgainWhenDropped(*this);
    Picture2 = new PlotPicture(this, QRect(0, 0, Oscilloscope::kWidth, Oscilloscope::kHeight));
    // Below the visible part of the window.
    Command1 = new QPushButton(QStringLiteral("End"), this);
    Command1->setGeometry(0, 48, 60, 20);
    connect(Command1, &QPushButton::clicked, this, [this] { stop(); });
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, [this] { DrawNextBlock(); });
}

bool Form1::Form_Load() {
    shared::writeInt(entry::PlotraHandle, ui::publishedId(*this));
    const std::string data = shared::workFile(shared::kFOut);
    if (!shared::waitWhileOn([&] { return soundio::fileExists(data); })) return false;
    if (!shared::waitWhileOn([] { return shared::readInt32(entry::SonbraNotifySize) != 0; })) return false;
    if (!shared::sleepWhileOn(1000ms)) return false;
    LoadProper();
    // The timer runs from the activation on, so a message box of the load (the output deleted
    // meanwhile) lets a step stop the program before its event loop is entered: that loop would
    // then run for ever.
    return !stopped_;
}

void Form1::LoadProper() {
    const int32_t rate = shared::readInt32(entry::Fs);
    const int16_t bits = shared::readInt16(entry::Bt);
    const int32_t notifySize = shared::readInt32(entry::SonbraNotifySize);
    const int32_t left = shared::readInt32(entry::PlotraLeft);
    const int32_t top = shared::readInt32(entry::PlotraTop);
    const int32_t width = shared::readInt32(entry::PlotraWidth);
    // Placed where the main program asked before it shows, so that a window manager maps it there.
    // One that the main program has shown already (by its id, while the program waited) stands
    // where the main program put it, and one that it hid again since (the main window minimised)
    // stays hidden until it shows it: the window system's reports are read first.
    QCoreApplication::processEvents();
    if (!ui::everShownFromOutside(*this)) {
        move(ui::pixelPoint(left + 5, top + 22));
        ui::showAsStarted(*this);
    }
    // A program started hidden is never activated, yet it draws and watches the run all the same.
    // No place given (the panel is hidden): shown, but not above the others, and off the screen.
    Form_Activate(!(left == -8000 && top == -8000 && width == -8000));
    scope_.LoadProper(rate, bits, notifySize, shared::workFile(shared::kFOut));
    Picture2->clear(kBackground);
    drawCentreLine();
    // What lies beneath every step's traces: each step draws the centre line again first.
    Picture2->holdBeneath();
    Picture2->update();
}

void Form1::Form_Activate(bool above) {
    if (activated_) return;
    activated_ = true;
    ui::setKeepAbove(*this, above);
    QCoreApplication::processEvents();
    Timer1.setInterval(1);
    Timer1.start();
}

void Form1::DrawNextBlock() {
    // A step holds the program for a block time: no tick comes in between, the next one
    // follows 1 ms after it.
    Timer1.stop();
    if (!drawStep()) {
        stop();
        return;
    }
    finishStep();
    Timer1.start();
}

bool Form1::drawStep() {
    if (!scope_.beginStep()) return false;
    // The centre line again, where the last traces crossed it: the picture beneath the traces is
    // the background and the centre line alone, and the erasing left all else of it in place.
    Picture2->restoreBeneath();
    Picture2->drawTraces({{scope_.leftPoints(), kLeft}, {scope_.rightPoints(), kRight}});
    Picture2->update();
    return true;
}

void Form1::finishStep() {
    const auto now = platform::Clock::now();
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(scope_.waitUntil(now) - now);
    if (wait.count() > 0) {
        QEventLoop loop;
        QTimer::singleShot(wait, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    ErasePlot();
}

void Form1::ErasePlot() {
    // The traces' pixels go back to the background colour: the pixels that drawing the same
    // traces again in that colour would paint, as the picture beneath them holds neither trace
    // colour, for a fraction of the work.
    Picture2->eraseChanges(kBackground);
    Picture2->update();
}

void Form1::drawCentreLine() {
    const int y = scope_.centreY();
    Picture2->line(QPoint(0, y), QPoint(Oscilloscope::kWidth, y), kCentreLine);
}

void Form1::stop() {
    stopped_ = true;
    Timer1.stop();
    Timer1.setInterval(0);
    scope_.close();
    close();
    QCoreApplication::exit(0);
}

}  // namespace plotra
