/*
 * Plays sound buffers on a manual output and compares the mixed samples, cursors and events with
 * values worked out by hand. A test fills a buffer, starts it, advances the output by a number of
 * frames and then reads the output or dispatches the event queue. Nothing moves between these
 * steps, so results are exact to the frame. Further tests cover changes timed by the output's
 * clock, refilling a looping buffer, refused arguments and an output that cannot be opened.
 */
#include "platform/audio/SoundBuffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <utility>

#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"

using namespace platform::audio;
using audiotest::ManualRig;
using audiotest::pcm16;

namespace {

constexpr uint32_t kAllControls = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                                  DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GETCURRENTPOSITION2;

class SoundBufferTest : public testing::Test {
protected:
    // A stereo 16-bit buffer of `frames` frames holding `left`/`right` sample pairs.
    std::shared_ptr<SoundBuffer> makeBuffer(uint32_t frames, uint32_t rate = 44100,
                                            const std::vector<int16_t>& samples = {}) {
        // A frame is two 16-bit samples, so 4 bytes; the cursor and mark offsets in the tests
        // below use the same factor.
        BufferDesc desc{kAllControls, frames * 4, pcm16Format(2, rate)};
        auto buffer = rig.device->createSoundBuffer(desc);
        if (!samples.empty()) {
            buffer->write(0, pcm16(samples));
        }
        return buffer;
    }
    static std::vector<int16_t> constant(uint32_t frames, int16_t value) {
        return std::vector<int16_t>(2 * frames, value);
    }
    // A stereo ramp: frame i holds (i, -i).
    static std::vector<int16_t> ramp(uint32_t frames) {
        std::vector<int16_t> s;
        for (uint32_t i = 0; i < frames; ++i) {
            s.push_back(static_cast<int16_t>(i));
            s.push_back(static_cast<int16_t>(-static_cast<int>(i)));
        }
        return s;
    }
    // Advances one frame at a time, recording at which frame count each event arrives.
    std::vector<std::pair<int, int32_t>> runFrames(int frames) {
        std::vector<std::pair<int, int32_t>> seen;
        for (int f = 1; f <= frames; ++f) {
            rig.output->advance(1);
            // Handlers made by event() put their ids in `arrived`, and the loop goes on until that
            // list is empty and dispatch() delivers nothing more. Ids left in `arrived` by an
            // earlier dispatch would be reported at frame 1, so callers start with it empty.
            while (!arrived.empty() || rig.events->dispatch() > 0) {
                for (int32_t id : arrived) {
                    seen.emplace_back(f, id);
                }
                arrived.clear();
            }
        }
        return seen;
    }
    // The returned event appends its own id to `arrived` when dispatched, which lets tests tell
    // several events apart.
    int32_t event() {
        return rig.events->createEvent([this](int32_t id) { arrived.push_back(id); });
    }

