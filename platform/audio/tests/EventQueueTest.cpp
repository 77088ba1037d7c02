/*
 * Checks that signals are queued from whichever thread raises them and that handlers run in signal
 * order on the thread that dispatches. Also covered are events destroyed with a signal pending,
 * waiting with a time limit, the wake-up callback and a handler that dispatches again from inside
 * its own call.
 */
#include "platform/audio/EventQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace platform::audio;

namespace {

TEST(EventQueueTest, DeliversInSignalOrderOnTheDispatchingThread) {
    EventQueue queue;
    std::vector<int32_t> seen;
    const auto owner = std::this_thread::get_id();
    auto record = [&](int32_t id) {
        EXPECT_EQ(std::this_thread::get_id(), owner);
        seen.push_back(id);
    };
    const int32_t a = queue.createEvent(record);
    const int32_t b = queue.createEvent(record);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    std::thread([&] {
        queue.signal(b);
        queue.signal(a);
        queue.signal(b);
    }).join();
    EXPECT_TRUE(seen.empty());  // nothing runs until the owner dispatches
    EXPECT_EQ(queue.dispatch(), 3);
    EXPECT_EQ(seen, (std::vector<int32_t>{b, a, b}));
}

TEST(EventQueueTest, SignalsOfADestroyedEventAreDropped) {
    EventQueue queue;
    int ran = 0;
    const int32_t a = queue.createEvent([&](int32_t) { ++ran; });
    // The signal is already pending when the event goes, so destroying must also keep it from
    // being delivered or counted.
    queue.signal(a);
    queue.destroyEvent(a);
    EXPECT_EQ(queue.dispatch(), 0);
    EXPECT_EQ(ran, 0);
}

TEST(EventQueueTest, ReceiverGetsItsOwnId) {
    struct Window : EventReceiver {
        void DXCallback(int32_t id) override { got = id; }
        int32_t got = 0;
    } window;
    EventQueue queue;
    const int32_t id = queue.createEvent(window);
    queue.signal(id);
    queue.dispatch();
    EXPECT_EQ(window.got, id);
}

TEST(EventQueueTest, WaitingWakesOnASignalFromAnotherThreadAndTheWakeupRuns) {
    EventQueue queue;
    // Atomic, since the wake-up may run on the signalling thread while this one waits.
    std::atomic<int> wakeups{0};
    queue.setWakeup([&] { ++wakeups; });
    int ran = 0;
    const int32_t id = queue.createEvent([&](int32_t) { ++ran; });
    std::thread signaller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        queue.signal(id);
    });
    EXPECT_TRUE(queue.waitAndDispatch(std::chrono::seconds(5)));
    signaller.join();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(wakeups, 1);
    // The one signal has been consumed, so this wait runs out and reports false.
    EXPECT_FALSE(queue.waitAndDispatch(std::chrono::milliseconds(1)));
}

TEST(EventQueueTest, AHandlerMayDispatchAgainAndSignalItself) {
    EventQueue queue;
    std::vector<int> order;
    // Declared before the first handler, which captures it by reference; the id is filled in
    // before anything is signalled.
    int32_t again = 0;
    const int32_t first = queue.createEvent([&](int32_t) {
        order.push_back(1);
        queue.signal(again);
        queue.dispatch();  // a nested message loop
        order.push_back(3);
    });
    again = queue.createEvent([&](int32_t) { order.push_back(2); });
    queue.signal(first);
    // The nested dispatch delivers the second event, so the outer one counts just its own.
    EXPECT_EQ(queue.dispatch(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
