/*
 * Keeps the open files in one process-wide map from number to shared OpenFile, and moves bytes at
 * each file's own position. Openers enter a file under a number, users fetch a shared pointer by
 * it, and closing removes the entry. The mutex protects the map only, so calls that use or move
 * one file's position must not overlap between threads.
 */
#include "velmora/soundio/wavfile/FileTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <map>
#include <mutex>

#include "runtime/Errors.h"

namespace soundio {

namespace {

constexpr int kBadFileNumber = 52;

struct Table {
    std::mutex lock;
    std::map<int16_t, std::shared_ptr<OpenFile>> files;
};

Table& table() {
    // Created on first use, so it is ready even for callers that run during static initialisation.
    static Table t;
    return t;
}

int openFlags(Access access) {
    switch (access) {
    case Access::Read: return O_RDONLY;
    case Access::Write: return O_WRONLY;
    case Access::ReadWrite: return O_RDWR;
    }
    return O_RDONLY;
}

}  // namespace

// Runs when the last shared pointer goes, which may be after closeFile if a transfer still holds
// one.
OpenFile::~OpenFile() { ::close(fd_); }

int64_t OpenFile::length() const {
    struct stat st {};
    // A failed query counts as length 0, which fread then treats as a position past the end.
    return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

namespace {

// Repeats a positioned transfer until all is done, the end of the file, or an error.
template <class Byte, class Transfer>
size_t transferAll(int fd, std::span<Byte> bytes, int64_t offset, Transfer transfer) {
    size_t done = 0;
    while (done < bytes.size()) {
        // Positioned calls leave the descriptor's own offset alone, so position_ is the only one
        // that matters.
        const ssize_t n = transfer(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        // A signal that interrupts the call before any transfer is no failure, so the same piece
        // is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace

size_t OpenFile::read(std::span<uint8_t> bytes) {
    const size_t done = transferAll(fd_, bytes, position_ - 1, ::pread);
    position_ += static_cast<int64_t>(done);
    return done;
}

size_t OpenFile::write(std::span<const uint8_t> bytes) {
    const size_t done = transferAll(fd_, bytes, position_ - 1, ::pwrite);
    position_ += static_cast<int64_t>(done);
    return done;
}

bool fileExists(const std::string& name) {
    struct stat st {};
    return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int16_t openFile(const std::string& name, Access access, bool create, bool truncate) {
    const int flags = openFlags(access) | O_CLOEXEC | (create ? O_CREAT : 0) | (truncate ? O_TRUNC : 0);
    int fd = ::open(name.c_str(), flags, 0666);
    // Like a binary open without an access clause: a file that may not be written is still read.
    if (fd < 0 && access == Access::ReadWrite && (errno == EACCES || errno == EROFS))
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    auto file = std::make_shared<OpenFile>(fd, access);

    Table& t = table();
    std::lock_guard guard(t.lock);
    // The map is sorted, so the first mismatch is the lowest gap: with 1, 2 and 4 in use, the
    // result is 3.
    int16_t number = 1;
    for (const auto& [used, _] : t.files) {
        if (used != number) break;
        if (number == std::numeric_limits<int16_t>::max()) return -1;  // closes fd with `file`
        ++number;
    }
    t.files.emplace(number, std::move(file));
    return number;
}

std::shared_ptr<OpenFile> fileByNumber(int16_t number) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.files.find(number);
    if (it == t.files.end()) throw runtime::Error(kBadFileNumber, "Bad file name or number");
    return it->second;
}

bool closeFile(int16_t number) {
    // Declared before the guard, hence destroyed after it, so a slow close does not hold up other
    // table users.
    std::shared_ptr<OpenFile> closing;  // released outside the lock
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.files.find(number);
    if (it == t.files.end()) return false;
    closing = std::move(it->second);
    t.files.erase(it);
    return true;
}

}  // namespace soundio
