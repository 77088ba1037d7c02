// The player window off screen, on a manual sound device: skins, the one activation, the end of
// the run seen through sound events and without them, its outline, and a path started from the
// lists.
#include "companions/sonbra/Form1.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "art/ArtKit.h"
#include "platform/audio/tests/AudioTestKit.h"
#include "platform/ui/testing/QtTestApp.h"
#include "shared/StoreEntries.h"

namespace sonbra {
namespace {

namespace audio = platform::audio;
namespace entry = shared::entry;

// One store and work folder for the whole program, chosen before the store is first opened.
class WorkEnv : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("VELMORA_STORE", dir_.path("settings.db").c_str(), 1);
        setenv("VELMORA_WORKDIR", dir_.root().c_str(), 1);
        std::ofstream(dir_.path("FOut.dat"), std::ios::binary) << std::string(40000, '\x05');
    }

private:
    testkit::TempDir dir_;
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new WorkEnv);

class Form1Test : public testing::Test {
protected:
    Form1Test() {
        shared::writeText(entry::Mode, "ON");
        shared::writeText(entry::Skin, "BLUE");
        shared::writeInt(entry::Fs, 44100);
        audio::setDefaultDevice(rig.device);
        form = std::make_unique<Form1>();
        form->player().setProcessEnd([this] { ++ended; });
        form->Form_Load();
        form->Form_Activate();
    }
    ~Form1Test() override {
        form.reset();
        audio::setDefaultDevice(nullptr);
    }

    // Plays `blocks` blocks and runs the window's events meanwhile.
    void play(int blocks) {
        for (int i = 0; i < blocks * 9; ++i) {
            rig.output->advance(441);
            audio::programEvents()->dispatch();
            testkit::pumpEvents();
        }
    }

    audiotest::ManualRig rig;
    std::unique_ptr<Form1> form;
    int ended = 0;
};

TEST_F(Form1Test, SkinFollowsTheStoreAtTheNextSoundEvent) {
    struct Case {
        const char* skin;
        int index;
    };
    const Case cases[] = {{"YELLOW", 2}, {"green", 2}, {"PURPLE", 3}, {"yellow", 3}, {"BLUE", 1}};
    for (const Case c : cases) {
        shared::writeText(entry::Skin, c.skin);
        play(2);
        EXPECT_EQ(form->skinIndex(), c.index) << c.skin;
    }
    EXPECT_EQ(ended, 0);
}

TEST_F(Form1Test, ActivationPublishesOnceAndHides) {
    EXPECT_TRUE(shared::readText(entry::SonbraHandle, "none") != "none");
    EXPECT_FALSE(form->isVisible());
    shared::writeText(entry::SonbraHandle, "77");
    form->show();
    form->Form_Activate();
    EXPECT_EQ(shared::readText(entry::SonbraHandle), "77");
    EXPECT_TRUE(form->isVisible());
}

// "Mode" is compared exactly: anything but "ON" ends the program, at the next sound event or,
// with no sound events at all (playback paused), at the next look of the run watch.
TEST_F(Form1Test, TheRunsEndEndsTheProgram) {
    for (const char* mode : {"on", "OFF"}) {
        shared::writeText(entry::Mode, mode);
        play(1);
        EXPECT_EQ(ended, 1) << mode;
        ended = 0;
        shared::writeText(entry::Mode, "ON");
        form = std::make_unique<Form1>();
        form->player().setProcessEnd([this] { ++ended; });
        form->Form_Load();
    }
    form->player().PauseDatFile();
    shared::writeText(entry::Mode, "OFF");
    testkit::pumpEvents(300);
    EXPECT_EQ(ended, 1);
}

// The outline is cut where the skin's key colour shows: nothing of the key colour is seen and
// nothing of the skin is cut, and the corners are round on both sides.
TEST_F(Form1Test, OutlineFollowsTheSkinAsItIsShown) {
    EXPECT_EQ(form->size(), QSize(359, 268));
    const QRegion shape = form->mask();
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), form->size());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shape.contains(QPoint(x, y)), (shown.pixel(x, y) & 0xFFFFFF) != (art::kKeyColour & 0xFFFFFF))
                << x << "," << y;
    for (const QPoint corner : {QPoint(4, 0), QPoint(358, 0), QPoint(4, 267), QPoint(358, 267)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_FALSE(shape.contains(QPoint(2, 134)));  // the skin's keyed left margin
    EXPECT_TRUE(shape.contains(QPoint(358, 134)));
    if (const char* dump = std::getenv("SONBRA_WINDOW_PICTURE")) shown.save(dump);
}

// Each list box shows whole rows only, also after its choice moved down a row.
TEST_F(Form1Test, ListsShowWholeRows) {
    form->show();
    for (QListWidget* list : form->findChildren<QListWidget*>()) {
        for (const int chosen : {0, 1}) {
            list->setCurrentRow(chosen);
            testkit::pumpEvents();
            const QRect inside = list->viewport()->rect();
            int whole = 0;
            for (int row = 0; row < list->count(); ++row) {
                const QRect place = list->visualItemRect(list->item(row));
                EXPECT_TRUE(inside.contains(place) || !inside.intersects(place))
                    << list->item(row)->text().toStdString() << " cut: " << place.y() << "+" << place.height()
                    << " in " << inside.height();
                whole += inside.contains(place) ? 1 : 0;
            }
            EXPECT_GE(whole, 1);
            EXPECT_LE(list->height(), 20);  // within the place of its design
        }
    }
}

TEST_F(Form1Test, APathChosenInTheListsMovesTheSound) {
    auto lists = form->findChildren<QListWidget*>();
    ASSERT_EQ(lists.size(), 2);
    QListWidget* modes = lists[0]->count() == 3 ? lists[0] : lists[1];
    QListWidget* paths = modes == lists[0] ? lists[1] : lists[0];
    modes->setCurrentRow(1);  // "2D"
    paths->setCurrentRow(0);  // "PingH"
    EXPECT_TRUE(form->panel().timer(EffectTimer::FlipFlopH).ticking());
    testkit::pumpEvents(400);
    EXPECT_NE(form->player().balance(), 0);
    modes->setCurrentRow(0);  // "Normal"
    EXPECT_FALSE(form->panel().timer(EffectTimer::FlipFlopH).ticking());
    EXPECT_EQ(form->player().balance(), 0);
}

}  // namespace
}  // namespace sonbra
