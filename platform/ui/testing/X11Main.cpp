// Windows of a test program on a private X server (Xvfb), through Qt's xcb platform.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/testing/QtTestApp.h"
#include "platform/window/ManagerLink.h"
#include "platform/window/testing/QtWindowErrors.h"
#include "platform/window/testing/XvfbServer.h"

namespace {

QtMessageHandler g_qtMessages = nullptr;  // the handler before ours: it prints

// A Qt window error (see QtWindowErrors.h) fails the running test.
void failOnQtWindowError(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // As Qt prints it: its category first.
    const std::string line = std::string(context.category ? context.category : "") + ": " + message.toStdString();
    if (type != QtDebugMsg && type != QtInfoMsg && testkit::isQtWindowError(line)) ADD_FAILURE() << "Qt: " << line;
    if (g_qtMessages)
        g_qtMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

class X11App : public ::testing::Environment {
public:
    void SetUp() override {
        server_ = std::make_unique<testkit::XvfbServer>();
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        g_qtMessages = qInstallMessageHandler(failOnQtWindowError);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        testkit::endTestApp(app_);
        platform::window::closeDisplay();
        server_.reset();
    }

private:
    int argc_ = 1;
    char name_[16] = "x11_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<testkit::XvfbServer> server_;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new X11App);

}  // namespace
