#pragma once
// A mixer for tests: devices are built line by line, their values live in memory (readable after
// the device is closed), and any kind of call can be made to fail with a chosen result code.
#include <map>
#include <utility>

#include "platform/mixer/MixerTable.h"

namespace platform::mixer {

// One fake device: its lines, controls and values, and the failures to inject.
class FakeMixerCard {
public:
    explicit FakeMixerCard(std::string productName) : productName_(std::move(productName)) {}

    uint32_t addDestination(uint32_t componentType, std::string name);
    uint32_t addSource(uint32_t destinationLineId, uint32_t componentType, std::string name);
    uint32_t addMute(uint32_t lineId, bool muted);
    uint32_t addVolume(uint32_t lineId, int32_t value, int32_t minimum = kVolumeMinimum,
                       int32_t maximum = kVolumeMaximum);
    // A list control of `type` whose items stand for `lines` (item texts are the line names).
    uint32_t addList(uint32_t lineId, uint32_t type, const std::vector<uint32_t>& lines,
                     std::vector<int32_t> values);
    // Any other control, with its values and item texts as given.
    uint32_t addControl(uint32_t lineId, MixerControl control, std::vector<int32_t> values,
                        std::vector<ListText> items = {});

    const std::vector<int32_t>& values(uint32_t controlId) const { return values_.at(controlId); }
    int32_t value(uint32_t controlId) const { return values(controlId).at(0); }

    const std::string& productName() const { return productName_; }
    const MixerTable& table() const { return table_; }

    // Failures to inject (kOk: the call works) and what the device saw.
    MixerResult capsResult = kOk;
    MixerResult openResult = kOk;
    MixerResult closeResult = kOk;
    MixerResult readResult = kOk;
    MixerResult writeResult = kOk;
    int opens = 0;
    int closes = 0;
    int writes = 0;

private:
    friend class FakeMixerDevice;

    std::string productName_;
    MixerTable table_;
    std::map<uint32_t, std::vector<int32_t>> values_;
};

class FakeMixerSystem : public MixerSystem {
public:
    std::shared_ptr<FakeMixerCard> addDevice(std::string productName = "Fake Mixer");
    // Makes `object` of `kind` (a wave device or a handle) belong to mixer `id`.
    void mapObject(uint32_t kind, uint32_t object, uint32_t id) { objects_[{kind, object}] = id; }
    // Calls made to look up, describe or open a device.
    int calls() const { return calls_; }

    uint32_t deviceCount() override { return static_cast<uint32_t>(cards_.size()); }
    MixerResult mixerId(uint32_t object, uint32_t kind, uint32_t& id) override;
    MixerResult devCaps(uint32_t id, MixerCaps& caps) override;
    MixerResult open(uint32_t id, std::unique_ptr<MixerDevice>& device) override;

private:
    std::vector<std::shared_ptr<FakeMixerCard>> cards_;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> objects_;
    int calls_ = 0;
};

}  // namespace platform::mixer
