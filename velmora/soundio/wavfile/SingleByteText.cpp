/*
 * Maps characters U+0000 to U+00FF between UTF-8 text and single bytes, and lowers ASCII letters
 * for comparisons.
 */
#include "velmora/soundio/wavfile/SingleByteText.h"

#include <algorithm>

namespace soundio {

void appendSingleByteChar(std::string& text, uint8_t byte) {
    if (byte < 0x80) {
        text += static_cast<char>(byte);
    } else {
        // The top two bits go into the lead byte and the low six into the continuation byte: 0xE9
        // becomes 0xC3 0xA9.
        text += static_cast<char>(0xC0 | (byte >> 6));
        text += static_cast<char>(0x80 | (byte & 0x3F));
    }
}

std::vector<uint8_t> textToSingleByte(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(lead);
            ++i;
            continue;
        }
        // Length of this UTF-8 sequence; a stray continuation byte counts as one character.
        size_t len = 1;
        if ((lead & 0xE0) == 0xC0) len = 2;
        else if ((lead & 0xF0) == 0xE0) len = 3;
        else if ((lead & 0xF8) == 0xF0) len = 4;
        // Lead bytes above 0xC3 encode characters beyond U+00FF, which have no single-byte code.
        // With 0xC3 0xA9, the low two lead bits give 0xC0 and the continuation gives 0x29,
        // together 0xE9.
        const bool twoByteLatin1 = len == 2 && i + 1 < text.size() && lead <= 0xC3 &&
                                   (static_cast<uint8_t>(text[i + 1]) & 0xC0) == 0x80;
        if (twoByteLatin1) {
            bytes.push_back(static_cast<uint8_t>(((lead & 0x03) << 6) | (static_cast<uint8_t>(text[i + 1]) & 0x3F)));
        } else {
            bytes.push_back('?');
        }
        // A sequence cut off by the end of the text still yields one "?", and the minimum stops i
        // exactly at the end.
        i += std::min(len, text.size() - i);
    }
    return bytes;
}

std::string asciiLowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace soundio
