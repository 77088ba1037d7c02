// The pictures: their sizes, one outline for every skin, and the same pixels on every run.
#include <gtest/gtest.h>

#include <QRegion>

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

TEST(Art, MessageIconsExistForTheirFourResources) {
    for (int resource : {101, 102, 103, 104}) EXPECT_EQ(art::messageIcon(resource).size(), QSize(32, 32));
    EXPECT_TRUE(art::messageIcon(100).isNull());
    EXPECT_TRUE(art::messageIcon(105).isNull());
}

}  // namespace
