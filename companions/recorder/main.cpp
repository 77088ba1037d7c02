// Recorder: no arguments, no window. Captures the live input into "FRecord.dat" while the run
// state "Mode" is "ON".
#include <chrono>
#include <cstdio>
#include <exception>

#include "shared/RunState.h"
#include "shared/StopSignals.h"
#include "companions/dsound/DSound.h"
#include "companions/recorder/Recorder.h"

int main() {
    try {
        // A stop signal reaches the watch below as the run's end.
        const shared::StopSignals stopSignals;
        recorder::Form1 form;
        // The notifications save the blocks and look at "Mode"; a watch of its own ends the
        // program also when none comes (no input, a stalled capture, a set-up stuck in a device).
        const auto events = platform::audio::programEvents();
        const int32_t modeOff = events->createEvent([&form](int32_t) { form.requestUnload(); });
        const shared::ModeWatch watch([&events, modeOff] { events->signal(modeOff); });
        const bool loaded = form.Form_Load();
        while (loaded && !form.unloading()) events->waitAndDispatch(std::chrono::seconds(1));
        form.Form_Unload();
        if (!loaded) {
            std::fprintf(stderr, "Recorder: %s\n", dsound::LastErrorText().c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Recorder: %s\n", e.what());
        return 1;
    }
}
