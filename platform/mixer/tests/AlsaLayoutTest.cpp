/*
 * Pins down how ALSA mixer elements become mixer lines, controls and values. Deriving a component
 * type from an element name and scaling volumes both ways are tested as plain functions. The other
 * tests build a layout from a list of elements and drive a device over element states that the
 * test holds as well, so a write can be checked in the state and a change to the state checked by
 * a read. Source numbers in the expectations follow the order of the element lists.
 */
#include "platform/mixer/AlsaLayout.h"

#include <gtest/gtest.h>

#include "platform/mixer/tests/MemoryElements.h"

namespace platform::mixer {
namespace {

using memory::element;
using memory::ElementState;
using memory::MemoryElements;

// Case does not matter ("CD", "cd"), and the word may stand anywhere in the name ("Front Mic
// Boost"). A trailing digit is tolerated, as in "Mic2", but further letters are not: "Micro" is no
// microphone, and "Headphone" is no telephone although it ends in "phone". Unmatched and empty
// names give kSrcUndefined.
TEST(ComponentTypeForName, MapsElementNamesByWord) {
    const struct {
        const char* name;
        uint32_t type;
    } cases[] = {
        {"CD", kSrcCompactDisc},       {"cd", kSrcCompactDisc},
        {"Mic", kSrcMicrophone},       {"Front Mic Boost", kSrcMicrophone},
        {"Mic2", kSrcMicrophone},      {"Line", kSrcLine},
        {"Line-In", kSrcLine},         {"PCM", kSrcWaveOut},
        {"Aux", kSrcAuxiliary},        {"IEC958", kSrcDigital},
        {"PC Speaker", kSrcPcSpeaker}, {"Beep", kSrcPcSpeaker},
        {"Synth", kSrcSynthesizer},    {"Phone", kSrcTelephone},
        {"Headphone", kSrcUndefined},  {"Decode", kSrcUndefined},
        {"Micro", kSrcUndefined},      {"", kSrcUndefined},
    };
    for (const auto& c : cases) EXPECT_EQ(componentTypeForName(c.name), c.type) << c.name;
}

// Scaling rounds to the nearest step: -5 in -20..10 is 15/30 of 65535, or 32767.5, and becomes
// 32768. Values outside the range are clamped to its ends, and an empty range such as 7..7 gives 0
// instead of dividing by zero.
TEST(VolumeScaling, MapsElementRangesOntoTheMixerRange) {
    const struct {
        long value, min, max;
        int32_t mixer;
    } cases[] = {
        {0, 0, 31, 0},        {31, 0, 31, 65535},   {-20, -20, 10, 0}, {10, -20, 10, 65535},
        {-5, -20, 10, 32768}, {50, -20, 10, 65535}, {-99, -20, 10, 0}, {7, 7, 7, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toMixerVolume(c.value, c.min, c.max), c.mixer)
            << c.value << " in " << c.min << ".." << c.max;
    }
    EXPECT_EQ(toAlsaVolume(0, -20, 10), -20);
    EXPECT_EQ(toAlsaVolume(65535, -20, 10), 10);
    // 45874 / 65535 x 31 is about 21.7, so rounding gives 22 where truncation would give 21.
    EXPECT_EQ(toAlsaVolume(45874, 0, 31), 22);  // 70 % of the range
    EXPECT_EQ(toAlsaVolume(70000, 0, 31), 31);
    EXPECT_EQ(toAlsaVolume(-1, -20, 10), -20);
}

// A volume that is read and written back must not drift. The range 0..65535 is the tightest case,
// with one mixer value per step; in -10239..0 the steps lie about 6.4 mixer values apart. ASSERT
// ends the test at the first mismatch instead of reporting thousands.
TEST(VolumeScaling, EveryElementStepSurvivesTheRoundTrip) {
    const std::pair<long, long> ranges[] = {{0, 31}, {-20, 10}, {-10239, 0}, {0, 65535}};
    for (auto [min, max] : ranges) {
        for (long v = min; v <= max; ++v) {
            ASSERT_EQ(toAlsaVolume(toMixerVolume(v, min, max), min, max), v) << min << ".." << max;
        }
    }
}

// A card as a test sees it: its layout opened over elements held in memory.
struct Card {
    // `state` must stay declared before `device`: members are initialised in that order, and the
    // device's elements are given the same pointer. It is also sized, one entry per element,
    // before `elements` is moved into the layout.
    explicit Card(std::vector<AlsaElement> elements)
        : state(std::make_shared<std::vector<ElementState>>(elements.size())),
          device(buildAlsaLayout(std::move(elements)), std::make_unique<MemoryElements>(state)) {}

