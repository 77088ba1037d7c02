// The library's four entry points, its class factory, the control object behind the dispatch
// interface, and its registration record.
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/Errors.h"
#include "wavelume/Members.h"
#include "wavelume/WavelumeAbi.h"
#include "wavelume/WavelumeCtl.h"

// C linkage keeps the plain names, and default visibility exports them even when the library is
// built with hidden symbols, so a host can look them up with dlsym.
#define WAVELUME_EXPORT extern "C" __attribute__((visibility("default")))

namespace wavelume {

namespace {

std::atomic<int> g_objects{0};  // live controls and factory references

// The library's message boxes go to the site of the control whose call is running.
class SiteMessages : public runtime::MessageHost {
public:
    // Works on a copy because the message is const and an empty caption has to be filled in.
    // Without a running call or a site nobody can be asked, and the answer is Ok.
    runtime::MsgAnswer show(const runtime::Message& message) override {
        runtime::Message m = message;
        if (m.caption.empty()) m.caption = "Wavelume";
        Site* site = control ? control->site() : nullptr;
        return site ? site->showMessage(m) : runtime::MsgAnswer::Ok;
    }
    // Set and restored by SiteScope; null while no control's call is running.
    const WavelumeCtl* control = nullptr;
};

SiteMessages& siteMessages() {
    static SiteMessages host;
    return host;
}

// Points the library's message boxes at one control's site for the length of a call.
class SiteScope {
public:
    // Keeps the control that was current before, so that when a call into one control leads to a
    // call into another, the outer one gets its message boxes back afterwards.
    explicit SiteScope(const WavelumeCtl& control) : previous_(siteMessages().control) {
        runtime::setMessageHost(&siteMessages());
        siteMessages().control = &control;
    }
    ~SiteScope() { siteMessages().control = previous_; }

private:
    const WavelumeCtl* previous_;
};

// Callers may pass no error out; then only the result code tells of the failure.
void fill(ErrorInfo* error, int number, const std::string& text) {
    if (!error) return;
    error->number = number;
    error->source = "Wavelume";
    error->description = text;
}

// Runs `body`, turning what it throws into a result code and the error out.
template <class Body> Result guarded(ErrorInfo* error, Body&& body) {
    try {
        body();
        return kOk;
    } catch (const runtime::Error& e) {
        fill(error, e.number(), e.what());
        // The two dispatch errors get result codes of their own; other runtime errors share
        // kException. The error out is filled in either case.
        if (e.number() == 438) return kMemberNotFound;
        if (e.number() == 450) return kBadParamCount;
        return kException;
    } catch (const std::bad_alloc&) {
        // This handler must stand before the one for std::exception, its base class, which would
        // otherwise take it.
        fill(error, runtime::ErrOutOfMemory, runtime::errorText(runtime::ErrOutOfMemory));
        return kException;
    } catch (const std::exception& e) {
        fill(error, 51, e.what());
        return kException;
    } catch (...) {
        fill(error, 51, "Internal error");
        return kException;
    }
}

// Reference-counted wrapper that makes a WavelumeCtl callable from the host. Calls into the
// control's members and property bags run through withSite, which directs message boxes to its
// site and turns exceptions into result codes.
class ControlObject final : public Control {
public:
    // The count rises only after control_ has been built. If that constructor throws, the
    // destructor never runs and the count stays balanced.
    ControlObject(Site* site, QWidget* parent) : control_(site, parent) { ++g_objects; }

    void addRef() override { ++refs_; }
    void release() override {
        if (--refs_ == 0) delete this;
    }

    int32_t idOfName(std::string_view name) override {
        const Member* m = findMember(name);
        return m ? m->info.id : 0;
    }

    const MemberInfo* members(size_t& count) override {
        count = memberInfos().size();
        return memberInfos().data();
    }

    const TypeLibraryInfo& typeLibrary() override { return wavelume::typeLibrary(); }

    Result invoke(int32_t memberId, InvokeKind kind, runtime::Variant* args, size_t argCount, runtime::Variant* result,
                  ErrorInfo* error) override {
        // The object stays alive while a call (PlayLine above all) is on the stack, even if the
        // host lets go of it from inside that call.
        addRef();
        const Result r = withSite([&] { invokeMember(control_, memberId, kind, args, argCount, result); }, error);
        // This may delete the object, so the result is held in a local and no member is touched
        // afterwards. The SiteScope has already ended by then and no longer points at the control.
        release();
        return r;
    }

