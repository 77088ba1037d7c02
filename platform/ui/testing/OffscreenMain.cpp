// Windows of a test program on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/testing/QtTestApp.h"

namespace {

class OffscreenApp : public ::testing::Environment {
public:
    void SetUp() override {
        // Qt reads both variables while the application is constructed, so they must be set first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { testkit::endTestApp(app_); }

private:
    // QApplication keeps references to argc and argv, so they are members declared before app_ and
    // outlive it.
    int argc_ = 1;
    char name_[16] = "offscreen_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// The test framework takes ownership of the environment and deletes it.
[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new OffscreenApp);

}  // namespace