    MixerLine line(LineSelector selector, uint32_t destination, uint32_t source = 0) {
        LineQuery query;
        query.selector = selector;
        query.destination = destination;
        query.source = source;
        MixerLine found;
        EXPECT_EQ(device.lineInfo(query, found), kOk);
        return found;
    }
    std::vector<MixerControl> controls(uint32_t lineId) {
        std::vector<MixerControl> found;
        EXPECT_EQ(device.lineControls(lineId, found), kOk);
        return found;
    }

    std::shared_ptr<std::vector<ElementState>> state;
    ElementMixerDevice device;
};

// The first two flags concern playback and the last two capture. Positions matter: tests reach an
// element's state by its index here, 2 for CD and 3 for Mic.
std::vector<AlsaElement> mixingCard() {
    return {element("Master", true, true, false, false), element("PCM", true, false, false, false),
            element("CD", true, true, true, true), element("Mic", true, true, true, true),
            element("Capture", false, false, true, true)};
}

TEST(AlsaLayout, PlaybackElementsFormTheSpeakersAndCaptureElementsTheRecordingDestination) {
    Card card(mixingCard());
    const MixerLine speakers = card.line(LineSelector::Destination, 0);
    EXPECT_EQ(speakers.componentType, kDstSpeakers);
    EXPECT_EQ(speakers.connections, 3u);  // PCM, CD, Mic; Master is the destination itself
    EXPECT_EQ(card.controls(speakers.lineId).size(), 2u);
    // Master takes no source number, so PCM is source 0 and CD source 1. Under the recording
    // destination CD is source 0: the same element has a separate line on each side.
    EXPECT_EQ(card.line(LineSelector::Source, 0, 1).componentType, kSrcCompactDisc);
    EXPECT_EQ(card.line(LineSelector::Source, 0, 1).name, "CD");

    const MixerLine recording = card.line(LineSelector::Destination, 1);
    EXPECT_EQ(recording.componentType, kDstWaveIn);
    EXPECT_EQ(recording.connections, 2u);  // CD, Mic; Capture is the destination itself
    // Capture volume, capture switch as mute, and the sources' capture switches as a mixer list.
    const std::vector<MixerControl> controls = card.controls(recording.lineId);
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[2].type, kControlMixer);
    EXPECT_EQ(controls[2].multipleItems, 2u);
    std::vector<ListText> items;
    // The count has to match the list's two items, or the call answers kInvalidParam. ASSERT
    // guards the indexing of `items` that follows.
    ASSERT_EQ(card.device.listTexts(controls[2].controlId, 2, items), kOk);
    EXPECT_EQ(items[0].param1, card.line(LineSelector::Source, 1, 0).lineId);
    EXPECT_EQ(items[1].name, "Mic");
    // A recording source line has its volume only: its switch lives in the list.
    EXPECT_EQ(card.controls(items[0].param1).size(), 1u);
}

TEST(AlsaLayout, ControlsReadAndWriteTheElements) {
    Card card(mixingCard());
    const std::vector<MixerControl> cd =
        card.controls(card.line(LineSelector::Source, 0, 1).lineId);
    ASSERT_EQ(cd.size(), 2u);
    const MixerControl& volume = cd[0];
    const MixerControl& mute = cd[1];
    ASSERT_EQ(volume.type, kControlVolume);
    ASSERT_EQ(mute.type, kControlMute);
    ElementState& cdState = card.state->at(2);

    // Mute is the inverse of the playback switch.
    EXPECT_EQ(card.device.setValues(mute.controlId, 0, std::vector<int32_t>{1}), kOk);
    EXPECT_FALSE(cdState.playbackOn);
    // Changing the state behind the device's back shows that a read asks the element and does not
    // repeat the value last written.
    cdState.playbackOn = true;
    std::vector<int32_t> values;
    EXPECT_EQ(card.device.getValues(mute.controlId, 0, values), kOk);
    EXPECT_EQ(values, std::vector<int32_t>{0});

    EXPECT_EQ(card.device.setValues(volume.controlId, 0, std::vector<int32_t>{65535}), kOk);
    EXPECT_EQ(cdState.playbackVolume, 31);
    cdState.playbackVolume = 0;
    EXPECT_EQ(card.device.getValues(volume.controlId, 0, values), kOk);
    EXPECT_EQ(values, std::vector<int32_t>{0});

    const MixerControl list = card.controls(card.line(LineSelector::Destination, 1).lineId)[2];
    // Items are CD, then Mic, so {0, 1} switches CD capture off and Mic capture on. List values
    // follow the switch directly, unlike mute.
    EXPECT_EQ(card.device.setValues(list.controlId, 2, std::vector<int32_t>{0, 1}), kOk);
    EXPECT_FALSE(cdState.captureOn);
    EXPECT_TRUE(card.state->at(3).captureOn);
}

TEST(AlsaLayout, AnEnumeratedCaptureSourceBecomesAMultiplexer) {
    Card card({element("CD", false, false, true, false), element("Mic", false, false, true, false),
               element("Input Source", false, false, false, false, {"Mic", "CD", "Front Mic"})});
    const MixerLine recording = card.line(LineSelector::Destination, 0);
    ASSERT_EQ(recording.componentType, kDstWaveIn);
    EXPECT_EQ(recording.connections,
              3u);  // "Front Mic" has no element but is a source all the same
    const std::vector<MixerControl> controls = card.controls(recording.lineId);
    ASSERT_EQ(controls.size(), 1u);
    const MixerControl& mux = controls[0];
    EXPECT_EQ(mux.type, kControlMux);

    std::vector<ListText> items;
    ASSERT_EQ(card.device.listTexts(mux.controlId, 3, items), kOk);
    EXPECT_EQ(items[0].param1, card.line(LineSelector::Source, 0, 1).lineId);  // Mic
    EXPECT_EQ(items[1].param1, card.line(LineSelector::Source, 0, 0).lineId);  // CD
    EXPECT_EQ(items[2].param1, card.line(LineSelector::Source, 0, 2).lineId);
    EXPECT_EQ(card.line(LineSelector::Source, 0, 2).componentType, kSrcMicrophone);

    // The position of the 1 becomes the enumeration index: {0, 1, 0} selects item 1, "CD", on the
    // third element.
    EXPECT_EQ(card.device.setValues(mux.controlId, 3, std::vector<int32_t>{0, 1, 0}), kOk);
    EXPECT_EQ(card.state->at(2).item, 1u);
    std::vector<int32_t> values;
    EXPECT_EQ(card.device.getValues(mux.controlId, 3, values), kOk);
    EXPECT_EQ(values, (std::vector<int32_t>{0, 1, 0}));
    // A multiplexer must have a selected item, so all zeros are refused and the element stays on
    // item 1.
    EXPECT_EQ(card.device.setValues(mux.controlId, 3, std::vector<int32_t>{0, 0, 0}),
              kInvalidValue);
    EXPECT_EQ(card.state->at(2).item, 1u);
}

// A destination appears only when elements call for it: a lone Master gives the speakers and no
// recording side.
TEST(AlsaLayout, ACardWithoutElementsHasNoDestinations) {
    EXPECT_EQ(buildAlsaLayout({}).table.destinationCount(), 0u);
    EXPECT_EQ(
        buildAlsaLayout({element("Master", true, true, false, false)}).table.destinationCount(),
        1u);
}

}  // namespace
}  // namespace platform::mixer