    Result initNew() override { return withSite([&] { control_.InitProperties(); }, nullptr); }
    Result load(PropertyBag& bag, ErrorInfo* error) override {
        return withSite([&] { control_.ReadProperties(bag); }, error);
    }
    Result save(PropertyBag& bag, ErrorInfo* error) override {
        return withSite([&] { control_.WriteProperties(bag); }, error);
    }

    QWidget* widget() override { return control_.widget(); }
    void setSite(Site* site) override { control_.setSite(site); }

private:
    // Private, so that the object can be destroyed only through release, never by a host's delete
    // or on the stack.
    ~ControlObject() { --g_objects; }

    // The scope encloses guarded, so the site is restored after both normal and failed calls.
    template <class Body> Result withSite(Body&& body, ErrorInfo* error) {
        SiteScope scope(control_);
        return guarded(error, body);
    }

    // Starts at 1: that reference belongs to whoever called createInstance, who must release it.
    std::atomic<int> refs_{1};
    WavelumeCtl control_;
};

// The factory is a single static object that is never deleted. Its references go straight into
// g_objects, so holding the factory also keeps the library from reporting that it can be unloaded.
class Factory final : public ClassFactory {
public:
    void addRef() override { ++g_objects; }
    void release() override { --g_objects; }
    Result createInstance(Site* site, QWidget* parent, Control** out) override {
        // Without a place for the pointer nothing is made. Past this check the out pointer is
        // cleared first, so it is null after any failure.
        if (!out) return kFail;
        *out = nullptr;
        if (!site) return kFail;
        return guarded(nullptr, [&] { *out = new ControlObject(site, parent); });
    }
};

Factory g_factory;

// Where registration records live: $XDG_DATA_HOME (default ~/.local/share)/velmora/components.
std::filesystem::path recordPath() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset. With neither usable, the throw becomes
    // kFail in the registration functions.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local/share";
    else throw runtime::Error(runtime::ErrFileNotFound, "No folder for the registration record");
    return base / "velmora" / "components" / (guidText(kClassId) + ".record");
}

std::string libraryPath() {
    Dl_info info{};
    // Any address inside this library would do: dladdr reports the file that holds it. If
    // canonical cannot resolve that name, the loader's own spelling is used.
    if (dladdr(reinterpret_cast<void*>(&recordPath), &info) == 0 || !info.dli_fname) return {};
    std::error_code ignored;
    const auto path = std::filesystem::canonical(info.dli_fname, ignored);
    return path.empty() ? info.dli_fname : path.string();
}

}  // namespace

}  // namespace wavelume

using namespace wavelume;

WAVELUME_EXPORT Result DllGetClassObject(const Guid* classId, const Guid* interfaceId, void** out) {
    if (!out) return kFail;
    *out = nullptr;
    if (!classId || !(*classId == kClassId)) return kClassNotAvailable;
    if (!interfaceId || !(*interfaceId == kClassFactoryId)) return kNoInterface;
    // The caller receives this reference and has to release it.
    g_factory.addRef();
    *out = static_cast<ClassFactory*>(&g_factory);
    return kOk;
}

WAVELUME_EXPORT Result DllCanUnloadNow() { return g_objects.load() == 0 ? kOk : kFalse; }

WAVELUME_EXPORT Result DllRegisterServer() {
    try {
        const auto path = recordPath();
        std::filesystem::create_directories(path.parent_path());
        // The file name comes from the class id, so registering again replaces the earlier record.
        std::ofstream out(path, std::ios::trunc);
        out << "Class=" << guidText(kClassId) << "\n"
            << "ProgID=" << kProgId << "\n"
            << "Library=" << libraryPath() << "\n"
            << "TypeLib=" << guidText(kLibraryId) << "\n"
            << "Interface=" << guidText(kInterfaceId) << "\n"
            << "Events=" << guidText(kEventInterfaceId) << "\n"
            << "ThreadingModel=Apartment\n";
        // Closing flushes the buffer, so a failed write, such as on a full disk, shows in the
        // stream state tested next.
        out.close();
        return out ? kOk : kFail;
    } catch (...) {
        return kFail;
    }
}

WAVELUME_EXPORT Result DllUnregisterServer() {
    try {
        std::error_code ignored;
        // A record that does not exist raises no error, so unregistering twice succeeds.
        std::filesystem::remove(recordPath(), ignored);
        return kOk;
    } catch (...) {
        return kFail;
    }
}
