#include "platform/audio/tests/AudioTestKit.h"

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

namespace audiotest {

using platform::audio::WaveFormat;

std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(static_cast<uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

namespace {
void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}
}  // namespace

void writeWav(const std::filesystem::path& path, const WaveFormat& f, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, static_cast<uint32_t>(36 + data.size()));
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, f.formatTag);
    put16(out, f.channels);
    put32(out, f.samplesPerSec);
    put32(out, f.avgBytesPerSec);
    put16(out, f.blockAlign);
    put16(out, f.bitsPerSample);
    out.write("data", 4);
    put32(out, static_cast<uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

bool completesOnAnotherThread(std::function<void()> call) {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([call = std::move(call), done] {
        call();
        done->set_value();
    }).detach();
    return finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

ManualRig::ManualRig(uint32_t rate, uint32_t period) {
    auto out = std::make_unique<platform::audio::ManualOutput>(rate, period);
    output = out.get();
    device = platform::audio::Device::create(std::move(out));
}

}  // namespace audiotest
