// What the user sees of the windows (offscreen grabs): pictures that cover their panels in every
// skin, the loop lamp drawn in the panel's look, percentages whole and clear of their sliders,
// help texts whole in their places, and the panel's captions where the help page pictures it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <utility>

#include "art/PageArt.h"
#include "platform/ui/testing/QtTestApp.h"
#include "velmora/app/HelpPages.h"
#include "velmora/app/PanelHandlers.h"
#include "velmora/app/Skins.h"
#include "velmora/app/tests/PanelSystem.h"
#include "velmora/app/tests/RecordingSystem.h"

namespace velmora {
namespace {

// Where a label draws its text, as its style lays it out.
QRect textRect(const QLabel& label) {
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetrics(label.font()).boundingRect(label.contentsRect(), flags, label.text());
}

// Pixels of the desktop's bare window colour in `image`.
int barePixels(const QImage& image) {
    const QRgb bare = QApplication::palette().color(QPalette::Window).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == bare;
    return count;
}

// The main window and its panels, all shown.
class WindowLook : public ::testing::Test {
protected:
    void SetUp() override {
        for (QWidget* w : std::initializer_list<QWidget*>{main, &main->frmDown(), &main->frmLeft(), &main->frmRight()}) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
    }

    Log log;
    RunState state;
    RecordingSystem system{log};
    PanelSystem windows{state, system};
    FrmMain* main = windows.main.get();
    PanelHandlers* panels = windows.panels.get();
};

TEST_F(WindowLook, NoBareWindowShowsInTheMainWindowOrAPanelInAnySkin) {
    const struct {
        const char* name;
        void (*apply)(FrmMain&);
    } skins[] = {{"BLUE", SetBlueSkin}, {"YELLOW", SetYellowSkin}, {"PURPLE", SetPurpleSkin}};
    for (const auto& skin : skins) {
        skin.apply(*main);
        for (bool loopOn : {false, true}) {
            FrmLeft& left = main->frmLeft();
            (loopOn ? left.ImgLoopDn : left.ImgLoopMv).onClick();
            ASSERT_EQ(left.ChLoopSoung.isChecked(), loopOn);
            const struct {
                const char* name;
                QWidget& window;
            } windows[] = {{"main window", *main},
                           {"tempo and pitch panel", main->frmDown()},
                           {"playback panel", left},
                           {"input source panel", main->frmRight()}};
            for (const auto& w : windows)
                EXPECT_EQ(barePixels(w.window.grab().toImage()), 0)
                    << w.name << ", skin " << skin.name << ", loop " << (loopOn ? "on" : "off");
        }
    }
}

// On the screen, not only in a fresh grab: a change of skin repaints the strips along the panels'
// edges too.
TEST_F(WindowLook, ASkinChangeRepaintsThePanelsEdges) {
    for (void (*apply)(FrmMain&) : {SetYellowSkin, SetPurpleSkin, SetBlueSkin}) {
        apply(*main);
        const struct {
            PanelWindow& panel;
            const ui::Picture& background;
        } panels[] = {{main->frmDown(), main->frmDown().Picture1}, {main->frmRight(), main->frmRight().Image6}};
        for (const auto& p : panels) {
            const QRgb edge = p.background.picture().toImage().pixel(0, 0);
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return p.panel.screen()->grabWindow(p.panel.winId()).toImage().pixel(0, 0) == edge;
            })) << p.panel.metaObject()->className();
        }
    }
}

TEST_F(WindowLook, TheLoopLampShowsTheLoopAndStaysOutOfReach) {
    FrmLeft& left = main->frmLeft();
    const QImage off = left.grab(left.ChLoopSoung.geometry()).toImage();
    left.ImgLoopDn.onClick();
    const QImage on = left.grab(left.ChLoopSoung.geometry()).toImage();
    EXPECT_NE(on, off);
    EXPECT_TRUE(left.ChLoopSoung.isVisible());
    EXPECT_FALSE(left.ChLoopSoung.isEnabled());
}

