#pragma once
// The host side of the waveform control: loading libWavelume.so by path and class identifier, a
// property bag kept in memory (Velmora's own bag is compiled in), and the container widget that
// a panel places. The container's visibility is the host's, not a member of the control.
//
// A panel holds one control:
//     auto library = WavelumeLibrary::load(WavelumeLibrary::defaultPath());   // once per program
//     MemoryPropertyBag bag = velmoraControlBag();
//     auto* display = new WavelumeContainer(library, bag, panel);               // a child of the panel
//     display->setGeometry(18, 18, 287, 45);                                   // 270, 270; 4305 x 675 twips
//     display->show();
//     display->playLine(path);      // returns at the end of the file or after ClosePlay
//     display->setClosePlay(true);  // from a stop button, while playLine runs
// A failed call throws ControlError with the control's error number and text; playLine leaves
// the control stopped before it throws.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "runtime/Errors.h"
#include "wavelume/WavelumeAbi.h"

namespace wavelume::host {

// A bag of typed values in memory. A value equal to its write default is not stored.
class MemoryPropertyBag : public PropertyBag {
public:
    MemoryPropertyBag() = default;
    explicit MemoryPropertyBag(std::map<std::string, runtime::Variant> values) : values_(std::move(values)) {}

    void read(const std::string& key, runtime::Variant& value) override;
    void write(const std::string& key, const runtime::Variant& value, const runtime::Variant& writeDefault) override;

    const std::map<std::string, runtime::Variant>& values() const { return values_; }

private:
    std::map<std::string, runtime::Variant> values_;
};

// The properties stored for the control on the tempo-and-pitch panel: ClosePlay true, Pause
// false, everything else at the control's defaults.
MemoryPropertyBag velmoraControlBag();

// The library loaded once and never unloaded, and its class factory.
class WavelumeLibrary {
public:
    // Loads `path` and asks it for the class `classId`; throws runtime::Error (53 for a library
    // that cannot be loaded, 429 when it does not provide the class) with the reason.
    static std::shared_ptr<WavelumeLibrary> load(const std::string& path, const Guid& classId = kClassId);
    // libWavelume.so in the program folder.
    static std::string defaultPath();

    ~WavelumeLibrary();
    ClassFactory& factory() const { return *factory_; }
    Result registerServer() const { return register_(); }
    Result unregisterServer() const { return unregister_(); }
    Result canUnloadNow() const { return canUnload_(); }

private:
    WavelumeLibrary() = default;
    void* handle_ = nullptr;
    ClassFactory* factory_ = nullptr;
    DllRegisterServerFn register_ = nullptr;
    DllUnregisterServerFn unregister_ = nullptr;
    DllCanUnloadNowFn canUnload_ = nullptr;
};

// A control failed: the error number and its text.
struct ControlError : runtime::Error {
    using runtime::Error::Error;
};

// The container of one control: creates it on itself, loads its properties from a bag, keeps it
// covering the container, and calls its members. Property-change notices and the control's
// message boxes go through the container (message boxes to runtime::showMessage).
class WavelumeContainer : public QWidget, private Site {
public:
    // Throws ControlError when the control cannot be made or loaded.
    WavelumeContainer(std::shared_ptr<WavelumeLibrary> library, PropertyBag& bag, QWidget* parent = nullptr);
    ~WavelumeContainer() override;

    Control& control() const { return *control_; }

    // Member calls by id; a failure throws ControlError. `args` are by reference.
    runtime::Variant get(int32_t memberId);
    void put(int32_t memberId, const runtime::Variant& value);
    runtime::Variant call(int32_t memberId, std::vector<runtime::Variant>& args);

    // What the playback panel uses: PlayLine(path, 0, 50, 1) with its 16-bit arguments, and
    // ClosePlay. PlayLine returns at the end of the file or after ClosePlay; window messages
    // run meanwhile.
    void playLine(const std::string& path);
    void setClosePlay(bool value);

    // Called with the key of every property-change notice of the control.
    void onPropertyChanged(std::function<void(std::string_view key)> handler) { changed_ = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void propertyChanged(std::string_view key) override;
    runtime::MsgAnswer showMessage(const runtime::Message& message) override;
    void check(Result result, const ErrorInfo& error);

    std::shared_ptr<WavelumeLibrary> library_;
    Control* control_ = nullptr;
    std::function<void(std::string_view)> changed_;
};

}  // namespace wavelume::host
