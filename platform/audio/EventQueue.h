#pragma once
// Notification events of the sound buffers, delivered on the owner's thread.
//
// A buffer signals an event from the mixing thread; the event's handler runs later, when the
// owner's thread dispatches the queue. So handlers are serialised with everything else that
// thread does. A program with an event loop installs a wake-up that asks its loop to call
// dispatch(); a program without one calls dispatch() or waitAndDispatch() itself.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

// Whatever receives notification events: a window or a control.
class EventReceiver {
public:
    virtual ~EventReceiver() = default;
    virtual void DXCallback(int32_t eventId) = 0;
};

class EventQueue {
public:
    using Handler = std::function<void(int32_t eventId)>;

    // A new event whose signals call `handler` with its id. Ids are unique in the process and
    // never 0.
    int32_t createEvent(Handler handler);
    int32_t createEvent(EventReceiver& receiver);
    // Signals of a destroyed event that are still queued are dropped.
    void destroyEvent(int32_t eventId);

    // Queues one delivery of `eventId` and wakes the owner; any thread.
    void signal(int32_t eventId);
    // The two halves of signal(), for signalling under a lock of the sound layer: post() queues
    // (keeping the order of signals), wake() runs the owner's wake-up once the lock is released.
    void post(int32_t eventId);
    void wake();

    // Runs the handlers of the signals queued so far, in the order they were signalled; returns
    // how many ran. A handler may dispatch again (nested message loops) without harm.
    int dispatch();
    // Waits up to `timeout` for a signal, then dispatches; true when a handler ran.
    bool waitAndDispatch(std::chrono::milliseconds timeout);

    // Called on the signalling thread after each signal, so that an event loop can be woken.
    void setWakeup(std::function<void()> wakeup);

private:
    bool popNext(int32_t& eventId, Handler& handler);

    std::mutex mutex_;
    std::condition_variable signalled_;
    std::map<int32_t, std::shared_ptr<Handler>> handlers_;
    std::deque<int32_t> pending_;
    std::function<void()> wakeup_;
};

// Queues posted to under a lock, woken when this goes out of scope. Declared before the lock, it
// runs the owners' wake-ups after the lock is released: they are the owners' code and may wait
// for locks of their own that an owner holds while it calls into the sound layer.
class Wakeups {
public:
    Wakeups() = default;
    Wakeups(const Wakeups&) = delete;
    Wakeups& operator=(const Wakeups&) = delete;
    ~Wakeups();
    void add(const std::shared_ptr<EventQueue>& queue);

private:
    std::vector<std::shared_ptr<EventQueue>> queues_;
};

// The queue of the program's main thread, made on first use and shared by all its players.
std::shared_ptr<EventQueue> programEvents();

}  // namespace platform::audio
