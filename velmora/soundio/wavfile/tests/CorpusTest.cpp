// Replays the fuzzer's corpus and every input it once crashed or hung on through the reader: each
// must come back with a header (possibly empty), every file closed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "runtime/testing/TempDir.h"
#include "runtime/Array.h"
#include "runtime/MessageHost.h"
#include "velmora/soundio/wavfile/BlockReaders.h"
#include "velmora/soundio/wavfile/FileTable.h"
#include "velmora/soundio/wavfile/WavReader.h"

using testkit::TempDir;

namespace {

// Collects the regular files lying directly in the folders of a colon-separated list. A folder
// that does not exist is passed over, so a wrong list shows up as an empty result, which the test
// refuses.
std::vector<std::filesystem::path> corpusFiles() {
    std::vector<std::filesystem::path> files;
    std::stringstream dirs(WAVFILE_CORPUS_DIRS);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (std::filesystem::is_directory(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzCorpus, EveryInputIsReadOrRefused) {
    const auto files = corpusFiles();
    ASSERT_FALSE(files.empty());
    runtime::RecordingMessageHost messages;
    TempDir dir;
    // Corpus files carry no extension; each is read as a ".wav" copy.
    const std::string wav = dir.path("input.wav");
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        // The same target is used in each round, so without overwriting the second copy would
        // throw.
        std::filesystem::copy_file(file, wav, std::filesystem::copy_options::overwrite_existing);
        const soundio::WavHeader h = soundio::wavread(wav);
        if (!h.DataID.empty()) {
            // The smallest possible start is 12 bytes of RIFF header plus 8 of chunk header, plus
            // 1.
            EXPECT_GE(h.DataStart, 21);
            // Data of no bytes at the end of the file starts one past the last byte.
            EXPECT_LE(h.DataStart, h.FileLength + 1);
            EXPECT_NE(h.nBitsPerSample, 0);
        } else {
            EXPECT_EQ(h, soundio::WavHeader{});
        }
        if (h.nBitsPerSample == 16 && (h.nChannels == 1 || h.nChannels == 2) && h.SampleCount > 0) {
            const int16_t fid = soundio::open_wav(wav);
            // Closes the file at the end of this block, before the probe below expects number 1.
            soundio::FileNumberGuard closing(fid);
            runtime::Array block(runtime::ElemType::Integer, runtime::Bounds{1, 0});
            // A header may claim far more frames than the file has; 64 bounds the block. Stereo
            // then gives 128 elements, even where the file ends early.
            const double last = double(std::min<int64_t>(h.SampleCount, 64));
            soundio::read_wavdata16(fid, block, h.DataStart, h.nChannels, h.nBitsPerSample, 0, 1, last);
            EXPECT_EQ(block.size(), size_t(last) * size_t(h.nChannels));
        }
        // The lowest free number is handed out, so a file left open above would make this 2.
        const int16_t probe = soundio::open_wav(wav);
        EXPECT_EQ(probe, 1);
        soundio::closeFile(probe);
    }
}

}  // namespace
