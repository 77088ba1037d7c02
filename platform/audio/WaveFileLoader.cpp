/*
 * Reads a WAV file by walking its chunks from byte 12: a format chunk is checked and remembered,
 * other chunks are skipped, and the first data chunk ends the walk and supplies the result.
 * Lengths are held in 64 bits, so stated 32-bit sizes cannot overflow the positions. Failures
 * leave as exceptions.
 */
#include "platform/audio/WaveFileLoader.h"

#include <cstring>
#include <fstream>
#include <optional>

#include "runtime/Errors.h"

namespace platform::audio {

namespace {

// The top byte is widened to unsigned first, because shifting it as an int could run into the sign
// bit.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

[[noreturn]] void badFile(const std::string& path, const char* why) {
    raiseAudioError(DSERR_BADFORMAT, path + ": " + why);
}

}  // namespace

WaveData loadWaveFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw runtime::Error(runtime::ErrFileNotFound, "File not found: " + path);
    }
    in.seekg(0, std::ios::end);
    const uint64_t length = static_cast<uint64_t>(in.tellg());
    in.seekg(0);

    uint8_t head[12];
    if (length < 12 || !in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        badFile(path, "not a RIFF/WAVE file");
    }

    std::optional<WaveFormat> format;
    uint64_t pos = 12;
    while (pos + 8 <= length) {
        uint8_t chunk[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) {
            break;
        }
        const uint64_t size = le32(chunk + 4);
        const uint64_t body = pos + 8;
        // Reads are bounded by what the file holds after the chunk header, not by the stated size.
        const uint64_t available = std::min<uint64_t>(size, length - body);  // a chunk may overstate its size
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                badFile(path, "format chunk too short");
            }
            uint8_t f[18] = {};
            // Reads at most 18 bytes; a 16-byte chunk has no extra-size field, which is then taken
            // as 0.
            in.read(reinterpret_cast<char*>(f), static_cast<std::streamsize>(std::min<uint64_t>(available, 18)));
            WaveFormat w;
            w.formatTag = le16(f);
            w.channels = le16(f + 2);
            w.samplesPerSec = le32(f + 4);
            w.avgBytesPerSec = le32(f + 8);
            w.blockAlign = le16(f + 12);
            w.bitsPerSample = le16(f + 14);
            w.extraSize = available >= 18 ? le16(f + 16) : 0;
            checkPcmFormat(w);
            format = w;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) {
                badFile(path, "data before the format chunk");
            }
            WaveData data;
            data.format = *format;
            // Drops a trailing partial frame: 1002 bytes with a block of 4 become 1000.
            const uint64_t whole = available - available % format->blockAlign;
            if (whole == 0 || whole > DSBSIZE_MAX) {
                badFile(path, "no playable data");
            }
            try {
                // A failed allocation is turned into a sound error, like the format failures.
                data.bytes.resize(whole);
            } catch (const std::bad_alloc&) {
                raiseAudioError(DSERR_OUTOFMEMORY, "Out of memory");
            }
            in.read(reinterpret_cast<char*>(data.bytes.data()), static_cast<std::streamsize>(whole));
            return data;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. An overstated size moves
        // past the file's length and ends the loop.
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    badFile(path, "no data chunk");
}

}  // namespace platform::audio
