#pragma once
// The audio mixer class: opens a mixer device, finds its speaker and recording destinations, lists
// source lines by component type, reads and sets a line's mute switch and volume, and selects the
// recording source. It never shows a message: failures give false, 0 or -1, and the result code of
// the last recorded mixer call stays readable in LastResult().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mixer/Mixer.h"

namespace soundio {

class cMix {
public:
    // Line identifier of a destination the device does not have.
    static constexpr int32_t kNoLine = static_cast<int32_t>(0x80040000u);
    // Line argument that stands for the speaker destination.
    static constexpr int32_t kSpeakerLine = -1;

    // Over the machine's own mixer devices.
    cMix();
    // Over the given mixer devices (tests use a fake).
    explicit cMix(std::shared_ptr<platform::mixer::MixerSystem> system);
    ~cMix();
    cMix(const cMix&) = delete;
    cMix& operator=(const cMix&) = delete;

    // Index is a device number for Flags 0, else an object of the kind Flags names.
    bool OpenMixer(uint32_t Index, uint32_t Flags);
    void CloseMixer();

    // The destinations, then the source lines: each clears both lists, fills them and returns
    // their length.
    int32_t GetMixerDst(std::vector<std::string>& names, std::vector<int32_t>& lineIds);
    int32_t GetMixerDstLines(uint32_t destinationType, std::vector<std::string>& names,
                             std::vector<int32_t>& lineIds);
    int32_t GetMixerSpkLineByComponent(uint32_t componentType, std::vector<std::string>& names,
                                       std::vector<int32_t>& lineIds);
    int32_t GetMixerRecLineByComponent(uint32_t componentType, std::vector<std::string>& names,
                                       std::vector<int32_t>& lineIds);

    // With set, writes mute to the line's one mute switch; else reads it into mute.
    bool CheckMixerSpkDesLine(int32_t line, bool& mute, bool set);
    // The current volume, with the fader's bounds in min and max; -1 everywhere when the line has
    // not exactly one volume fader.
    int32_t GetMixerVolumeRange(int32_t line, int32_t& min, int32_t& max);
    bool SetMixerVolume(int32_t line, int32_t value);
    bool SelectMixerRecDesLine(int32_t line, bool& select, bool& exclusive, bool apply);

    int32_t VolumeDestLineID() const { return speakerLineId_; }
    int32_t RecordDestLineID() const { return waveInLineId_; }
    uint32_t LastResult() const { return lastResult_; }

private:
    using MixerLine = platform::mixer::MixerLine;
    using MixerControl = platform::mixer::MixerControl;
    using ListText = platform::mixer::ListText;
    using LineSelector = platform::mixer::LineSelector;

    bool GetLineInfo(LineSelector selector, uint32_t value, MixerLine& line);
    size_t GetLineControls(uint32_t lineId, uint32_t controlClass,
                           std::optional<uint32_t> controlType,
                           std::vector<MixerControl>& controls);
    size_t GetControlValue(const MixerControl& control, std::vector<ListText>& items);
    bool SetRecListControl(const MixerControl& control, uint32_t line, bool& select, bool exclusive,
                           bool apply);
    bool SetRecLineControls(const MixerLine& destination, uint32_t line, bool& select,
                            bool exclusive, bool apply);
    void FindDestLines();

    // The first destination of the given types, tried in order.
    bool FindDestination(std::initializer_list<uint32_t> types, MixerLine& destination);
    int32_t ListSources(const MixerLine* destination, std::optional<uint32_t> componentType,
                        std::vector<std::string>& names, std::vector<int32_t>& lineIds);
    // The line a volume member works on: -1 is the speaker (else headphone) destination.
    std::optional<uint32_t> VolumeLine(int32_t line);
    // Value reads and writes of one control; `recorded` keeps the result code.
    bool ReadValues(const MixerControl& control, std::vector<int32_t>& values, bool recorded);
    bool WriteValues(const MixerControl& control, const std::vector<int32_t>& values,
                     bool recorded);
    bool Record(uint32_t result);

    static uint32_t MakeLong(uint32_t lo, uint32_t hi) {
        return ((hi & 0xFFFF) << 16) | (lo & 0xFFFF);
    }
    static uint32_t LoWord(uint32_t value) { return value & 0xFFFF; }
    static uint32_t HiWord(uint32_t value) { return value >> 16; }

    std::shared_ptr<platform::mixer::MixerSystem> system_;
    uint32_t numDevices_ = 0;
    std::unique_ptr<platform::mixer::MixerDevice> mixer_;  // the open device, the handle
    platform::mixer::MixerCaps caps_;
    bool open_ = false;
    int32_t speakerLineId_ = kNoLine;
    int32_t waveInLineId_ = kNoLine;
    uint32_t lastResult_ = platform::mixer::kOk;
};

}  // namespace soundio
