#pragma once
// Helpers for the control's tests (whose application runs on Qt's offscreen platform): a site
// that records what the control tells its host, WAV files written by the tests, timed actions.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/tests/AudioTestKit.h"
#include "wavelume/WavelumeAbi.h"

namespace wavelume::testkit {

struct RecordingSite : Site {
    void propertyChanged(std::string_view key) override {
        keys.emplace_back(key);
        if (onChange) onChange(key);
    }
    runtime::MsgAnswer showMessage(const runtime::Message& message) override {
        messages.push_back(message);
        return runtime::MsgAnswer::Ok;
    }
    std::vector<std::string> keys;
    std::vector<runtime::Message> messages;
    std::function<void(std::string_view)> onChange;  // acts as the host, from inside the control's call
};

// A PCM file of `frames` frames whose sample of channel `ch` (0-based) at frame `i` is
// `sample(i, ch)`; 8-bit samples are written as given (128 is silence).
std::string writeWave(const ::testkit::TempDir& dir, const std::string& name, uint16_t channels, uint32_t rate,
                      uint16_t bits, uint32_t frames, const std::function<int(uint32_t, int)>& sample);

// Runs `action` on the GUI thread after `ms` milliseconds, from inside whatever event loop runs.
void after(int ms, std::function<void()> action);

}  // namespace wavelume::testkit
