// Recorder: no arguments, no window. Captures the live input into "FRecord.dat" while the run
// state "Mode" is "ON".
#include <cstdio>
#include <exception>

#include "companions/common/RunState.h"
#include "companions/dsound/DSound.h"
#include "companions/recorder/Recorder.h"

int main() {
    try {
        const companions::StopGuard guard;
        recorder::Form1 form;
        const bool loaded = form.Form_Load();
        const auto events = platform::audio::programEvents();
        // The notifications save the blocks and look at "Mode"; a look of its own between them
        // ends the program also when no notification comes (no input, a stalled capture).
        while (loaded && !form.unloading()) {
            events->waitAndDispatch(companions::kPollSlice);
            if (!form.unloading() && !companions::runOn()) form.requestUnload();
        }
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
