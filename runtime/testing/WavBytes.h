#pragma once
// Byte builders for crafted RIFF/WAVE files and little-endian sample data, for tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace wavbytes {

using Bytes = std::vector<uint8_t>;

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline Bytes le16(uint16_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
inline Bytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// 16-bit samples as the little-endian bytes of a work file or a data chunk.
inline Bytes pcm16(const std::vector<int16_t>& samples) {
    Bytes out;
    out.reserve(2 * samples.size());
    for (int16_t s : samples) {
        const auto u = static_cast<uint16_t>(s);
        out.push_back(uint8_t(u));
        out.push_back(uint8_t(u >> 8));
    }
    return out;
}

// A chunk with the size of its payload (or the size given), the payload and no pad byte.
inline Bytes chunk(const std::string& id, const Bytes& payload) { return cat({text(id), le32(uint32_t(payload.size())), payload}); }
inline Bytes chunkWithSize(const std::string& id, uint32_t size, const Bytes& payload) { return cat({text(id), le32(size), payload}); }

// The 16 bytes of a format chunk's fixed fields.
inline Bytes fmtFields(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    const uint16_t align = uint16_t(channels * bits / 8);
    return cat({le16(tag), le16(channels), le32(rate), le32(rate * align), le16(align), le16(bits)});
}

inline Bytes pcmFmt(uint16_t channels, uint32_t rate, uint16_t bits) { return chunk("fmt ", fmtFields(1, channels, rate, bits)); }

// "RIFF", the size of what follows, "WAVE" and the chunks.
inline Bytes riff(const Bytes& chunks, const std::string& form = "WAVE") {
    return cat({text("RIFF"), le32(uint32_t(4 + chunks.size())), text(form), chunks});
}

}  // namespace wavbytes
