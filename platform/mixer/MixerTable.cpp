/*
 * Keeps a device's lines and controls in memory and answers lookups from them. A table is built
 * top down: a destination first, then sources under its identifier, then controls on either, with
 * each step returning the identifier the next one needs. Lines hold only control identifiers,
 * which index one list shared by the whole device. The device wrapper passes line lookups straight
 * to its table; list texts and values go through checkedControl() first, and only then does a
 * value read or write reach the backend's readControl() or writeControl().
 */
#include "platform/mixer/MixerTable.h"

#include <utility>

namespace platform::mixer {

// The identifier stays 0 until addControl() assigns one. The item count stays 0 too, and that is
// the count callers must pass to read or write the fader.
MixerControl volumeControl(int32_t minimum, int32_t maximum) {
    MixerControl control;
    control.type = kControlVolume;
    control.flags = kControlFlagUniform;
    control.minimum = minimum;
    control.maximum = maximum;
    control.name = "Volume";
    return control;
}

MixerControl muteControl() {
    MixerControl control;
    control.type = kControlMute;
    control.flags = kControlFlagUniform;
    control.maximum = 1;
    control.name = "Mute";
    return control;
}

MixerControl listControl(uint32_t type, size_t items) {
    MixerControl control;
    control.type = type;
    // The multiple flag makes valueCount() use the item count, so a three-item list is read and
    // written as three values.
    control.flags = kControlFlagUniform | kControlFlagMultiple;
    control.multipleItems = static_cast<uint32_t>(items);
    control.maximum = 1;
    control.name = "Recording Source";
    return control;
}

uint32_t MixerTable::addDestination(uint32_t componentType, std::string name, uint32_t targetType) {
    const auto index = static_cast<uint32_t>(destinations_.size());
    Destination destination;
    MixerLine& info = destination.line.info;
    info.destination = index;
    info.lineId = destinationLineId(index);
    info.componentType = componentType;
    // Copied before the next line moves `name` away; in the other order the short name would be
    // unspecified.
    info.shortName = name;
    info.name = std::move(name);
    info.target.type = targetType;
    destinations_.push_back(std::move(destination));
    return info.lineId;
}

uint32_t MixerTable::addSource(uint32_t destinationLineId, uint32_t componentType,
                               std::string name) {
    for (Destination& destination : destinations_) {
        if (destination.line.info.lineId != destinationLineId) continue;
        const uint32_t d = destination.line.info.destination;
        const auto s = static_cast<uint32_t>(destination.sources.size());
        Line line;
        line.info.destination = d;
        line.info.source = s;
        // The position under the destination is part of the identifier: s = 1 under d = 0 gives
        // 65536. Sources are only appended, so identifiers already handed out stay valid.
        line.info.lineId = sourceLineId(d, s);
        line.info.componentType = componentType;
        line.info.shortName = name;
        line.info.name = std::move(name);
        destination.sources.push_back(std::move(line));
        return destination.sources.back().info.lineId;
    }
    return 0;
}

// Identifiers count up across the whole device, not per line: the second control added is 1,
// whichever line it sits on. An unknown line adds nothing and returns 0.
uint32_t MixerTable::addControl(uint32_t lineId, MixerControl control,
                                std::vector<ListText> items) {
    Line* line = findLine(lineId);
    if (line == nullptr) return 0;
    control.controlId = static_cast<uint32_t>(controls_.size());
    line->controlIds.push_back(control.controlId);
    controls_.push_back(Control{std::move(control), std::move(items)});
    return controls_.back().info.controlId;
}

// as_const selects the const overload; without it this function would call itself. Dropping const
// again is allowed because the object is not const here. The pointer must not be kept across an
// addDestination() or addSource(), which can move the lines.
MixerTable::Line* MixerTable::findLine(uint32_t lineId) {
    return const_cast<Line*>(std::as_const(*this).findLine(lineId));
}

const MixerTable::Line* MixerTable::findLine(uint32_t lineId) const {
    for (const Destination& destination : destinations_) {
        if (destination.line.info.lineId == lineId) return &destination.line;
        for (const Line& source : destination.sources) {
            if (source.info.lineId == lineId) return &source;
        }
    }
    return nullptr;
}

// The stored line carries no counts; they are taken from the current lists at each query, so the
// add functions need not maintain them. A line counts as a destination when its identifier equals
// destinationLineId() of its index, and a source line keeps 0 connections.
MixerLine MixerTable::describe(const Line& line) const {
    MixerLine info = line.info;
    info.controls = static_cast<uint32_t>(line.controlIds.size());
    if (info.lineId == destinationLineId(info.destination)) {
        info.connections = static_cast<uint32_t>(destinations_[info.destination].sources.size());
    }
    return info;
}

// `line` is assigned only on success; a failed lookup leaves the caller's copy as it was.
MixerResult MixerTable::lineInfo(const LineQuery& query, MixerLine& line) const {
    const Line* found = nullptr;
    switch (query.selector) {
    case LineSelector::Destination:
        if (query.destination < destinations_.size()) {
            found = &destinations_[query.destination].line;
        }
        break;
    case LineSelector::Source:
        if (query.destination < destinations_.size() &&
            query.source < destinations_[query.destination].sources.size()) {
            found = &destinations_[query.destination].sources[query.source];
        }
        break;
    case LineSelector::LineId:
        found = findLine(query.lineId);
        break;
    case LineSelector::ComponentType:
        // Destinations first, then the sources in order: the first line of that type.
        for (const Destination& destination : destinations_) {
            if (destination.line.info.componentType == query.componentType) {
                found = &destination.line;
                break;
            }
        }
        // The break below leaves only the inner loop. The test on `found` ends the outer one, and
        // skips it altogether when a destination has already matched.
        for (size_t d = 0; found == nullptr && d < destinations_.size(); ++d) {
            for (const Line& source : destinations_[d].sources) {
                if (source.info.componentType == query.componentType) {
                    found = &source;
                    break;
                }
            }
        }
        break;
    case LineSelector::TargetType:
        for (const Destination& destination : destinations_) {
            // kTargetNone is refused as a search key, or it would match the first destination that
            // was added without a target.
            if (destination.line.info.target.type == query.target.type &&
                query.target.type != kTargetNone) {
                found = &destination.line;
                break;
            }
        }
        break;
    default:
        return kInvalidFlag;
    }
    if (found == nullptr) return kInvalidLine;
    line = describe(*found);
    return kOk;
}

MixerResult MixerTable::lineControls(uint32_t lineId, std::vector<MixerControl>& controls) const {
    const Line* line = findLine(lineId);
    if (line == nullptr) return kInvalidLine;
    controls.clear();
    for (uint32_t id : line->controlIds) controls.push_back(controls_[id].info);
    return kOk;
}

// The pointer leads into `controls_`, so a later addControl() can invalidate it.
const MixerControl* MixerTable::control(uint32_t controlId) const {
    return controlId < controls_.size() ? &controls_[controlId].info : nullptr;
}

const std::vector<ListText>* MixerTable::listItems(uint32_t controlId) const {
    return controlId < controls_.size() ? &controls_[controlId].items : nullptr;
}

MixerResult TableMixerDevice::lineInfo(const LineQuery& query, MixerLine& line) {
    return table_.lineInfo(query, line);
}

MixerResult TableMixerDevice::lineControls(uint32_t lineId, std::vector<MixerControl>& controls) {
    return table_.lineControls(lineId, controls);
}

size_t TableMixerDevice::valueCount(const MixerControl& control) {
    return (control.flags & kControlFlagMultiple) != 0 ? control.multipleItems : 1;
}

// Common gate for texts and values. The caller's count must equal the control's own: 0 for a fader
// or mute switch, 3 for a three-item list. `control` is null after kInvalidControl.
MixerResult TableMixerDevice::checkedControl(uint32_t controlId, uint32_t multipleItems,
                                             const MixerControl*& control) const {
    control = table_.control(controlId);
    if (control == nullptr) return kInvalidControl;
    if (multipleItems != control->multipleItems) return kInvalidParam;
    return kOk;
}

MixerResult TableMixerDevice::listTexts(uint32_t controlId, uint32_t multipleItems,
                                        std::vector<ListText>& items) {
    const MixerControl* control = nullptr;
    if (MixerResult r = checkedControl(controlId, multipleItems, control); r != kOk) return r;
    const std::vector<ListText>& texts = *table_.listItems(controlId);
    // A fader passes the gate with a count of 0 and is turned away here, having no texts.
    if (texts.empty()) return kInvalidParam;
    items = texts;
    return kOk;
}

MixerResult TableMixerDevice::getValues(uint32_t controlId, uint32_t multipleItems,
                                        std::vector<int32_t>& values) {
    const MixerControl* control = nullptr;
    if (MixerResult r = checkedControl(controlId, multipleItems, control); r != kOk) return r;
    // Reading into a local keeps the caller's `values` unchanged when the backend fails.
    std::vector<int32_t> read(valueCount(*control), 0);
    if (MixerResult r = readControl(*control, read); r != kOk) return r;
    values = std::move(read);
    return kOk;
}

MixerResult TableMixerDevice::setValues(uint32_t controlId, uint32_t multipleItems,
                                        std::span<const int32_t> values) {
    const MixerControl* control = nullptr;
    if (MixerResult r = checkedControl(controlId, multipleItems, control); r != kOk) return r;
    // A fader needs exactly one value although its item count is 0; a three-item list needs three.
    if (values.size() != valueCount(*control)) return kInvalidParam;
    return writeControl(*control, values);
}

}  // namespace platform::mixer
