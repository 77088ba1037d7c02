/*
 * Checks the folder of the executable and the choice of the work folder.
 */
#include "shared/WorkFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(WorkFiles, ProgramFolderHoldsTheRunningExecutable) {
    // Relies on this test program being built under exactly this name.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shared::programFolder()) / "shared_tests"));
}

TEST(WorkFiles, WorkFolderFollowsTheEnvironment) {
    // An inherited value would hide the fallback.
    unsetenv("VELMORA_WORKDIR");
    EXPECT_EQ(shared::workFolder(), shared::programFolder());
    setenv("VELMORA_WORKDIR", "/tmp/work", 1);
    EXPECT_EQ(shared::workFile(shared::kFOut), "/tmp/work/FOut.dat");
    unsetenv("VELMORA_WORKDIR");
}
