#pragma once
// The audio mixer as the sound services see it: devices with destinations (speakers, recording),
// source lines under each destination, and controls on every line (mute switches, volume faders,
// recording-source lists). Values are 32-bit, one channel. The numbers below are the mixer
// constants the callers use; every call answers with a result code, 0 for success.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::mixer {

// Result codes of the mixer calls.
enum MixerResult : uint32_t {
    kOk = 0,
    kError = 1,
    kBadDeviceId = 2,
    kInvalidHandle = 5,
    kNoDriver = 6,
    kNoMemory = 7,
    kInvalidFlag = 10,
    kInvalidParam = 11,
    kInvalidLine = 1024,
    kInvalidControl = 1025,
    kInvalidValue = 1026,
};

// Kinds of object a mixer identifier can be looked up from.
inline constexpr uint32_t kObjectMixer = 0;
inline constexpr uint32_t kObjectWaveOut = 0x10000000;
inline constexpr uint32_t kObjectWaveIn = 0x20000000;
inline constexpr uint32_t kObjectMidiOut = 0x30000000;
inline constexpr uint32_t kObjectHMixer = 0x80000000;
inline constexpr uint32_t kObjectHWaveOut = 0x90000000;
inline constexpr uint32_t kObjectHWaveIn = 0xA0000000;

// How a line is looked up.
enum class LineSelector : uint32_t {
    Destination = 0,
    Source = 1,
    LineId = 2,
    ComponentType = 3,
    TargetType = 4,
};

// Component types of destinations and of source lines.
inline constexpr uint32_t kDstUndefined = 0;
inline constexpr uint32_t kDstSpeakers = 4;
inline constexpr uint32_t kDstHeadphones = 5;
inline constexpr uint32_t kDstWaveIn = 7;
inline constexpr uint32_t kDstVoiceIn = 8;
inline constexpr uint32_t kSrcUndefined = 0x1000;
inline constexpr uint32_t kSrcDigital = 0x1001;
inline constexpr uint32_t kSrcLine = 0x1002;
inline constexpr uint32_t kSrcMicrophone = 0x1003;
inline constexpr uint32_t kSrcSynthesizer = 0x1004;
inline constexpr uint32_t kSrcCompactDisc = 0x1005;
inline constexpr uint32_t kSrcTelephone = 0x1006;
inline constexpr uint32_t kSrcPcSpeaker = 0x1007;
inline constexpr uint32_t kSrcWaveOut = 0x1008;
inline constexpr uint32_t kSrcAuxiliary = 0x1009;
inline constexpr uint32_t kSrcAnalog = 0x100A;

// Target kinds of a destination line.
inline constexpr uint32_t kTargetNone = 0;
inline constexpr uint32_t kTargetWaveOut = 1;
inline constexpr uint32_t kTargetWaveIn = 2;

// Control classes (the type with its low 28 bits cleared) and control types.
inline constexpr uint32_t kClassMask = 0xF0000000;
inline constexpr uint32_t kClassSwitch = 0x20000000;
inline constexpr uint32_t kClassFader = 0x50000000;
inline constexpr uint32_t kClassList = 0x70000000;
inline constexpr uint32_t kControlMute = 0x20010002;
inline constexpr uint32_t kControlVolume = 0x50030001;
inline constexpr uint32_t kControlSingleSelect = 0x70010000;
inline constexpr uint32_t kControlMux = 0x70010001;
inline constexpr uint32_t kControlMultipleSelect = 0x71010000;
inline constexpr uint32_t kControlMixer = 0x71010001;

// Control flags.
inline constexpr uint32_t kControlFlagUniform = 1;
inline constexpr uint32_t kControlFlagMultiple = 2;

// The range every volume fader reports.
inline constexpr int32_t kVolumeMinimum = 0;
inline constexpr int32_t kVolumeMaximum = 65535;

struct MixerTarget {
    uint32_t type = kTargetNone;
    uint32_t deviceId = 0;
    uint16_t manufacturer = 0;
    uint16_t product = 0;
    uint32_t driverVersion = 0;
    std::string productName;
};

struct MixerCaps {
    uint16_t manufacturer = 0;
    uint16_t product = 0;
    uint32_t driverVersion = 0;
    std::string productName;
    uint32_t support = 0;
    uint32_t destinations = 0;
};

struct MixerLine {
    uint32_t destination = 0;  // index of the destination (its own for a destination line)
    uint32_t source = 0;       // index under the destination; 0 for a destination line
    uint32_t lineId = 0;
    uint32_t componentType = 0;
    uint32_t channels = 1;
    uint32_t connections = 0;  // source lines under a destination; 0 for a source line
    uint32_t controls = 0;
    std::string shortName;
    std::string name;
    MixerTarget target;
};

// What a line lookup asks for; only the fields of its selector are read.
struct LineQuery {
    LineSelector selector = LineSelector::Destination;
    uint32_t destination = 0;
    uint32_t source = 0;
    uint32_t lineId = 0;
    uint32_t componentType = 0;
    MixerTarget target;
};

struct MixerControl {
    uint32_t controlId = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    uint32_t multipleItems = 0;  // item count of a list control
    int32_t minimum = 0;
    int32_t maximum = 0;
    std::string shortName;
    std::string name;
};

// One item of a list control; for a recording-source list param1 is the line it stands for.
struct ListText {
    uint32_t param1 = 0;
    uint32_t param2 = 0;
    std::string name;
};

// An open mixer device. Value reads and writes carry the control's own item count: one value per
// item for a list control, a single value otherwise.
class MixerDevice {
public:
    virtual ~MixerDevice() = default;
    virtual MixerResult lineInfo(const LineQuery& query, MixerLine& line) = 0;
    virtual MixerResult lineControls(uint32_t lineId, std::vector<MixerControl>& controls) = 0;
    virtual MixerResult listTexts(uint32_t controlId, uint32_t multipleItems,
                                  std::vector<ListText>& items) = 0;
    virtual MixerResult getValues(uint32_t controlId, uint32_t multipleItems,
                                  std::vector<int32_t>& values) = 0;
    virtual MixerResult setValues(uint32_t controlId, uint32_t multipleItems,
                                  std::span<const int32_t> values) = 0;
    virtual MixerResult close() = 0;
};

// The machine's mixer devices, numbered from 0.
class MixerSystem {
public:
    virtual ~MixerSystem() = default;
    virtual uint32_t deviceCount() = 0;
    // The mixer identifier of an object of the given kind (kObjectMixer, kObjectWaveOut, ...).
    virtual MixerResult mixerId(uint32_t object, uint32_t kind, uint32_t& id) = 0;
    virtual MixerResult devCaps(uint32_t id, MixerCaps& caps) = 0;
    virtual MixerResult open(uint32_t id, std::unique_ptr<MixerDevice>& device) = 0;
};

}  // namespace platform::mixer
