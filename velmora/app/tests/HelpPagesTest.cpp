// The help pages: their texts, their buttons, the way between them, and the web site button.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <algorithm>
#include <filesystem>

#include "platform/ui/testing/QtTestApp.h"
#include "runtime/MessageHost.h"
#include "runtime/testing/TempDir.h"
#include "shared/WorkFiles.h"
#include "velmora/app/HelpPages.h"
#include "velmora/app/tests/WorkFolderEnv.h"

namespace velmora {
namespace {

// Stands in for the system's browser: `program` is what the lookup reports, `opens` is the result
// of an attempt, and `opened` collects the addresses in order. The ports capture `this`, so a
// Browser must outlive the HelpBook that got them and must not be copied or moved in between. In
// return, a field changed after the book was built counts from the next click on.
struct Browser {
    std::string program = "browser.desktop";
    bool opens = true;
    std::vector<std::string> opened;
    BrowserPorts ports() {
        return {[this] { return program; }, [this](const std::string& a) {
                    opened.push_back(a);
                    return opens;
                }};
    }
};

// Compares the whole label text, so double spaces and trailing blanks count and a label that
// merely contains the text does not match.
bool hasText(HelpPage& page, const std::string& text) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](QLabel* l) { return l->text().toStdString() == text; });
}

// The expected strings are compared character for character, spelling and spacing included. A
// change to a page's wording has to be made here in the same form.
TEST(HelpPages, EachPageCarriesItsTexts) {
    Browser browser;
    HelpBook book(browser.ports());
    const std::vector<std::pair<int, std::vector<std::string>>> pages = {
        {1,
         {"Open a wave file that will be processed in the Velmora.", "Start the  Velmora process.",
          "Save the file that was processed to your Hard Disk in a specified location.", "Open the Sonbra screen",
          "Open the Help window.",
          "After clicking the Open button a new window will  open witch supposed to set the user's work envierment. "
          "After choosing one of those options 2 new windows will open.",
          "Open a wave file.", "Open the CD media player."}},
        {2,
         {"Those Two windows  will open each time the user press \"Start\".", "Pitch slider", "Speed slider",
          "Graph", "Pitch", "Speed", "Repeats the track over and over."}},
        {3,
         {"This window opens when the user clicked the \"CD\" button and and afterwards clicked \"Start\". the user "
          "should load a track from the CD and then the Velmora begins his operation.",
          "If you can not hear with the Velmora you must follow these steps:", "3.  CD-ROM drivers.",
          "5. Enable digital cd audio must be unmark."}},
        {4,
         {"The Sonbra is now open after clicking on the Sonbra button.",
          "The Sonbra allows the user to control the sound system in his computer and make some intersting "
          "effects. "}},
        {5,
         {"There are several options that we can use after opening the Sonbra screen  :",
          "2D  -  By choosing 2d you will hear the sound only in the right and left speakers. ",
          "3D  -  You can direct different sounds along different audiopaths, each with its own buffer. ",
          "Echo  -  Add an Echo effect to the sound.", "3D eff  -  Add 3D effect to the sound.", " "}},
    };
    // The checks are EXPECTs, so one run reports each missing text with its page number instead of
    // ending at the first. The comparison goes one way: a label that is not listed here does not
    // fail the test.
    for (const auto& [n, texts] : pages) {
        HelpPage& page = book.page(n);
        EXPECT_EQ(page.windowTitle(), "Help");
        EXPECT_EQ(page.size(), QSize(679, 595));
        for (const auto& t : texts) EXPECT_TRUE(hasText(page, t)) << "page " << n << ": " << t;
    }
    EXPECT_EQ(book.page(3).CmdTroubleshoot->text(), "Troubleshoot....");
}

// The buttons are worked by calling onClick on the highlighted picture, so neither an exposed
// window nor a pointer is needed. The ends of the walk show as null pictures: page 1 has no
// previous button and page 5 no next, so code that goes over the pages must test for null before
// it uses them.
TEST(HelpPages, NextAndPreviousWalkThePagesWithoutWrapping) {
    Browser browser;
    HelpBook book(browser.ports());
    book.showFromMain();
    EXPECT_FALSE(book.loaded(2));  // hiding a page that was never made does not make it
    EXPECT_EQ(book.page(1).previous.resting, nullptr);
    book.page(1).next.highlighted->onClick();
    EXPECT_TRUE(book.page(2).isVisible());
    EXPECT_FALSE(book.page(1).isVisible());
    // Clicks on pages 2, 3 and 4, which leads to page 5; page 5 itself has no button to click.
    for (int n = 2; n < 5; ++n) book.page(n).next.highlighted->onClick();
    EXPECT_TRUE(book.page(5).isVisible());
    EXPECT_EQ(book.page(5).next.resting, nullptr);
    book.page(5).previous.highlighted->onClick();
    EXPECT_TRUE(book.page(4).isVisible());
    EXPECT_FALSE(book.page(5).isVisible());
    // Page 4 is still open here, so two pages are visible at once and the close below has another
    // page that it could wrongly hide.
    book.show(1);
    book.page(4).close.highlighted->onClick();  // close hides its own page only
    EXPECT_FALSE(book.page(4).isVisible());
    EXPECT_TRUE(book.page(1).isVisible());
}

