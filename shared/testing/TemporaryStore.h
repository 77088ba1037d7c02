#pragma once
// Points the process's settings store at a temporary file for a whole test program: the store is
// opened once, on first use, so this must come first. Register it with
// ::testing::AddGlobalTestEnvironment(new shared::testing::TemporaryStore).
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/testing/TempDir.h"

namespace shared::testing {

class TemporaryStore : public ::testing::Environment {
public:
    void SetUp() override { ::setenv("VELMORA_STORE", dir_.path("settings.db").c_str(), 1); }

private:
    testkit::TempDir dir_;
};

}  // namespace shared::testing
