/*
 * Loads the control library at run time, has its class factory create a control, and wraps that
 * control in a Qt widget. Property access and method calls go through invoke with Variant
 * arguments, and a result other than kOk is thrown as a ControlError. The container is also the
 * control's site, so property changes and message boxes come back to it. It shares ownership of
 * the library, which keeps the factory referenced as long as a container exists.
 */
#include "wavelume/host/WavelumeHost.h"

#include <dlfcn.h>

#include <filesystem>

#include "runtime/Errors.h"
#include "shared/WorkFiles.h"

namespace wavelume::host {

using runtime::Variant;

namespace {

constexpr int kCannotCreateObject = 429;

// Strings match only strings, and numbers match by value whatever their kind: integer 5 equals
// double 5.0, but the text "5" does not equal the number 5.
bool sameValue(const Variant& a, const Variant& b) {
    if (a.isString() || b.isString()) return a.isString() && b.isString() && a.text() == b.text();
    if (a.isNumber() && b.isNumber()) return a.toDouble() == b.toDouble();
    return a.isEmpty() && b.isEmpty();
}

}  // namespace

void MemoryPropertyBag::read(const std::string& key, Variant& value) {
    if (auto it = values_.find(key); it != values_.end()) value = it->second;
}

void MemoryPropertyBag::write(const std::string& key, const Variant& value, const Variant& writeDefault) {
    // Erasing also removes a value stored earlier; otherwise a later read would return it instead
    // of the caller's default.
    if (sameValue(value, writeDefault)) values_.erase(key);
    else values_[key] = value;
}

MemoryPropertyBag velmoraControlBag() {
    // Starts with ClosePlay true and Pause false, where -1 stands for true as in setClosePlay.
    return MemoryPropertyBag({{"ClosePlay", Variant(int16_t{-1})}, {"Pause", Variant(int16_t{0})}});
}

std::string WavelumeLibrary::defaultPath() {
    return (std::filesystem::path(shared::programFolder()) / "libWavelume.so").string();
}

std::shared_ptr<WavelumeLibrary> WavelumeLibrary::load(const std::string& path, const Guid& classId) {
    // Never unloaded: Qt keeps pointers into a library that made widgets.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // RTLD_NOW makes dlopen resolve all functions, so an unresolved one is reported here and not
    // at a later call.
    if (!handle) throw runtime::Error(runtime::ErrFileNotFound, std::string("Cannot load the waveform control: ") + dlerror());
    std::shared_ptr<WavelumeLibrary> library(new WavelumeLibrary);
    // Stored before the checks below, so that the destructor closes the handle when one of them
    // throws.
    library->handle_ = handle;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    library->register_ = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, "DllRegisterServer"));
    library->unregister_ = reinterpret_cast<DllUnregisterServerFn>(dlsym(handle, "DllUnregisterServer"));
    library->canUnload_ = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
    if (!getClassObject || !library->register_ || !library->unregister_ || !library->canUnload_)
        throw runtime::Error(kCannotCreateObject, path + " is not a control library");
    void* factory = nullptr;
    if (getClassObject(&classId, &kClassFactoryId, &factory) != kOk || !factory)
        throw runtime::Error(kCannotCreateObject, path + " does not provide the class " + guidText(classId));
    // A cast from void* adjusts nothing, so the library must have stored exactly a ClassFactory
    // pointer.
    library->factory_ = static_cast<ClassFactory*>(factory);
    return library;
}

WavelumeLibrary::~WavelumeLibrary() {
    // The factory's code lives in the library, so its reference is given back before the handle is
    // closed.
    if (factory_) factory_->release();
    dlclose(handle_);  // the library stays loaded (RTLD_NODELETE); this only drops the count
}

WavelumeContainer::WavelumeContainer(std::shared_ptr<WavelumeLibrary> library, PropertyBag& bag, QWidget* parent)
    : QWidget(parent), library_(std::move(library)) {
    // The container is passed twice: as the site that the control reports to and as the parent of
    // its widget.
    if (library_->factory().createInstance(this, this, &control_) != kOk || !control_)
        throw ControlError(kCannotCreateObject, "Cannot create the waveform control");
    ErrorInfo error;
    const Result r = control_->load(bag, &error);
    if (r != kOk) {
        // The destructor does not run for an object whose constructor throws, so the reference
        // must be given back here.
        control_->release();
        control_ = nullptr;
        throw ControlError(error.number, error.description);
    }
    control_->widget()->setGeometry(rect());
    control_->widget()->show();
}

WavelumeContainer::~WavelumeContainer() {
    if (!control_) return;
    // Done before the release, because the control may outlive it through another reference and
    // must not call a destroyed site.
    control_->setSite(nullptr);
    control_->release();
}

void WavelumeContainer::check(Result result, const ErrorInfo& error) {
    if (result != kOk) throw ControlError(error.number, error.description);
}

Variant WavelumeContainer::get(int32_t memberId) {
    Variant result;
    ErrorInfo error;
    check(control_->invoke(memberId, kPropertyGet, nullptr, 0, &result, &error), error);
    return result;
}

void WavelumeContainer::put(int32_t memberId, const Variant& value) {
    // Arguments go by reference and may be written to, so the caller's constant value is copied
    // first.
    Variant arg = value;
    ErrorInfo error;
    check(control_->invoke(memberId, kPropertyPut, &arg, 1, nullptr, &error), error);
}

// Changes that the member makes to its arguments come back to the caller in `args`.
Variant WavelumeContainer::call(int32_t memberId, std::vector<Variant>& args) {
    Variant result;
    ErrorInfo error;
    check(control_->invoke(memberId, kMethod, args.data(), args.size(), &result, &error), error);
    return result;
}

void WavelumeContainer::playLine(const std::string& path) {
    // Plays from 0 s in pages of 50 ms and asks for one point per frame. A raised point spacing is
    // written back to this local list and dropped.
    std::vector<Variant> args{Variant(path), Variant(int16_t{0}), Variant(int16_t{50}), Variant(int16_t{1})};
    call(IdPlayLine, args);
}

void WavelumeContainer::setClosePlay(bool value) { put(IdClosePlay, Variant(int16_t(value ? -1 : 0))); }

void WavelumeContainer::resizeEvent(QResizeEvent*) {
    if (control_) control_->widget()->setGeometry(rect());
}

void WavelumeContainer::propertyChanged(std::string_view key) {
    if (changed_) changed_(key);
}

runtime::MsgAnswer WavelumeContainer::showMessage(const runtime::Message& message) {
    return runtime::showMessage(message);
}

}  // namespace wavelume::host
