// The recorder's set-up and block bookkeeping on a manual capture input: what reaches
// "FRecord.dat" for captures fed in every rhythm, and how the set-up and the saves fail.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shared/testing/TemporaryStore.h"
#include "companions/dsound/DSound.h"
#include "companions/recorder/Recorder.h"
#include "platform/audio/tests/AudioTestKit.h"
#include "platform/store/SettingsStore.h"
#include "shared/StoreEntries.h"

namespace recorder {
namespace {

namespace audio = platform::audio;
namespace entry = shared::entry;

constexpr std::size_t kBlock = 17640;

const auto* const kStore = ::testing::AddGlobalTestEnvironment(new shared::testing::TemporaryStore);

// Captured bytes that differ from block to block and from one wrap of the buffer to the next.
std::vector<uint8_t> captured(std::size_t n) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + i / 251 + i / 300000);
    return v;
}

class RecorderForm : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("VELMORA_WORKDIR", dir_.root().c_str(), 1);
        shared::writeText(entry::Mode, shared::kOn);
        audio::setDefaultDevice(rig_.device);
        auto in = std::make_unique<audio::ManualInput>();
        input_ = in.get();
        capture_ = audio::CaptureDevice::create(std::move(in));
        audio::setDefaultCaptureDevice(capture_);
    }

    void TearDown() override {
        audio::setDefaultDevice(nullptr);
        audio::setDefaultCaptureDevice(nullptr);
    }

    std::vector<uint8_t> recorded() const { return testkit::TempDir::read(dir_.path("FRecord.dat")); }

    testkit::TempDir dir_;
    audiotest::ManualRig rig_;
    audio::ManualInput* input_ = nullptr;
    std::shared_ptr<audio::CaptureDevice> capture_;
    std::shared_ptr<audio::EventQueue> events_ = std::make_shared<audio::EventQueue>();
};

TEST_F(RecorderForm, SetsUpALoopingCaptureOfSixteenBlocks) {
    Form1 form(events_);
    ASSERT_TRUE(form.Form_Load());
    EXPECT_EQ(form.notifySize(), 17640);
    EXPECT_EQ(form.bufferSize(), 282240);
    EXPECT_EQ(form.nextOffset(), 0);
    EXPECT_EQ(form.captureFile(), dir_.path("FRecord.dat"));
    EXPECT_EQ(input_->format(), audio::pcm16Format(2, 44100));
    EXPECT_EQ(form.captureBuffer()->status(), audio::DSCBSTATUS_CAPTURING | audio::DSCBSTATUS_LOOPING);

    const auto& marks = form.notifyMarks();
    ASSERT_EQ(marks.size(), 17u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(marks[i].offset, static_cast<uint32_t>((i + 1) * 17640 - 1));
        EXPECT_EQ(marks[i].eventId, form.blockEvent());
    }
    EXPECT_EQ(marks[16].offset, audio::DSBPN_OFFSETSTOP);
    EXPECT_EQ(marks[16].eventId, form.stopEvent());
    EXPECT_NE(form.blockEvent(), form.stopEvent());

    // The first save found no whole block: the file is there, still empty.
    EXPECT_TRUE(std::filesystem::exists(dir_.path("FRecord.dat")));
    EXPECT_TRUE(recorded().empty());
}

// Whatever the rhythm of the capture and of the notifications, the file holds exactly the whole
// blocks captured, in order, and the read offset follows them around the buffer.
TEST_F(RecorderForm, SavesEveryWholeBlockCapturedInOrder) {
    const struct {
        const char* name;
        std::size_t total;           // bytes captured
        std::size_t piece;           // fed in pieces of this size
        bool notifyAfterEachPiece;   // else one late round of notifications at the end
    } cases[] = {
        {"a block per notification, past the wrap", 19 * kBlock, kBlock, true},
        {"uneven pieces across the wrap", 20 * kBlock + 5000, 7001, true},
        {"late notification with several blocks pending", 3 * kBlock + kBlock / 2, 4410, false},
        {"less than a block", kBlock - 4, 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir_.path("FRecord.dat"));
        Form1 form(events_);
        ASSERT_TRUE(form.Form_Load());
        const std::vector<uint8_t> input = captured(c.total);
        for (std::size_t at = 0; at < input.size(); at += c.piece) {
            input_->feed({input.begin() + static_cast<std::ptrdiff_t>(at),
                          input.begin() + static_cast<std::ptrdiff_t>(std::min(at + c.piece, input.size()))});
            if (c.notifyAfterEachPiece) events_->dispatch();
        }
        events_->dispatch();
        const std::size_t whole = c.total / kBlock * kBlock;
        EXPECT_EQ(recorded(), std::vector<uint8_t>(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(whole)));
        EXPECT_EQ(form.nextOffset(), static_cast<int32_t>(whole % (16 * kBlock)));
        EXPECT_FALSE(form.unloading());
        form.Form_Unload();
    }
}

