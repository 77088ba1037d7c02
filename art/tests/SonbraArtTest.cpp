// The player window's pictures: their sizes, one outline for every skin, and a body that the
// window can show 4 pixels left of its outline without showing the key colour.
#include <gtest/gtest.h>

#include "art/SonbraArt.h"

namespace {

TEST(SonbraArt, PicturesHaveTheirControlsSizes) {
    for (art::Skin skin : art::kSkins) EXPECT_EQ(art::sonbraSkin(skin).size(), QSize(364, 268));
    const std::pair<art::SonbraPicture, QSize> cases[] = {
        {art::SonbraPicture::Ball, {20, 20}},  {art::SonbraPicture::ManualPad, {211, 181}},
        {art::SonbraPicture::Play, {63, 15}},  {art::SonbraPicture::PlayHover, {63, 15}},
        {art::SonbraPicture::Pause, {63, 15}}, {art::SonbraPicture::PauseHover, {63, 15}},
    };
    for (const auto& [picture, size] : cases) EXPECT_EQ(art::sonbraPicture(picture).size(), size);
}

TEST(SonbraArt, EverySkinHasOneOutlineWithinTheWindow) {
    const QImage blue = art::sonbraSkin(art::Skin::Blue);
    EXPECT_EQ(blue.pixel(0, 0), art::kKeyColour);
    const QImage keyed = blue.createMaskFromColor(art::kKeyColour, Qt::MaskInColor);
    for (art::Skin skin : {art::Skin::Yellow, art::Skin::Purple}) {
        EXPECT_EQ(art::sonbraSkin(skin).createMaskFromColor(art::kKeyColour, Qt::MaskInColor), keyed);
    }
    // The window, 359 wide, shows the whole outline: every column beyond it is keyed.
    for (int y = 0; y < blue.height(); ++y) {
        for (int x = 359; x < blue.width(); ++x) ASSERT_EQ(blue.pixel(x, y), art::kKeyColour) << x << "," << y;
    }
}

TEST(SonbraArt, DrawingTwiceGivesTheSamePixels) {
    EXPECT_EQ(art::sonbraSkin(art::Skin::Yellow), art::sonbraSkin(art::Skin::Yellow));
    EXPECT_EQ(art::sonbraPicture(art::SonbraPicture::Ball), art::sonbraPicture(art::SonbraPicture::Ball));
}

}  // namespace
