#pragma once
// A fresh folder for one test, removed with everything in it afterwards. Shared by every
// module's tests; not linked into any program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The full path of `name` inside the folder.
    std::string path(std::string_view name) const { return (root_ / name).string(); }
    // Writes `bytes` to `name` inside the folder; returns its full path.
    std::string write(std::string_view name, const std::vector<uint8_t>& bytes) const;
    static std::vector<uint8_t> read(const std::string& path);

private:
    std::filesystem::path root_;
};

}  // namespace testkit
