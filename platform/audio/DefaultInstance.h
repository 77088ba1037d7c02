#pragma once
// The process-wide default of a device kind: an installed instance (tests install manual
// devices), else one made on demand that lives while anyone holds it.
#include <functional>
#include <memory>
#include <mutex>

namespace platform::audio {

template <typename T>
class DefaultInstance {
public:
    explicit DefaultInstance(std::function<std::shared_ptr<T>()> make) : make_(std::move(make)) {}

    std::shared_ptr<T> get() {
        std::lock_guard lock(mutex_);
        if (installed_) {
            return installed_;
        }
        auto instance = made_.lock();
        if (!instance) {
            instance = make_();
            made_ = instance;
        }
        return instance;
    }

    void install(std::shared_ptr<T> instance) {
        std::lock_guard lock(mutex_);
        installed_ = std::move(instance);
    }

private:
    std::function<std::shared_ptr<T>()> make_;
    std::mutex mutex_;
    std::shared_ptr<T> installed_;
    std::weak_ptr<T> made_;
};

}  // namespace platform::audio
