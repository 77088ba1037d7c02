// Properties of the control: the coupled position trios, notices, a new control's values, and
// the round trip through a property bag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "runtime/Errors.h"
#include "wavelume/Members.h"
#include "wavelume/WavelumeCtl.h"
#include "wavelume/host/WavelumeHost.h"
#include "wavelume/tests/ControlTestKit.h"

namespace wavelume {
namespace {

using runtime::Variant;

// Drives one control through both routes: format() and props() touch the stored fields directly,
// while get() and put() go through invokeMember by member id, as a host would. Only the second
// route runs the setters, so a test that checks notices or errors must use put() or call a setter
// itself.
class PropertiesTest : public testing::Test {
protected:
    // Writes the three fields straight into the properties, so preparing a format computes no
    // position and leaves site.keys empty.
    void format(int32_t fs, int16_t bits, int16_t channels) {
        ctl->props().SamplesPerSec = fs;
        ctl->props().BitsPerSample = bits;
        ctl->props().Channels = channels;
    }
    // A property get passes no arguments and takes its result through the last pointer; put() is
    // the mirror image, with one argument and no result.
    Variant get(int32_t id) {
        Variant v;
        invokeMember(*ctl, id, kPropertyGet, nullptr, 0, &v);
        return v;
    }
    void put(int32_t id, Variant v) { invokeMember(*ctl, id, kPropertyPut, &v, 1, nullptr); }

