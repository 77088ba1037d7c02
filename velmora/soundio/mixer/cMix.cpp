/*
 * Wraps one mixer device of a platform mixer system and offers volume, mute and recording source
 * selection by line id. OpenMixer turns an index into a device, reads its capabilities into caps_
 * and looks up the speaker and recording destinations; the other calls need the device it stores
 * in mixer_. Requests then go from a line to its controls and from a control to its values,
 * through GetLineInfo, GetLineControls, ReadValues and WriteValues. lastResult_ keeps the code of
 * the latest call passed to Record, so failures of line and control queries do not show there.
 */
#include "velmora/soundio/mixer/cMix.h"

#include <algorithm>

#include "platform/mixer/AlsaMixer.h"

namespace soundio {

namespace mx = platform::mixer;

cMix::cMix() : cMix(mx::alsaMixerSystem()) {}

// The count is read through system_ because the parameter has already been moved from, so system_
// has to be initialised before numDevices_. The count is taken once; later changes in the number
// of devices go unnoticed.
cMix::cMix(std::shared_ptr<mx::MixerSystem> system)
    : system_(std::move(system)), numDevices_(system_->deviceCount()) {}

cMix::~cMix() {
    CloseMixer();
}

// Stores successes as well, so an earlier error code lasts only until the next recorded call.
bool cMix::Record(uint32_t result) {
    lastResult_ = result;
    return result == mx::kOk;
}

// Flags decides what Index means: a device number for kObjectMixer, otherwise something the system
// translates into a mixer id. A mixer that is already open is closed before the arguments are
// checked, so a failed call does not keep the earlier one in use. A bad index or an unknown flag
// returns false without changing lastResult_.
bool cMix::OpenMixer(uint32_t Index, uint32_t Flags) {
    if (numDevices_ == 0) return false;
    if (open_) CloseMixer();

    uint32_t id = 0;
    switch (Flags) {
    case mx::kObjectMixer:
        if (Index >= numDevices_) return false;
        id = Index;
        break;
    case mx::kObjectWaveOut:
    case mx::kObjectWaveIn:
    case mx::kObjectHMixer:
    case mx::kObjectHWaveOut:
    case mx::kObjectHWaveIn:
        if (!Record(system_->mixerId(Index, Flags, id))) return false;
        break;
    default:
        return false;
    }

    // Has to come before FindDestLines, which loops over caps_.destinations.
    if (!Record(system_->devCaps(id, caps_))) return false;
    // The device is opened into a local pointer, so mixer_ is replaced only after success.
    std::unique_ptr<mx::MixerDevice> device;
    if (!Record(system_->open(id, device))) return false;
    mixer_ = std::move(device);
    // Needs mixer_ in place, as GetLineInfo refuses to work without it; open_ is not consulted
    // there and can be set afterwards.
    FindDestLines();
    open_ = true;
    return true;
}

// If the device refuses to close, mixer_ and open_ stay as they were and the code is not recorded.
// After a successful close caps_ and the destination ids keep their old contents, but GetLineInfo
// fails because mixer_ is null.
void cMix::CloseMixer() {
    if (mixer_ == nullptr || mixer_->close() != mx::kOk) return;
    mixer_.reset();
    open_ = false;
}

// Both ids are reset first so that none survives from a previously opened device. If two
// destinations share a type, the later one wins.
void cMix::FindDestLines() {
    speakerLineId_ = kNoLine;
    waveInLineId_ = kNoLine;
    for (uint32_t d = 0; d < caps_.destinations; ++d) {
        MixerLine line;
        if (!GetLineInfo(LineSelector::Destination, d, line)) continue;
        if (line.componentType == mx::kDstSpeakers)
            speakerLineId_ = static_cast<int32_t>(line.lineId);
        if (line.componentType == mx::kDstWaveIn) waveInLineId_ = static_cast<int32_t>(line.lineId);
    }
}

// The selector decides how value is read: a destination number, a packed pair, a line id, a
// component type or a target type. Returns false without a device or when the query fails, and
// then leaves line untouched.
bool cMix::GetLineInfo(LineSelector selector, uint32_t value, MixerLine& line) {
    if (mixer_ == nullptr) return false;
    mx::LineQuery query;
    query.selector = selector;
    switch (selector) {
    case LineSelector::Destination:
        query.destination = value;
        break;
    case LineSelector::Source:
        // Destination in the low word, source in the high word, as ListSources packs them:
        // destination 1 with source 2 arrives as 0x00020001.
        query.destination = LoWord(value);
        query.source = HiWord(value);
        break;
    case LineSelector::LineId:
        query.lineId = value;
        break;
    case LineSelector::ComponentType:
        query.componentType = value;
        break;
    case LineSelector::TargetType:
        // A target is matched by type together with the product details of the opened device,
        // hence the copy from caps_.
        query.target.type = value;
        query.target.productName = caps_.productName;
        query.target.manufacturer = caps_.manufacturer;
        query.target.product = caps_.product;
        query.target.driverVersion = caps_.driverVersion;
        break;
    }
    MixerLine read;
    if (mixer_->lineInfo(query, read) != mx::kOk) return false;
    // A line's name ends at its first NUL.
    read.name.resize(std::min(read.name.size(), read.name.find('\0')));
    line = std::move(read);
    return true;
}

// Fetches all controls of the line and keeps those of the given class and, if one is given, of the
// exact type. Returns 0 both for no match and for a failed query, with controls left empty.
size_t cMix::GetLineControls(uint32_t lineId, uint32_t controlClass,
                             std::optional<uint32_t> controlType,
                             std::vector<MixerControl>& controls) {
    controls.clear();
    MixerLine line;
    if (!GetLineInfo(LineSelector::LineId, lineId, line)) return 0;
    std::vector<MixerControl> all;
    // A line that reports no controls is not queried further. mixer_ can be used without a check
    // because GetLineInfo has just succeeded, which needs a device.
    if (line.controls == 0 || mixer_->lineControls(lineId, all) != mx::kOk) return 0;
    for (const MixerControl& control : all) {
        if ((control.type & mx::kClassMask) != controlClass) continue;
        if (controlType && control.type != *controlType) continue;
        controls.push_back(control);
    }
    return controls.size();
}

// Reads the texts of a list control's items, not their on or off state, which ReadValues supplies.
// Other control types give 0 and an empty list.
size_t cMix::GetControlValue(const MixerControl& control, std::vector<ListText>& items) {
    items.clear();
    if ((control.type & mx::kClassMask) != mx::kClassList) return 0;
    switch (control.type) {
    case mx::kControlSingleSelect:
    case mx::kControlMux:
    case mx::kControlMultipleSelect:
    case mx::kControlMixer:
        break;
    default:
        return 0;
    }
    const size_t count =
        (control.flags & mx::kControlFlagMultiple) != 0 ? control.multipleItems : 1;
    if (mixer_ == nullptr) return 0;
    std::vector<ListText> texts;
    // The device is asked for multipleItems texts, but only count of them are required; surplus
    // ones are cut off below and too few count as failure.
    if (!Record(mixer_->listTexts(control.controlId, control.multipleItems, texts)) ||
        texts.size() < count) {
        return 0;
    }
    texts.resize(count);
    items = std::move(texts);
    return count;
}

// With recorded false the result leaves lastResult_ alone. A missing device is turned into
// kInvalidHandle, so it is reported the same way as a device error.
bool cMix::ReadValues(const MixerControl& control, std::vector<int32_t>& values, bool recorded) {
    const uint32_t result =
        mixer_ == nullptr ? mx::kInvalidHandle
                          : mixer_->getValues(control.controlId, control.multipleItems, values);
    return recorded ? Record(result) : result == mx::kOk;
}

bool cMix::WriteValues(const MixerControl& control, const std::vector<int32_t>& values,
                       bool recorded) {
    const uint32_t result =
        mixer_ == nullptr ? mx::kInvalidHandle
                          : mixer_->setValues(control.controlId, control.multipleItems, values);
    return recorded ? Record(result) : result == mx::kOk;
}

// names and lineIds run in parallel. Destinations that cannot be read are skipped, so a position
// in the lists need not equal the destination number.
int32_t cMix::GetMixerDst(std::vector<std::string>& names, std::vector<int32_t>& lineIds) {
    names.clear();
    lineIds.clear();
    for (uint32_t d = 0; d < caps_.destinations; ++d) {
        MixerLine line;
        if (!GetLineInfo(LineSelector::Destination, d, line)) continue;
        names.push_back(line.name);
        lineIds.push_back(static_cast<int32_t>(line.lineId));
    }
    return static_cast<int32_t>(names.size());
}

// The order of types is the order of preference: the search stops at the first type the device
// has, and destination holds that line. If none is found, destination is unchanged.
bool cMix::FindDestination(std::initializer_list<uint32_t> types, MixerLine& destination) {
    return std::any_of(types.begin(), types.end(), [&](uint32_t type) {
        return GetLineInfo(LineSelector::ComponentType, type, destination);
    });
}

// A null destination means the caller found none; the lists are still cleared, so old entries
// never remain beside a count of 0.
int32_t cMix::ListSources(const MixerLine* destination, std::optional<uint32_t> componentType,
                          std::vector<std::string>& names, std::vector<int32_t>& lineIds) {
    names.clear();
    lineIds.clear();
    if (destination == nullptr) return 0;
    for (uint32_t s = 0; s < destination->connections; ++s) {
        MixerLine source;
        if (!GetLineInfo(LineSelector::Source, MakeLong(destination->destination, s), source)) {
            continue;
        }
        if (componentType && source.componentType != *componentType) continue;
        names.push_back(source.name);
        lineIds.push_back(static_cast<int32_t>(source.lineId));
    }
    return static_cast<int32_t>(names.size());
}

int32_t cMix::GetMixerDstLines(uint32_t destinationType, std::vector<std::string>& names,
                               std::vector<int32_t>& lineIds) {
    MixerLine destination;
    const bool found = FindDestination({destinationType}, destination);
    return ListSources(found ? &destination : nullptr, std::nullopt, names, lineIds);
}

// Headphones are used only if no speaker destination can be read. Without either, the lists come
// back empty.
int32_t cMix::GetMixerSpkLineByComponent(uint32_t componentType, std::vector<std::string>& names,
                                         std::vector<int32_t>& lineIds) {
    MixerLine destination;
    const bool found = FindDestination({mx::kDstSpeakers, mx::kDstHeadphones}, destination);
    return ListSources(found ? &destination : nullptr, componentType, names, lineIds);
}

// Looks for the wave input destination first and falls back to voice input.
int32_t cMix::GetMixerRecLineByComponent(uint32_t componentType, std::vector<std::string>& names,
                                         std::vector<int32_t>& lineIds) {
    MixerLine destination;
    const bool found = FindDestination({mx::kDstWaveIn, mx::kDstVoiceIn}, destination);
    return ListSources(found ? &destination : nullptr, componentType, names, lineIds);
}

// With set true, mute is the state to write; otherwise it receives the current state and changes
// only on success.
bool cMix::CheckMixerSpkDesLine(int32_t line, bool& mute, bool set) {
    std::vector<MixerControl> mutes;
    // Two or no mute switches: the line is left alone and nothing was read or written.
    if (GetLineControls(static_cast<uint32_t>(line), mx::kClassSwitch, mx::kControlMute, mutes) !=
        1) {
        return false;
    }
    if (set) return WriteValues(mutes[0], {mute ? 1 : 0}, true);
    std::vector<int32_t> values;
    if (!ReadValues(mutes[0], values, true)) return false;
    mute = values.at(0) != 0;
    return true;
}

// kSpeakerLine is a placeholder for the main output and is looked up on each call; other values
// are taken as line ids without a check.
std::optional<uint32_t> cMix::VolumeLine(int32_t line) {
    if (line != kSpeakerLine) return static_cast<uint32_t>(line);
    MixerLine destination;
    if (!FindDestination({mx::kDstSpeakers, mx::kDstHeadphones}, destination)) return std::nullopt;
    return destination.lineId;
}

// Returns the first value of the line's volume control and fills in its limits. Without exactly
// one such control the result, min and max are all -1. If the speaker line is not found or the
// read fails, it returns 0 and leaves min and max as they were.
int32_t cMix::GetMixerVolumeRange(int32_t line, int32_t& min, int32_t& max) {
    const std::optional<uint32_t> lineId = VolumeLine(line);
    if (!lineId) return 0;
    std::vector<MixerControl> faders;
    if (GetLineControls(*lineId, mx::kClassFader, mx::kControlVolume, faders) != 1) {
        min = -1;
        max = -1;
        return -1;
    }
    std::vector<int32_t> values;
    if (!ReadValues(faders[0], values, true)) return 0;
    min = faders[0].minimum;
    max = faders[0].maximum;
    return values.at(0);
}

bool cMix::SetMixerVolume(int32_t line, int32_t value) {
    const std::optional<uint32_t> lineId = VolumeLine(line);
    if (!lineId) return false;
    std::vector<MixerControl> faders;
    // Requires exactly one volume control, as in GetMixerVolumeRange, so both calls act on the
    // same one.
    if (GetLineControls(*lineId, mx::kClassFader, mx::kControlVolume, faders) != 1) return false;
    return WriteValues(faders[0], {value}, true);
}

// Reads or changes whether a source line is selected for recording. If the recording destination
// has list controls, the selection goes through the first multiplexer or mixer list; if it has
// none, through the mute switches of the sources. exclusive is also an output: it becomes true
// when a multiplexer is met.
bool cMix::SelectMixerRecDesLine(int32_t line, bool& select, bool& exclusive, bool apply) {
    MixerLine destination;
    if (!FindDestination({mx::kDstWaveIn, mx::kDstVoiceIn}, destination) ||
        destination.connections == 0) {
        return false;
    }
    std::vector<MixerControl> lists;
    if (GetLineControls(destination.lineId, mx::kClassList, std::nullopt, lists) == 0) {
        return SetRecLineControls(destination, static_cast<uint32_t>(line), select, exclusive,
                                  apply);
    }
    for (const MixerControl& control : lists) {
        if (control.type == mx::kControlMux) exclusive = true;  // a multiplexer selects one only
        if (control.type == mx::kControlMux || control.type == mx::kControlMixer) {
            return SetRecListControl(control, static_cast<uint32_t>(line), select, exclusive,
                                     apply);
        }
    }
    // List controls exist but none is a multiplexer or mixer; the mute switches are not tried in
    // that case.
    return false;
}

bool cMix::SetRecListControl(const MixerControl& control, uint32_t line, bool& select,
                             bool exclusive, bool apply) {
    std::vector<ListText> items;
    const size_t count = GetControlValue(control, items);
    // Each item carries the id of its source line in param1, which links the line to its position
    // in the value array. If the texts could not be read, items is empty and the call fails here.
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const ListText& text) { return text.param1 == line; });
    if (item == items.end()) return false;
    const auto index = static_cast<size_t>(item - items.begin());

    std::vector<int32_t> values;
    // Items and values share one index, so at least count values are needed before index is used.
    if (!ReadValues(control, values, true) || values.size() < count) return false;
    if (!apply) {
        select = values[index] != 0;
        return true;
    }
    // Clearing first leaves one source at most: with values 1, 0, 0 and the third item selected,
    // 0, 0, 1 is written. Without exclusive the other entries are written back as read.
    if (exclusive) std::fill(values.begin(), values.end(), 0);
    values[index] = select ? 1 : 0;
    // A write the device refuses is a failed selection, not a success.
    if (!WriteValues(control, values, false)) return false;
    select = values[index] != 0;
    return true;
}

