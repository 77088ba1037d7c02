// Sonbra: plays the engine's output while it grows, with motion effects, in a skinned window
// that the main program shows on demand. No arguments; it ends with the run.
#include <QApplication>
#include <QMetaObject>
#include <cstdio>
#include <memory>

#include "companions/dsound/DSound.h"
#include "companions/sonbra/Form1.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/Device.h"
#include "platform/audio/SdlEndpoint.h"
#include "platform/ui/TopLevel.h"
#include "shared/StopSignals.h"
#include "shared/StoreEntries.h"

namespace audio = platform::audio;

int main(int argc, char** argv) {
    // A stop signal ends the wait for the output and reaches the run watch as the run's end.
    const shared::StopSignals stopSignals;
    ui::prepareGuiEnvironment();
    QApplication app(argc, argv);

    // The output runs at the stream's own rate, so the samples reach it unchanged.
    const int32_t rate = shared::readInt32(shared::entry::Fs);
    const bool playable = rate >= audio::DSBFREQUENCY_MIN && rate <= audio::DSBFREQUENCY_MAX;
    audio::setDefaultDevice(audio::Device::create(
        std::make_unique<audio::SdlOutput>(playable ? static_cast<uint32_t>(rate) : audio::kDefaultRate,
                                           sonbra::kOutputPeriodFrames)));
    // Sound events run on this thread, between the window's other events.
    audio::programEvents()->setWakeup([] {
        QMetaObject::invokeMethod(qApp, [] { audio::programEvents()->dispatch(); }, Qt::QueuedConnection);
    });

    sonbra::Form1 form;
    // The end: the output closes (and flushes) at once, then the program leaves its event loop
    // (or does not enter it) and takes its window down in order.
    bool ended = false;
    form.player().setProcessEnd([&ended] {
        audio::setDefaultDevice(nullptr);
        ended = true;
        QCoreApplication::exit(0);
    });
    form.Form_Load();
    if (ended) return 0;
    if (!dsound::LastErrorText().empty()) std::fprintf(stderr, "Sonbra: %s\n", dsound::LastErrorText().c_str());
    ui::showAsStarted(form);
    form.Form_Activate();
    return app.exec();
}
