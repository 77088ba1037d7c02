// Window outlines cut from pictures, checked pixel by pixel.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/ui/WindowShape.h"

namespace {

constexpr QRgb kKey = 0xFFFF00FF, kBody = 0xFF204080, kBlack = 0xFF000000;

// A picture from rows of characters: '.' key colour, '#' body, 'k' black.
QImage picture(std::initializer_list<const char*> rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(std::strlen(*rows.begin()));
    QImage image(w, h, QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x) image.setPixel(x, y, row[x] == '.' ? kKey : row[x] == 'k' ? kBlack : kBody);
        ++y;
    }
    return image;
}

// The region holds exactly the pixels whose colour is not `key`.
void expectOutline(const QImage& image, const QRegion& region, QRgb key) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(region.contains(QPoint(x, y)), (image.pixel(x, y) & 0xFFFFFF) != (key & 0xFFFFFF)) << x << "," << y;
    EXPECT_TRUE(image.rect().contains(region.boundingRect()) || region.isEmpty());
}

TEST(WindowShape, CutsEveryPixelOfTheCornerColour) {
    const QImage cases[] = {
        picture({".###", "####", "####"}),              // only the corner is keyed
        picture({"..##..", ".####.", "##..##", ".####."}),  // runs touching both edges, a hole inside
        picture({"....", "....", "...."}),              // everything keyed: no window at all
        picture({".#.#.#", "#.#.#.", ".#.#.#"}),        // one-pixel runs
    };
    for (const QImage& image : cases) {
        int32_t transparent = 0;
        const QRegion region = ui::makeWindowRegion(image, transparent);
        EXPECT_EQ(static_cast<QRgb>(transparent), kKey & 0xFFFFFF);  // written back to the caller
        expectOutline(image, region, kKey);
    }
}

TEST(WindowShape, OnlyTheCornerKeyedGivesAShortFirstRow) {
    int32_t transparent = 0;
    const QRegion region = ui::makeWindowRegion(picture({".###", "####"}), transparent);
    EXPECT_EQ(region, QRegion(1, 0, 3, 1) + QRegion(0, 1, 4, 1));
}

TEST(WindowShape, AGivenColourIsUsedUnchanged) {
    const QImage image = picture({".kk#", "#kk."});
    int32_t transparent = static_cast<int32_t>(kBody & 0xFFFFFF);
    const QRegion region = ui::makeWindowRegion(image, transparent);
    EXPECT_EQ(static_cast<QRgb>(transparent), kBody & 0xFFFFFF);
    expectOutline(image, region, kBody);
    // Black is colour 0, which means "take the corner": a black key must be found by the corner.
    int32_t black = 0;
    const QImage dark = picture({"k#", "#k"});
    expectOutline(dark, ui::makeWindowRegion(dark, black), kBlack);
    EXPECT_EQ(black, 0);
}

}  // namespace
