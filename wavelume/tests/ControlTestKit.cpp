/*
 * Supplies the tests with PCM files computed sample by sample and with timed actions that reach
 * the control while one of its calls is still running.
 */
#include "wavelume/tests/ControlTestKit.h"

#include <QApplication>
#include <QTimer>

namespace wavelume::testkit {

std::string writeWave(const ::testkit::TempDir& dir, const std::string& name, uint16_t channels, uint32_t rate,
                      uint16_t bits, uint32_t frames, const std::function<int(uint32_t, int)>& sample) {
    std::vector<uint8_t> data;
    const int bytes = bits / 8;
    for (uint32_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch) {
            // Going through an unsigned value keeps the two's-complement bits, which the shifts
            // then emit low byte first as WAV requires: -16384 in 16 bits becomes 00 C0.
            const auto v = static_cast<uint32_t>(sample(i, ch));
            for (int b = 0; b < bytes; ++b) data.push_back(static_cast<uint8_t>(v >> (8 * b)));
        }
    platform::audio::WaveFormat format;
    format.formatTag = platform::audio::WAVE_FORMAT_PCM;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.bitsPerSample = bits;
    format.blockAlign = static_cast<uint16_t>(channels * bytes);
    format.avgBytesPerSec = rate * format.blockAlign;
    const std::string path = dir.path(name);
    audiotest::writeWav(path, format, data);
    return path;
}

void after(int ms, std::function<void()> action) {
    // The qApp context ties the action to the application's thread.
    QTimer::singleShot(ms, Qt::PreciseTimer, qApp, std::move(action));
}

}  // namespace wavelume::testkit
