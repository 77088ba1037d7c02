/*
 * Exercises cMix against cards that exist only in memory, so line lookup, faders, mute switches
 * and recording selection can be checked value by value. Device builds a fake card and a cMix over
 * it. A test opens the mixer, calls cMix, then reads the card's values and its open, close and
 * write counters to see what reached the hardware side. Tests that add lines to the card
 * afterwards create a second cMix over the same system. The last tests replace the fake with ALSA
 * elements held in memory, and then with the machine's own devices.
 */
#include "velmora/soundio/mixer/cMix.h"

#include <gtest/gtest.h>

#include "platform/mixer/AlsaLayout.h"
#include "platform/mixer/AlsaMixer.h"
#include "platform/mixer/FakeMixer.h"
#include "platform/mixer/tests/MemoryElements.h"

namespace soundio {
namespace {

using namespace platform::mixer;

// cMix hands out line identifiers as int32_t while the card uses uint32_t; converting in one place
// keeps the comparisons below free of mixed signedness.
int32_t id(uint32_t lineId) {
    return static_cast<int32_t>(lineId);
}

// A sound card as the mixer sees it: playback and recording destinations with CD, Mic and Line
// sources, each source with a volume and a mute switch, and the recording source chosen in the
// way the case asks for.
enum class Selection { Multiplexer, MixerList, Muting };

// The card is built completely before the cMix is made over it, and the mixer is left closed, so
// each test calls OpenMixer itself. The destination types are parameters so that a test can offer
// headphones and voice-in instead of speakers and wave-in.
struct Device {
    explicit Device(Selection selection, uint32_t playbackType = kDstSpeakers,
                    uint32_t recordingType = kDstWaveIn)
        : system(std::make_shared<FakeMixerSystem>()), card(system->addDevice("Test Card")) {
        // Playback is added before recording, and the listing test relies on that order when it
        // compares the destination names.
        playback = card->addDestination(playbackType, "Volume Control");
        playbackVolume = card->addVolume(playback, 40000);
        cdOut = card->addSource(playback, kSrcCompactDisc, "CD Audio");
        cdOutVolume = card->addVolume(cdOut, 1000);
        cdOutMute = card->addMute(cdOut, false);
        // A second playback source of another component type makes the CD lookup filter: it must
        // return 1 line here, not 2.
        card->addSource(playback, kSrcWaveOut, "Wave");

        recording = card->addDestination(recordingType, "Recording Control");
        // The explicit length of 13 (8 letters, the NUL and 4 more) keeps the text after the NUL
        // in the string; without it the constructor would stop at the NUL and the cut at the first
        // NUL would go untested.
        cdIn = card->addSource(recording, kSrcCompactDisc, std::string("CD Audio\0junk", 13));
        micIn = card->addSource(recording, kSrcMicrophone, "Microphone");
        lineIn = card->addSource(recording, kSrcLine, "Line In");
        // Each recording source gets a fader and a mute switch whatever the selection kind, so the
        // list tests can show that a device with a list leaves the switches alone.
        for (uint32_t line : {cdIn, micIn, lineIn}) {
            card->addVolume(line, 5000);
            mutes.push_back(card->addMute(line, false));
        }
        if (selection == Selection::Multiplexer) {
            // The items run Mic, CD, Line while the sources were added CD, Mic, Line. The item
            // therefore has to be found by its line identifier: CD is source 0 but item 1, so
            // selecting it gives {0, 1, 0}.
            list = card->addList(recording, kControlMux, {micIn, cdIn, lineIn}, {1, 0, 0});
        } else if (selection == Selection::MixerList) {
            // Two items start selected, so adding CD ({1, 1, 1}) and selecting it alone ({0, 1,
            // 0}) leave different values.
            list = card->addList(recording, kControlMixer, {micIn, cdIn, lineIn}, {1, 0, 1});
        }
        mix = std::make_unique<cMix>(system);
    }

