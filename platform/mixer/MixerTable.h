#pragma once
// A mixer device's lines and controls held in memory, and a device that answers the line and
// control lookups from such a table. Backends only supply how control values are read and written.
#include <vector>

#include "platform/mixer/Mixer.h"

namespace platform::mixer {

// The controls as every device describes them: a volume fader, a mute switch, and a list of
// `items` items of a list type (one value per item).
MixerControl volumeControl(int32_t minimum = kVolumeMinimum, int32_t maximum = kVolumeMaximum);
MixerControl muteControl();
MixerControl listControl(uint32_t type, size_t items);

class MixerTable {
public:
    // Each returns the new line's identifier.
    uint32_t addDestination(uint32_t componentType, std::string name,
                            uint32_t targetType = kTargetNone);
    uint32_t addSource(uint32_t destinationLineId, uint32_t componentType, std::string name);
    // Gives the control its identifier and returns it; `items` are a list control's item texts.
    uint32_t addControl(uint32_t lineId, MixerControl control, std::vector<ListText> items = {});

    uint32_t destinationCount() const { return static_cast<uint32_t>(destinations_.size()); }
    MixerResult lineInfo(const LineQuery& query, MixerLine& line) const;
    MixerResult lineControls(uint32_t lineId, std::vector<MixerControl>& controls) const;
    const MixerControl* control(uint32_t controlId) const;
    const std::vector<ListText>* listItems(uint32_t controlId) const;

    // Line identifiers: a destination d is 0xFFFF0000 + d, source s under it s x 65536 + d.
    static uint32_t destinationLineId(uint32_t destination) { return 0xFFFF0000u + destination; }
    static uint32_t sourceLineId(uint32_t destination, uint32_t source) {
        return (source << 16) + destination;
    }

private:
    struct Line {
        MixerLine info;
        std::vector<uint32_t> controlIds;
    };
    struct Destination {
        Line line;
        std::vector<Line> sources;
    };
    struct Control {
        MixerControl info;
        std::vector<ListText> items;
    };

    Line* findLine(uint32_t lineId);
    const Line* findLine(uint32_t lineId) const;
    MixerLine describe(const Line& line) const;

    std::vector<Destination> destinations_;
    std::vector<Control> controls_;  // a control's identifier is its place here
};

// A device whose structure is a fixed table. Value reads and writes are checked against the
// control (known identifier, its own item count, one value per item) before the backend sees them.
class TableMixerDevice : public MixerDevice {
public:
    explicit TableMixerDevice(MixerTable table) : table_(std::move(table)) {}

    MixerResult lineInfo(const LineQuery& query, MixerLine& line) override;
    MixerResult lineControls(uint32_t lineId, std::vector<MixerControl>& controls) override;
    MixerResult listTexts(uint32_t controlId, uint32_t multipleItems,
                          std::vector<ListText>& items) override;
    MixerResult getValues(uint32_t controlId, uint32_t multipleItems,
                          std::vector<int32_t>& values) override;
    MixerResult setValues(uint32_t controlId, uint32_t multipleItems,
                          std::span<const int32_t> values) override;
    MixerResult close() override { return kOk; }

    // One value per item of a multiple-item control, else one.
    static size_t valueCount(const MixerControl& control);

protected:
    const MixerTable& table() const { return table_; }
    // `values` comes sized to the control's value count.
    virtual MixerResult readControl(const MixerControl& control, std::vector<int32_t>& values) = 0;
    virtual MixerResult writeControl(const MixerControl& control,
                                     std::span<const int32_t> values) = 0;

private:
    MixerResult checkedControl(uint32_t controlId, uint32_t multipleItems,
                               const MixerControl*& control) const;

    MixerTable table_;
};

}  // namespace platform::mixer
