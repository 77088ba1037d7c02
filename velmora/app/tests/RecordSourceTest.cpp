// Choosing the CD line as the live input on a fake sound card.
#include <gtest/gtest.h>

#include "platform/mixer/FakeMixer.h"
#include "velmora/app/RecordSource.h"

namespace velmora {
namespace {

using namespace platform::mixer;

struct Card {
    // `cdLines` CD sources on each side, each with a volume fader of range 0..65535 and a mute
    // switch; Mic and CD are the recording choices.
    explicit Card(int cdLines) : system(std::make_shared<FakeMixerSystem>()), card(system->addDevice()) {
        const uint32_t playback = card->addDestination(kDstSpeakers, "Volume Control");
        const uint32_t recording = card->addDestination(kDstWaveIn, "Recording Control");
        const uint32_t mic = card->addSource(recording, kSrcMicrophone, "Microphone");
        std::vector<uint32_t> choices{mic};
        for (int i = 0; i < cdLines; ++i) {
            const uint32_t out = card->addSource(playback, kSrcCompactDisc, "CD Audio");
            outVolumes.push_back(card->addVolume(out, 1000));
            outMutes.push_back(card->addMute(out, false));
            const uint32_t in = card->addSource(recording, kSrcCompactDisc, "CD Audio");
            inVolumes.push_back(card->addVolume(in, 1000));
            choices.push_back(in);
        }
        std::vector<int32_t> values(choices.size(), 0);
        values[0] = 1;
        list = card->addList(recording, kControlMux, choices, values);
    }
    std::shared_ptr<FakeMixerSystem> system;
    std::shared_ptr<FakeMixerCard> card;
    std::vector<uint32_t> outVolumes, outMutes, inVolumes;
    uint32_t list = 0;
};

TEST(RecordSource, CdLineIsMutedForPlaybackAndTheOnlyRecordingChoice) {
    Card c(1);
    SelectRecordSource("CD", c.system);
    EXPECT_EQ(c.card->value(c.outVolumes[0]), 45874);  // 70 % of 65535 = 45874.5, halves to even
    EXPECT_EQ(c.card->value(c.outMutes[0]), 1);
    EXPECT_EQ(c.card->value(c.inVolumes[0]), 9830);  // 15 % of 65535 = 9830.25
    EXPECT_EQ(c.card->values(c.list), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(c.card->opens, c.card->closes);
}

TEST(RecordSource, TwoCdLinesOrNoneLeaveTheCardAsItWas) {
    for (int lines : {0, 2}) {
        Card c(lines);
        SelectRecordSource("CD", c.system);
        EXPECT_EQ(c.card->writes, 0) << lines;
    }
}

TEST(RecordSource, NoMixerIsSilent) {
    SelectRecordSource("CD", std::make_shared<FakeMixerSystem>());
}

}  // namespace
}  // namespace velmora
