#pragma once
// Every test of these binaries works in one temporary work folder with its own settings store.
#include <string>
#include <string_view>

namespace velmora::testenv {

// The temporary work folder (also where the store lives).
const std::string& workDir();
// Removes every work file, so each test starts without input or output.
void clearWorkFiles();
// The bytes of a file in the work folder (empty when missing).
std::string readWorkFile(std::string_view name);

}  // namespace velmora::testenv