// Each percentage lies inside its label with at least one blank pixel between it and its slider,
// and the background's slider wells stay out of that room.
TEST_F(WindowLook, PercentagesStandWholeAndClearOfTheirSliders) {
    FrmDown& down = main->frmDown();
    const QImage background = down.Picture1.grab().toImage();
    const struct {
        QSlider& slider;
        int value;
    } cases[] = {{panels->SldP, 100}, {panels->SldP, 53}, {panels->SldP, 1}, {panels->SldP, 200},
                 {panels->SldT, 53},  {panels->SldT, 1},  {panels->SldT, 200}, {panels->SldT, 100}};
    const std::pair<QLabel*, QSlider*> labels[] = {{&panels->lblP, &panels->SldP}, {&panels->lblT, &panels->SldT}};
    const QPoint offset = down.Picture1.pos();
    for (const auto& c : cases) {
        c.slider.setValue(c.value);
        for (auto [label, slider] : labels) {
            const std::string what = label->text().toStdString() + " at position " + std::to_string(slider->value());
            const QRect text = textRect(*label);
            EXPECT_TRUE(label->rect().contains(text)) << what;
            // From the slider's edge to the text's end: a blank pixel, then the text.
            const QRect onPanel = text.translated(label->pos());
            const QRect room(QPoint(slider->geometry().right() + 1, onPanel.top()), onPanel.bottomRight());
            EXPECT_GT(onPanel.left(), room.left()) << what;
            // In the background, that room is the panel's plain face: each row the colour that
            // the row has beyond the label.
            for (int y = room.top(); y <= room.bottom(); ++y) {
                const QRgb face = background.pixel(label->geometry().right() + 1 - offset.x(), y - offset.y());
                for (int x = room.left(); x <= room.right(); ++x)
                    ASSERT_EQ(background.pixel(x - offset.x(), y - offset.y()), face)
                        << what << ": the background is drawn at " << x << ", " << y;
            }
        }
    }
}

// Help page 2 pictures the tempo and pitch panel with the panel's "Pitch" and "Speed" captions
// beside its sliders: each caption stands over the panel's picture where it stands over the panel's
// background in the panel itself.
TEST_F(WindowLook, HelpPageTwoCaptionsThePanelsSlidersWhereThePanelDoes) {
    BrowserPorts noBrowser{[] { return std::string(); }, [](const std::string&) { return false; }};
    HelpBook book(noBrowser);
    HelpPage& page = book.page(2);
    const QImage panelPicture = art::helpIllustration(art::HelpIllustration::TempoPanel);
    const ui::Picture* shown = nullptr;
    // (A picture control has no meta-object of its own to find it by.)
    for (const QWidget* w : page.findChildren<QWidget*>())
        if (const auto* p = dynamic_cast<const ui::Picture*>(w);
            p && p->picture().toImage().convertToFormat(panelPicture.format()) == panelPicture)
            shown = p;
    ASSERT_NE(shown, nullptr) << "no picture of the panel on page 2";
    FrmDown& down = main->frmDown();
    for (const QLabel* caption : {&panels->Label1Pitch, &panels->Label1Speed}) {
        const auto onPage = std::find_if(page.texts.begin(), page.texts.end(),
                                         [&](const QLabel* l) { return l->text() == caption->text(); });
        ASSERT_NE(onPage, page.texts.end()) << caption->text().toStdString();
        const QPoint onPicture = (*onPage)->pos() - shown->pos();
        const QPoint onPanel = caption->mapTo(&down, QPoint()) - down.Picture1.pos();
        EXPECT_EQ(std::pair(onPicture.x(), onPicture.y()), std::pair(onPanel.x(), onPanel.y()))
            << caption->text().toStdString();
    }
}

TEST(HelpLook, EveryHelpTextStandsWholeInItsPlace) {
    BrowserPorts noBrowser{[] { return std::string(); }, [](const std::string&) { return false; }};
    HelpBook book(noBrowser);
    for (int n = 1; n <= 5; ++n) {
        HelpPage& page = book.page(n);
        if (page.FrameTrouble) page.FrameTrouble->show();
        for (const QLabel* label : page.findChildren<QLabel*>())
            EXPECT_TRUE(label->contentsRect().contains(textRect(*label)))
                << "page " << n << ": \"" << label->text().toStdString() << "\" needs "
                << textRect(*label).width() << " x " << textRect(*label).height() << " pixels, has "
                << label->width() << " x " << label->height();
        for (const QPushButton* button : page.findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QRect text = QFontMetrics(button->font()).boundingRect(room, Qt::AlignCenter, button->text());
            EXPECT_TRUE(room.contains(text)) << "page " << n << ": \"" << button->text().toStdString() << "\" needs "
                                             << text.width() << " pixels, has " << room.width();
        }
    }
}

}  // namespace
}  // namespace velmora
