/*
 * Endpoints driven by plain calls instead of a device: advance() pulls frames from the render
 * callback into a growing buffer, and feed() pushes bytes to the deliver callback. Each open()
 * raises the preset error, if there is one, before it stores anything.
 */
#include "platform/audio/Endpoint.h"

namespace platform::audio {

ManualOutput::ManualOutput(uint32_t rate, uint32_t periodFrames) : rate_(rate), period_(periodFrames) {}

void ManualOutput::open(Render render) {
    if (failWith_ != 0) {
        raiseAudioError(failWith_, "No sound device");
    }
    render_ = std::move(render);
}

void ManualOutput::advance(uint32_t frames) {
    const size_t at = output_.size();
    // Two samples per frame, zeroed so that the stretch is silence without a render callback.
    output_.resize(at + 2 * static_cast<size_t>(frames), 0);
    if (render_) {
        render_(output_.data() + at, frames);
    }
}

void ManualInput::open(const WaveFormat& format, Deliver deliver) {
    if (failWith_ != 0) {
        raiseAudioError(failWith_, "No capture device");
    }
    format_ = format;
    deliver_ = std::move(deliver);
}

void ManualInput::close() {
    deliver_ = nullptr;
    format_.reset();
}

void ManualInput::feed(const std::vector<uint8_t>& bytes) {
    if (deliver_) {
        deliver_(bytes.data(), bytes.size());
    }
}

}  // namespace platform::audio