// Page 2 takes over the place once, when it is made. After that it keeps its own: page 1 goes to
// (5, 5) before the second click, yet page 2 must come up where it was last moved.
TEST(HelpPages, PageTwoTakesPageOnesPlaceOnlyWhenItIsFirstMade) {
    Browser browser;
    HelpBook book(browser.ports());
    book.show(1);
    book.page(1).move(33, 44);
    // The place is read back instead of taken as (33, 44), because move() sets the corner of the
    // window's frame while geometry() leaves the frame out.
    const QPoint pageOne = book.page(1).geometry().topLeft();
    book.page(1).next.highlighted->onClick();
    EXPECT_EQ(book.page(2).geometry().topLeft(), pageOne);
    book.page(2).move(200, 10);
    const QPoint pageTwo = book.page(2).geometry().topLeft();
    book.page(2).previous.highlighted->onClick();
    book.page(1).move(5, 5);
    book.page(1).next.highlighted->onClick();
    EXPECT_EQ(book.page(2).geometry().topLeft(), pageTwo);
}

// The opened frame must survive both the closing of page 3 and a return by way of pages 1 and 2,
// which holds as long as closing hides the page and does not rebuild it.
TEST(HelpPages, TheTroubleshootingFrameStaysOpen) {
    Browser browser;
    HelpBook book(browser.ports());
    book.show(3);
    // isVisibleTo asks whether the frame would show whenever its page does, so it tests the
    // frame's own state. The isVisible at the end also needs page 3 itself to be on screen.
    EXPECT_FALSE(book.page(3).FrameTrouble->isVisibleTo(&book.page(3)));
    book.page(3).CmdTroubleshoot->click();
    book.page(3).close.highlighted->onClick();
    book.show(1);
    book.page(1).next.highlighted->onClick();
    book.page(2).next.highlighted->onClick();
    EXPECT_TRUE(book.page(3).FrameTrouble->isVisible());
}

// Unlike the tests that call onClick, this one sends mouse events through the window, so it covers
// the hover handling as well.
TEST(HelpPages, ButtonsLightUpUnderThePointerAndRestOverThePage) {
    Browser browser;
    HelpBook book(browser.ports());
    book.show(2);
    HelpPage& page = book.page(2);
    // The events below go to windowHandle(), which is null until the native window exists, so the
    // test cannot go on without an exposed page.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTest::mouseMove(page.windowHandle(), page.next.resting->geometry().center());
    EXPECT_TRUE(page.next.highlighted->isVisible());
    EXPECT_FALSE(page.next.resting->isVisible());
    // A point inside the 679 by 595 page but off the button: the move over the page itself has to
    // bring the resting picture back.
    QTest::mouseMove(page.windowHandle(), QPoint(660, 20));
    EXPECT_TRUE(page.next.resting->isVisible());
    EXPECT_FALSE(page.next.highlighted->isVisible());
    // The pointer goes back first, because the highlighted picture is the one that carries the
    // click action and it shows only under the pointer.
    QTest::mouseMove(page.windowHandle(), page.next.resting->geometry().center());
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, page.next.resting->geometry().center());
    EXPECT_TRUE(book.page(3).isVisible());
    EXPECT_FALSE(page.isVisible());
}

TEST(HelpPages, WithoutABrowserTheWebButtonSaysSoAndLeavesTheTestPage) {
    Browser browser;
    browser.program.clear();
    HelpBook book(browser.ports());
    // The host is handed to nobody; it has to be alive when the click comes in order to catch the
    // message.
    runtime::RecordingMessageHost messages;
    book.page(1).webSite.highlighted->onClick();
    // An ASSERT, since the lines below index the first message and would read past the end of an
    // empty list.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Could not find associated Browser");
    EXPECT_EQ(messages.messages[0].caption, "Browser not found");
    EXPECT_EQ(messages.messages[0].icon, runtime::MsgIcon::Exclamation);
    EXPECT_TRUE(browser.opened.empty());
    // The outer quotation marks, the backslash and the closing CR LF are part of the file's
    // content, not just of the C++ literal.
    EXPECT_EQ(testenv::readWorkFile(shared::kTestHtm), "\"<HTML> <\\HTML>\"\r\n");
}

// One book takes both outcomes in turn. The first click must leave no message, so the single
// message counted after the second click belongs to the failure.
TEST(HelpPages, TheWebButtonOpensTheAddressOrSaysItCouldNot) {
    Browser browser;
    HelpBook book(browser.ports());
    runtime::RecordingMessageHost messages;
    book.page(1).webSite.highlighted->onClick();
    EXPECT_EQ(browser.opened, std::vector<std::string>{HelpBook::kWebAddress});
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(shared::workFile(shared::kTestHtm)));
    // Takes effect on the existing book, because the port reads the flag at each call.
    browser.opens = false;
    book.page(1).webSite.highlighted->onClick();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Web Page not Opened");
    EXPECT_EQ(messages.messages[0].caption, "URL failed");
}

}  // namespace
}  // namespace velmora
