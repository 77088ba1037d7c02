#pragma once
// Position notifications of a play or capture buffer: events signalled when the buffer's cursor
// passes byte offsets, and when the buffer stops.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/EventQueue.h"

namespace platform::audio {

struct NotifyPosition {
    uint32_t offset = 0;  // a byte offset, or DSBPN_OFFSETSTOP
    int32_t eventId = 0;
};

class NotifyMarks {
public:
    // Throws DSERR_INVALIDPARAM for an offset at or past `bufferBytes` (other than the stop
    // offset) or without a queue.
    void set(std::shared_ptr<EventQueue> queue, std::vector<NotifyPosition> positions, uint32_t bufferBytes);

    // The signals are posted at once, in order; their queues join `wakeups`, to be woken once
    // the caller has released its lock.
    // Signals, in offset order, every mark whose byte lies in [from, to).
    void signalRange(uint32_t from, uint32_t to, Wakeups& wakeups) const;
    // Signals the marks met by a cursor that moved from `from` to `to` after wrapping `wraps`
    // times around a buffer of `size` bytes.
    void signalPassed(uint32_t from, uint32_t to, uint64_t wraps, uint32_t size, Wakeups& wakeups) const;
    void signalStop(Wakeups& wakeups) const;

private:
    std::shared_ptr<EventQueue> queue_;
    std::vector<NotifyPosition> marks_;  // by offset
    std::vector<int32_t> stopEvents_;
};

}  // namespace platform::audio