    // Shared rather than owned by the cMix, so a test can open a second cMix on the same card
    // after changing it.
    std::shared_ptr<FakeMixerSystem> system;
    std::shared_ptr<FakeMixerCard> card;
    std::unique_ptr<cMix> mix;
    uint32_t playback = 0, playbackVolume = 0, cdOut = 0, cdOutVolume = 0, cdOutMute = 0;
    uint32_t recording = 0, cdIn = 0, micIn = 0, lineIn = 0, list = 0;
    std::vector<uint32_t> mutes;  // CD, Mic, Line under the recording destination
};

// With a device count of 0 no index is in range, so OpenMixer has to refuse before it asks the
// system for anything; the call counter proves it.
TEST(cMixOpen, WithoutDevicesFailsBeforeAnyMixerCall) {
    auto system = std::make_shared<FakeMixerSystem>();
    cMix mix(system);
    EXPECT_FALSE(mix.OpenMixer(0, 0));
    EXPECT_EQ(system->calls(), 0);
}

// Two devices make 0 and 1 the valid numbers. Index 5 fails the range check, and kObjectMidiOut is
// refused although its index 0 would be valid as a device number.
TEST(cMixOpen, RefusesAnIndexOutOfRangeAndForeignObjects) {
    auto system = std::make_shared<FakeMixerSystem>();
    system->addDevice();
    system->addDevice();
    cMix mix(system);
    EXPECT_FALSE(mix.OpenMixer(5, 0));
    EXPECT_FALSE(mix.OpenMixer(0, kObjectMidiOut));
    // Checked before the successful open, since that one does make calls.
    EXPECT_EQ(system->calls(), 0);
    EXPECT_TRUE(mix.OpenMixer(1, 0));
}

TEST(cMixOpen, FindsTheMixerOfAWaveDevice) {
    auto system = std::make_shared<FakeMixerSystem>();
    system->addDevice();
    auto second = system->addDevice();
    // Wave input 3 belongs to mixer 1. The object number is larger than the device count of 2, so
    // the range check must apply to plain device numbers only.
    system->mapObject(kObjectWaveIn, 3, 1);
    cMix mix(system);
    EXPECT_TRUE(mix.OpenMixer(3, kObjectWaveIn));
    EXPECT_EQ(second->opens, 1);
    // Wave input 4 has no mapping, so the lookup itself fails and its code is recorded.
    EXPECT_FALSE(mix.OpenMixer(4, kObjectWaveIn));
    EXPECT_EQ(mix.LastResult(), kBadDeviceId);
    EXPECT_EQ(second->closes, 1);  // the open mixer was closed before the lookup
}

// Opening asks for the capabilities and opens the device; each round makes one of the two fail.
// Either way the code must reach LastResult and no open may be counted.
TEST(cMixOpen, RecordsTheFailingCall) {
    for (bool capsFail : {true, false}) {
        auto system = std::make_shared<FakeMixerSystem>();
        auto card = system->addDevice();
        (capsFail ? card->capsResult : card->openResult) = kNoDriver;
        cMix mix(system);
        EXPECT_FALSE(mix.OpenMixer(0, 0));
        EXPECT_EQ(mix.LastResult(), kNoDriver);
        EXPECT_EQ(card->opens, 0);
    }
}

// A destination identifier is kNoLine until an open has found the line. Opening again closes the
// earlier device first, giving one close, and destroying the cMix closes the second one, giving
// two.
TEST(cMixOpen, FindsTheDestinationLinesAndClosesOnReopenAndDestruction) {
    Device device(Selection::Multiplexer);
    EXPECT_EQ(device.mix->VolumeDestLineID(), cMix::kNoLine);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    EXPECT_EQ(device.mix->VolumeDestLineID(), id(device.playback));
    EXPECT_EQ(device.mix->RecordDestLineID(), id(device.recording));
    EXPECT_EQ(device.mix->LastResult(), kOk);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    EXPECT_EQ(device.card->closes, 1);
    device.mix.reset();
    EXPECT_EQ(device.card->closes, 2);
}

// The stored identifiers accept only speakers and wave-in. Voice-in leaves RecordDestLineID at
// kNoLine, even though the lookups by component do fall back to it. Of the two speaker
// destinations the one added last is reported.
TEST(cMixOpen, ADestinationOfAnotherTypeLeavesItsIdentifierUnset) {
    Device device(Selection::Muting, kDstHeadphones, kDstVoiceIn);
    device.card->addDestination(kDstSpeakers, "Speakers");
    const uint32_t lastSpeakers = device.card->addDestination(kDstSpeakers, "More Speakers");
    cMix mix(device.system);
    ASSERT_TRUE(mix.OpenMixer(0, 0));
    EXPECT_EQ(mix.RecordDestLineID(), cMix::kNoLine);
    EXPECT_EQ(mix.VolumeDestLineID(), id(lastSpeakers));  // a later one of the same type wins
}

TEST(cMixLines, ListsDestinationsAndSources) {
    Device device(Selection::Multiplexer);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    // Both lists start with a stale entry, so the exact comparisons fail if a listing appends
    // instead of clearing first.
    std::vector<std::string> names{"stale"};
    std::vector<int32_t> ids{7};
    EXPECT_EQ(device.mix->GetMixerDst(names, ids), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Volume Control", "Recording Control"}));
    EXPECT_EQ(ids, (std::vector<int32_t>{id(device.playback), id(device.recording)}));

    // Sources come back in the order they were added to the card, which is not the item order of
    // the selection list.
    EXPECT_EQ(device.mix->GetMixerDstLines(kDstWaveIn, names, ids), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"CD Audio", "Microphone", "Line In"}));

