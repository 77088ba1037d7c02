/*
 * Feeds bytes by hand into a capture device and checks what the capture buffer keeps, which marks
 * it signals and what status it reports. Signals go through the fixture's event queue, so `seen`
 * fills only when a test dispatches. The tests cover looping and one-shot capture, a failing
 * input, reads beyond the end, and the queue's wake-up running while the capture can still be
 * called.
 */
#include "platform/audio/Capture.h"

#include <gtest/gtest.h>

#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"

using namespace platform::audio;

namespace {

class CaptureTest : public testing::Test {
protected:
    CaptureTest() {
        auto in = std::make_unique<ManualInput>();
        // The pointer is taken before ownership moves on, so the tests can go on feeding the
        // input.
        input = in.get();
        device = CaptureDevice::create(std::move(in));
    }
    // 100 stereo frames with a notification at the end of each quarter and one at the stop.
    std::shared_ptr<CaptureBuffer> makeBuffer() {
        auto buffer = device->createCaptureBuffer({0, 400, pcm16Format(2, 44100)});
        std::vector<NotifyPosition> marks;
        for (uint32_t i = 0; i < 4; ++i) {
            // Offsets are in bytes: 100 frames of 4 bytes make 400, and the marks fall on 99, 199,
            // 299 and 399, the last byte of each quarter.
            marks.push_back({(i + 1) * 100 - 1, record(static_cast<int32_t>(i))});
        }
        marks.push_back({DSBPN_OFFSETSTOP, record(-1)});
        buffer->setNotificationPositions(events, marks);
        return buffer;
    }
    int32_t record(int32_t tag) {
        // The handler ignores the event id and stores the tag, so expectations can name quarters 0
        // to 3 and -1 for the stop.
        return events->createEvent([this, tag](int32_t) { seen.push_back(tag); });
    }
    static std::vector<uint8_t> counting(uint8_t first, size_t count) {
        std::vector<uint8_t> bytes(count);
        for (size_t i = 0; i < count; ++i) {
            bytes[i] = static_cast<uint8_t>(first + i);
        }
        return bytes;
    }

    ManualInput* input;
    std::shared_ptr<CaptureDevice> device;
    std::shared_ptr<EventQueue> events = std::make_shared<EventQueue>();
    std::vector<int32_t> seen;
};

TEST_F(CaptureTest, LoopingCaptureWrapsAtTheEndAndReadsWrapToo) {
    auto buffer = makeBuffer();
    EXPECT_FALSE(input->isOpen());
    buffer->start(DSCBSTART_LOOPING);
    ASSERT_TRUE(input->isOpen());
    EXPECT_EQ(*input->format(), pcm16Format(2, 44100));
    EXPECT_EQ(buffer->status(), DSCBSTATUS_CAPTURING | DSCBSTATUS_LOOPING);

    input->feed(counting(0, 150));
    events->dispatch();
    // 150 bytes pass the mark at 99 but not the one at 199.
    EXPECT_EQ(seen, std::vector<int32_t>{0});
    EXPECT_EQ(buffer->currentPosition().read, 150u);

    input->feed(counting(150, 300));  // bytes 150..399, then 0..49 again
    events->dispatch();
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(buffer->currentPosition().read, 50u);
    // The byte at offset 350 has the value 350 - 256 = 94. Offset 0 now holds the 400th byte fed,
    // so the expected run goes on unbroken across the wrap.
    EXPECT_EQ(buffer->read(350, 100), counting(350 % 256, 100));  // from byte 350 around to byte 50

    buffer->stop();
    events->dispatch();
    EXPECT_EQ(seen.back(), -1);
    EXPECT_EQ(buffer->status(), 0u);
    input->feed(counting(0, 40));  // nothing is taken while stopped
    EXPECT_EQ(buffer->currentPosition().read, 50u);
}

TEST_F(CaptureTest, CaptureOnceStopsAtTheEnd) {
    auto buffer = makeBuffer();
    buffer->start(0);
    input->feed(counting(0, 500));
    events->dispatch();
    // The last 100 of the 500 bytes find no room; the stop follows the mark at 399.
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, -1}));
    EXPECT_EQ(buffer->status(), 0u);
    EXPECT_EQ(buffer->read(0, 400), counting(0, 400));
}

TEST_F(CaptureTest, TheOwnersWakeupRunsWithTheCaptureFree) {
    auto buffer = makeBuffer();
    std::vector<bool> free;
    // The second thread's status() call would time out and record false if the wake-up ran under a
    // lock that status() needs.
    events->setWakeup([&] { free.push_back(audiotest::completesOnAnotherThread([buffer] { buffer->status(); })); });
    buffer->start(DSCBSTART_LOOPING);
    input->feed(counting(0, 100));  // the first mark, signalled while capturing
    buffer->stop();
    EXPECT_EQ(free, (std::vector<bool>{true, true}));
}

TEST_F(CaptureTest, WithoutAnInputOnlyStartingFails) {
    // Creating the buffer and setting its marks must still work, because the input is not opened
    // before start().
    input->failOpenWith(DSERR_NODRIVER);
    auto buffer = makeBuffer();
    try {
        buffer->start(DSCBSTART_LOOPING);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), DSERR_NODRIVER);
    }
    EXPECT_EQ(buffer->status(), 0u);
}

TEST_F(CaptureTest, ReadsOutsideTheBufferAreRefused) {
    auto buffer = makeBuffer();
    // Offset 400 is one past the last byte, and 401 bytes from 0 run one byte over.
    for (auto [offset, count] : {std::pair<uint32_t, uint32_t>{400, 1}, {0, 401}}) {
        try {
            buffer->read(offset, count);
            ADD_FAILURE();
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), DSERR_INVALIDPARAM);
        }
    }
}

}  // namespace
