#pragma once
// Byte-level file operations in the manner of a numeric computing language: files opened by name
// and addressed by number (FileTable.h), 1-based byte positions, little-endian values, reads that
// return a tagged value, and failures shown as three-line message boxes.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Variant.h"

namespace soundio {

// Shows the file layer's three-line error text: heading, 36 dashes, detail.
void showFileError(std::string_view heading, std::string_view detail);

// Opens an existing file for reading only at position 1, `defaultExtension` appended to a file name
// without any "."; when there is no such file, shows heading and detail and gives -1.
int16_t openInputFile(const std::string& name, std::string_view defaultExtension, std::string_view heading,
                      std::string_view detail);

struct ReadResult {
    int32_t Count = 0;        // items read; -1 when the position lay past the end of the file
    runtime::Variant Data;    // one scalar, or a rank-1 array 1..Count
    std::string Kind;         // "b", "i", "L", "r", "single", "currency", "data"; empty if unknown
};

struct SeekResult {
    int16_t Status = 0;       // 0 moved, -1 refused
    int64_t Position = 0;     // the target computed, also when refused
};

// Modes "rb", "wb", "wr", "wb+"; the file number or -1.
int16_t fopen(const std::string& name, const std::string& mode);

// Up to n items of the precision ("uchar", "char", "short", "ushort", "long", "ulong", "single",
// "double", "currency", "data") at the current position.
ReadResult fread(int16_t fid, int32_t n, const std::string& precision);

// Origin "seek_set", "seek_cur" or "seek_end" in any case; targets 1..length + 1 are accepted.
SeekResult fseek(int16_t fid, int64_t offset, const std::string& origin);

// Writes a text ("_string"), an array, a matrix object or a number at the current position; the
// count of bytes (items for a single number) written.
int32_t fwrite(int16_t fid, const runtime::Variant& data, const std::string& precision);

}  // namespace soundio
