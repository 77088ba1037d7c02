// The message box form: its layouts, its answers, its flags, and the folder choice.
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>

#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/RecordingDialogs.h"
#include "shared/StoreEntries.h"
#include "velmora/app/MessageBoxForm.h"
#include "velmora/app/tests/WorkFolderEnv.h"

namespace velmora {
namespace {

// Drives the message box form without a user: a callable given to the constructor acts on the form
// while MesgBox runs, and the checks follow once it has returned. Answers come back as dynamic
// properties on the caller object, so a fresh QObject per case shows both what was set and what
// was left alone. The "don't show again" flags go through the shared store instead, which outlives
// a case and is therefore reset before use. ShowDialog takes a separate path, fed by a recorded
// folder dialog.
TEST(MessageBoxForm, ButtonsAndBackgroundFollowTheCaptions) {
    struct Case {
        const char *b1, *b2;
        std::array<bool, 3> shown;
        std::array<int, 3> tops;  // pixels
        int background;           // which of the three backgrounds shows; -1 none
    } cases[] = {
        {"", "", {true, false, false}, {92, 92, 122}, 0},
        {"No", "", {true, true, false}, {61, 92, 122}, 1},
        {"No", "More", {true, true, true}, {61, 92, 122}, 2},
        {"", "More", {true, false, true}, {61, 92, 122}, -1},  // as the form was designed
    };
    for (const auto& c : cases) {
        QObject caller;
        frmMessgBox form([](QDialog&) {});
        form.MesgBox(&caller, "Header", "Text", 1, "Title", "Yes", c.b1, c.b2, false);
        const ui::Picture* backgrounds[] = {&form.Imgbackground0cmd, &form.Imgbackground1cmd, &form.Imgbackground2cmd};
        for (int i = 0; i < 3; ++i) {
            // isHidden() tells the widget's own state; isVisible() would also be false whenever
            // the form itself is not shown.
            EXPECT_EQ(!form.Button[i]->isHidden(), c.shown[i]) << c.b1 << "/" << c.b2 << " button " << i;
            // A hidden button's top is not compared, so the 92 and 122 in the first row are only
            // placeholders.
            if (c.shown[i]) {
                EXPECT_EQ(form.Button[i]->y(), c.tops[i]) << c.b1 << "/" << c.b2 << " button " << i;
            }
            EXPECT_EQ(!backgrounds[i]->isHidden(), c.background == i) << c.b1 << "/" << c.b2;
        }
        EXPECT_EQ(form.LabelHeader.text(), "Header");
        EXPECT_EQ(form.Label1.text(), "Text");
        EXPECT_EQ(form.windowTitle(), "Title");
        EXPECT_TRUE(form.Check1.isHidden());
        EXPECT_FALSE(form.Image1.picture().isNull());
    }
}

TEST(MessageBoxForm, TheChosenButtonReachesTheCaller) {
    struct Case {
        int button;
        const char* second;
        // QObject::property() gives an invalid QVariant for a name never set, so {} checks that
        // opening the help leaves no answer behind.
        QVariant message;  // invalid: not set
        bool helpShown;
    } cases[] = {{0, "No", 0, false}, {1, "No", 1, false}, {1, "More", {}, true}, {2, "No", {}, true}};
    for (const auto& c : cases) {
        QObject caller;
        // The lambda may name the form it is passed to because it runs only inside MesgBox, after
        // construction has finished.
        frmMessgBox form([&](QDialog&) { form.Button[c.button]->click(); });
        // The return value is 0 whichever button is clicked; the choice itself is read from
        // "Message". The last argument, 7, is a kind that has a help text.
        EXPECT_EQ(form.MesgBox(&caller, "", "", 0, "", "Yes", c.second, "Help", false, 7), 0);
        EXPECT_EQ(caller.property("Message"), c.message) << c.button << " " << c.second;
        EXPECT_EQ(!form.FraHelp.isHidden(), c.helpShown);
        if (c.helpShown) {
            EXPECT_EQ(form.FraHelp.y(), 0);
            EXPECT_EQ(form.lblHelp.text().toStdString(),
                      "   You should export ALL current job's done files before continuing this action. In any case "
                      "- this action will not harms or affects the source's file origin.");
            form.cmdExitHelp.click();
            EXPECT_TRUE(form.FraHelp.isHidden());
        }
    }
}

TEST(MessageBoxForm, AKindWithoutHelpTextKeepsTheFramesText) {
    QObject caller;
    frmMessgBox form([&](QDialog&) { form.Button[2]->click(); });
    // A marker text: kind 4 must open the frame without overwriting it.
    form.lblHelp.setText("earlier");
    form.MesgBox(&caller, "", "", 0, "", "Yes", "No", "Help", false, 4);
    EXPECT_EQ(form.lblHelp.text(), "earlier");
    EXPECT_FALSE(form.FraHelp.isHidden());
}

TEST(MessageBoxForm, TheDontShowAgainBoxIsStoredPerKind) {
    struct Case {
        int16_t kind;
        const shared::StoreEntry* entry;
    } cases[] = {{2, &shared::entry::Msg4},  {4, &shared::entry::Msg4},  {6, &shared::entry::Msg6},
                 {7, &shared::entry::Msg7},  {9, &shared::entry::Msg9},  {66, &shared::entry::Msg66}};
    for (const auto& c : cases) {
        // Kinds 2 and 4 share Msg4, so without this reset the second would start from the "0" the
        // first left.
        shared::writeText(*c.entry, "unset");
        QObject caller;
        frmMessgBox form([&](QDialog&) {
            // The first click ticks the box and stores "1"; Label2_Click unticks it, which gives
            // the "0" read after MesgBox returns.
            form.Check1.click();
            EXPECT_EQ(shared::readText(*c.entry), "1") << c.kind;
            form.Label2_Click();  // the text toggles the box too
            EXPECT_FALSE(form.Check1.isChecked());
        });
        form.MesgBox(&caller, "", "", 0, "", "OK", "", "", true, c.kind);
        EXPECT_EQ(shared::readText(*c.entry), "0") << c.kind;
        EXPECT_FALSE(form.Check1.isHidden());
    }
    // A kind without a flag writes nothing.
    shared::writeText(shared::entry::Msg4, "unset");
    QObject caller;
    frmMessgBox form([&](QDialog&) { form.Check1.click(); });
    // Kind 3 lies between 2 and 4, which both write Msg4, so that is the entry a too wide match
    // would change.
    form.MesgBox(&caller, "", "", 0, "", "OK", "", "", true, 3);
    EXPECT_EQ(shared::readText(shared::entry::Msg4), "unset");
}

TEST(MessageBoxForm, TheFolderChoiceSetsThePathTheCaptionNames) {
    struct Case {
        const char* caption;
        // The path is stored with exactly one closing slash: "/a/b" gains one, while "/a/b/" and
        // "/" stay as they are.
        std::optional<std::string> chosen;
        const char* property;
        QVariant value;
    } cases[] = {
        {"Export files", "/a/b", "ExportPath", "/a/b/"},
        {"Choose Target", "/a/b/", "TargetPath", "/a/b/"},
        {"Done Segment", "/x", "SegmentPath", "/x/"},  // the list's order decides, not the caption's
        {"Root Done", "/", "DonePath", "/"},
        {"Nothing here", "/x", "DonePath", {}},
        {"Export", std::nullopt, "ExportPath", {}},  // cancelled
    };
    for (const auto& c : cases) {
        testkit::RecordingDialogs dialogs;
        // The answer must be queued before ShowDialog asks for it; nullopt plays the cancelled
        // dialog.
        dialogs.paths.push_back(c.chosen);
        QObject caller;
        frmMessgBox form;
        form.ShowDialog(&caller, c.caption);
        EXPECT_EQ(caller.property(c.property), c.value) << c.caption;
        EXPECT_EQ(form.windowTitle(), "");
        // ASSERT rather than EXPECT, since calls[0] below must not be read from an empty list.
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].kind, testkit::RecordingDialogs::Kind::Folder);
    }
}

}  // namespace
}  // namespace velmora
