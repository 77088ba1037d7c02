#pragma once
// The work files through which the programs hand sound to one another while they grow. A writer
// puts whole frames with unbuffered writes; a reader measures the file before every read and
// takes only whole frames that lie behind its end, so it never sees half of a frame.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace shared {

// A work file that another program may still be writing, open for reading once it exists.
class GrowingFile {
public:
    // `frameBytes`: the size of one frame of the file (4 for 16-bit stereo).
    GrowingFile(std::string path, int frameBytes);
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Opens the file unless it is open already; false while it does not exist.
    bool open();
    bool isOpen() const { return fd_ >= 0; }
    void close();

    // Bytes in the file now; 0 while it is not open.
    int64_t length() const;
    // Whole frames in the file now.
    int64_t frames() const { return length() / frameBytes_; }
    int frameBytes() const { return frameBytes_; }

    // Reads from byte `offset` into `into` as far as the file goes; returns the bytes read.
    std::size_t readBytes(int64_t offset, std::span<uint8_t> into) const;
    // Reads up to into.size() / frameBytes whole frames from frame `first` (from 0); returns the
    // frames read, none beyond the last whole frame of the file.
    int64_t readFrames(int64_t first, std::span<uint8_t> into) const;

private:
    std::string path_;
    int frameBytes_;
    int fd_ = -1;
};

// A work file this program writes.
class WorkFileWriter {
public:
    enum class Mode {
        Recreate,     // any old file is deleted and a new one created empty
        KeepContent,  // created when missing, else opened without truncation
    };

    WorkFileWriter() = default;
    ~WorkFileWriter();
    WorkFileWriter(const WorkFileWriter&) = delete;
    WorkFileWriter& operator=(const WorkFileWriter&) = delete;

    // False when the file cannot be opened or created.
    bool open(const std::string& path, Mode mode);
    bool isOpen() const { return fd_ >= 0; }
    void close();

    // Writes all of `bytes` where the last whole write ended (byte 0 after opening); only if the
    // system takes part of them does the rest follow at once. False when the system refuses: the
    // position stays, so a retry writes the same bytes to the same place.
    bool write(std::span<const uint8_t> bytes);

private:
    int fd_ = -1;
    int64_t position_ = 0;
};

}  // namespace shared
