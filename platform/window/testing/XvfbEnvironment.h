#pragma once
// A private X server for a whole test program, started before the first test and stopped after
// the last. Register it with ::testing::AddGlobalTestEnvironment(new testkit::XvfbEnvironment).
#include <gtest/gtest.h>

#include <memory>

#include "platform/window/ForeignWindow.h"
#include "platform/window/testing/XvfbServer.h"

namespace testkit {

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override { server_ = std::make_unique<XvfbServer>(); }
    void TearDown() override {
        platform::window::closeDisplay();
        server_.reset();
    }

private:
    std::unique_ptr<XvfbServer> server_;
};

}  // namespace testkit
