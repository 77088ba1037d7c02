// The pictures: their sizes, one outline for every skin, the same pixels on every run, and buttons
// that read as what they do.
#include <gtest/gtest.h>

#include <QColor>
#include <QRegion>
#include <vector>

#include "art/MainArt.h"
#include "art/PageArt.h"

namespace {

TEST(Art, SkinPicturesHaveTheirControlsSizes) {
    struct Case {
        art::SkinPart part;
        QSize size;
    } cases[] = {{art::SkinPart::Main, {370, 280}},        {art::SkinPart::DownPanel, {320, 160}},
                 {art::SkinPart::LeftPanel, {70, 230}},     {art::SkinPart::RightPanel, {70, 230}},
                 {art::SkinPart::DefaultButton, {268, 21}}, {art::SkinPart::PlayInput, {53, 57}},
                 {art::SkinPart::PlayOutput, {54, 53}},     {art::SkinPart::LoopOff, {53, 49}},
                 {art::SkinPart::WavSource, {54, 73}},      {art::SkinPart::CdSource, {54, 73}},
                 {art::SkinPart::StopPlay, {54, 57}},       {art::SkinPart::SourceTitle, {55, 29}}};
    for (const auto& c : cases)
        for (art::Skin skin : art::kSkins) EXPECT_EQ(art::skinPicture(c.part, skin).size(), c.size);
}

// The key colour lies only outside the body: the top-left pixel is key, and every skin cuts the
// same pixels.
TEST(Art, EverySkinOfTheMainWindowHasOneOutline) {
    const QImage blue = art::skinPicture(art::SkinPart::Main, art::Skin::Blue);
    EXPECT_EQ(blue.pixel(0, 0), art::kKeyColour);
    EXPECT_NE(blue.pixel(185, 140), art::kKeyColour);
    const QImage keyed = blue.createMaskFromColor(art::kKeyColour, Qt::MaskInColor);
    for (art::Skin skin : {art::Skin::Yellow, art::Skin::Purple})
        EXPECT_EQ(art::skinPicture(art::SkinPart::Main, skin).createMaskFromColor(art::kKeyColour, Qt::MaskInColor),
                  keyed);
}

TEST(Art, DrawingTwiceGivesTheSamePixels) {
    EXPECT_EQ(art::skinPicture(art::SkinPart::Main, art::Skin::Purple),
              art::skinPicture(art::SkinPart::Main, art::Skin::Purple));
    EXPECT_EQ(art::mainPicture(art::MainPicture::StopHover), art::mainPicture(art::MainPicture::StopHover));
    EXPECT_EQ(art::helpButton(art::HelpButton::Next, true), art::helpButton(art::HelpButton::Next, true));
}

// Share of the pixels in `area` that are dark (a disk's body) and light (its label).
struct Tones {
    double dark = 0, light = 0;
};
Tones tones(const QImage& image, const QRect& area) {
    Tones t;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            t.dark += lightness < 70;
            t.light += lightness > 215;
        }
    const double n = double(area.width()) * area.height();
    return {t.dark / n, t.light / n};
}

// Save shows a disk with a dark body and a light label in every skin and state; the Stop button
// beside it (a light square on red) has no such body, so the two differ at a glance.
TEST(Art, SaveShowsADiskUnlikeStop) {
    // The symbol's square in the background picture and in a big button's own pictures.
    const QRect inBackground(206, 101, 39, 39), inButton(22, 21, 39, 39);
    struct Case {
        const char* what;
        QImage image;
        QRect area;
    };
    std::vector<Case> cases = {{"hover", art::mainPicture(art::MainPicture::SaveHover), inButton},
                               {"pressed", art::mainPicture(art::MainPicture::SavePressed), inButton},
                               {"done", art::mainPicture(art::MainPicture::SaveDone), inButton}};
    for (art::Skin skin : art::kSkins)
        cases.push_back({"resting", art::skinPicture(art::SkinPart::Main, skin), inBackground});
    for (const Case& c : cases) {
        const Tones t = tones(c.image, c.area);
        EXPECT_GT(t.dark, 0.15) << c.what;
        EXPECT_GT(t.light, 0.1) << c.what;
    }
    for (art::MainPicture stop : {art::MainPicture::Stop, art::MainPicture::StopHover})
        EXPECT_LT(tones(art::mainPicture(stop), inButton).dark, 0.05);
}

TEST(Art, MessageIconsExistForTheirFourResources) {
    for (int resource : {101, 102, 103, 104}) EXPECT_EQ(art::messageIcon(resource).size(), QSize(32, 32));
    EXPECT_TRUE(art::messageIcon(100).isNull());
    EXPECT_TRUE(art::messageIcon(105).isNull());
}

}  // namespace