    // Declared before ctl because the control is given a pointer to it: members are destroyed in
    // reverse order, so the site outlives the control.
    testkit::RecordingSite site;
    std::unique_ptr<WavelumeCtl> ctl = std::make_unique<WavelumeCtl>(&site, nullptr);
};

// The order matters: the test tells the start trio from the current one by comparing with
// StartTime, so a new setter has to go on the correct side of it.
enum class Setter { Time, Bytes, Frame, StartTime, StartBytes, StartFrame };

// One call and the trio expected after it. The value is a double for every setter and is cast to
// int32_t for those that take bytes or a frame.
struct TrioCase {
    const char* name;
    int32_t fs;
    int16_t bits, channels;
    Setter setter;
    double value;
    double time;
    int32_t bytes, frame;
};

// googletest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const TrioCase& c, std::ostream* os) { *os << c.name; }

class TrioTest : public PropertiesTest, public testing::WithParamInterface<TrioCase> {};

// Bytes and time count from 0 but frames count from 1. At 22050 Hz, 16-bit stereo, a second is
// 88200 bytes and a frame 4, so 1.5 s is byte 132300 and frame 132300 / 4 + 1 = 33076.
TEST_P(TrioTest, EachSetterComputesTheOtherTwo) {
    const TrioCase& c = GetParam();
    format(c.fs, c.bits, c.channels);
    ctl->props().StartPlayNumberPerSample = 77;  // a zero format keeps it for StartPlayPosition only
    const bool start = c.setter >= Setter::StartTime;
    switch (c.setter) {
    case Setter::Time: ctl->setTimePosition(c.value); break;
    case Setter::Bytes: ctl->setPosition(static_cast<int32_t>(c.value)); break;
    case Setter::Frame: ctl->setNumberPerSample(static_cast<int32_t>(c.value)); break;
    case Setter::StartTime: ctl->setStartPlay(c.value); break;
    case Setter::StartBytes: ctl->setStartPlayPosition(static_cast<int32_t>(c.value)); break;
    case Setter::StartFrame: ctl->setStartPlayNumberPerSample(static_cast<int32_t>(c.value)); break;
    }
    const Properties& p = ctl->props();
    EXPECT_NEAR(start ? p.StartPlay : p.TimePosition, c.time, 1e-9);
    EXPECT_EQ(start ? p.StartPlayPosition : p.position, c.bytes);
    EXPECT_EQ(start ? p.StartPlayNumberPerSample : p.NumberPerSample, c.frame);
}

// The route decides the rounding. From bytes the frame division truncates: byte 6 of 4-byte frames
// gives 1 + 1 = 2, and byte -1 gives 0 + 1 = 1. From time the 1 is added before rounding half to
// even: 0.25 s at 2 Hz is 0.5 + 1 = 1.5, which becomes 2. With a zero in the format the derived
// time and bytes are 0 and the derived frame is 1, except that StartBytes leaves its frame alone.
INSTANTIATE_TEST_SUITE_P(Cases, TrioTest, testing::Values(
    TrioCase{"time_1_5s_22050_stereo", 22050, 16, 2, Setter::Time, 1.5, 1.5, 132300, 33076},
    TrioCase{"bytes_132300", 22050, 16, 2, Setter::Bytes, 132300, 1.5, 132300, 33076},
    TrioCase{"frame_33076", 22050, 16, 2, Setter::Frame, 33076, 1.5, 132300, 33076},
    TrioCase{"bytes_6_at_44100", 44100, 16, 2, Setter::Bytes, 6, 6.0 / 176400, 6, 2},
    TrioCase{"bytes_minus_1_truncates", 44100, 16, 2, Setter::Bytes, -1, -1.0 / 176400, -1, 1},
    TrioCase{"half_frame_goes_to_even", 2, 16, 1, Setter::Time, 0.25, 0.25, 1, 2},
    TrioCase{"bytes_10_8bit_mono", 8000, 8, 1, Setter::Bytes, 10, 10.0 / 8000, 10, 11},
    TrioCase{"time_zero_format", 0, 0, 0, Setter::Time, 3, 3, 0, 1},
    TrioCase{"bytes_zero_format", 0, 16, 2, Setter::Bytes, 40, 0, 40, 1},
    TrioCase{"frame_zero_format", 44100, 16, 0, Setter::Frame, 9, 0, 0, 9},
    TrioCase{"start_time", 22050, 16, 2, Setter::StartTime, 1.5, 1.5, 132300, 33076},
    TrioCase{"start_bytes_zero_format_keeps_frame", 0, 16, 2, Setter::StartBytes, 40, 0, 40, 77},
    TrioCase{"start_frame", 22050, 16, 2, Setter::StartFrame, 33076, 1.5, 132300, 33076}),
    [](const auto& info) { return std::string(info.param.name); });

// Four bits mono make 4 / 8 = 0 whole bytes a frame, while the byte rate, 4 * 8000 / 8 = 4000, is
// still usable. The setter therefore stores position 10 and time 0.0025 before the frame division
// throws, and the frame stays 5.
TEST_F(PropertiesTest, ABytePositionWithLessThanAByteAFrameIsDivisionByZeroAfterStoringTheTime) {
    format(8000, 4, 1);
    ctl->props().NumberPerSample = 5;
    try {
        put(IdPosition, int32_t{10});
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::ErrDivisionByZero);
    }
    EXPECT_EQ(ctl->props().position, 10);
    EXPECT_DOUBLE_EQ(ctl->props().TimePosition, 10 / (4 * 8000 / 8.0));
    EXPECT_EQ(ctl->props().NumberPerSample, 5);
    EXPECT_TRUE(site.keys.empty());  // a failed setter sends no notice
}

// The time setter stores the time first, then converts it to bytes, then to a frame. The throw
// comes at the bytes, so the seeded 3 and 4 must survive; reordering those steps would change what
// a caller finds after the error.
TEST_F(PropertiesTest, AnOverflowKeepsWhatWasStoredBeforeIt) {
    format(44100, 16, 2);
    ctl->props().position = 3;
    ctl->props().NumberPerSample = 4;
    try {
        put(IdTimePosition, 1e6);  // 176400000000 bytes do not fit 32 bits
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::ErrOverflow);
    }
    EXPECT_EQ(ctl->props().TimePosition, 1e6);
    EXPECT_EQ(ctl->props().position, 3);
    EXPECT_EQ(ctl->props().NumberPerSample, 4);
    EXPECT_TRUE(site.keys.empty());
}

// One Position notice covers the whole trio, although the setter also writes the time and the
// frame. Channels and SamplesPerSec are stored silently, which the final get confirms for
// Channels.
TEST_F(PropertiesTest, SettersNotifyByKeyExceptTheSampleFormat) {
    put(IdPosition, int32_t{0});
    put(IdCursorWidth, int32_t{3});
    put(IdChannels, int16_t{2});
    put(IdSamplesPerSec, int32_t{8000});
    EXPECT_EQ(site.keys, (std::vector<std::string>{"Position", "CursorWidth"}));
    EXPECT_EQ(get(IdChannels).toLong(), 2);
}