    ManualRig rig;
    std::vector<int32_t> arrived;
};

struct LevelCase {
    int32_t volume;
    int32_t pan;
    int16_t left;
    int16_t right;
};

class MixLevels : public SoundBufferTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(MixLevels, ConstantSignalComesOutAtTheGainLawLevel) {
    const LevelCase c = GetParam();
    auto buffer = makeBuffer(100, 44100, constant(100, 10000));
    buffer->setPan(c.pan);
    buffer->setVolume(c.volume);
    buffer->play(DSBPLAY_LOOPING);
    rig.output->advance(50);
    EXPECT_EQ(rig.left(49), c.left);
    EXPECT_EQ(rig.right(49), c.right);
}

// At volume -600 and pan 3000 the left level is 10000 * 10^-1.8 = 158.5, which comes out as 158,
// and the right is 10000 * 10^-0.3 = 5011.9, which comes out as 5012.
INSTANTIATE_TEST_SUITE_P(Table, MixLevels,
                         testing::Values(LevelCase{0, 0, 10000, 10000},
                                         LevelCase{-600, 3000, 158, 5012},  // 10^-1.8 and 10^-0.3
                                         LevelCase{-600, -3000, 5012, 158},
                                         LevelCase{-10000, 0, 0, 0},
                                         LevelCase{0, 10000, 0, 10000}));

TEST_F(SoundBufferTest, BuffersAtTheirOwnRatesAreSummedAndClipped) {
    auto a = makeBuffer(100, 44100, constant(100, 1000));
    auto b = makeBuffer(100, 22050, constant(100, 2000));
    auto loud = makeBuffer(100, 11025, constant(100, 32000));
    a->play(DSBPLAY_LOOPING);
    b->play(DSBPLAY_LOOPING);
    // Constant signals keep their value at whatever rate they are read, so the sum is 1000 + 2000
    // = 3000 despite the different rates.
    rig.output->advance(10);
    EXPECT_EQ(rig.left(9), 3000);
    // The sum is now 35000, which must stop at the 16-bit maximum instead of wrapping to a
    // negative sample.
    loud->play(DSBPLAY_LOOPING);
    rig.output->advance(10);
    EXPECT_EQ(rig.right(19), 32767);
}

TEST_F(SoundBufferTest, LoopingNotificationsArriveInOrderAtTheEndOfEachBlock) {
    auto buffer = makeBuffer(400);
    std::vector<NotifyPosition> marks;
    std::vector<int32_t> ids;
    for (uint32_t i = 0; i < 4; ++i) {
        ids.push_back(event());
        marks.push_back({(i + 1) * 400 - 1, ids.back()});  // last byte of each 100-frame block
    }
    // Each id moves with its offset, so ids[i] still belongs to block i and the expected order
    // below is unchanged.
    std::swap(marks[0], marks[2]);  // given out of order
    buffer->setNotificationPositions(rig.events, marks);
    buffer->play(DSBPLAY_LOOPING);

    const auto seen = runFrames(900);
    std::vector<std::pair<int, int32_t>> expected;
    // 900 frames are two rounds of the 400-frame buffer plus one block, so nine block ends pass
    // and the ninth signals ids[0] again.
    for (int n = 0; n < 9; ++n) {
        expected.emplace_back(100 * (n + 1), ids[n % 4]);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(SoundBufferTest, StopNotificationAtTheNaturalEndAndOnStop) {
    auto buffer = makeBuffer(100, 44100, ramp(100));
    const int32_t stopped = event();
    buffer->setNotificationPositions(rig.events, {{DSBPN_OFFSETSTOP, stopped}});

    buffer->play(0);
    EXPECT_EQ(buffer->status(), DSBSTATUS_PLAYING);
    // Running 50 frames past the end shows that the stop is signalled once, at frame 100, and not
    // again in the silence.
    EXPECT_EQ(runFrames(150), (std::vector<std::pair<int, int32_t>>{{100, stopped}}));
    EXPECT_EQ(buffer->status(), 0u);
    EXPECT_EQ(buffer->currentPosition().play, 0u);
    EXPECT_EQ(rig.left(99), 99);
    EXPECT_EQ(rig.left(100), 0);  // silence after the end

    // The natural end put the position back to 0, so this start plays from the beginning.
    buffer->play(DSBPLAY_LOOPING);
    EXPECT_EQ(buffer->status(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    rig.output->advance(30);
    buffer->stop();
    buffer->stop();  // a stopped buffer signals nothing more
    EXPECT_EQ(rig.events->dispatch(), 1);
    // runFrames emptied `arrived`, so the single id here comes from the first of the two stop()
    // calls.
    EXPECT_EQ(arrived, std::vector<int32_t>{stopped});
    EXPECT_EQ(buffer->currentPosition().play, 30u * 4);  // stop keeps the position
}

TEST_F(SoundBufferTest, PlayAndWriteCursors) {
    auto buffer = makeBuffer(1000);
    EXPECT_EQ(buffer->currentPosition().play, 0u);
    EXPECT_EQ(buffer->currentPosition().write, 0u);

    buffer->play(DSBPLAY_LOOPING);
    rig.output->advance(300);
    Cursors c = buffer->currentPosition();
    EXPECT_EQ(c.play, 300u * 4);
    EXPECT_EQ(c.write, (300u + 441) * 4);  // one period ahead of the play cursor

    rig.output->advance(400);  // the write cursor wraps before the play cursor does
    c = buffer->currentPosition();
    EXPECT_EQ(c.play, 700u * 4);
    // 700 + 441 = 1141 frames, which is frame 141 of the next round.
    EXPECT_EQ(c.write, (700u + 441 - 1000) * 4);

    // 441 output frames at half speed are 220.5 buffer frames, and the cursor counts the partly
    // used one, giving 221.
    buffer->setFrequency(22050);  // half as many buffer frames per period
    EXPECT_EQ(buffer->currentPosition().write, (700u + 221) * 4);

    buffer->stop();
    // Positions are cut down to whole frames: 42 / 4 is 10, so both cursors read byte 40. On a
    // stopped buffer the write cursor has no lead.
    buffer->setCurrentPosition(42);  // inside frame 10
    c = buffer->currentPosition();
    EXPECT_EQ(c.play, 40u);
    EXPECT_EQ(c.write, 40u);
    buffer->setCurrentPosition(4000);  // the end is the start
    EXPECT_EQ(buffer->currentPosition().play, 0u);
    try {
        // The buffer is 4000 bytes long; the length itself is still accepted, one byte more is
        // not.
        buffer->setCurrentPosition(4001);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), DSERR_INVALIDPARAM);
    }
}

TEST_F(SoundBufferTest, HalfTheFrequencyPlaysAtHalfSpeed) {
    auto buffer = makeBuffer(100, 44100, ramp(100));
    const int32_t stopped = event();
    buffer->setNotificationPositions(rig.events, {{DSBPN_OFFSETSTOP, stopped}});
    buffer->setFrequency(22050);
    buffer->play(0);

    rig.output->advance(50);
    EXPECT_EQ(buffer->currentPosition().play, 25u * 4);
    // Output frame n reads buffer position n / 2, so frame 20 gives 10, frame 21 falls on 10.5 and
    // frame 23 on 11.5. Ties go to the even number, hence 10 and -12.
    EXPECT_EQ(rig.left(20), 10);
    EXPECT_EQ(rig.left(21), 10);  // halfway between 10 and 11, rounded to even
    EXPECT_EQ(rig.right(23), -12);  // -11.5
    // 100 buffer frames last 200 output frames at half speed. 50 have been played, so the stop
    // comes 150 frames into this run.
    EXPECT_EQ(runFrames(200), (std::vector<std::pair<int, int32_t>>{{150, stopped}}));  // 200 frames in all
}

// A pan or volume set while playing lands at the frame of its time within the next mix, however
// long the mix: here one frame a millisecond, a mix of 100 frames each 100 ms. One set just
// before a stop holds from the next start.
TEST_F(SoundBufferTest, PanAndVolumeLandAtTheFrameOfTheirTime) {
    struct Change {
        int ms;
        bool pan;
        int32_t value;
    };
    // Milliseconds here are also output frame numbers, because the rig below runs at 1000 Hz. The
    // first three times fall within the first mix and the other two within the second.
    const Change changes[] = {
        {10, true, -600}, {10, false, -600},  // one tick sets both
        {35, true, 3000}, {90, false, 0},     {130, true, 0}, {131, false, -2000},
    };
    struct Heard {
        int from;  // frame
        int16_t left, right;
    };
    // Levels follow from 10000 and the settings in force. From frame 10, volume -600 gives 5012 on
    // the left, and pan -600 takes the right to -1200, or 2512. From frame 90 the volume is 0 and
    // pan 3000 leaves 316 on the left.
    const Heard heard[] = {{0, 10000, 10000}, {10, 5012, 2512}, {35, 158, 5012},
                           {90, 316, 10000},  {130, 10000, 10000}, {131, 1000, 1000}};
    ManualRig slow(1000, 100);
    const auto runTo = [&](int ms) { slow.runClockTo(std::chrono::milliseconds(ms)); };
    BufferDesc desc{kAllControls, 400 * 4, pcm16Format(2, 1000)};
    auto buffer = slow.device->createSoundBuffer(desc);
    buffer->write(0, pcm16(constant(400, 10000)));
    buffer->play(DSBPLAY_LOOPING);
    for (const Change& c : changes) {
        runTo(c.ms);
        c.pan ? buffer->setPan(c.value) : buffer->setVolume(c.value);
    }
    runTo(200);
    // The period ending exactly at 200 ms is included, so two mixes of 100 frames have run.
    ASSERT_EQ(slow.output->output().size(), 2u * 200);
    for (size_t i = 0; i < std::size(heard); ++i) {
        // Each entry holds until the frame where the next one starts, the last until frame 200.
        const int to = i + 1 < std::size(heard) ? heard[i + 1].from : 200;
        for (int f = heard[i].from; f < to; ++f) {
            ASSERT_EQ(slow.left(static_cast<size_t>(f)), heard[i].left) << f;
            ASSERT_EQ(slow.right(static_cast<size_t>(f)), heard[i].right) << f;
        }
    }

    runTo(210);
    // The next mix comes at 300 ms, so the pan is set and the buffer stopped with no mix between
    // them. The pan must not get lost with the stop.
    buffer->setPan(-3000);
    runTo(220);
    buffer->stop();
    runTo(250);
    buffer->play(DSBPLAY_LOOPING);
    runTo(300);
    // Frame 200 is the first of the new mix. Volume -2000 gives 1000 on the left, and pan -3000
    // brings the right to -5000 in total, 10000 * 10^-2.5 = 31.6, or 32.
    EXPECT_EQ(slow.left(200), 1000);
    EXPECT_EQ(slow.right(200), 32);
}

TEST_F(SoundBufferTest, StreamingBufferFedBehindThePlayCursorPlaysExactlyWhatWasWritten) {
    constexpr uint32_t kBlock = 100;
    constexpr uint32_t kBlocks = 4;
    std::vector<int16_t> stream;
    // 4000 frames cover the four blocks written up front and the 30 refills made while 3008 frames
    // play, 3400 frames in all. The largest sample, 3999 * 7 = 27993, still fits 16 bits.
    for (int i = 0; i < 4000; ++i) {
        stream.push_back(static_cast<int16_t>(i * 7));
        stream.push_back(static_cast<int16_t>(-i * 3));
    }
    auto buffer = makeBuffer(kBlock * kBlocks);
    size_t fed = 0;  // frames of the stream written so far
    auto feed = [&](uint32_t block) {
        // Takes the next unread 100 frames of the stream, whichever block they go to, so the
        // blocks must be refilled in playing order.
        std::vector<int16_t> part(stream.begin() + 2 * fed, stream.begin() + 2 * (fed + kBlock));
        buffer->write(block * kBlock * 4, pcm16(part));
        fed += kBlock;
    };
    for (uint32_t b = 0; b < kBlocks; ++b) {
        feed(b);
    }
    std::vector<NotifyPosition> marks;
    for (uint32_t b = 0; b < kBlocks; ++b) {
        // `b` is copied because it changes with the loop, while `feed` is shared so that the
        // handlers advance the same `fed` count.
        const int32_t id = rig.events->createEvent([&feed, b](int32_t) { feed(b); });  // refill the block just played
        marks.push_back({(b + 1) * kBlock * 4 - 1, id});
    }
    buffer->setNotificationPositions(rig.events, marks);
    buffer->play(DSBPLAY_LOOPING);
    while (rig.output->output().size() < 2 * 3000) {
        // 64 does not divide 100, so block ends fall inside a mix. A refill comes less than 64
        // frames after its block has ended, well before the 300 frames that pass until that block
        // plays again.
        rig.output->advance(64);
        rig.events->dispatch();
    }
    const std::vector<int16_t>& out = rig.output->output();
    // At the buffer's own rate and full volume the samples pass through unchanged, so the
    // comparison can be exact.
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 2 * 3000, stream.begin()));
}

TEST_F(SoundBufferTest, TheOwnersWakeupRunsWithTheMixerFree) {
    auto buffer = makeBuffer(100);
    // The mark at byte 0 is reached with the first frame mixed.
    buffer->setNotificationPositions(rig.events, {{0, event()}, {DSBPN_OFFSETSTOP, event()}});
    std::vector<bool> free;
    // A lock held across the wake-up would keep status() waiting on the second thread, and the
    // check would record false after its time limit.
    rig.events->setWakeup([&] { free.push_back(audiotest::completesOnAnotherThread([buffer] { buffer->status(); })); });
    buffer->play(0);
    rig.output->advance(10);  // the mark at 0, signalled while mixing
    buffer->stop();           // the stop, signalled on the owner's side
    EXPECT_EQ(free, (std::vector<bool>{true, true}));
}

// One setter and getter pair as member pointers, with the first value refused on either side and
// the outermost values accepted.
struct RangeCase {
    const char* name;
    void (SoundBuffer::*set)(int32_t);
    int32_t (SoundBuffer::*get)() const;
    int32_t rejectedLow;
    int32_t rejectedHigh;
    int32_t low;
    int32_t high;
};

TEST_F(SoundBufferTest, SettersRejectValuesOutsideTheirRangeWithError5) {
    const RangeCase cases[] = {
        {"pan", &SoundBuffer::setPan, &SoundBuffer::pan, -10001, 10001, -10000, 10000},
        {"volume", &SoundBuffer::setVolume, &SoundBuffer::volume, -10001, 1, -10000, 0},
        {"frequency", &SoundBuffer::setFrequency, &SoundBuffer::frequency, 99, 100001, 100, 100000},
    };
    auto buffer = makeBuffer(10);
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        (buffer.get()->*c.set)(c.low);
        for (int32_t bad : {c.rejectedLow, c.rejectedHigh}) {
            try {
                (buffer.get()->*c.set)(bad);
                ADD_FAILURE() << bad << " accepted";
            } catch (const runtime::Error& e) {
                EXPECT_EQ(e.number(), runtime::ErrInvalidArgument);
            }
            // The value set before the refused call must still be there, so a setter may not store
            // first and check afterwards.
            EXPECT_EQ((buffer.get()->*c.get)(), c.low);
        }
        (buffer.get()->*c.set)(c.high);
        EXPECT_EQ((buffer.get()->*c.get)(), c.high);
    }
}

