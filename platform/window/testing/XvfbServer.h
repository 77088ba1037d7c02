#pragma once
// A private X server for one test program: Xvfb on a display number that it picks itself, with
// bounded waits, stopped (and reaped) when the object goes. Sets DISPLAY for the process.
#include <string>
#include <sys/types.h>

namespace testkit {

class XvfbServer {
public:
    // Starts the server; throws std::runtime_error when it does not come up within 10 s.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace testkit
