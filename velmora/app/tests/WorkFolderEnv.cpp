/*
 * Gives the test program a temporary work folder and settings store, and helpers that clear and
 * read work files by name. The environment registers itself during static initialisation, and its
 * SetUp sets both variables before the first test. workDir() is empty until then, so call it from
 * inside tests.
 */
#include "velmora/app/tests/WorkFolderEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/testing/TempDir.h"
#include "shared/WorkFiles.h"

namespace velmora::testenv {

namespace {

// Made before any test touches the store, which opens once per process.
class WorkFolder : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<testkit::TempDir>();
        path_ = dir_->root().string();
        ::setenv("VELMORA_WORKDIR", path_.c_str(), 1);
        ::setenv("VELMORA_STORE", (dir_->root() / "settings.db").c_str(), 1);
    }
    void TearDown() override { dir_.reset(); }

    static std::string path_;

private:
    std::unique_ptr<testkit::TempDir> dir_;
};
std::string WorkFolder::path_;

// GoogleTest takes ownership of the environment and deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const kEnv = ::testing::AddGlobalTestEnvironment(new WorkFolder);

}  // namespace

const std::string& workDir() { return WorkFolder::path_; }

void clearWorkFiles() {
    for (auto name : {shared::kFLeft, shared::kFRight, shared::kFRecord, shared::kFOut, shared::kFoutWav}) {
        // With an error code, a file that is absent or cannot be removed does not throw.
        std::error_code ec;
        std::filesystem::remove(shared::workFile(name), ec);
    }
}

std::string readWorkFile(std::string_view name) {
    std::ifstream f(shared::workFile(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace velmora::testenv
