/*
 * Queues event ids from signalling threads and runs their handlers on the thread that calls
 * dispatch(). post() only queues an id and rouses waiting threads, while wake() calls the wakeup
 * function; Wakeups puts the second step off until its own destruction, so a caller can release
 * its locks first. Handlers and wakeup functions run without mutex_ held, so they may use the
 * queue themselves.
 */
#include "platform/audio/EventQueue.h"

#include <algorithm>
#include <atomic>

namespace platform::audio {

namespace {
std::atomic<int32_t> nextEventId{1};
}

int32_t EventQueue::createEvent(Handler handler) {
    const int32_t id = nextEventId.fetch_add(1);
    std::lock_guard lock(mutex_);
    handlers_[id] = std::make_shared<Handler>(std::move(handler));
    return id;
}

int32_t EventQueue::createEvent(EventReceiver& receiver) {
    // The receiver is captured by reference, so it has to outlive the event and its dispatch.
    return createEvent([&receiver](int32_t id) { receiver.DXCallback(id); });
}

void EventQueue::destroyEvent(int32_t eventId) {
    std::lock_guard lock(mutex_);
    // Signals already pending for this id stay queued; popNext() discards them when it finds no
    // handler.
    handlers_.erase(eventId);
}

void EventQueue::signal(int32_t eventId) {
    post(eventId);
    wake();
}

void EventQueue::post(int32_t eventId) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(eventId);
    }
    signalled_.notify_all();
}

void EventQueue::wake() {
    std::function<void()> wakeup;
    {
        std::lock_guard lock(mutex_);
        wakeup = wakeup_;
    }
    if (wakeup) {
        wakeup();
    }
}

Wakeups::~Wakeups() {
    for (const auto& queue : queues_) {
        queue->wake();
    }
}

void Wakeups::add(const std::shared_ptr<EventQueue>& queue) {
    // A queue added several times is woken once.
    if (std::find(queues_.begin(), queues_.end(), queue) == queues_.end()) {
        queues_.push_back(queue);
    }
}

bool EventQueue::popNext(int32_t& eventId, Handler& handler) {
    std::lock_guard lock(mutex_);
    while (!pending_.empty()) {
        eventId = pending_.front();
        pending_.pop_front();
        auto found = handlers_.find(eventId);
        if (found != handlers_.end()) {
            handler = *found->second;
            return true;
        }
    }
    return false;
}

int EventQueue::dispatch() {
    size_t budget;
    {
        std::lock_guard lock(mutex_);
        budget = pending_.size();  // signals raised by the handlers wait for the next dispatch
    }
    int ran = 0;
    int32_t id = 0;
    Handler handler;
    // The budget limits how many handlers run, so one that signals itself again cannot keep this
    // loop going.
    while (budget-- > 0 && popNext(id, handler)) {
        handler(id);
        ++ran;
    }
    return ran;
}

bool EventQueue::waitAndDispatch(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(mutex_);
        // Signals that are already pending end the wait at once. The lock is released before
        // dispatch(), which takes mutex_ itself.
        signalled_.wait_for(lock, timeout, [this] { return !pending_.empty(); });
    }
    return dispatch() > 0;
}

void EventQueue::setWakeup(std::function<void()> wakeup) {
    std::lock_guard lock(mutex_);
    wakeup_ = std::move(wakeup);
}

std::shared_ptr<EventQueue> programEvents() {
    static const auto queue = std::make_shared<EventQueue>();
    return queue;
}

}  // namespace platform::audio
