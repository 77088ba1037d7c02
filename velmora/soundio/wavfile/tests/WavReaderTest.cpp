/*
 * Runs the header reader over small files built in memory, one for each layout or kind of damage,
 * and compares the whole header and the exact list of messages. Expected headers start from that
 * of a plain file with a 44-byte header, and a small function changes the fields in which a case
 * differs. A file that is refused must give a default header, so partly read fields never show.
 * Further tests cover the completion of file names, sizes beyond 2^31 and the turning of character
 * codes into trimmed text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>

#include <unistd.h>

#include "runtime/testing/TempDir.h"
#include "runtime/testing/WavBytes.h"
#include "runtime/Array.h"
#include "runtime/MessageHost.h"
#include "velmora/soundio/wavfile/FileTable.h"
#include "velmora/soundio/wavfile/WavReader.h"

using testkit::TempDir;

namespace soundio {
// GoogleTest finds this by argument-dependent lookup to print a header in a failed comparison, so
// it has to stay in the namespace of WavHeader.
void PrintTo(const WavHeader& h, std::ostream* os) {
    *os << "{RiffID " << h.RiffID << " RiffSize " << h.RiffSize << " WaveID " << h.WaveID << " FmtID " << h.FmtID
        << " FmtSize " << h.FmtSize << " tag " << h.wFormatTag << " ch " << h.nChannels << " rate "
        << h.nSamplesPerSec << " avg " << h.nAvgBytesPerSec << " align " << h.nBlockAlign << " bits "
        << h.nBitsPerSample << " cb " << h.cbSize << " FactID " << h.FactID << " FactSize " << h.FactSize
        << " SampleCount " << h.SampleCount << " DataID " << h.DataID << " DataSize " << h.DataSize << " DataStart "
        << h.DataStart << " DataEnd " << h.DataEnd << " FactPos " << h.FactPos << " FileLength " << h.FileLength
        << " Trailer \"" << h.Trailer << "\"}";
}
}  // namespace soundio

namespace {

using namespace wavbytes;
using soundio::WavHeader;

std::string framed(const std::string& heading, const std::string& detail) {
    return runtime::framedText(heading, detail, 36);
}

// The 16-bit samples 1 to 8, low byte first: eight mono frames or four stereo ones.
const Bytes kSamples = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};  // 16 bytes

// The header of a canonical 44-byte-header file with `dataBytes` of data right after "fmt ".
WavHeader canonical(int16_t channels, int32_t rate, int16_t bits, uint32_t dataBytes) {
    WavHeader h;
    h.RiffID = "RIFF";
    // What follows the size field: 4 bytes "WAVE", 8 + 16 for the format chunk and 8 for the data
    // chunk's header make 36.
    h.RiffSize = 36 + dataBytes;
    h.WaveID = "WAVE";
    // Stored as "fmt " in the file; the reader trims the blank.
    h.FmtID = "fmt";
    h.FmtSize = 16;
    h.wFormatTag = 1;
    h.nChannels = channels;
    h.nSamplesPerSec = rate;
    // Bytes in a frame: 2 channels of 16 bits give 4. It must not come out as zero, because the
    // frame count below divides by it.
    h.nBlockAlign = int16_t(channels * bits / 8);
    h.nAvgBytesPerSec = rate * h.nBlockAlign;
    h.nBitsPerSample = bits;
    h.DataID = "data";
    h.DataSize = dataBytes;
    // Positions count from 1, so the data follows 12 + 24 + 8 = 44 bytes at 45.
    h.DataStart = 45;
    // The last data byte, not the one after it: 16 bytes run from 45 to 60.
    h.DataEnd = 44 + dataBytes;
    h.SampleCount = dataBytes / h.nBlockAlign;
    h.FileLength = 44 + dataBytes;
    return h;
}

// Cuts a field list short to imitate a damaged chunk; n must not exceed the size of b.
Bytes firstBytes(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + std::ptrdiff_t(n)); }

// Works on its own copy, so one base header can serve many cases unchanged.
template <class F> WavHeader with(WavHeader h, F change) {
    change(h);
    return h;
}

struct CraftedCase {
    const char* name;
    Bytes file;
    WavHeader expected;
    // In the order in which they are shown; empty when the file is read without complaint.
    std::vector<std::string> messages;
};

const std::string kTruncatedHeader = framed("Error using read_ckinfo", "Truncated chunk header found -possibly not a WAV file");
// When a file ends where a chunk header should begin, this message comes first and the one about
// the truncated header follows.
const std::string kPastEnd = framed("Error using fread", "Empty matrix: out of file size");
const std::string kDataBeforeFormat =
    framed("Error using wavread", "Corrupt WAV file : found data before format information.");

// Most readable cases shift the data by the bytes of an extra chunk, so the same amount is added
// to the start, the end and the file length. The order of chunks matters: an INFO chunk before the
// format chunk makes the reader miss it, while one after it does no harm.
std::vector<CraftedCase> craftedCases() {
    const WavHeader mono = canonical(1, 44100, 16, 16);
    return {
        {"mono 16-bit", riff(cat({pcmFmt(1, 44100, 16), chunk("data", kSamples)})), mono, {}},
        {"stereo 16-bit", riff(cat({pcmFmt(2, 48000, 16), chunk("data", kSamples)})), canonical(2, 48000, 16, 16), {}},
        {"8-bit", riff(cat({pcmFmt(1, 22050, 8), chunk("data", Bytes(10, 128))})), canonical(1, 22050, 8, 10), {}},
        {"fact chunk after an 18-byte format chunk",
         riff(cat({chunk("fmt ", cat({fmtFields(2, 2, 44100, 16), le16(0)})), chunk("fact", le32(99)), chunk("data", kSamples)})),
         with(canonical(2, 44100, 16, 16), [](WavHeader& h) {
             // "WAVE", the format chunk of 8 + 18, the fact chunk of 8 + 4 and the data chunk of 8
             // + 16 make 66; with the 8 bytes in front the file has 74.
             h.RiffSize = 4 + 26 + 12 + 24;
             h.FmtSize = 18;
             h.wFormatTag = 2;  // not PCM: bits stay 0 and become 16, cbSize is not read
             h.FactID = "fact";
             h.FactSize = 4;
             // The position of the chunk's content: 38 bytes precede the fact chunk and its header
             // takes 8 more. The count of 99 stored there is not used, as SampleCount stays at 16
             // / 4 = 4.
             h.FactPos = 47;
             h.DataStart = 59;
             h.DataEnd = 74;
             h.FileLength = 74;
         }),
         {}},
        {"PCM format chunk with cbSize and extra bytes",
         riff(cat({chunk("fmt ", cat({fmtFields(1, 1, 44100, 16), le16(2), text("xy")})), chunk("data", kSamples)})),
         with(mono, [](WavHeader& h) {
             // Two bytes of cbSize and two extra bytes follow the usual 16. The extra bytes have
             // to be skipped, or "xy" would be taken for the start of the next chunk.
             h.RiffSize += 4;
             h.FmtSize = 20;
             h.cbSize = 2;
             h.DataStart += 4;
             h.DataEnd += 4;
             h.FileLength += 4;
         }),
         {}},
        {"text after the data chunk",
         cat({riff(cat({pcmFmt(1, 44100, 16), chunk("data", kSamples)})), text("  abc  ")}),
         with(mono, [](WavHeader& h) {
             // The text lies outside the RIFF size, so only the file length grows, by all 7
             // characters; the blanks are trimmed from the trailer alone.
             h.FileLength += 7;
             h.Trailer = "abc";
         }),
         {}},
        {"odd-sized chunk with its pad byte",
         riff(cat({pcmFmt(1, 44100, 16), chunk("LIST", text("abc")), Bytes{0}, chunk("data", kSamples)})),
         with(mono, [](WavHeader& h) {
             // 8 bytes of header, 3 of content and 1 pad byte. If the pad byte were not skipped,
             // the identifier of the data chunk would be read one byte off.
             h.RiffSize += 12;
             h.DataStart += 12;
             h.DataEnd += 12;
             h.FileLength += 12;
         }),
         {}},
        {"odd-sized data chunk: the pad byte is no trailer",
         cat({riff(cat({pcmFmt(1, 44100, 8), chunk("data", Bytes{1, 2, 3}), Bytes{0}})), text("abc")}),
         with(canonical(1, 44100, 8, 3), [](WavHeader& h) {
             // The pad byte counts in the RIFF size and the file length but not in the data size,
             // so the data ends at 47 and the trailer starts at 49.
             h.RiffSize += 1;
             h.FileLength += 4;
             h.Trailer = "abc";
         }),
         {}},
        {"chunk size 0xFFFFFFF8",
         riff(cat({pcmFmt(1, 44100, 16), chunkWithSize("junk", 0xFFFFFFF8, text("1234")), chunk("data", kSamples)})),
         WavHeader{},
         {"Incorrect chunk size information in RIFF file. "}},
        {"data chunk running past the end of the file",
         riff(cat({pcmFmt(1, 44100, 16), chunkWithSize("data", 1000, kSamples)})),
         with(mono, [](WavHeader& h) {
             // The claimed size is kept and not cut to the 16 bytes present: the end is 44 + 1000
             // and the count 1000 / 2 = 500. Only FileLength, still 60, tells how much is there.
             h.DataSize = 1000;
             h.DataEnd = 1044;
             h.SampleCount = 500;
         }),
         {}},
        {"no format chunk", riff(chunk("data", kSamples)), WavHeader{}, {kDataBeforeFormat}},
        {"data before the format chunk", riff(cat({chunk("data", kSamples), pcmFmt(1, 44100, 16)})), WavHeader{},
         {kDataBeforeFormat}},
        {"INFO chunk hides a later format chunk",
         riff(cat({chunk("INFO", text("ab")), pcmFmt(1, 44100, 16), chunk("data", kSamples)})), WavHeader{},
         {kDataBeforeFormat}},
        {"DATA in capitals is skipped",
         riff(cat({pcmFmt(1, 44100, 16), chunk("DATA", text("zz")), chunk("data", kSamples)})),
         with(mono, [](WavHeader& h) {
             // Chunk names are case-sensitive, so "DATA" is an unknown chunk of 8 + 2 bytes.
             h.RiffSize += 10;
             h.DataStart += 10;
             h.DataEnd += 10;
             h.FileLength += 10;
         }),
         {}},
        {"riff and wave in lower case", cat({text("riff"), le32(36 + 16), text("wave"), pcmFmt(1, 44100, 16), chunk("data", kSamples)}),
         with(mono, [](WavHeader& h) {
             // These two names are accepted in lower case and returned as they stand in the file.
             h.RiffID = "riff";
             h.WaveID = "wave";
         }),
         {}},
        {"non-PCM format", riff(cat({chunk("fmt ", fmtFields(3, 1, 44100, 32)), chunk("data", kSamples)})),
         with(canonical(1, 44100, 16, 16), [](WavHeader& h) {
             // The file says 32 bits, but that field is not read for a format other than PCM and
             // 16 is assumed. The frame count follows from the assumed width, 16 / 2 = 8, and not
             // from the stored block align of 4.
             h.wFormatTag = 3;
             h.nBlockAlign = 4;
             h.nAvgBytesPerSec = 44100 * 4;
         }),
         {}},
        {"zero channels give no frames", riff(cat({pcmFmt(0, 44100, 16), chunk("data", kSamples)})),
         with(mono, [](WavHeader& h) {
             // A frame then has no bytes, and the count must be 0 where a division would fail.
             h.nChannels = 0;
             h.nBlockAlign = 0;
             h.nAvgBytesPerSec = 0;
             h.SampleCount = 0;
         }),
         {}},
        {"not RIFF", cat({text("RIFX"), le32(4), text("WAVE")}), WavHeader{},
         {framed("Error using read_cktype", "<RIFF-ck> did not appear as expected")}},
        {"not WAVE", cat({text("RIFF"), le32(4), text("AVI ")}), WavHeader{},
         {framed("Error using find_refftype", "Not a WAV file")}},
        {"form type cut short", cat({text("RIFF"), le32(4), text("WA")}), WavHeader{},
         {framed("Error using find_refftype", "Truncated RIFF data found- possibly not a WAV file")}},
        {"chunk size cut short", cat({text("RIFF"), le32(4), text("WAVE"), text("fmt "), Bytes{16, 0}}), WavHeader{},
         {framed("Error using read_ckinfo", "Truncated chunk data found- possibly not a WAV file")}},
        {"file ends before any data chunk", riff(pcmFmt(1, 44100, 16)), WavHeader{}, {kPastEnd, kTruncatedHeader}},
        {"format chunk under 14 bytes", riff(cat({chunk("fmt ", Bytes(12, 1)), chunk("data", kSamples)})), WavHeader{},
         {framed("Error using read_waveformat", "Error reading <wave-fmt> chunk")}},
        {"PCM format chunk under 16 bytes",
         riff(cat({chunk("fmt ", firstBytes(fmtFields(1, 1, 44100, 16), 14)), chunk("data", kSamples)})),
         WavHeader{}, {framed("Error using read_waveformat", "error reading <wave-fmt> chunk")}},
        {"format chunk larger than the file",
         riff(cat({chunkWithSize("fmt ", 4000, fmtFields(1, 1, 44100, 16)), chunk("data", kSamples)})), WavHeader{},
         {framed("Error using read_waveformat", "Error reading pcm <wave-fmt> chunk"),
          framed("Error using read_waveformat", "Error reading <wave_fmt> chunk.")}},
        {"INFO chunk after the format chunk: fact and data are still found",
         riff(cat({pcmFmt(1, 44100, 16), chunk("INFO", text("ab")), chunk("fact", le32(8)), chunk("data", kSamples)})),
         with(mono, [](WavHeader& h) {
             // The INFO chunk takes 8 + 2 bytes and the fact chunk 8 + 4.
             h.RiffSize += 10 + 12;
             h.FactID = "fact";
             h.FactSize = 4;
             // 36 bytes of RIFF header and format chunk, 10 of INFO and 8 of chunk header come
             // before it.
             h.FactPos = 55;
             h.DataStart += 22;
             h.DataEnd += 22;
             h.FileLength += 22;
         }),
         {}},
        {"INFO chunk running past the end of the file", riff(cat({pcmFmt(1, 44100, 16), chunkWithSize("INFO", 100, text("ab"))})),
         WavHeader{}, {kPastEnd, kTruncatedHeader}},
        {"file ends right after an odd-sized chunk", riff(cat({pcmFmt(1, 44100, 16), chunk("LIST", text("abc"))})), WavHeader{},
         {kPastEnd, kTruncatedHeader}},
        {"trailing LIST chunk arrives as raw characters",
         cat({riff(cat({pcmFmt(1, 44100, 16), chunk("data", kSamples)})), chunk("LIST", text("INFOab"))}),
         with(mono, [](WavHeader& h) {
             // 8 bytes of chunk header and 6 of content; chunks after the data are not parsed.
             h.FileLength += 14;
             // The length is given because the text holds zero bytes; without it the string would
             // end after the sixth character's predecessor, the size byte.
             h.Trailer = std::string("LIST\x06\0\0\0INFOab", 14);
         }),
         {}},
        {"bits-per-sample field missing", riff(chunkWithSize("fmt ", 16, firstBytes(fmtFields(1, 1, 44100, 16), 14))),
         WavHeader{},
         {kPastEnd, framed("Error using read_waveformat", "Error reading PCM <wave-fmt> chunk"),
          framed("Error using read_waveformat", "Error reading <wave_fmt> chunk.")}},
        {"extra-size field missing", riff(chunkWithSize("fmt ", 18, fmtFields(1, 1, 44100, 16))), WavHeader{},
         {kPastEnd, framed("Error using read_waveformat", "Error reading PCM <wave-fmt> chunc."),
          framed("Error using read_waveformat", "Error reading <wave_fmt> chunk.")}},
        {"non-PCM format remainder past the end", riff(chunkWithSize("fmt ", 20, fmtFields(3, 1, 44100, 32))), WavHeader{},
         {framed("Error using read_waveformat", "Error reading <wave_fmt> chunk.")}},
        {"fact chunk under 4 bytes is passed over",
         riff(cat({pcmFmt(1, 44100, 16), chunk("fact", Bytes{1, 2}), chunk("data", kSamples)})),
         with(mono, [](WavHeader& h) {
             // Too small for the 4-byte count. The reader reports that but goes on to the data, so
             // the header is complete and a message appears as well.
             h.RiffSize += 10;
             h.FactID = "fact";
             h.FactSize = 2;
             h.FactPos = 45;
             h.DataStart += 10;
             h.DataEnd += 10;
             h.FileLength += 10;
         }),
         {framed("Error using read_factck", "Error reading <fact-ck> chunc.")}},
        {"fact chunk larger than the file: reading goes on after its count",
         riff(cat({pcmFmt(1, 44100, 16), chunkWithSize("fact", 1000, le32(8)), chunk("data", kSamples)})),
         with(mono, [](WavHeader& h) {
             // Only the 4 bytes of the count are passed over, not the claimed 1000, so the data
             // chunk right behind it is still found at 45 + 12 = 57.
             h.RiffSize += 12;
             h.FactID = "fact";
             h.FactSize = 1000;
             h.FactPos = 45;
             h.DataStart += 12;
             h.DataEnd += 12;
             h.FileLength += 12;
         }),
         {framed("Error using read_factck", "Error reading <fact-ck> chunk")}},
    };
}

class WavReaderTest : public ::testing::Test {
protected:
    TempDir dir;
    runtime::RecordingMessageHost messages;
};

TEST_F(WavReaderTest, CraftedFiles) {
    for (const auto& c : craftedCases()) {
        SCOPED_TRACE(c.name);
        // Messages would otherwise pile up from case to case.
        messages.clear();
        EXPECT_EQ(soundio::wavread(dir.write("t.wav", c.file)), c.expected);
        EXPECT_EQ(messages.texts(), c.messages);
        // Every path closes the file: the next open gets number 1 again.
        const int16_t probe = soundio::open_wav(dir.path("t.wav"));
        EXPECT_EQ(probe, 1);
        soundio::closeFile(probe);
    }
}

// A name without a dot is completed with ".wav", while "song.mp3" is opened as given; its content
// decides, not its extension.
TEST_F(WavReaderTest, NamesWithoutADotGetWav) {
    const Bytes file = riff(cat({pcmFmt(1, 44100, 16), chunk("data", kSamples)}));
    dir.write("song.wav", file);
    dir.write("song.mp3", file);
    EXPECT_EQ(soundio::wavread(dir.path("song")).DataStart, 45);
    EXPECT_EQ(soundio::wavread(dir.path("song.mp3")).DataStart, 45);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WavReaderTest, MissingFileGivesAnEmptyHeader) {
    EXPECT_EQ(soundio::wavread(dir.path("absent.wav")), WavHeader{});
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{framed("Error using open_wav.",
                                              " Cannot open specifid WAV file for input because file not exist.")});
}

// A header over 2 GiB of (sparse) data: sizes, positions and the frame count stay exact.
TEST_F(WavReaderTest, LargeFilesDoNotOverflow) {
    // Needs the full unsigned 32-bit range: as a signed number it would be negative.
    const uint32_t dataBytes = 0xC0000000u;  // 3 GiB
    const std::string path = dir.write("big.wav", cat({text("RIFF"), le32(36 + dataBytes), text("WAVE"),
                                                      pcmFmt(2, 44100, 16), text("data"), le32(dataBytes)}));
    // Adds 3 bytes beyond the data, which become the trailer.
    ASSERT_EQ(::truncate(path.c_str(), 44 + int64_t{dataBytes} + 3), 0);
    const WavHeader h = soundio::wavread(path);
    EXPECT_EQ(h.DataSize, dataBytes);
    EXPECT_EQ(h.DataEnd, 44 + int64_t{dataBytes});
    // Four bytes a frame give 805306368 frames.
    EXPECT_EQ(h.SampleCount, int64_t{dataBytes} / 4);
    EXPECT_EQ(h.FileLength, 47 + int64_t{dataBytes});
    // The hole reads as zero bytes, and these are not trimmed as blanks are.
    EXPECT_EQ(h.Trailer, std::string(3, '\0'));
    EXPECT_TRUE(messages.messages.empty());
}

// The second argument names the kind of the codes, as the file read returns it, and an unknown
// kind gives an empty text.
TEST(Deblank, TurnsCodesIntoTrimmedText) {
    using runtime::Array;
    EXPECT_EQ(soundio::deblank(Array::of<uint8_t>({' ', 'f', 'm', 't', ' '}), "b"), "fmt");
    // The blank at the end goes but the zero before it stays, so the expected string needs its
    // length.
    EXPECT_EQ(soundio::deblank(Array::of<uint8_t>({'a', 0, ' '}), "b"), std::string("a\0", 2));
    // Fractions are cut off, not rounded: 65.9 is the letter of 65.
    EXPECT_EQ(soundio::deblank(Array::of<double>({65.9, 66.2}), "r"), "AB");
    EXPECT_EQ(soundio::deblank(Array::of<int32_t>({67, 68}), "L"), "CD");
    EXPECT_EQ(soundio::deblank(Array::of<int32_t>({67, 68}), "x"), "");
    // A single code works like an array of one, and a code above 127 comes out as two bytes of
    // UTF-8.
    EXPECT_EQ(soundio::deblank(runtime::Variant(int16_t{0xE9}), ""), "\xC3\xA9");
    EXPECT_EQ(soundio::deblank1(Array::of<uint8_t>({' ', 'x', ' '}), "b"), "x");
}

// The codes 300 and -1 fit no single byte. They end the process with a failure status instead of
// throwing, so the calls run in a child process and the test program itself goes on.
TEST(DeblankDeathTest, CodeOutOfRangeEndsTheProgram) {
    EXPECT_EXIT(soundio::deblank(runtime::Array::of<int32_t>({65, 300}), "L"), ::testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_EXIT(soundio::deblank1(runtime::Variant(-1.0), "b"), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace
