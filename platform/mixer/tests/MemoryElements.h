/*
 * Keeps element values in a vector shared with the test and serves them through the ElementAccess
 * calls. An index picks the element and a Direction picks its playback or capture side. Calls that
 * return do so with true, so this class cannot drive a caller's failure path. element() builds
 * descriptions with fixed ranges, which the setters here do not enforce.
 */
#pragma once
// Simple mixer elements held in memory, for driving an ElementMixerDevice without a sound card.
#include <memory>
#include <vector>

#include "platform/mixer/AlsaLayout.h"

namespace platform::mixer::memory {

struct ElementState {
    long playbackVolume = 0;
    bool playbackOn = true;
    long captureVolume = 0;
    bool captureOn = false;
    unsigned item = 0;
};

class MemoryElements : public ElementAccess {
public:
    explicit MemoryElements(std::shared_ptr<std::vector<ElementState>> state)
        : state_(std::move(state)) {}

    bool refresh() override { return true; }
    bool volume(size_t e, Direction d, long& value) override {
        value = d == Direction::Playback ? at(e).playbackVolume : at(e).captureVolume;
        return true;
    }
    bool setVolume(size_t e, Direction d, long value) override {
        (d == Direction::Playback ? at(e).playbackVolume : at(e).captureVolume) = value;
        return true;
    }
    bool switchOn(size_t e, Direction d, bool& on) override {
        on = d == Direction::Playback ? at(e).playbackOn : at(e).captureOn;
        return true;
    }
    bool setSwitch(size_t e, Direction d, bool on) override {
        (d == Direction::Playback ? at(e).playbackOn : at(e).captureOn) = on;
        return true;
    }
    bool item(size_t e, unsigned& index) override {
        index = at(e).item;
        return true;
    }
    bool setItem(size_t e, unsigned index) override {
        at(e).item = index;
        return true;
    }

private:
    // The vector must already hold an entry for each index used: it never grows here, and
    // vector::at throws std::out_of_range past its end.
    ElementState& at(size_t e) { return state_->at(e); }
    // Shared ownership lets a test change a value or inspect a write while a device holds this
    // object. Must not be null.
    std::shared_ptr<std::vector<ElementState>> state_;
};

// Element descriptions: playback volume and switch, capture volume and switch, capture items.
inline AlsaElement element(std::string name, bool pv, bool ps, bool cv, bool cs,
                           std::vector<std::string> items = {}) {
    AlsaElement e;
    e.name = std::move(name);
    e.playbackVolume = pv;
    e.playbackSwitch = ps;
    e.captureVolume = cv;
    e.captureSwitch = cs;
    // The ranges are filled in even when the matching volume flag is false.
    e.playbackMin = 0;
    e.playbackMax = 31;
    e.captureMin = 0;
    e.captureMax = 15;
    e.captureItems = std::move(items);
    return e;
}

}  // namespace platform::mixer::memory
