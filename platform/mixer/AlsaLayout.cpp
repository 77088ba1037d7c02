/*
 * Turns a list of mixer elements into destinations, source lines and controls, and carries reads
 * and writes of those controls back to the elements. buildAlsaLayout runs LayoutBuilder over the
 * elements, and each control it adds gets a binding stored under the control's identifier.
 * ElementMixerDevice takes over the table, elements and bindings, finds the binding for a control
 * and goes through ElementAccess by element number. That number is a position in the element
 * vector, so the vector and the access object must keep the same order.
 */
#include "platform/mixer/AlsaLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace platform::mixer {

namespace {

bool sameText(std::string_view a, std::string_view b) {
    // Given both end iterators, std::equal returns false for texts of different length and does
    // not read past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A word of an element name is the keyword, optionally numbered ("Mic", "mic2").
bool wordIs(std::string_view word, std::string_view keyword) {
    if (word.size() < keyword.size() || !sameText(word.substr(0, keyword.size()), keyword)) {
        return false;
    }
    // Only digits may follow the keyword: "Mic2" is a "Mic", while "Microphone" is not and so
    // needs a rule of its own.
    return std::all_of(word.begin() + static_cast<std::ptrdiff_t>(keyword.size()), word.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::vector<std::string_view> words(std::string_view name) {
    std::vector<std::string_view> result;
    size_t start = 0;
    // The index runs one past the last character so that a word reaching the end of the name is
    // closed too.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || std::isalnum(static_cast<unsigned char>(name[i])) == 0) {
            if (i > start) result.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return result;
}

struct NameRule {
    std::string_view keyword;
    uint32_t componentType;
};

// Earlier rules win: "CD" before "Line" for "CD Line", "Mic" before "Line" for "Mic/Line".
constexpr NameRule kNameRules[] = {
    {"CD", kSrcCompactDisc},    {"Mic", kSrcMicrophone},      {"Microphone", kSrcMicrophone},
    {"Line", kSrcLine},         {"PCM", kSrcWaveOut},         {"Wave", kSrcWaveOut},
    {"Synth", kSrcSynthesizer}, {"FM", kSrcSynthesizer},      {"MIDI", kSrcSynthesizer},
    {"Phone", kSrcTelephone},   {"Telephone", kSrcTelephone}, {"Beep", kSrcPcSpeaker},
    {"PC", kSrcPcSpeaker},      {"Aux", kSrcAuxiliary},       {"Auxiliary", kSrcAuxiliary},
    {"IEC958", kSrcDigital},    {"SPDIF", kSrcDigital},       {"Digital", kSrcDigital},
    {"Analog", kSrcAnalog},
};

// A switch without a volume is enough to count as playback.
bool hasPlayback(const AlsaElement& e) {
    return e.playbackVolume || e.playbackSwitch;
}
bool hasCapture(const AlsaElement& e) {
    return e.captureVolume || e.captureSwitch;
}

// Adds lines and controls to a layout it refers to but does not own. The layout's elements must be
// filled in beforehand, as both add steps read them and store their positions in the bindings.
class LayoutBuilder {
public:
    explicit LayoutBuilder(AlsaLayout& layout) : layout_(layout) {}

    void bind(uint32_t lineId, MixerControl control, ControlBinding binding,
              std::vector<ListText> items = {}) {
        // The table hands out the identifier, and the binding is filed under it; the device later
        // finds the element settings by this key alone.
        const uint32_t id = layout_.table.addControl(lineId, std::move(control), std::move(items));
        layout_.bindings[id] = std::move(binding);
    }

    // The volume and the mute switch an element has in one direction.
    void addElementControls(uint32_t lineId, size_t element, Direction direction, bool withSwitch) {
        const AlsaElement& e = layout_.elements[element];
        const bool volume = direction == Direction::Playback ? e.playbackVolume : e.captureVolume;
        const bool sw = direction == Direction::Playback ? e.playbackSwitch : e.captureSwitch;
        if (volume)
            bind(lineId, volumeControl(), {ControlBinding::Kind::Volume, direction, element, {}});
        if (sw && withSwitch)
            bind(lineId, muteControl(), {ControlBinding::Kind::Mute, direction, element, {}});
    }

    void addPlayback() {
        const auto& elements = layout_.elements;
        // Without a playback element there is no speakers destination at all, rather than an empty
        // one.
        if (std::none_of(elements.begin(), elements.end(), hasPlayback)) return;
        const uint32_t destination =
            layout_.table.addDestination(kDstSpeakers, "Playback", kTargetWaveOut);
        for (size_t i = 0; i < elements.size(); ++i) {
            // Skipped elements still advance i, so the binding holds the position in the full
            // vector.
            if (!hasPlayback(elements[i])) continue;
            uint32_t line = destination;
            // Master's volume and switch go on the destination line itself; other playback
            // elements get a source line first.
            if (!sameText(elements[i].name, "Master")) {
                line = layout_.table.addSource(destination, componentTypeForName(elements[i].name),
                                               elements[i].name);
            }
            addElementControls(line, i, Direction::Playback, true);
        }
    }

    // Builds the recording side in two passes: first the lines for capture elements, then one list
    // control on the destination to choose among them. The first element with enumerated items
    // becomes the selector and gives a multiplexer; without one, the capture switches form a mixer
    // list.
    void addCapture() {
        const auto& elements = layout_.elements;
        const auto selector =
            std::find_if(elements.begin(), elements.end(),
                         [](const AlsaElement& e) { return !e.captureItems.empty(); });
        // A selector alone justifies the destination, even when no element has a capture volume or
        // switch.
        if (selector == elements.end() &&
            std::none_of(elements.begin(), elements.end(), hasCapture)) {
            return;
        }
        const uint32_t destination =
            layout_.table.addDestination(kDstWaveIn, "Capture", kTargetWaveIn);

        // Source lines: the capture elements, then the selector's items that have no element.
        struct Source {
            std::string name;
            uint32_t lineId;
        };
        std::vector<Source> sources;
        // switches and switchItems grow together, so item n of the list control always belongs to
        // the element at switches[n].
        std::vector<size_t> switches;
        std::vector<ListText> switchItems;
        for (size_t i = 0; i < elements.size(); ++i) {
            const AlsaElement& e = elements[i];
            // Elements with enumerated items get no source line of their own, whether or not they
            // are the selector chosen above.
            if (!hasCapture(e) || !e.captureItems.empty()) continue;
            if (sameText(e.name, "Capture")) {
                // The switch of "Capture" acts on the recording line as a whole, so it becomes a
                // mute control here and not an item of the list.
                addElementControls(destination, i, Direction::Capture, true);
                continue;
            }
            const uint32_t line =
                layout_.table.addSource(destination, componentTypeForName(e.name), e.name);
            sources.push_back({e.name, line});
            // A source's capture switch selects it for recording: an item of the mixer list.
            addElementControls(line, i, Direction::Capture, false);
            if (e.captureSwitch) {
                switches.push_back(i);
                switchItems.push_back(ListText{line, 0, e.name});
            }
        }
        if (selector == elements.end()) {
            if (!switches.empty()) {
                // The count is taken beforehand because the order in which call arguments are
                // evaluated is not fixed, and another argument moves the vector away.
                const size_t count = switches.size();
                bind(destination, listControl(kControlMixer, count),
                     {ControlBinding::Kind::SwitchList, Direction::Capture, 0, std::move(switches)},
                     std::move(switchItems));
            }
            return;
        }
        std::vector<ListText> items;
        for (const std::string& text : selector->captureItems) {
            // An item that names a capture element reuses its line, so the choice and the volume
            // meet on one line. An item without an element gets a new line with no controls.
            auto source = std::find_if(sources.begin(), sources.end(),
                                       [&](const Source& s) { return sameText(s.name, text); });
            if (source == sources.end()) {
                sources.push_back(
                    {text, layout_.table.addSource(destination, componentTypeForName(text), text)});
                // push_back may move the vector's storage, which would leave the old iterator
                // invalid.
                source = sources.end() - 1;
            }
            // Items keep the selector's order. Reading and writing the multiplexer rely on this,
            // as they use the list position directly as the item index.
            items.push_back(ListText{source->lineId, 0, text});
        }
        const auto element = static_cast<size_t>(selector - elements.begin());
        const size_t count = items.size();
        bind(destination, listControl(kControlMux, count),
             {ControlBinding::Kind::Multiplexer, Direction::Capture, element, {}},
             std::move(items));
    }

private:
    AlsaLayout& layout_;
};

}  // namespace

// The rules form the outer loop, so their order decides and not the order of the words: "Line Mic"
// is a microphone because the "Mic" rule comes before "Line". A name that no rule matches gives
// kSrcUndefined.
uint32_t componentTypeForName(std::string_view name) {
    const std::vector<std::string_view> nameWords = words(name);
    for (const NameRule& rule : kNameRules) {
        for (std::string_view word : nameWords) {
            if (wordIs(word, rule.keyword)) return rule.componentType;
        }
    }
    return kSrcUndefined;
}

int32_t toMixerVolume(long value, long min, long max) {
    // An empty range would divide by zero below.
    if (max <= min) return kVolumeMinimum;
    const int64_t span = static_cast<int64_t>(max) - min;
    const int64_t offset = static_cast<int64_t>(std::clamp(value, min, max)) - min;
    // Doubling both sides and adding one span rounds to nearest in whole numbers. For value 16 in
    // 0..31 this is (16 * 65535 * 2 + 31) / 62 = 33825.
    return static_cast<int32_t>((offset * kVolumeMaximum * 2 + span) / (span * 2));
}

long toAlsaVolume(int32_t value, long min, long max) {
    if (max <= min) return min;
    const int64_t span = static_cast<int64_t>(max) - min;
    const int64_t scaled = std::clamp(value, kVolumeMinimum, kVolumeMaximum);
    // The same rounding in reverse: 33825 in 0..31 gives (33825 * 31 * 2 + 65535) / 131070 = 16,
    // the value it came from.
    return static_cast<long>(min +
                             (scaled * span * 2 + kVolumeMaximum) / (2 * int64_t{kVolumeMaximum}));
}

AlsaLayout buildAlsaLayout(std::vector<AlsaElement> elements) {
    AlsaLayout layout;
    // The elements move in before the builder starts, because it reads them from the layout.
    layout.elements = std::move(elements);
    LayoutBuilder builder(layout);
    builder.addPlayback();
    builder.addCapture();
    return layout;
}

// The base class is initialised first but is given only the table, so the elements and bindings
// are still intact when the members take them.
ElementMixerDevice::ElementMixerDevice(AlsaLayout layout, std::unique_ptr<ElementAccess> access)
    : TableMixerDevice(std::move(layout.table)),
      elements_(std::move(layout.elements)),
      bindings_(std::move(layout.bindings)),
      access_(std::move(access)) {}

// The limits are those recorded when the layout was built; the element is not asked again.
void ElementMixerDevice::range(const ControlBinding& binding, long& min, long& max) const {
    const AlsaElement& e = elements_[binding.element];
    min = binding.direction == Direction::Playback ? e.playbackMin : e.captureMin;
    max = binding.direction == Direction::Playback ? e.playbackMax : e.captureMax;
}

// Expects `values` already sized to the control, with at least one entry for a volume or mute,
// because entries are assigned and none are added. Changes made elsewhere are taken in before the
// value is read.
MixerResult ElementMixerDevice::readControl(const MixerControl& control,
                                            std::vector<int32_t>& values) {
    const auto found = bindings_.find(control.controlId);
    if (found == bindings_.end()) return kInvalidControl;
    const ControlBinding& b = found->second;
    if (!access_->refresh()) return kError;
    switch (b.kind) {
    case ControlBinding::Kind::Volume: {
        long value = 0, min = 0, max = 0;
        if (!access_->volume(b.element, b.direction, value)) return kError;
        range(b, min, max);
        values[0] = toMixerVolume(value, min, max);
        return kOk;
    }
    case ControlBinding::Kind::Mute: {
        bool on = false;
        if (!access_->switchOn(b.element, b.direction, on)) return kError;
        values[0] = on ? 0 : 1;
        return kOk;
    }
    case ControlBinding::Kind::Multiplexer: {
        unsigned selected = 0;
        if (!access_->item(b.element, selected)) return kError;
        // Sets the selected item to 1 and clears the rest; an index beyond the list leaves all of
        // them 0.
        for (size_t i = 0; i < values.size(); ++i) values[i] = i == selected ? 1 : 0;
        return kOk;
    }
    case ControlBinding::Kind::SwitchList:
        for (size_t i = 0; i < values.size() && i < b.items.size(); ++i) {
            bool on = false;
            if (!access_->switchOn(b.items[i], Direction::Capture, on)) return kError;
            values[i] = on ? 1 : 0;
        }
        return kOk;
    }
    return kInvalidControl;
}

MixerResult ElementMixerDevice::writeControl(const MixerControl& control,
                                             std::span<const int32_t> values) {
    const auto found = bindings_.find(control.controlId);
    if (found == bindings_.end()) return kInvalidControl;
    const ControlBinding& b = found->second;
    switch (b.kind) {
    case ControlBinding::Kind::Volume: {
        long min = 0, max = 0;
        range(b, min, max);
        return access_->setVolume(b.element, b.direction, toAlsaVolume(values[0], min, max))
                   ? kOk
                   : kError;
    }
    case ControlBinding::Kind::Mute:
        // A mute value of 0 turns the element's switch on, and a non-zero value turns it off.
        return access_->setSwitch(b.element, b.direction, values[0] == 0) ? kOk : kError;
    case ControlBinding::Kind::Multiplexer: {
        // One source only: the first item set is the one taken.
        const auto selected =
            std::find_if(values.begin(), values.end(), [](int32_t v) { return v != 0; });
        // A multiplexer cannot have nothing selected, so a list of zeros is refused and the
        // element stays as it was.
        if (selected == values.end()) return kInvalidValue;
        const auto index = static_cast<unsigned>(selected - values.begin());
        return access_->setItem(b.element, index) ? kOk : kError;
    }
    case ControlBinding::Kind::SwitchList:
        for (size_t i = 0; i < values.size() && i < b.items.size(); ++i) {
            // Stops at the first failure; switches already written keep their new state.
            if (!access_->setSwitch(b.items[i], Direction::Capture, values[i] != 0)) return kError;
        }
        return kOk;
    }
    return kInvalidControl;
}

}  // namespace platform::mixer
