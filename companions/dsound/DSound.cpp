/*
 * Obtains the process-wide primary sound buffer by trying a list of flag sets in order, and turns
 * exceptions into an error number plus a stored text. An error handler calls DSErrorText, which
 * takes the number and description from the exception and prefers the fixed DirectSound wording
 * where the number is listed. LastErrorText then gives that text until a later error replaces it.
 */
#include "companions/dsound/DSound.h"

#include <system_error>
#include <unordered_map>

#include "runtime/Errors.h"

namespace dsound {

namespace audio = platform::audio;

namespace {

// Empty until a request is granted. A request that throws never reaches the assignment, so a
// buffer held from an earlier call stays.
std::shared_ptr<audio::PrimaryBuffer> primaryBuffer;
std::string lastErrorText;

// Most demanding first: focus, hardware location, static; the ninth is the plain request.
constexpr uint32_t kPrimaryFlags[] = {0x8007, 0x4007, 0x8005, 0x4005, 0x8003, 0x4003, 0x8001, 0x4001, 0x0001};

// Built on the first call and kept, so the returned reference stays valid for later lookups.
const std::unordered_map<int32_t, const char*>& errorTexts() {
    static const std::unordered_map<int32_t, const char*> texts = {
        {audio::DSERR_OUTOFMEMORY,
         "The DirectSound subsystem could not allocate sufficient memory to complete the caller's request."},
        {audio::DSERR_NOINTERFACE, "The requested COM interface is not available."},
        {audio::DSERR_UNSUPPORTED, "The function called is not supported at this time."},
        {audio::DSERR_GENERIC, "An undetermined error occurred inside the DirectSound subsystem."},
        {audio::DSERR_INVALIDPARAM, "An invalid parameter was passed to the returning function."},
        {audio::DSERR_ALLOCATED,
         "The request failed because resources, such as a priority level, were in use by another caller."},
        {audio::DSERR_CONTROLUNAVAIL,
         "The control (volume, pan, and so forth) requested by the caller is not available."},
        {audio::DSERR_INVALIDCALL, "This function is not valid for the current state of this object."},
        {audio::DSERR_PRIOLEVELNEEDED,
         "The caller does not have the priority level required for the function to succeed."},
        {audio::DSERR_BADFORMAT, "The specified wave format is not supported."},
        {audio::DSERR_NODRIVER, "No sound driver is available for use."},
        {audio::DSERR_ALREADYINITIALIZED, "The object is already initialized."},
        {audio::DSERR_BUFFERLOST, "The buffer memory has been lost and must be restored."},
        {audio::DSERR_OTHERAPPHASPRIO,
         "Another application has a higher priority level, preventing this call from succeeding."},
        {audio::DSERR_UNINITIALIZED, "The DirectSound device has not been initialized."},
        {audio::DSERR_BUFFERTOOSMALL, "The buffer is not large enough to support effects processing."},
        {audio::DSERR_DS8_REQUIRED,
         "A DirectSound object of class CLSID_DirectSound8 or later is required for the requested functionality."},
        {audio::DSERR_OBJECTNOTFOUND, "The requested object was not found."},
    };
    return texts;
}

// Stands in for exceptions that carry no number of their own.
constexpr int32_t kInternalError = 51;

// The number and description of an exception, as the program's error channel carries them.
std::pair<int32_t, std::string> describe(const std::exception_ptr& pending) {
    // Rethrowing is the way to get at the type behind an exception_ptr. The handler for
    // std::exception must stay below those for bad_alloc and system_error, which derive from it
    // and would otherwise lose their own numbers.
    try {
        std::rethrow_exception(pending);
    } catch (const runtime::Error& e) {
        return {e.number(), e.what()};
    } catch (const std::bad_alloc&) {
        return {runtime::ErrOutOfMemory, runtime::errorText(runtime::ErrOutOfMemory)};
    } catch (const std::system_error& e) {
        return {e.code().value(), e.what()};
    } catch (const std::exception& e) {
        return {kInternalError, e.what()};
    } catch (...) {
        return {kInternalError, "Internal error"};
    }
}

}  // namespace

void MakePrimaryBuffer(audio::Device& device) {
    // Stops one short of the end: the first eight refusals are swallowed here, while the ninth
    // request stands outside the try so that its failure reaches the caller.
    for (size_t i = 0; i + 1 < std::size(kPrimaryFlags); ++i) {
        try {
            primaryBuffer = device.createPrimaryBuffer(kPrimaryFlags[i]);
            return;
        } catch (const std::exception&) {
            // a refused request only moves on to plainer flags
        }
    }
    primaryBuffer = device.createPrimaryBuffer(kPrimaryFlags[std::size(kPrimaryFlags) - 1]);
}

std::shared_ptr<audio::PrimaryBuffer> PrimaryBuffer() { return primaryBuffer; }

int32_t DSErrorText(std::exception_ptr pending, int32_t systemError) {
    // A pending error takes precedence over `systemError`; one whose number is 0 counts as no
    // error and falls through to it.
    if (pending) {
        auto [number, description] = describe(pending);
        if (number != 0) {
            const auto& texts = errorTexts();
            const auto listed = texts.find(number);
            // The listed text replaces the exception's own: a bad_alloc becomes number 7, which is
            // listed, so the DirectSound memory text is stored.
            lastErrorText = listed != texts.end() ? listed->second : description;
            return number;
        }
    }
    if (systemError != 0) {
        lastErrorText.clear();  // the system's own message is not looked up
        return systemError;
    }
    return 0;
}

// The reference follows later errors; copy the string to keep one particular text.
const std::string& LastErrorText() { return lastErrorText; }

}  // namespace dsound
