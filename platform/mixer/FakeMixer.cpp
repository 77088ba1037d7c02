/*
 * Builds in-memory mixer cards for tests and serves them through the mixer interfaces. The card's
 * builders add lines and controls to a table and keep the control values beside it, keyed by
 * control identifier. Opening a card copies its table into a device, so lines and controls must be
 * added before the open to be seen there, while values, counters and injected results are still
 * read from the shared card. Identifier lookups, caps queries and opens each count as a call on
 * the system, even when they fail.
 */
#include "platform/mixer/FakeMixer.h"

namespace platform::mixer {

// Recording components (wave in, voice in) get the wave-in target and all others the wave-out
// target, which is what a lookup by target type compares.
uint32_t FakeMixerCard::addDestination(uint32_t componentType, std::string name) {
    const uint32_t target = componentType == kDstWaveIn || componentType == kDstVoiceIn
                                ? kTargetWaveIn
                                : kTargetWaveOut;
    return table_.addDestination(componentType, std::move(name), target);
}

uint32_t FakeMixerCard::addSource(uint32_t destinationLineId, uint32_t componentType,
                                  std::string name) {
    return table_.addSource(destinationLineId, componentType, std::move(name));
}

uint32_t FakeMixerCard::addControl(uint32_t lineId, MixerControl control,
                                   std::vector<int32_t> values, std::vector<ListText> items) {
    const uint32_t id = table_.addControl(lineId, std::move(control), std::move(items));
    values_[id] = std::move(values);
    return id;
}

uint32_t FakeMixerCard::addMute(uint32_t lineId, bool muted) {
    return addControl(lineId, muteControl(), {muted ? 1 : 0});
}

uint32_t FakeMixerCard::addVolume(uint32_t lineId, int32_t value, int32_t minimum,
                                  int32_t maximum) {
    return addControl(lineId, volumeControl(minimum, maximum), {value});
}

uint32_t FakeMixerCard::addList(uint32_t lineId, uint32_t type, const std::vector<uint32_t>& lines,
                                std::vector<int32_t> values) {
    std::vector<ListText> items;
    for (uint32_t line : lines) {
        LineQuery query;
        query.selector = LineSelector::LineId;
        query.lineId = line;
        MixerLine info;
        table_.lineInfo(query, info);
        items.push_back(ListText{line, 0, info.name});
    }
    // The count is taken in a statement of its own: inside the call below, `items` could be moved
    // from before its size is read.
    const MixerControl control = listControl(type, items.size());
    return addControl(lineId, control, std::move(values), std::move(items));
}

// An open fake device: the card's table as it stood at opening, values shared with the card.
class FakeMixerDevice : public TableMixerDevice {
public:
    // Bases are initialised before members, so the table is copied while `card` still holds its
    // pointer.
    explicit FakeMixerDevice(std::shared_ptr<FakeMixerCard> card)
        : TableMixerDevice(card->table()), card_(std::move(card)) {}

    MixerResult close() override {
        ++card_->closes;
        return card_->closeResult;
    }

protected:
    // Places beyond the values the card holds keep the zeros that getValues() put there: a
    // three-item list holding {1} reads as {1, 0, 0}.
    MixerResult readControl(const MixerControl& control, std::vector<int32_t>& values) override {
        if (card_->readResult != kOk) return card_->readResult;
        const std::vector<int32_t>& held = card_->values_.at(control.controlId);
        for (size_t i = 0; i < values.size() && i < held.size(); ++i) values[i] = held[i];
        return kOk;
    }

    MixerResult writeControl(const MixerControl& control,
                             std::span<const int32_t> values) override {
        // Counted before the injected result applies, so a refused write still shows; a write that
        // setValues() rejects does not get here.
        ++card_->writes;
        if (card_->writeResult != kOk) return card_->writeResult;
        card_->values_[control.controlId].assign(values.begin(), values.end());
        return kOk;
    }

private:
    std::shared_ptr<FakeMixerCard> card_;
};

std::shared_ptr<FakeMixerCard> FakeMixerSystem::addDevice(std::string productName) {
    cards_.push_back(std::make_shared<FakeMixerCard>(std::move(productName)));
    return cards_.back();
}

MixerResult FakeMixerSystem::mixerId(uint32_t object, uint32_t kind, uint32_t& id) {
    ++calls_;
    switch (kind) {
    case kObjectMixer:
        if (object >= cards_.size()) return kBadDeviceId;
        id = object;
        return kOk;
    case kObjectWaveOut:
    case kObjectWaveIn:
    case kObjectHMixer:
    case kObjectHWaveOut:
    case kObjectHWaveIn:
        if (auto found = objects_.find({kind, object}); found != objects_.end()) {
            id = found->second;
            return kOk;
        }
        // Handle kinds carry the top bit: 0x90000000 & 0x80000000 is non-zero and gives
        // kInvalidHandle, while an unmapped wave-in number (0x20000000) gives kBadDeviceId.
        return (kind & kObjectHMixer) != 0 ? kInvalidHandle : kBadDeviceId;
    default:
        return kInvalidFlag;
    }
}

MixerResult FakeMixerSystem::devCaps(uint32_t id, MixerCaps& caps) {
    ++calls_;
    if (id >= cards_.size()) return kBadDeviceId;
    const FakeMixerCard& card = *cards_[id];
    if (card.capsResult != kOk) return card.capsResult;
    caps = MixerCaps{};
    caps.productName = card.productName();
    caps.destinations = card.table().destinationCount();
    return kOk;
}

MixerResult FakeMixerSystem::open(uint32_t id, std::unique_ptr<MixerDevice>& device) {
    ++calls_;
    if (id >= cards_.size()) return kBadDeviceId;
    FakeMixerCard& card = *cards_[id];
    if (card.openResult != kOk) return card.openResult;
    // Unlike `writes` and `closes`, this counts successes only.
    ++card.opens;
    device = std::make_unique<FakeMixerDevice>(cards_[id]);
    return kOk;
}

}  // namespace platform::mixer
