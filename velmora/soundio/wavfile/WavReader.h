#pragma once
// The RIFF/WAVE header reader and its chunk readers. wavread reads the chunk structure of a WAV file
// and reports where the samples lie; it reads no samples. A file it cannot read gives a message
// and an empty header (every number 0, every text empty), which callers refuse.
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Variant.h"

namespace soundio {

// One chunk header.
struct ChunkInfo {
    int16_t Fid = 0;
    runtime::Variant Data;  // stays empty
    std::string ID;         // the four identifier bytes as text, blanks trimmed ("fmt " -> "fmt")
    int64_t Size = 0;       // unsigned 32-bit chunk size; read_factck puts the fact sample count here
    std::string Msg;        // the failure's detail, empty when none
};

struct FormTypeInfo {
    std::string Msg;
    std::string ID;
};

// The fields of the format chunk, as the format reader returns them and the header holds them.
struct WaveFormat {
    int16_t wFormatTag = 0;  // 1 = PCM
    int16_t nChannels = 0;
    int32_t nSamplesPerSec = 0;
    int32_t nAvgBytesPerSec = 0;
    int16_t nBlockAlign = 0;
    int16_t nBitsPerSample = 0;  // in a header: 16 when the chunk gave none
    int16_t cbSize = 0;

    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

struct WaveFormatInfo : WaveFormat {
    std::string Msg;
};

// Positions are 1-based file positions; sizes are the unsigned 32-bit chunk sizes. Positions and
// counts are 64-bit so that large files do not overflow them.
struct WavHeader : WaveFormat {
    std::string RiffID;
    uint32_t RiffSize = 0;
    std::string WaveID;
    std::string FmtID;
    uint32_t FmtSize = 0;
    std::string FactID;
    uint32_t FactSize = 0;
    int64_t SampleCount = 0;  // frames of the data chunk
    std::string DataID;
    uint32_t DataSize = 0;
    int64_t DataStart = 0;    // first data byte
    int64_t DataEnd = 0;      // last data byte: DataStart + DataSize - 1
    int64_t FactPos = 0;      // first byte of the fact data, 0 without a fact chunk
    int64_t FileLength = 0;
    std::string Trailer;      // the bytes after the data chunk as text, blanks trimmed

    friend bool operator==(const WavHeader&, const WavHeader&) = default;
};

// Opens an existing file for reading; ".wav" is appended to a file name without any ".". -1 (after
// a message) when there is no such file.
int16_t open_wav(const std::string& name);

// The header of the named WAV file; the file is closed again on every path.
WavHeader wavread(const std::string& name);

// What the scan does when an unknown chunk's size runs out of the file: after the message,
// refuse the file, or go on reading chunk headers from just past that chunk's header.
enum class BadChunkSize { Refuse, ReportAndGoOn };

// The header read from an open file standing at position 1 (the file stays open). Readers that
// open their files their own way share the scan through this.
WavHeader readWavHeader(int16_t fid, BadChunkSize badChunkSize = BadChunkSize::Refuse);

// Byte codes (a number or a rank-1 array, read by `kind`: "r" floored, "L" rounded, "b" as they
// stand) as text with blanks trimmed at both ends. A code outside 0..255 is a caller's error: the
// "Out of range" message, then the program ends.
std::string deblank(const runtime::Variant& x, const std::string& kind);
std::string deblank1(const runtime::Variant& x, const std::string& kind);

ChunkInfo read_ckinfo(int16_t fid);
ChunkInfo read_cktype(int16_t fid, const std::string& expected = "");
FormTypeInfo find_refftype(int16_t fid, const std::string& expected);
ChunkInfo read_factck(int16_t fid, const ChunkInfo& ck);
WaveFormatInfo read_waveformat(int16_t fid, const ChunkInfo& ck);
WaveFormatInfo read_pcmformat(int16_t fid, const ChunkInfo& ck, WaveFormatInfo wf);

}  // namespace soundio
