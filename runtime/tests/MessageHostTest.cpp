/*
 * Checks how message text is framed and how a recording host takes over messages while it lives,
 * answering from its list and putting the earlier host back when it ends.
 */
#include "runtime/MessageHost.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(MessageHost, FramedTextHasThreeLines) {
    EXPECT_EQ(framedText("Error using fread", "Empty matrix: out of file size", 3),
              "Error using fread\r\n---\r\nEmpty matrix: out of file size");
}

TEST(MessageHost, RecordingHostRecordsAnswersAndRestores) {
    EXPECT_EQ(showMessage("nobody listens"), MsgAnswer::Ok);
    {
        RecordingMessageHost host;
        host.answers.push_back(MsgAnswer::Cancel);
        EXPECT_EQ(showMessage("first", MsgButtons::OkCancel, MsgIcon::Exclamation), MsgAnswer::Cancel);
        // The one queued answer went to the first message, so this one gets Ok.
        EXPECT_EQ(showMessage("second"), MsgAnswer::Ok);
        ASSERT_EQ(host.messages.size(), 2u);
        EXPECT_EQ(host.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(host.texts()[1], "second");
        {
            RecordingMessageHost inner;
            showMessage("inner");
            EXPECT_EQ(inner.messages.size(), 1u);
        }
        // The inner host has ended, so the outer one records again.
        showMessage("third");
        EXPECT_EQ(host.messages.size(), 3u);
    }
    EXPECT_EQ(messageHost(), nullptr);
}
