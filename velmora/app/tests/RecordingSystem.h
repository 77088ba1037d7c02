#pragma once
// The real store and work folder, with a log of every write, deletion, start and pause; starts
// and pauses are only logged (a program named in `missing` fails to start).
#include <functional>
#include <set>
#include <string>

#include "velmora/app/SystemRunPorts.h"
#include "velmora/app/tests/FakeRunWindow.h"

namespace velmora {

class RecordingSystem : public SystemRunPorts {
public:
    explicit RecordingSystem(Log& log) : SystemRunPorts("/nonexistent"), log_(log) {}
    void write(const shared::StoreEntry& e, std::string_view text) override {
        SystemRunPorts::write(e, text);
        log_.push_back(std::string(e.key) + "=" + std::string(text));
    }
    void removeWorkFile(std::string_view name) override {
        SystemRunPorts::removeWorkFile(name);
        log_.push_back("delete " + std::string(name));
    }
    bool start(std::string_view program, platform::ShowStyle, std::string& error) override {
        log_.push_back("start " + std::string(program));
        if (!missing.count(std::string(program))) return true;
        error = "no such program";
        return false;
    }
    void pause(int ms) override {
        log_.push_back("pause " + std::to_string(ms));
        if (onPause) onPause();
    }
    void closeWindow(int32_t handle) override { log_.push_back("close " + std::to_string(handle)); }

    std::set<std::string> missing;
    std::function<void()> onPause;  // what runs during a pause (a timer's tick)

private:
    Log& log_;
};

}  // namespace velmora
