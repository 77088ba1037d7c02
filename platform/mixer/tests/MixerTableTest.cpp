/*
 * Tests line lookup in a MixerTable, then the checks a device makes on control calls. The fixture
 * builds a table with two destinations, and find() sends queries to it through lineInfo(). The
 * last test uses no fixture: it builds a card in a FakeMixerSystem, opens it as device 0 and
 * expects mismatched calls to return an error and write nothing.
 */
#include "platform/mixer/MixerTable.h"

#include <gtest/gtest.h>

#include "platform/mixer/FakeMixer.h"

namespace platform::mixer {
namespace {

class MixerTableTest : public ::testing::Test {
protected:
    // The call order fixes the indexes used below: Speakers is destination 0 with Wave as source 0
    // and CD as source 1; Recording is destination 1 with CD as source 0.
    MixerTableTest() {
        speakers = table.addDestination(kDstSpeakers, "Speakers", kTargetWaveOut);
        wave = table.addSource(speakers, kSrcWaveOut, "Wave");
        recording = table.addDestination(kDstWaveIn, "Recording", kTargetWaveIn);
        cd = table.addSource(recording, kSrcCompactDisc, "CD");
        // Added after the CD under Recording, so a search by component type in insertion order
        // would find the wrong one first.
        table.addSource(speakers, kSrcCompactDisc, "CD");
    }

    // The value goes in as destination, line id, component type and target type alike, so the
    // selector alone decides how it is read.
    MixerResult find(LineSelector selector, uint32_t value, uint32_t source, MixerLine& line) {
        LineQuery query;
        query.selector = selector;
        query.destination = value;
        query.source = source;
        query.lineId = value;
        query.componentType = value;
        query.target.type = value;
        return table.lineInfo(query, line);
    }

    MixerTable table;
    uint32_t speakers = 0, wave = 0, recording = 0, cd = 0;
};

TEST_F(MixerTableTest, LooksUpLinesByEverySelector) {
    MixerLine line;
    ASSERT_EQ(find(LineSelector::Destination, 1, 0, line), kOk);
    EXPECT_EQ(line.lineId, recording);
    EXPECT_EQ(line.connections, 1u);
    ASSERT_EQ(find(LineSelector::Source, 0, 1, line), kOk);
    EXPECT_EQ(line.name, "CD");
    EXPECT_EQ(line.destination, 0u);
    ASSERT_EQ(find(LineSelector::LineId, wave, 0, line), kOk);
    EXPECT_EQ(line.name, "Wave");
    // The first line of a type, in destination order: the CD under the speakers.
    ASSERT_EQ(find(LineSelector::ComponentType, kSrcCompactDisc, 0, line), kOk);
    EXPECT_EQ(line.destination, 0u);
    ASSERT_EQ(find(LineSelector::TargetType, kTargetWaveIn, 0, line), kOk);
    EXPECT_EQ(line.lineId, recording);
}

TEST_F(MixerTableTest, MissingLinesAreInvalid) {
    MixerLine line;
    EXPECT_EQ(find(LineSelector::Destination, 2, 0, line), kInvalidLine);
    // Recording has one source, at index 0, so index 1 is already past the end.
    EXPECT_EQ(find(LineSelector::Source, 1, 1, line), kInvalidLine);
    EXPECT_EQ(find(LineSelector::LineId, 0x80040000, 0, line), kInvalidLine);
    EXPECT_EQ(find(LineSelector::ComponentType, kDstHeadphones, 0, line), kInvalidLine);
    std::vector<MixerControl> controls;
    EXPECT_EQ(table.lineControls(12345, controls), kInvalidLine);
}

TEST(TableMixerDevice, ValueCallsMustMatchTheControl) {
    FakeMixerSystem system;
    auto card = system.addDevice();
    const uint32_t dest = card->addDestination(kDstWaveIn, "Recording");
    const uint32_t cd = card->addSource(dest, kSrcCompactDisc, "CD");
    const uint32_t mic = card->addSource(dest, kSrcMicrophone, "Mic");
    const uint32_t volume = card->addVolume(cd, 100);
    const uint32_t list = card->addList(dest, kControlMux, {cd, mic}, {1, 0});
    std::unique_ptr<MixerDevice> device;
    ASSERT_EQ(system.open(0, device), kOk);

    std::vector<int32_t> values;
    EXPECT_EQ(device->getValues(99, 0, values), kInvalidControl);
    // The list has two items, so a count of 1 is refused; so is a count of 2 with one value.
    EXPECT_EQ(device->getValues(list, 1, values), kInvalidParam);
    EXPECT_EQ(device->setValues(list, 2, std::vector<int32_t>{1}), kInvalidParam);
    EXPECT_EQ(device->setValues(volume, 0, std::vector<int32_t>{1, 2}), kInvalidParam);
    std::vector<ListText> texts;
    EXPECT_EQ(device->listTexts(volume, 0, texts), kInvalidParam);
    ASSERT_EQ(device->listTexts(list, 2, texts), kOk);
    EXPECT_EQ(texts[1].param1, mic);
    EXPECT_EQ(texts[1].name, "Mic");
    EXPECT_EQ(card->writes, 0);
}

}  // namespace
}  // namespace platform::mixer
