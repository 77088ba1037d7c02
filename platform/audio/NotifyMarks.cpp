/*
 * Splits notification positions into marks sorted by offset and stop events, and posts their ids
 * when a cursor range or a stop reaches them. set() refuses a non-empty list without a queue, so
 * the signalling methods can use queue_ unchecked wherever they find an entry.
 */
#include "platform/audio/NotifyMarks.h"

#include <algorithm>

#include "platform/audio/AudioFormat.h"

namespace platform::audio {

void NotifyMarks::set(std::shared_ptr<EventQueue> queue, std::vector<NotifyPosition> positions,
                      uint32_t bufferBytes) {
    // Built in locals, so that a throw below leaves the previous notifications in force.
    std::vector<NotifyPosition> marks;
    std::vector<int32_t> stops;
    for (const NotifyPosition& p : positions) {
        if (p.offset == DSBPN_OFFSETSTOP) {
            stops.push_back(p.eventId);
        } else if (p.offset < bufferBytes) {
            marks.push_back(p);
        } else {
            raiseAudioError(DSERR_INVALIDPARAM, "Notification offset beyond the buffer");
        }
    }
    if (!positions.empty() && !queue) {
        raiseAudioError(DSERR_INVALIDPARAM, "Notification positions without an event queue");
    }
    // The binary search in signalRange() needs this order; a stable sort lets marks at one offset
    // fire in the order given.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const NotifyPosition& a, const NotifyPosition& b) { return a.offset < b.offset; });
    queue_ = std::move(queue);
    marks_ = std::move(marks);
    stopEvents_ = std::move(stops);
}

void NotifyMarks::signalRange(uint32_t from, uint32_t to, Wakeups& wakeups) const {
    auto it = std::lower_bound(marks_.begin(), marks_.end(), from,
                               [](const NotifyPosition& m, uint32_t value) { return m.offset < value; });
    for (; it != marks_.end() && it->offset < to; ++it) {
        queue_->post(it->eventId);
        wakeups.add(queue_);
    }
}

void NotifyMarks::signalPassed(uint32_t from, uint32_t to, uint64_t wraps, uint32_t size, Wakeups& wakeups) const {
    if (marks_.empty()) {
        return;
    }
    if (wraps == 0) {
        signalRange(from, to, wakeups);
        return;
    }
    // With size 100, from 80, to 10 and wraps 2 this covers [80, 100), one whole turn [0, 100),
    // then [0, 10).
    signalRange(from, size, wakeups);
    for (uint64_t i = 1; i < wraps; ++i) {
        signalRange(0, size, wakeups);
    }
    signalRange(0, to, wakeups);
}

void NotifyMarks::signalStop(Wakeups& wakeups) const {
    for (int32_t id : stopEvents_) {
        queue_->post(id);
        wakeups.add(queue_);
    }
}

}  // namespace platform::audio
