/*
 * Reads a file that may still be growing, and writes one piece by piece. GrowingFile reads by
 * offset, so its reads share no file position, and readFrames hands out whole frames.
 * WorkFileWriter keeps its own position and moves it on after a full write. Both treat a negative
 * descriptor as closed, so close can be repeated.
 */
#include "shared/WorkFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace shared {

// frameBytes_ is a divisor in readFrames, so it is at least 1.
GrowingFile::GrowingFile(std::string path, int frameBytes) : path_(std::move(path)), frameBytes_(std::max(frameBytes, 1)) {}

GrowingFile::~GrowingFile() { close(); }

bool GrowingFile::open() {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

void GrowingFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int64_t GrowingFile::length() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return st.st_size;
}

std::size_t GrowingFile::readBytes(int64_t offset, std::span<uint8_t> into) const {
    std::size_t got = 0;
    while (fd_ >= 0 && offset >= 0 && got < into.size()) {
        const ssize_t n = ::pread(fd_, into.data() + got, into.size() - got, static_cast<off_t>(offset + static_cast<int64_t>(got)));
        if (n > 0) got += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR) break;
    }
    return got;
}

int64_t GrowingFile::readFrames(int64_t first, std::span<uint8_t> into) const {
    if (first < 0) return 0;
    const int64_t wanted = static_cast<int64_t>(into.size()) / frameBytes_;
    // A first beyond the end makes the difference negative, and the clamp turns it into 0.
    const int64_t available = std::clamp<int64_t>(frames() - first, 0, wanted);
    if (available == 0) return 0;
    // The file can only grow while we read it, unless its writer starts it afresh: whatever
    // came back, only its whole frames count.
    const std::size_t got = readBytes(first * frameBytes_, into.first(static_cast<std::size_t>(available * frameBytes_)));
    // With 4-byte frames, 7 bytes read count as 1 frame.
    return static_cast<int64_t>(got) / frameBytes_;
}

WorkFileWriter::~WorkFileWriter() { close(); }

bool WorkFileWriter::open(const std::string& path, Mode mode) {
    close();
    // Unlinking first makes a new file under the same name, so a reader that still has the old one
    // open keeps the old contents.
    if (mode == Mode::Recreate) ::unlink(path.c_str());
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Recreate ? O_TRUNC : 0), 0644);
    position_ = 0;
    return fd_ >= 0;
}

void WorkFileWriter::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// A failure leaves position_ unchanged even if part of the bytes went out, so the next call starts
// at the same offset again.
bool WorkFileWriter::write(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(position_ + static_cast<int64_t>(done)));
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else return false;
    }
    position_ += static_cast<int64_t>(done);
    return true;
}

}  // namespace shared
