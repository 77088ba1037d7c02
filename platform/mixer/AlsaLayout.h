#pragma once
// How a card's simple mixer elements become mixer lines and controls. Playback elements are the
// sources of the speakers destination ("Master" is the destination's own line), capture elements
// those of the recording destination ("Capture" is its own line). A playback or capture switch is
// the inverse of a mute switch; volumes are scaled to 0..65535 whatever the element's range; an
// enumerated capture source becomes a multiplexer, the capture switches of the sources a mixer
// list. Everything here is pure: the element access is behind an interface.
#include <map>
#include <string_view>

#include "platform/mixer/MixerTable.h"

namespace platform::mixer {

// What a simple mixer element offers.
struct AlsaElement {
    std::string name;
    bool playbackVolume = false;
    bool playbackSwitch = false;
    long playbackMin = 0;
    long playbackMax = 0;
    bool captureVolume = false;
    bool captureSwitch = false;
    long captureMin = 0;
    long captureMax = 0;
    std::vector<std::string> captureItems;  // the texts of an enumerated capture source
};

// The component type of a source line from its element name ("CD", "Mic", "Line", ...).
uint32_t componentTypeForName(std::string_view name);

// An element volume in [min, max] to the mixer range 0..65535 and back, rounded to nearest.
int32_t toMixerVolume(long value, long min, long max);
long toAlsaVolume(int32_t value, long min, long max);

enum class Direction { Playback, Capture };

// Which element settings a control reads and writes.
struct ControlBinding {
    enum class Kind { Volume, Mute, Multiplexer, SwitchList } kind = Kind::Volume;
    Direction direction = Direction::Playback;
    size_t element = 0;         // Volume, Mute, Multiplexer
    std::vector<size_t> items;  // SwitchList: the element behind each item
};

struct AlsaLayout {
    std::vector<AlsaElement> elements;
    MixerTable table;
    std::map<uint32_t, ControlBinding> bindings;  // by control identifier
};

AlsaLayout buildAlsaLayout(std::vector<AlsaElement> elements);

// Reads and writes element settings by element number (the order given to buildAlsaLayout).
// Switch and volume writes go to every channel; reads take the first.
class ElementAccess {
public:
    virtual ~ElementAccess() = default;
    virtual bool refresh() = 0;  // takes in changes made elsewhere since the last call
    virtual bool volume(size_t element, Direction direction, long& value) = 0;
    virtual bool setVolume(size_t element, Direction direction, long value) = 0;
    virtual bool switchOn(size_t element, Direction direction, bool& on) = 0;
    virtual bool setSwitch(size_t element, Direction direction, bool on) = 0;
    virtual bool item(size_t element, unsigned& index) = 0;
    virtual bool setItem(size_t element, unsigned index) = 0;
};

// A mixer device over a layout and its element access.
class ElementMixerDevice : public TableMixerDevice {
public:
    ElementMixerDevice(AlsaLayout layout, std::unique_ptr<ElementAccess> access);

protected:
    MixerResult readControl(const MixerControl& control, std::vector<int32_t>& values) override;
    MixerResult writeControl(const MixerControl& control, std::span<const int32_t> values) override;

private:
    void range(const ControlBinding& binding, long& min, long& max) const;

    std::vector<AlsaElement> elements_;
    std::map<uint32_t, ControlBinding> bindings_;
    std::unique_ptr<ElementAccess> access_;
};

}  // namespace platform::mixer
