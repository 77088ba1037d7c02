// Windows of a test program on a private X server (Xvfb), through Qt's xcb platform.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/ui/testing/QtTestApp.h"
#include "platform/window/ManagerLink.h"
#include "platform/window/testing/QtInternalErrors.h"
#include "platform/window/testing/XvfbServer.h"

namespace {

QtMessageHandler g_qtMessages = nullptr;  // the handler before ours: it prints

// A Qt internal error fails the running test.
void failOnQtInternalError(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (testkit::isQtInternalError(message.toStdString())) ADD_FAILURE() << "Qt: " << message.toStdString();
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
        g_qtMessages = qInstallMessageHandler(failOnQtInternalError);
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
