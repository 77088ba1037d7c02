#include "platform/audio/SdlEndpoint.h"

#include <SDL.h>

#include <string>

namespace platform::audio {

namespace {

// SDL counts the initialisations of its audio part; each open device holds one.
void initAudio() {
    // The programs handle SIGINT and SIGTERM themselves; SDL's own handlers would swallow them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        raiseAudioError(DSERR_NODRIVER, std::string("No sound driver: ") + SDL_GetError());
    }
}

SDL_AudioDeviceID openDevice(bool capture, const SDL_AudioSpec& want, const char* what) {
    initAudio();
    SDL_AudioSpec have;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, &have, 0);
    if (id == 0) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        raiseAudioError(DSERR_NODRIVER, std::string("No ") + what + " device: " + why);
    }
    return id;
}

void closeDevice(uint32_t& id) {
    if (id != 0) {
        SDL_CloseAudioDevice(id);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        id = 0;
    }
}

}  // namespace

SdlOutput::SdlOutput(uint32_t rate, uint32_t periodFrames) : rate_(rate), period_(periodFrames) {}

SdlOutput::~SdlOutput() { close(); }

void SdlOutput::open(Render render) {
    close();
    render_ = std::move(render);
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate_);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(period_);
    want.callback = &SdlOutput::callback;
    want.userdata = this;
    device_ = openDevice(false, want, "sound output");
    SDL_PauseAudioDevice(device_, 0);
}

void SdlOutput::close() { closeDevice(device_); }

void SdlOutput::callback(void* self, uint8_t* stream, int length) {
    auto* out = static_cast<SdlOutput*>(self);
    out->render_(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
}

SdlInput::~SdlInput() { close(); }

void SdlInput::open(const WaveFormat& format, Deliver deliver) {
    close();
    deliver_ = std::move(deliver);
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(format.samplesPerSec);
    want.format = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = 4096;  // 93 ms at 44100 Hz: captured sound is saved in 100 ms blocks, so fewer wake-ups lose nothing
    want.callback = &SdlInput::callback;
    want.userdata = this;
    device_ = openDevice(true, want, "sound input");
    SDL_PauseAudioDevice(device_, 0);
}

void SdlInput::close() { closeDevice(device_); }

void SdlInput::callback(void* self, uint8_t* stream, int length) {
    static_cast<SdlInput*>(self)->deliver_(stream, static_cast<size_t>(length));
}

}  // namespace platform::audio