    // The full name up to its first NUL.
    EXPECT_EQ(device.mix->GetMixerRecLineByComponent(kSrcCompactDisc, names, ids), 1);
    EXPECT_EQ(names, std::vector<std::string>{"CD Audio"});
    EXPECT_EQ(ids, std::vector<int32_t>{id(device.cdIn)});
    // The CD component exists on both sides of the card; the identifier shows that this call
    // searched under playback and the one above under recording.
    EXPECT_EQ(device.mix->GetMixerSpkLineByComponent(kSrcCompactDisc, names, ids), 1);
    EXPECT_EQ(ids, std::vector<int32_t>{id(device.cdOut)});

    // The microphone hangs under recording only, so the playback search finds nothing and still
    // empties the names left by the previous call.
    EXPECT_EQ(device.mix->GetMixerSpkLineByComponent(kSrcMicrophone, names, ids), 0);
    EXPECT_TRUE(names.empty());
    // GetMixerDstLines takes the type literally: with no headphone destination it returns 0 and
    // does not turn to the speakers.
    EXPECT_EQ(device.mix->GetMixerDstLines(kDstHeadphones, names, ids), 0);
}

// The card has neither speakers nor wave-in, so every step here depends on the second choice of
// destination: headphones for playback and voice-in for recording.
TEST(cMixLines, FallsBackToHeadphonesAndVoiceIn) {
    Device device(Selection::Multiplexer, kDstHeadphones, kDstVoiceIn);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    EXPECT_EQ(device.mix->GetMixerSpkLineByComponent(kSrcCompactDisc, names, ids), 1);
    EXPECT_EQ(ids, std::vector<int32_t>{id(device.cdOut)});
    EXPECT_EQ(device.mix->GetMixerRecLineByComponent(kSrcCompactDisc, names, ids), 1);
    EXPECT_EQ(ids, std::vector<int32_t>{id(device.cdIn)});

    // The bounds start at 9, a value the fader does not report, so 0 and 65535 can only have been
    // written by the call.
    int32_t min = 9, max = 9;
    EXPECT_EQ(device.mix->GetMixerVolumeRange(cMix::kSpeakerLine, min, max), 40000);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 65535);
    EXPECT_TRUE(device.mix->SetMixerVolume(cMix::kSpeakerLine, 123));
    EXPECT_EQ(device.card->value(device.playbackVolume), 123);

    bool select = true, exclusive = false;
    // Selection also goes through the voice-in destination: its list moves from {1, 0, 0} to {0,
    // 1, 0}.
    EXPECT_TRUE(device.mix->SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.card->values(device.list), (std::vector<int32_t>{0, 1, 0}));
}

// A missing speaker destination is a different failure from a line without a single fader: the
// result is 0 and the bounds keep their 9, where the other case gives -1 throughout. The recording
// fader at 10 must not be taken as a substitute.
TEST(cMixLines, WithoutAPlaybackDestinationTheSpeakerLineIsMissing) {
    auto system = std::make_shared<FakeMixerSystem>();
    auto card = system->addDevice();
    card->addVolume(card->addDestination(kDstWaveIn, "Recording"), 10);
    cMix mix(system);
    ASSERT_TRUE(mix.OpenMixer(0, 0));
    int32_t min = 9, max = 9;
    EXPECT_EQ(mix.GetMixerVolumeRange(cMix::kSpeakerLine, min, max), 0);
    EXPECT_EQ(min, 9);
    EXPECT_EQ(max, 9);
    EXPECT_FALSE(mix.SetMixerVolume(cMix::kSpeakerLine, 5));
}

