// The user's fonts folder, with the project's own display font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/fonts/Fonts.h"
#include "runtime/testing/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(Fonts, TheFontsFolderFollowsTheUsersDataFolder) {
    setenv("XDG_DATA_HOME", "/data/u", 1);
    EXPECT_EQ(platform::fonts::userFontsFolder(), "/data/u/fonts");
    // The data folder variable has to go before the second check, since it takes precedence over
    // HOME.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(platform::fonts::userFontsFolder(), "/home/u/.local/share/fonts");
}

TEST(Fonts, AFileIsFoundInAnyLetterCase) {
    testkit::TempDir dir;
    dir.write("digit.TTF", {1});
    fs::create_directory(dir.root() / "Other.ttf");  // a folder is no font file
    const std::string folder = dir.root().string();
    for (const char* name : {"Digit.ttf", "DIGIT.TTF", "digit.ttf"})
        EXPECT_EQ(platform::fonts::findFile(folder, name), dir.path("digit.TTF")) << name;
    // The name matches, but findFile also asks for a regular file, so the folder is passed over.
    EXPECT_FALSE(platform::fonts::findFile(folder, "Other.ttf"));
    // A name that is only the beginning of a file's name must not match.
    EXPECT_FALSE(platform::fonts::findFile(folder, "Digit.tt"));
    EXPECT_FALSE(platform::fonts::findFile(dir.path("missing"), "Digit.ttf"));
}

TEST(Fonts, ACopyReplacesAndMakesTheFolder) {
    testkit::TempDir dir;
    const std::string source = dir.write("src.ttf", {7, 8, 9});
    const std::string folder = dir.path("a/b/fonts");
    std::string error;
    ASSERT_TRUE(platform::fonts::copyInto(source, folder, "digit.ttf", error)) << error;
    // The source shrinks from three bytes to one, so finding exactly that one byte afterwards
    // shows that the second copy replaced the old content completely.
    dir.write("src.ttf", {1});
    ASSERT_TRUE(platform::fonts::copyInto(source, folder, "digit.ttf", error)) << error;
    EXPECT_EQ(testkit::TempDir::read(folder + "/digit.ttf"), std::vector<uint8_t>{1});
}

TEST(Fonts, ACopyThatCannotBeMadeSaysWhy) {
    testkit::TempDir dir;
    const std::string source = dir.write("src.ttf", {1});
    const std::string blocked = dir.write("file", {0}) + "/fonts";  // a folder under a file
    std::string error;
    // create_directories fails because a parent in the path is a regular file, and the message
    // must name the folder that was asked for.
    EXPECT_FALSE(platform::fonts::copyInto(source, blocked, "digit.ttf", error));
    EXPECT_NE(error.find(blocked), std::string::npos);
    // Here the folder can be created and the missing source is what makes the copy fail.
    EXPECT_FALSE(platform::fonts::copyInto(dir.path("none.ttf"), dir.path("f"), "digit.ttf", error));
}

// The display font, installed into a fresh user folder, is known by its face after the refresh.
TEST(Fonts, TheDisplayFontIsKnownByItsFaceOnceInstalled) {
    testkit::TempDir dir;
    // Both variables must be set before the calls below: userFontsFolder reads the first,
    // fontconfig follows both, and the fc-cache child inherits them. Fonts and cache thus stay
    // inside the temporary folder.
    setenv("XDG_DATA_HOME", dir.path("data").c_str(), 1);
    setenv("XDG_CACHE_HOME", dir.path("cache").c_str(), 1);
    const std::string folder = platform::fonts::userFontsFolder();
    // The face must be unknown at first, or the success after the install would prove nothing.
    EXPECT_FALSE(platform::fonts::faceKnown("Digital Readout Upright"));
    std::string error;
    ASSERT_TRUE(platform::fonts::copyInto(DIGIT_FONT, folder, "Digit.ttf", error)) << error;
    ASSERT_TRUE(platform::fonts::refreshCache(folder));
    EXPECT_TRUE(platform::fonts::faceKnown("Digital Readout Upright"));
    // faceKnown lists exact family matches and does not accept a nearest substitute, so an
    // invented name has to stay unknown.
    EXPECT_FALSE(platform::fonts::faceKnown("No Such Face At All"));
}

}  // namespace
