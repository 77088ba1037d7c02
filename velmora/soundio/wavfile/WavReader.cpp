/*
 * Walks the chunks of a RIFF/WAVE file and gathers their fields into one header. wavread opens the
 * file and hands its number to readWavHeader, which checks the RIFF and WAVE identifiers, then
 * reads chunk headers in a loop and passes format and fact bodies to their readers until the data
 * chunk ends the scan. The readers share the file's current position, so their order of calls
 * matters. Failures travel back in Msg, where empty text means success, and the message is shown
 * at the point of failure.
 */
#include "velmora/soundio/wavfile/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/Array.h"
#include "runtime/MessageHost.h"
#include "runtime/Rounding.h"
#include "velmora/soundio/wavfile/FilePrimitives.h"
#include "velmora/soundio/wavfile/FileTable.h"
#include "velmora/soundio/wavfile/SingleByteText.h"

namespace soundio {

namespace {

// The message has to come first, because _Exit ends the process without running destructors or
// exit handlers.
[[noreturn]] void endProgramOutOfRange(const std::string& heading) {
    showFileError(heading, "Out of range");
    std::_Exit(EXIT_FAILURE);
}

// Only the space character is trimmed; tabs and zero bytes stay. Text made up of blanks alone
// gives an empty string.
std::string trimBlanks(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string deblankWithHeading(const runtime::Variant& x, const std::string& kind, const std::string& heading) {
    auto checkedCode = [&heading](double code) {
        // Written as a negated range test so that NaN also counts as out of range.
        if (!(code >= 0 && code <= 255)) endProgramOutOfRange(heading);
        return static_cast<uint8_t>(code);
    };
    std::string s;
    if (!x.isArray()) {
        appendSingleByteChar(s, checkedCode(runtime::roundHalfEven(x.toDouble())));
        return trimBlanks(s);
    }
    const runtime::Array& a = x.array();
    // Limits the first dimension's declared count to the elements really stored, so the loop
    // cannot index past them; an empty array gives empty text.
    const auto n = static_cast<size_t>(std::clamp<int64_t>(a.bounds(1).count(), 0, static_cast<int64_t>(a.size())));
    for (size_t k = 0; k < n; ++k) {
        const double v = a.getAt(k).toDouble();
        // For "r", 65.9 is floored to 65; for "L", 65.5 is rounded to 66. Kind "b" skips the range
        // check and keeps the low eight bits, so -1 becomes 255. Another kind stops at the first
        // element and leaves the text empty.
        if (kind == "r") appendSingleByteChar(s, checkedCode(std::floor(v)));
        else if (kind == "L") appendSingleByteChar(s, checkedCode(runtime::roundHalfEven(v)));
        else if (kind == "b") appendSingleByteChar(s, static_cast<uint8_t>(static_cast<int64_t>(v)));
        else break;
    }
    return trimBlanks(s);
}

// Records a failure's detail in the record and shows it.
template <class Record> void report(Record& record, const std::string& heading, std::string detail) {
    record.Msg = std::move(detail);
    showFileError(heading, record.Msg);
}

// Moves to a position inside the file or just past its end; false when it lies farther out.
bool moveTo(int16_t fid, int64_t position) {
    // Positions count from 1 but seek offsets from 0, so position 1 is offset 0.
    return fseek(fid, position - 1, "seek_set").Status == 0;
}

// The table entry is dereferenced at once, so fid must be the number of an open file.
int64_t currentPosition(int16_t fid) { return fileByNumber(fid)->position(); }

// Skips what a chunk reader left of a chunk body of `size` bytes that began at `entry`; false when
// the rest runs past the end of the file.
bool skipRest(int16_t fid, int64_t entry, int64_t size) {
    // Measuring from entry lets a reader stop at any field: with a size of 40 and 16 bytes
    // consumed, the seek covers the other 24.
    const int64_t consumed = currentPosition(fid) - entry;
    return consumed == size || fseek(fid, size - consumed, "SEEK_CUR").Status == 0;
}

// The bytes after the data chunk (after its pad byte when its size is odd) as trimmed text.
std::string readTrailer(int16_t fid, const WavHeader& h) {
    // With DataStart 59 and DataSize 5, the data ends at 63 and its pad byte is 64, so the trailer
    // starts at 65. In a file of 70 bytes that leaves 70 - 65 + 1 = 6 bytes.
    int64_t p = h.DataStart + h.DataSize;
    if ((h.DataSize & 1u) && p <= h.FileLength) ++p;
    const int64_t rest = h.FileLength - p + 1;
    // A data chunk whose stated size reaches or passes the end of the file leaves no rest, which
    // gives an empty trailer and no failure.
    if (rest <= 0 || !moveTo(fid, p)) return {};
    const auto n = static_cast<int32_t>(std::min<int64_t>(rest, std::numeric_limits<int32_t>::max()));
    const ReadResult r = fread(fid, n, "uchar");
    return deblank1(r.Data, r.Kind);
}

// Frames of the data chunk; none when the format gives no positive frame width.
int64_t frameCount(const WavHeader& h) {
    // Counting in bits avoids rounding the frame width to bytes. Two channels of 8 bits make 16
    // bits a frame, so 11 data bytes give 88 / 16 = 5 frames and the incomplete one is dropped.
    const int64_t bitsPerFrame = int64_t{h.nBitsPerSample} * h.nChannels;
    return bitsPerFrame > 0 ? int64_t{h.DataSize} * 8 / bitsPerFrame : 0;
}

}  // namespace

// Differs from deblank1 only in the heading shown when a code is out of range.
std::string deblank(const runtime::Variant& x, const std::string& kind) {
    return deblankWithHeading(x, kind, "Error using deblank");
}

std::string deblank1(const runtime::Variant& x, const std::string& kind) {
    return deblankWithHeading(x, kind, "Error using deblank1");
}

int16_t open_wav(const std::string& name) {
    return openInputFile(name, "wav", "Error using open_wav.",
                         " Cannot open specifid WAV file for input because file not exist.");
}

// Consumes eight bytes on success, four of identifier and four of size, and leaves the file at the
// first byte of the chunk body. At the end of the file the identifier comes up short, which is how
// a scan that finds no data chunk stops.
ChunkInfo read_ckinfo(int16_t fid) {
    ChunkInfo ck;
    ck.Fid = fid;
    const ReadResult id = fread(fid, 4, "uchar");
    if (id.Count != 4) {
        report(ck, "Error using read_ckinfo", "Truncated chunk header found -possibly not a WAV file");
        return ck;
    }
    ck.ID = deblank(id.Data, id.Kind);
    // The size arrives as a signed number: bytes FF FF FF FF read as -1, and the cast below
    // restores 4294967295.
    const ReadResult size = fread(fid, 1, "long");
    if (size.Count != 1) {
        report(ck, "Error using read_ckinfo", "Truncated chunk data found- possibly not a WAV file");
        return ck;
    }
    // Chunk sizes are unsigned 32-bit numbers.
    ck.Size = static_cast<uint32_t>(size.Data.get<int32_t>());
    return ck;
}

// An empty expected accepts any chunk. Identifiers are compared without regard to ASCII case, and
// a failure already reported by read_ckinfo is kept instead of being replaced by a mismatch.
ChunkInfo read_cktype(int16_t fid, const std::string& expected) {
    ChunkInfo ck = read_ckinfo(fid);
    if (ck.Msg.empty() && !expected.empty() && asciiLowerCase(ck.ID) != asciiLowerCase(expected))
        report(ck, "Error using read_cktype", "<" + expected + "-ck> did not appear as expected");
    return ck;
}

FormTypeInfo find_refftype(int16_t fid, const std::string& expected) {
    FormTypeInfo info;
    const ReadResult r = fread(fid, 4, "uchar");
    info.ID = deblank(r.Data, r.Kind);
    // The count is tested first, so a short read is reported as truncation and not as a wrong form
    // type.
    if (r.Count < 4) report(info, "Error using find_refftype", "Truncated RIFF data found- possibly not a WAV file");
    else if (asciiLowerCase(info.ID) != asciiLowerCase(expected)) report(info, "Error using find_refftype", "Not a WAV file");
    return info;
}

// Returns a copy of ck in which Size has changed meaning from chunk size to sample count. The
// original size is kept in s because the skip over the rest of the body still needs it.
ChunkInfo read_factck(int16_t fid, const ChunkInfo& ck) {
    ChunkInfo out = ck;
    const int64_t s = ck.Size;
    if (s < 4) {
        report(out, "Error using read_factck", "Error reading <fact-ck> chunc.");
        return out;
    }
    const int64_t entry = currentPosition(fid);
    out.Size = static_cast<int64_t>(fread(fid, 1, "long").Data.toDouble());
    if (!skipRest(fid, entry, s)) {
        report(out, "Error using read_factck", "Error reading <fact-ck> chunk");
    }
    return out;
}

// The file must stand at the first byte of the chunk body. The five common fields take 2 + 2 + 4 +
// 4 + 2 = 14 bytes, hence the minimum size; their order here is their order in the file.
WaveFormatInfo read_waveformat(int16_t fid, const ChunkInfo& ck) {
    WaveFormatInfo wf;
    const int64_t s = ck.Size;
    if (s < 14) {
        report(wf, "Error using read_waveformat", "Error reading <wave-fmt> chunk");
        return wf;
    }
    const int64_t entry = currentPosition(fid);
    wf.wFormatTag = fread(fid, 1, "short").Data.toInteger();
    wf.nChannels = fread(fid, 1, "short").Data.toInteger();
    wf.nSamplesPerSec = fread(fid, 1, "long").Data.toLong();
    wf.nAvgBytesPerSec = fread(fid, 1, "long").Data.toLong();
    wf.nBlockAlign = fread(fid, 1, "short").Data.toInteger();
    // Only PCM goes on to the sample width. For another format tag nBitsPerSample stays 0, which
    // readWavHeader later turns into 16.
    if (wf.wFormatTag == 1) wf = read_pcmformat(fid, ck, wf);
    if (!skipRest(fid, entry, s)) {
        report(wf, "Error using read_waveformat", "Error reading <wave_fmt> chunk.");
    }
    return wf;
}

// Continues where read_waveformat stopped, 14 bytes into the body, so it must not be called from
// another position. The fields already read come in through wf and go back with the new ones
// added.
WaveFormatInfo read_pcmformat(int16_t fid, const ChunkInfo& ck, WaveFormatInfo wf) {
    const std::string heading = "Error using read_waveformat";
    const int64_t s = ck.Size;
    if (s < 16) {
        report(wf, heading, "error reading <wave-fmt> chunk");
        return wf;
    }
    const ReadResult bits = fread(fid, 1, "short");
    if (bits.Count != 1) {
        report(wf, heading, "Error reading PCM <wave-fmt> chunk");
        return wf;
    }
    wf.nBitsPerSample = bits.Data.toInteger();
    if (s <= 16) return wf;
    if (s >= 18) {
        const ReadResult extra = fread(fid, 1, "short");
        if (extra.Count != 1) {
            report(wf, heading, "Error reading PCM <wave-fmt> chunc.");
            return wf;
        }
        wf.cbSize = extra.Data.toInteger();
    }
    // m is the number of body bytes read so far. A size of 17 has no room for cbSize, so m is 16
    // and one byte is skipped; a size of 40 gives 18 and skips 22.
    const int64_t m = s >= 18 ? 18 : 16;
    if (s > m && fseek(fid, s - m, "SEEK_CUR").Status != 0) {
        report(wf, heading, "Error reading pcm <wave-fmt> chunk");
    }
    return wf;
}

WavHeader readWavHeader(int16_t fid, BadChunkSize badChunkSize) {
    WavHeader h;
    h.FileLength = fileByNumber(fid)->length();

    const ChunkInfo riff = read_cktype(fid, "RIFF");
    // Failures return a fresh header instead of h, so callers do not receive a partly filled one.
    if (!riff.Msg.empty()) return {};
    h.RiffID = riff.ID;
    h.RiffSize = static_cast<uint32_t>(riff.Size);
    const FormTypeInfo form = find_refftype(fid, "WAVE");
    if (!form.Msg.empty()) return {};
    h.WaveID = form.ID;

    // Every pass moves past one whole chunk header, so the scan ends within the file. After an
    // "INFO" chunk only "fact" and "data" are recognised.
    bool formatSeen = false;
    bool afterInfo = false;
    for (;;) {
        const ChunkInfo ck = read_cktype(fid);
        if (!ck.Msg.empty()) return {};
        // Taken before a chunk reader moves the file, since the data positions and the next
        // chunk's position are both computed from it.
        const int64_t body = currentPosition(fid);
        if (ck.ID == "data") {
            if (!formatSeen) {
                showFileError("Error using wavread", "Corrupt WAV file : found data before format information.");
                return {};
            }
            h.DataID = ck.ID;
            h.DataSize = static_cast<uint32_t>(ck.Size);
            h.DataStart = body;
            // For an empty data chunk this lies one below DataStart.
            h.DataEnd = body + ck.Size - 1;
            // readTrailer works from DataStart, DataSize and FileLength, so these must be set
            // before the call.
            h.Trailer = readTrailer(fid, h);
            // The default has to be in place before frameCount, which would otherwise see a frame
            // width of 0 and return no frames. The result replaces a count taken from a fact
            // chunk.
            if (h.nBitsPerSample == 0) h.nBitsPerSample = 16;
            h.SampleCount = frameCount(h);
            return h;
        }
        if (ck.ID == "fact") {
            h.FactID = ck.ID;
            h.FactSize = static_cast<uint32_t>(ck.Size);
            h.FactPos = body;
            // The result goes into a separate variable because ck.Size must remain the chunk size
            // for finding the next chunk.
            const ChunkInfo fact = read_factck(fid, ck);
            h.SampleCount = fact.Size;
            // A fact chunk whose rest runs past the end has had its say: the next header is read
            // right after its sample count.
            if (!fact.Msg.empty() && ck.Size >= 4) continue;
        } else if (ck.ID == "fmt" && !afterInfo) {
            h.FmtID = ck.ID;
            h.FmtSize = static_cast<uint32_t>(ck.Size);
            formatSeen = true;
            const WaveFormatInfo wf = read_waveformat(fid, ck);
            if (!wf.Msg.empty()) return {};
            // Copies just the format fields into the header; the identifiers, sizes and positions
            // gathered so far stay as they are.
            static_cast<WaveFormat&>(h) = wf;
        }
        // On to the next chunk: past this one's data and, as RIFF pads odd sizes, its pad byte
        // (missing when the file ends right after the chunk).
        int64_t next = body + ck.Size;
        // With a body at 45 and a size of 5, next is 50, the pad byte, and moves on to 51. The
        // size is tested for oddness, not the position.
        if ((ck.Size & 1) && next <= h.FileLength) ++next;
        if (ck.ID == "INFO" && !afterInfo) {
            // Moved without a check: a size past the end of the file fails the next header read.
            afterInfo = true;
            fileByNumber(fid)->setPosition(next);
            continue;
        }
        if (!moveTo(fid, next)) {
            runtime::showMessage("Incorrect chunk size information in RIFF file. ");
            // A fact or recognised format chunk with a bad size is refused in either mode. After
            // "INFO" a "fmt" chunk counts as unknown, so ReportAndGoOn can carry the scan past it.
            const bool known = ck.ID == "fact" || (ck.ID == "fmt" && !afterInfo);
            if (known || badChunkSize == BadChunkSize::Refuse) return {};
        }
    }
}

WavHeader wavread(const std::string& name) {
    const int16_t fid = open_wav(name);
    // open_wav has already shown its message, and the guard below is set up only for a number that
    // was really opened.
    if (fid < 0) return {};
    FileNumberGuard closing(fid);
    return readWavHeader(fid);
}

}  // namespace soundio