TEST_F(SoundBufferTest, ControlsNeedTheirFlags) {
    auto buffer = rig.device->createSoundBuffer({DSBCAPS_CTRLVOLUME, 40, pcm16Format(1, 22050)});
    buffer->setVolume(-100);
    // 1000 lies within the range of both pan and frequency, so the missing flag is what makes the
    // calls fail.
    for (auto set : {&SoundBuffer::setPan, &SoundBuffer::setFrequency}) {
        try {
            (buffer.get()->*set)(1000);
            ADD_FAILURE();
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), DSERR_CONTROLUNAVAIL);
        }
    }
}

TEST_F(SoundBufferTest, WithoutASoundDeviceOnlyPlayingFails) {
    // Creating the buffer, filling in its volume and asking its status do not need an open output;
    // play() does, and the failed start must leave the buffer stopped.
    rig.output->failOpenWith(DSERR_NODRIVER);
    auto buffer = makeBuffer(100);
    buffer->setVolume(-300);
    try {
        buffer->play(0);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), DSERR_NODRIVER);
    }
    EXPECT_EQ(buffer->status(), 0u);
    rig.output->failOpenWith(0);  // a device that appears later is used
    buffer->play(0);
    EXPECT_TRUE(rig.output->isOpen());
}

TEST_F(SoundBufferTest, BadDescriptionsAreRefused) {
    // Fields are flags, size in bytes and format. A stereo frame has 4 bytes, so 6 is one and a
    // half frames. The format cases have three channels, and a rate of 99 where setFrequency
    // starts at 100.
    const std::pair<BufferDesc, int32_t> cases[] = {
        {{0, 6, pcm16Format(2, 44100)}, DSERR_INVALIDPARAM},  // not whole frames
        {{0, 0, pcm16Format(2, 44100)}, DSERR_INVALIDPARAM},
        {{DSBCAPS_PRIMARYBUFFER, 400, pcm16Format(2, 44100)}, DSERR_INVALIDPARAM},
        {{0, 400, pcm16Format(3, 44100)}, DSERR_BADFORMAT},
        {{0, 400, pcm16Format(2, 99)}, DSERR_BADFORMAT},
    };
    for (const auto& [desc, number] : cases) {
        try {
            rig.device->createSoundBuffer(desc);
            ADD_FAILURE();
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), number);
        }
    }
}

TEST_F(SoundBufferTest, PrimaryBufferProbesTheDeviceAndHasNoHardwareMixing) {
    EXPECT_FALSE(rig.output->isOpen());
    try {
        rig.device->createPrimaryBuffer(DSBCAPS_PRIMARYBUFFER | DSBCAPS_LOCHARDWARE);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), DSERR_UNSUPPORTED);
    }
    // The refused call has opened the output all the same, since probing the device comes before
    // the refusal.
    EXPECT_TRUE(rig.output->isOpen());
    // Without the hardware flag the call succeeds, and the flags come back as they were given.
    EXPECT_EQ(rig.device->createPrimaryBuffer(0x8003)->flags(), 0x8003u);
}

}  // namespace