TEST_F(PropertiesTest, ANewControlGetsItsDefaultsWithoutNotices) {
    EXPECT_EQ(get(IdChannelType).text(), "Stereo");  // all zero before: Channels 0
    ctl->InitProperties();
    EXPECT_TRUE(site.keys.empty());
    // The type of each value is part of the expectation: flags are int16_t with -1 for true, and
    // colours and counts are int32_t. Changing a literal's width here changes the test.
    const struct {
        int32_t id;
        Variant value;
    } expected[] = {
        {IdBackCollor, int32_t{0}}, {IdTrackLeftCollor, int32_t{0x00FF00}}, {IdTrackRightCollor, int32_t{0x0000FF}},
        {IdTrackLeftCaption, "Track Left"}, {IdTrackRightCaption, "Track Right"},
        {IdLineSeparatorCollor, int32_t{0xFFFF80}}, {IdLineSeparatorVisible, int16_t{-1}},
        {IdIntervalDisplay, int32_t{50}}, {IdNumberPerSample, int32_t{1}}, {IdStartPlayNumberPerSample, int32_t{1}},
        {IdClosePlay, int16_t{-1}}, {IdPause, int16_t{0}}, {IdCursorCollor, int32_t{0xFF80FF}},
        {IdSamplesPerSec, int32_t{22050}}, {IdBitsPerSample, int16_t{16}}, {IdChannels, int16_t{1}},
        {IdSamplesAmount, int32_t{0}}, {IdMediaTimeLength, 0.0}, {IdChannelType, "Mono"},
    };
    for (const auto& e : expected) {
        const Variant v = get(e.id);
        EXPECT_EQ(v.type(), e.value.type()) << std::hex << e.id;
        EXPECT_EQ(v.toText(), e.value.toText()) << std::hex << e.id;
    }
    // PlaingTime yields an object rather than a plain value, so it is checked apart from the
    // table; the cast gives null if the object is not a TimeCount.
    auto time = std::dynamic_pointer_cast<TimeCount>(get(IdPlaingTime).object());
    ASSERT_TRUE(time);
    EXPECT_EQ(time->Elapsed, "");
    EXPECT_EQ(time->Remainig, "");
}