TEST(cMixVolume, ReadsAndWritesTheOneVolumeFader) {
    Device device(Selection::Multiplexer);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    int32_t min = 9, max = 9;
    EXPECT_EQ(device.mix->GetMixerVolumeRange(id(device.cdOut), min, max), 1000);
    EXPECT_EQ(max, 65535);
    EXPECT_TRUE(device.mix->SetMixerVolume(id(device.cdOut), 45874));
    EXPECT_EQ(device.card->value(device.cdOutVolume), 45874);

    // A failed read gives 0 rather than -1, because the line does have its one fader; the reason
    // is in LastResult.
    device.card->readResult = kInvalidValue;
    EXPECT_EQ(device.mix->GetMixerVolumeRange(id(device.cdOut), min, max), 0);
    EXPECT_EQ(device.mix->LastResult(), kInvalidValue);
    // Reads still fail with kInvalidValue at this point, so finding kError shows that the refused
    // write was the last result recorded.
    device.card->writeResult = kError;
    EXPECT_FALSE(device.mix->SetMixerVolume(id(device.cdOut), 1));
    EXPECT_EQ(device.mix->LastResult(), kError);
}

// Three ways to lack a single fader: two faders, only a mute switch, and an identifier that was
// not obtained from the card. All three report -1 in the result and in both bounds.
TEST(cMixVolume, ALineWithoutExactlyOneVolumeFaderGivesMinusOne) {
    Device device(Selection::Multiplexer);
    const uint32_t twoFaders = device.card->addSource(device.playback, kSrcAuxiliary, "Aux");
    device.card->addVolume(twoFaders, 1);
    device.card->addVolume(twoFaders, 2);
    const uint32_t noFader = device.card->addSource(device.playback, kSrcLine, "Line");
    device.card->addMute(noFader, false);
    cMix mix(device.system);
    ASSERT_TRUE(mix.OpenMixer(0, 0));
    for (uint32_t line : {twoFaders, noFader, 0x12345678u}) {
        int32_t min = 9, max = 9;
        EXPECT_EQ(mix.GetMixerVolumeRange(id(line), min, max), -1);
        EXPECT_EQ(min, -1);
        EXPECT_EQ(max, -1);
        EXPECT_FALSE(mix.SetMixerVolume(id(line), 5));
    }
    // With two faders it would be possible to set one or both; the counter shows that neither was
    // written.
    EXPECT_EQ(device.card->writes, 0);
}

TEST(cMixMute, SetsAndReadsTheOneMuteSwitch) {
    Device device(Selection::Multiplexer);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    bool mute = true;
    EXPECT_TRUE(device.mix->CheckMixerSpkDesLine(id(device.cdOut), mute, true));
    EXPECT_EQ(device.card->value(device.cdOutMute), 1);
    // The flag is turned to the opposite of the switch before reading, so a true result must come
    // from the card.
    mute = false;
    EXPECT_TRUE(device.mix->CheckMixerSpkDesLine(id(device.cdOut), mute, false));
    EXPECT_TRUE(mute);
    // The switch is still on, yet a failed read must leave the flag at false and report the
    // failure only through the return value.
    device.card->readResult = kError;
    mute = false;
    EXPECT_FALSE(device.mix->CheckMixerSpkDesLine(id(device.cdOut), mute, false));
    EXPECT_FALSE(mute);
}

// With two switches there is no single state to report or set, so both directions fail. The flag
// stays true although both switches are off, which shows that a refused read does not touch it.
TEST(cMixMute, ALineWithTwoMuteSwitchesIsLeftAlone) {
    Device device(Selection::Multiplexer);
    const uint32_t line = device.card->addSource(device.playback, kSrcLine, "Line");
    const uint32_t first = device.card->addMute(line, false);
    const uint32_t second = device.card->addMute(line, false);
    cMix mix(device.system);
    ASSERT_TRUE(mix.OpenMixer(0, 0));
    bool mute = true;
    EXPECT_FALSE(mix.CheckMixerSpkDesLine(id(line), mute, true));
    mute = true;
    EXPECT_FALSE(mix.CheckMixerSpkDesLine(id(line), mute, false));
    EXPECT_TRUE(mute);
    EXPECT_EQ(device.card->writes, 0);
    EXPECT_EQ(device.card->value(first), 0);
    EXPECT_EQ(device.card->value(second), 0);
}