TEST_F(RecorderForm, AnOlderLongerFileIsOverwrittenFromTheStartAndKeepsItsTail) {
    dir_.write("FRecord.dat", std::vector<uint8_t>(3 * kBlock, 0xAA));
    Form1 form(events_);
    ASSERT_TRUE(form.Form_Load());
    const std::vector<uint8_t> input = captured(kBlock);
    input_->feed(input);
    events_->dispatch();
    std::vector<uint8_t> expected = input;
    expected.insert(expected.end(), 2 * kBlock, 0xAA);
    EXPECT_EQ(recorded(), expected);
}

TEST_F(RecorderForm, ANotificationAfterModeLeftOnUnloadsWithoutSaving) {
    Form1 form(events_);
    ASSERT_TRUE(form.Form_Load());
    shared::writeText(entry::Mode, "on");
    input_->feed(captured(2 * kBlock));
    events_->dispatch();
    EXPECT_TRUE(form.unloading());
    EXPECT_TRUE(recorded().empty());
}

// A set-up that fails runs once more, then ends the program with the failure's text. No sound
// output is needed at all.
TEST_F(RecorderForm, ASetUpThatFailsTwiceEndsWithItsText) {
    rig_.output->failOpenWith(audio::DSERR_NODRIVER);
    const struct {
        const char* name;
        bool captureFails;
        bool fileBlocked;  // a folder stands where "FRecord.dat" should be
        const char* text;
    } cases[] = {
        {"no capture device", true, false, "No sound driver is available for use."},
        {"FRecord.dat cannot be opened", false, true, "No capture buffer to start"},
        {"both well", false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_.path("FRecord.dat"));
        if (c.fileBlocked) std::filesystem::create_directory(dir_.path("FRecord.dat"));
        input_->failOpenWith(c.captureFails ? audio::DSERR_NODRIVER : 0);
        Form1 form(events_);
        EXPECT_EQ(form.Form_Load(), c.text == nullptr);
        EXPECT_EQ(form.unloading(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(dsound::LastErrorText(), c.text);
        }
    }
    EXPECT_FALSE(rig_.output->isOpen());
}

// A disk that refuses the write: after a bounded retry the save gives up and counts as done,
// keeps its offset so a later notification saves the same blocks, and the recorder goes on.
TEST_F(RecorderForm, ARefusedWriteKeepsTheBlocksForTheNextSave) {
    std::filesystem::create_symlink("/dev/full", dir_.path("FRecord.dat"));
    Form1 form(events_);
    ASSERT_TRUE(form.Form_Load());
    input_->feed(captured(2 * kBlock));
    EXPECT_TRUE(form.HandleNotifications(form.blockEvent()));
    EXPECT_EQ(form.nextOffset(), 0);
    EXPECT_FALSE(form.unloading());
    EXPECT_NE(dsound::LastErrorText().find("FRecord.dat"), std::string::npos) << dsound::LastErrorText();
}

// A disk that fills up: while it lives, no file of this process grows beyond `bytes`, and a write
// that would is refused (EFBIG) instead of ending the process.
class FullDiskAt {
public:
    explicit FullDiskAt(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDiskAt() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    void (*previousSignal_)(int);
    rlimit previous_{};
};

// The disk fills up in the middle of a block: the refusal is said once on the error output with
// the file's name, the whole blocks written before stay as they were, and once there is room
// again the blocks held back follow in order, nothing lost.
TEST_F(RecorderForm, AFullDiskIsSaidOnceAndLosesNothingWrittenOrHeldBack) {
    Form1 form(events_);
    ASSERT_TRUE(form.Form_Load());
    const std::vector<uint8_t> input = captured(5 * kBlock);
    input_->feed({input.begin(), input.begin() + 2 * kBlock});
    ASSERT_TRUE(form.HandleNotifications(form.blockEvent()));
    {
        const FullDiskAt full(2 * kBlock + 6);  // room for a frame and a half more
        ::testing::internal::CaptureStderr();
        for (int block = 2; block < 4; ++block) {
            input_->feed({input.begin() + block * kBlock, input.begin() + (block + 1) * kBlock});
            form.HandleNotifications(form.blockEvent());
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "Recorder: cannot write " + dir_.path("FRecord.dat") + ": File too large\n");
        EXPECT_EQ(form.nextOffset(), static_cast<int32_t>(2 * kBlock));
        const std::vector<uint8_t> kept = recorded();
        ASSERT_GE(kept.size(), 2 * kBlock);
        EXPECT_TRUE(std::equal(kept.begin(), kept.begin() + 2 * kBlock, input.begin()));
    }
    input_->feed({input.begin() + 4 * kBlock, input.end()});
    EXPECT_TRUE(form.HandleNotifications(form.blockEvent()));
    EXPECT_EQ(recorded(), input);
}

}  // namespace
}  // namespace recorder