// Writing and reading have separate defaults. A value equal to its write default leaves no key,
// and ReadProperties fills a missing key from its own default, as with the caption "Track Right".
TEST_F(PropertiesTest, TheBagKeepsOnlyWhatDiffersFromTheWriteDefaults) {
    ctl->InitProperties();
    put(IdPause, int16_t{-1});
    put(IdTrackRightVisible, int16_t{-1});
    put(IdTrackLeftCaption, "Left");
    put(IdCursorWidth, int32_t{4});
    host::MemoryPropertyBag bag;
    ctl->WriteProperties(bag);
    // A true Pause equals its write default and is not kept; ClosePlay true is.
    std::vector<std::string> keys;
    for (const auto& [key, value] : bag.values()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ClosePlay", "CursorWidth", "TrackLeftCaption", "TrackRightVisible"}));

    // This control never runs InitProperties, so the values checked below come from
    // ReadProperties. It shares the site, hence the clearing just before the load: the notices
    // counted are those of the load alone.
    WavelumeCtl loaded(&site, nullptr);
    site.keys.clear();
    loaded.ReadProperties(bag);
    const Properties& p = loaded.props();
    EXPECT_TRUE(p.ClosePlay);
    EXPECT_FALSE(p.Pause);
    EXPECT_FALSE(p.TrackLeftVisible);
    EXPECT_TRUE(p.TrackRightVisible);
    EXPECT_EQ(p.TrackLeftCaption, "Left");
    EXPECT_EQ(p.TrackRightCaption, "Track Right");
    EXPECT_EQ(p.CursorWidth, 4);
    EXPECT_EQ(p.TrackLeftCollor, 0x00FF00);
    // Every key is assigned through its setter, in the read order.
    ASSERT_EQ(site.keys.size(), 26u);
    EXPECT_EQ(site.keys.front(), "ClosePlay");
    EXPECT_EQ(site.keys[16], "NumberPerSample");
    EXPECT_EQ(site.keys[17], "Position");
}

// The control's format is still all zero here, so Position 400 gives time 0 and frame 1, and
// StartPlayNumberPerSample 9 gives time 0 and byte 0. Position is read after NumberPerSample, so
// the frame it computes replaces the one read before it.
TEST_F(PropertiesTest, LoadingTheHostsBagLeavesTheTriosAsTheirLastValueDecides) {
    host::MemoryPropertyBag bag({{"ClosePlay", Variant(int16_t{-1})}, {"Pause", Variant(int16_t{0})},
                                 {"Position", Variant(int32_t{400})}, {"StartPlayNumberPerSample", Variant(int32_t{9})}});
    ctl->ReadProperties(bag);
    const Properties& p = ctl->props();
    EXPECT_TRUE(p.ClosePlay);
    EXPECT_EQ(p.TimePosition, 0);
    EXPECT_EQ(p.position, 400);
    EXPECT_EQ(p.NumberPerSample, 1);
    EXPECT_EQ(p.StartPlay, 0);
    EXPECT_EQ(p.StartPlayPosition, 0);
    EXPECT_EQ(p.StartPlayNumberPerSample, 9);
    EXPECT_EQ(ctl->ChannelType(), "Stereo");

    host::MemoryPropertyBag empty;
    ctl->ReadProperties(empty);
    EXPECT_FALSE(ctl->props().ClosePlay);  // a bag without the key reads false
}

// The last argument is the number of points. A mono setup resizes only the left array, so the
// right one keeps its 5 points from the stereo call, and code that reads it must look at Channels
// first.
TEST_F(PropertiesTest, SetupSizesThePointArraysAndKeepsTheRightOneForMono) {
    ctl->Setup(44100, 16, 2, 5);
    EXPECT_EQ(ctl->leftPoints().size(), 5u);
    EXPECT_EQ(ctl->rightPoints().size(), 5u);
    ctl->Setup(8000, 8, 1, 3);
    EXPECT_EQ(ctl->leftPoints().size(), 3u);
    EXPECT_EQ(ctl->rightPoints().size(), 5u);
    EXPECT_EQ(ctl->props().SamplesPerSec, 8000);
    try {
        ctl->Setup(11025, 16, 1, 0);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::ErrInvalidArgument);
    }
    EXPECT_EQ(ctl->props().SamplesPerSec, 11025);  // the setters ran first
    EXPECT_EQ(ctl->leftPoints().size(), 3u);
}

TEST_F(PropertiesTest, VolumeAndBalanceOutOfRangeAreInvalidArguments) {
    ctl->WaveVolume(-600);
    ctl->WaveBalance(10000);
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one braced list. Both values lie one step outside
    // the range, and the earlier settings must survive.
    for (auto call : {+[](WavelumeCtl& c) { c.WaveVolume(1); }, +[](WavelumeCtl& c) { c.WaveBalance(-10001); }}) {
        try {
            call(*ctl);
            FAIL();
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), runtime::ErrInvalidArgument);
        }
    }
    EXPECT_EQ(ctl->player()->WaveVolume(), -600);
    EXPECT_EQ(ctl->player()->WaveBalance(), 10000);
}

TEST_F(PropertiesTest, TheControlsWidgetKeepsTheSurfaceCoveringIt) {
    QWidget parent;
    WavelumeCtl onParent(&site, &parent);
    // Shown after the control is built, so the child widget becomes visible with its parent and Qt
    // delivers each resize event at once instead of holding it back until the widget is shown.
    parent.show();
    for (QSize size : {QSize(287, 45), QSize(10, 300), QSize(1, 1)}) {
        onParent.widget()->resize(size);
        EXPECT_EQ(onParent.widget()->picture1()->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(onParent.widget()->picture1()->image().size(), size);
    }
}

}  // namespace
}  // namespace wavelume
