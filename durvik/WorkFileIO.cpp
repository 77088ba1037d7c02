#include "durvik/WorkFileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace durvik {

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool InputFile::open() {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

int64_t InputFile::length() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return st.st_size;
}

void InputFile::read(std::span<uint8_t> into) {
    std::size_t got = 0;
    while (fd_ >= 0 && got < into.size()) {
        const ssize_t n = ::pread(fd_, into.data() + got, into.size() - got, static_cast<off_t>(next_ + static_cast<int64_t>(got)));
        if (n > 0) got += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR) break;
    }
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.end(), uint8_t{0});
    next_ += static_cast<int64_t>(into.size());
    started_ = true;
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::recreate(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    ::unlink(path.c_str());
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

bool OutputFile::append(std::span<const int16_t> samples) {
    if (fd_ < 0) return false;
    bytes_.resize(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto u = static_cast<uint16_t>(samples[i]);
        bytes_[2 * i] = static_cast<uint8_t>(u & 0xff);
        bytes_[2 * i + 1] = static_cast<uint8_t>(u >> 8);
    }
    // One write per block; only if the system takes part of it does the rest follow at once.
    std::size_t done = 0;
    while (done < bytes_.size()) {
        const ssize_t n = ::write(fd_, bytes_.data() + done, bytes_.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else return false;
    }
    return true;
}

}  // namespace durvik
