#pragma once
// The program's table of open files: each open file has a 16-bit number (the lowest free positive
// one), a 1-based byte position, and is closed by its number. The file primitives, the WAV reader
// and writer address files through it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace soundio {

enum class Access { Read, Write, ReadWrite };

// One open file. Positions count from 1: position p means the next byte transferred is the byte
// at offset p - 1. The length is measured afresh on every call, because other programs may be
// appending to the same work file.
class OpenFile {
public:
    OpenFile(int fd, Access access) : fd_(fd), access_(access) {}
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int64_t length() const;
    int64_t position() const { return position_; }
    // Any position from 1 on; a write beyond the end fills the gap with zero bytes.
    void setPosition(int64_t position) { position_ = position; }
    Access access() const { return access_; }

    // Transfer at the current position and advance it by what was transferred; a short count
    // means the end of the file (read) or a failed write.
    size_t read(std::span<uint8_t> bytes);
    size_t write(std::span<const uint8_t> bytes);

private:
    int fd_;
    Access access_;
    int64_t position_ = 1;
};

// True when `name` names an existing regular file (what a directory search for normal files finds).
bool fileExists(const std::string& name);

// Opens `name` and enters it in the table at position 1; the file number, or -1 when the file
// cannot be opened or the table is full. `create` makes a missing file; `truncate` empties it.
int16_t openFile(const std::string& name, Access access, bool create = false, bool truncate = false);

// The open file with that number; runtime error 52 when no file has it.
std::shared_ptr<OpenFile> fileByNumber(int16_t number);

// Closes the file and frees its number; false when it was not open.
bool closeFile(int16_t number);

// Closes a file number when it goes out of scope, so that every path closes what it opened.
class FileNumberGuard {
public:
    explicit FileNumberGuard(int16_t number) : number_(number) {}
    ~FileNumberGuard() { close(); }
    // Closes now (for callers that must act on the closed file); the guard then does nothing.
    void close() {
        if (number_ > 0) closeFile(number_);
        number_ = -1;
    }
    FileNumberGuard(const FileNumberGuard&) = delete;
    FileNumberGuard& operator=(const FileNumberGuard&) = delete;

private:
    int16_t number_;
};

}  // namespace soundio