bool cMix::SetRecLineControls(const MixerLine& destination, uint32_t line, bool& select,
                              bool exclusive, bool apply) {
    std::vector<MixerControl> mutes;
    if (!apply) {
        // Nothing to change: report whether the line is heard (its first mute switch is off).
        std::vector<int32_t> values;
        // Counting first ensures that mutes[0] exists when it is read.
        if (GetLineControls(line, mx::kClassSwitch, mx::kControlMute, mutes) == 0 ||
            !ReadValues(mutes[0], values, true)) {
            return false;
        }
        select = values.at(0) == 0;
        return true;
    }
    bool written = true;
    // Mutes the switches of every other readable source of the destination, whether select is true
    // or false; the line itself is skipped and handled below.
    if (exclusive) {
        for (uint32_t s = 0; s < destination.connections; ++s) {
            MixerLine source;
            if (!GetLineInfo(LineSelector::Source, MakeLong(destination.destination, s), source) ||
                source.lineId == line) {
                continue;
            }
            // The count can be ignored, since mutes is cleared on each call and the loop then
            // simply does nothing.
            GetLineControls(source.lineId, mx::kClassSwitch, mx::kControlMute, mutes);
            for (const MixerControl& mute : mutes)
                written = WriteValues(mute, {1}, true) && written;
        }
    }
    GetLineControls(line, mx::kClassSwitch, mx::kControlMute, mutes);
    for (const MixerControl& mute : mutes) {
        // The sense is inverted: a selected line gets mute 0, a deselected one 1. WriteValues
        // stands before && so that the remaining switches are still written after one has failed,
        // while written stays false.
        written = WriteValues(mute, {select ? 0 : 1}, false) && written;
    }
    return written;
}

}  // namespace soundio