TEST(cMixSelect, AMultiplexerSelectsExactlyTheChosenItem) {
    Device device(Selection::Multiplexer);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    // A multiplexer holds one source at a time, so the request for a non-exclusive selection is
    // overruled: exclusive comes back true and Mic is dropped from the list.
    bool select = true, exclusive = false;
    EXPECT_TRUE(device.mix->SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.card->values(device.list), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_TRUE(exclusive);
    EXPECT_TRUE(select);
    // Muting is not how a multiplexer device selects.
    for (uint32_t mute : device.mutes) EXPECT_EQ(device.card->value(mute), 0);

    // Without apply the current state is reported and nothing is written.
    const int writes = device.card->writes;
    // With apply false, select is an output only. It goes in as false and comes back true for CD,
    // the chosen item, then false for Mic.
    select = false;
    EXPECT_TRUE(device.mix->SelectMixerRecDesLine(id(device.cdIn), select, exclusive, false));
    EXPECT_TRUE(select);
    EXPECT_TRUE(device.mix->SelectMixerRecDesLine(id(device.micIn), select, exclusive, false));
    EXPECT_FALSE(select);
    EXPECT_EQ(device.card->writes, writes);
}

// This list allows several sources at once, so the caller's exclusive flag decides. Starting from
// {1, 0, 1}, a plain selection only adds CD, and exclusive stays false.
TEST(cMixSelect, AMixerListAddsOrSelectsAlone) {
    Device device(Selection::MixerList);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    bool select = true, exclusive = false;
    EXPECT_TRUE(device.mix->SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.card->values(device.list), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_FALSE(exclusive);

    // The same call with exclusive set clears the other two items as well, from {1, 1, 1} to {0,
    // 1, 0}.
    exclusive = true;
    EXPECT_TRUE(device.mix->SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.card->values(device.list), (std::vector<int32_t>{0, 1, 0}));

    // Deselecting without exclusive clears the CD item alone; the others were already 0 after the
    // previous step.
    select = false;
    exclusive = false;
    EXPECT_TRUE(device.mix->SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.card->values(device.list), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_FALSE(select);
}

TEST(cMixSelect, ListSelectionFailures) {
    Device device(Selection::MixerList);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    bool select = true, exclusive = true;
    // A line that no item stands for.
    EXPECT_FALSE(device.mix->SelectMixerRecDesLine(id(device.cdOut), select, exclusive, true));
    // The values cannot be read: recorded.
    device.card->readResult = kInvalidParam;
    EXPECT_FALSE(device.mix->SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.mix->LastResult(), kInvalidParam);
    // The device refuses the write: the selection failed.
    device.card->readResult = kOk;
    // Reads work again, so the call gets as far as the write and fails there; the list must still
    // hold its starting values {1, 0, 1}.
    device.card->writeResult = kError;
    // select is passed by reference and earlier calls may have changed it, so it is set again
    // before reuse.
    select = true;
    EXPECT_FALSE(device.mix->SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.card->values(device.list), (std::vector<int32_t>{1, 0, 1}));
}

// Only multiplexer and mixer lists count as a recording selection. The sources here do have mute
// switches, but with a list of another type present the call fails and writes nothing, not even to
// those switches.
TEST(cMixSelect, ListsOfOtherTypesDoNotSelect) {
    Device device(Selection::Muting);
    device.card->addList(device.recording, kControlSingleSelect, {device.cdIn, device.micIn},
                         {1, 0});
    cMix mix(device.system);
    ASSERT_TRUE(mix.OpenMixer(0, 0));
    bool select = true, exclusive = true;
    EXPECT_FALSE(mix.SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.card->writes, 0);
}

TEST(cMixSelect, WithoutAListTheOtherSourcesAreMuted) {
    Device device(Selection::Muting);
    device.card->addMute(device.lineIn, false);  // every mute switch of a line is set
    cMix mix(device.system);
    ASSERT_TRUE(mix.OpenMixer(0, 0));
    // The counter is cleared so that the total below covers the selection alone.
    device.card->writes = 0;
    bool select = true, exclusive = true;
    EXPECT_TRUE(mix.SelectMixerRecDesLine(id(device.cdIn), select, exclusive, true));
    EXPECT_EQ(device.card->value(device.mutes[0]), 0);
    EXPECT_EQ(device.card->value(device.mutes[1]), 1);
    EXPECT_EQ(device.card->value(device.mutes[2]), 1);
    // One write unmutes CD, one mutes Mic and two mute Line, which has two switches. The values
    // above cover only the first Line switch; the total of 4 accounts for the second.
    EXPECT_EQ(device.card->writes, 4);
    EXPECT_EQ(device.card->value(device.cdOutMute), 0);  // the playback side is not touched

    // Without apply: whether the line is heard.
    select = false;
    // Without a list, a line counts as selected when it is not muted: CD has its switch at 0 and
    // gives true, Mic has it at 1 and gives false.
    EXPECT_TRUE(mix.SelectMixerRecDesLine(id(device.cdIn), select, exclusive, false));
    EXPECT_TRUE(select);
    EXPECT_TRUE(mix.SelectMixerRecDesLine(id(device.micIn), select, exclusive, false));
    EXPECT_FALSE(select);

    // Not selected and not exclusive: the line alone is muted.
    select = false;
    exclusive = false;
    device.card->writes = 0;
    mix.SelectMixerRecDesLine(id(device.micIn), select, exclusive, true);
    // Mic was already muted by the earlier selection, so its value alone proves little; the single
    // write shows that CD and Line were left out.
    EXPECT_EQ(device.card->writes, 1);
    EXPECT_EQ(device.card->value(device.mutes[1]), 1);
}

// The only mute switch sits on the destination itself, which is not a source, so there is nothing
// to select and the call fails.
TEST(cMixSelect, ARecordingDestinationWithoutSourcesSelectsNothing) {
    auto system = std::make_shared<FakeMixerSystem>();
    auto card = system->addDevice();
    card->addMute(card->addDestination(kDstWaveIn, "Recording"), false);
    cMix mix(system);
    ASSERT_TRUE(mix.OpenMixer(0, 0));
    bool select = true, exclusive = true;
    EXPECT_FALSE(mix.SelectMixerRecDesLine(0, select, exclusive, true));
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    EXPECT_EQ(mix.GetMixerRecLineByComponent(kSrcCompactDisc, names, ids), 0);
}

// After a close the members must give their failure values instead of using the released device.
// The speaker volume gives 0, as it does when no speaker destination is found.
TEST(cMixClosed, EveryMemberFailsQuietly) {
    Device device(Selection::Multiplexer);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    device.mix->CloseMixer();
    EXPECT_EQ(device.card->closes, 1);
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    int32_t min = 0, max = 0;
    bool flag = true, exclusive = true;
    EXPECT_EQ(device.mix->GetMixerDst(names, ids), 0);
    EXPECT_EQ(device.mix->GetMixerRecLineByComponent(kSrcCompactDisc, names, ids), 0);
    EXPECT_EQ(device.mix->GetMixerVolumeRange(cMix::kSpeakerLine, min, max), 0);
    EXPECT_FALSE(device.mix->SetMixerVolume(id(device.cdOut), 1));
    EXPECT_FALSE(device.mix->CheckMixerSpkDesLine(id(device.cdOut), flag, true));
    EXPECT_FALSE(device.mix->SelectMixerRecDesLine(id(device.cdIn), flag, exclusive, true));
    // Closing twice must not reach the card again, so the count stays at 1.
    device.mix->CloseMixer();
    EXPECT_EQ(device.card->closes, 1);
}

// If the device refuses to close, cMix has to keep it: the listing still finds both destinations
// afterwards.
TEST(cMixClosed, AFailedCloseKeepsTheMixerOpen) {
    Device device(Selection::Multiplexer);
    ASSERT_TRUE(device.mix->OpenMixer(0, 0));
    device.card->closeResult = kInvalidHandle;
    device.mix->CloseMixer();
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    EXPECT_EQ(device.mix->GetMixerDst(names, ids), 2);
}

// The mixer of a sound card whose elements are held in memory: the whole path below the ALSA
// calls themselves.
class ElementSystem : public MixerSystem {
public:
    // elements_ is declared before state and so is initialised first; the size is taken from the
    // member because the parameter has already been moved from. Each element gets one state entry
    // at the same index.
    explicit ElementSystem(std::vector<AlsaElement> elements)
        : elements_(std::move(elements)),
          state(std::make_shared<std::vector<memory::ElementState>>(elements_.size())) {}

    uint32_t deviceCount() override { return 1; }
    // No object maps to a mixer here, so this system can be opened by device number only.
    MixerResult mixerId(uint32_t, uint32_t, uint32_t&) override { return kBadDeviceId; }
    // The count comes from the same layout builder that open uses, so the capabilities and the
    // opened device agree on the destinations.
    MixerResult devCaps(uint32_t, MixerCaps& caps) override {
        caps.destinations = buildAlsaLayout(elements_).table.destinationCount();
        return kOk;
    }
    // Every open builds a fresh layout over the one shared state, which lets the test inspect what
    // a device wrote.
    MixerResult open(uint32_t, std::unique_ptr<MixerDevice>& device) override {
        device = std::make_unique<ElementMixerDevice>(
            buildAlsaLayout(elements_), std::make_unique<memory::MemoryElements>(state));
        return kOk;
    }

    std::vector<AlsaElement> elements_;
    std::shared_ptr<std::vector<memory::ElementState>> state;
};

TEST(cMixOnAlsaElements, SelectsTheCdLineAsTheInputPanelDoes) {
    using memory::element;
    // One round has a "Capture Source" element that chooses among named items; the other has none,
    // and the choice shows in the capture switches of CD and Mic.
    for (bool enumerated : {true, false}) {
        std::vector<AlsaElement> elements{element("Master", true, true, false, false),
                                          element("CD", true, true, true, !enumerated),
                                          element("Mic", true, true, true, !enumerated),
                                          element("Capture", false, false, true, true)};
        if (enumerated)
            elements.push_back(
                element("Capture Source", false, false, false, false, {"Mic", "CD"}));
        auto system = std::make_shared<ElementSystem>(elements);
        auto& state = *system->state;
        // Index 2 is Mic. It starts as the captured source, so an exclusive choice of CD has
        // something to turn off.
        state[2].captureOn = true;
        cMix mix(system);
        ASSERT_TRUE(mix.OpenMixer(0, 0));

        std::vector<std::string> names;
        std::vector<int32_t> ids;
        ASSERT_EQ(mix.GetMixerSpkLineByComponent(kSrcCompactDisc, names, ids), 1);
        int32_t min = 0, max = 0;
        mix.GetMixerVolumeRange(ids[0], min, max);
        EXPECT_TRUE(mix.SetMixerVolume(ids[0], 45874));
        // The fader value 45874 arrives as 22 in the element's own steps, so the layers below cMix
        // convert the scale.
        EXPECT_EQ(state[1].playbackVolume, 22);
        bool mute = true;
        EXPECT_TRUE(mix.CheckMixerSpkDesLine(ids[0], mute, true));
        // The sense is inverted on the way down: mute true turns the playback switch off.
        EXPECT_FALSE(state[1].playbackOn);

        ASSERT_EQ(mix.GetMixerRecLineByComponent(kSrcCompactDisc, names, ids), 1);
        EXPECT_EQ(names, std::vector<std::string>{"CD"});
        bool select = true, exclusive = true;
        EXPECT_TRUE(mix.SelectMixerRecDesLine(ids[0], select, exclusive, true));
        if (enumerated) {
            // Item 1 is "CD" in the list {"Mic", "CD"}; element 4 is the "Capture Source" appended
            // for this round.
            EXPECT_EQ(state[4].item, 1u);
        } else {
            EXPECT_TRUE(state[1].captureOn);
            EXPECT_FALSE(state[2].captureOn);
        }
    }
}

// Uses the default constructor and therefore the machine's real devices, which is why it is
// skipped where a sound card exists. With none, OpenMixer refuses before any call and LastResult
// keeps its initial kOk.
TEST(cMixOnAlsa, WithoutASoundCardOpenMixerFails) {
    if (alsaMixerSystem()->deviceCount() != 0) GTEST_SKIP() << "this machine has a sound card";
    cMix mix;
    EXPECT_FALSE(mix.OpenMixer(0, 0));
    EXPECT_EQ(mix.LastResult(), kOk);  // no mixer call was made
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    EXPECT_EQ(mix.GetMixerRecLineByComponent(kSrcCompactDisc, names, ids), 0);
}

}  // namespace
}  // namespace soundio
