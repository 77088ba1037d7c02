#pragma once
// The engine's side of the work files: input files that other programs may still be writing,
// read at a moving position and measured before every block, and the output file, appended in
// whole frames with one unbuffered write per block so that readers never see half a frame.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shared/WorkFile.h"

namespace durvik {

class InputFile {
public:
    // `readAhead`: for a file that no longer changes, the bytes one system read takes at a time
    // (0: each read goes to the file, for a file that is still being written).
    explicit InputFile(std::string path, std::size_t readAhead = 0) : file_(std::move(path), 1), readAhead_(readAhead) {}

    // Opens the file for reading unless it is open already; false while it does not exist.
    bool open() { return file_.open(); }
    // Current length in bytes; 0 while the file is missing.
    int64_t length() const { return file_.length(); }
    // The read position: 1-based position of the next unread byte, 0 before the first read.
    int64_t position() const { return started_ ? next_ + 1 : 0; }
    // Fills `into` from the read position and moves past it; bytes the file lacks read as 0.
    void read(std::span<uint8_t> into);

private:
    shared::GrowingFile file_;
    int64_t next_ = 0;  // 0-based offset of the next unread byte
    bool started_ = false;
    std::size_t readAhead_;
    std::vector<uint8_t> ahead_;  // the file's bytes from offset aheadFrom_, as read ahead
    int64_t aheadFrom_ = 0;
};

class OutputFile {
public:
    // Deletes any file at `path` and creates it empty; false when it cannot be created.
    bool recreate(const std::string& path) { return file_.open(path, shared::WorkFileWriter::Mode::Recreate); }
    // Appends 16-bit little-endian samples; false when the system refuses the write.
    bool append(std::span<const int16_t> samples);

private:
    shared::WorkFileWriter file_;
    std::vector<uint8_t> bytes_;
};

}  // namespace durvik
