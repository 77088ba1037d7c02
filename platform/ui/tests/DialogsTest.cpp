// The Dialogs service: the runtime's message boxes reach it, and texts show their line breaks.
#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/RecordingDialogs.h"

namespace {

TEST(Dialogs, TheRuntimesMessagesReachTheInstalledService) {
    testkit::RecordingDialogs recording;
    ui::DialogsMessageHost host;
    // Queued before the call, because showMessage returns the answer directly.
    recording.answers.push_back(runtime::MsgAnswer::Cancel);
    const auto answer = runtime::showMessage(
        runtime::Message{"Sure?", runtime::MsgButtons::OkCancel, runtime::MsgIcon::Information, "Title"});
    EXPECT_EQ(answer, runtime::MsgAnswer::Cancel);
    const auto messages = recording.messages();
    // An assertion that ends the test here, as messages[0] below needs an element.
    ASSERT_EQ(messages.size(), 1u);
    const auto& m = messages[0];
    EXPECT_EQ(m.text, "Sure?");
    EXPECT_EQ(m.caption, "Title");
    EXPECT_EQ(m.icon, runtime::MsgIcon::Information);
    EXPECT_EQ(m.buttons, runtime::MsgButtons::OkCancel);
}

TEST(Dialogs, TheRecordingServiceStepsAsideAfterwards) {
    // The address is kept from before the inner scope, so the last check can tell that the same
    // service is back once the recording is destroyed.
    ui::Dialogs* before = &ui::dialogs();
    {
        testkit::RecordingDialogs recording;
        EXPECT_EQ(&ui::dialogs(), &recording);
        recording.paths.push_back("/tmp/a.wav");
        EXPECT_EQ(ui::dialogs().openFile("", "wav files (*.wav)", ""), "/tmp/a.wav");
        // openFile used up the one queued path, so this call gets nullopt, yet it is still
        // recorded as the second call.
        EXPECT_EQ(ui::dialogs().saveFile("", "wav files (*.wav)", ""), std::nullopt);
        ASSERT_EQ(recording.calls.size(), 2u);
        EXPECT_EQ(recording.calls[0].filter, "wav files (*.wav)");
    }
    EXPECT_EQ(&ui::dialogs(), before);
}

TEST(Dialogs, LineBreaksShowAsSuch) {
    // The pair \r\n becomes one break, not two, and a lone \r counts as a break too.
    EXPECT_EQ(ui::displayText("a\r\nb\rc\nd"), "a\nb\nc\nd");
    // The space before the break and the break at the end both stay.
    EXPECT_EQ(ui::displayText("end \r\n"), "end \n");
}

}  // namespace
