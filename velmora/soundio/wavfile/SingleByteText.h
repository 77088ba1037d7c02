#pragma once
// Text <-> bytes in the single-byte code page of the file formats (ISO 8859-1): byte b is the
// character U+00bb, so every byte survives a round trip through text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soundio {

// The character of code `byte`, appended to UTF-8 text.
void appendSingleByteChar(std::string& text, uint8_t byte);

// One byte per character; a character without a single-byte code becomes "?".
std::vector<uint8_t> textToSingleByte(std::string_view text);

// ASCII letters lowered, everything else kept (identifiers and option names are compared so).
std::string asciiLowerCase(std::string text);

}  // namespace soundio
