/*
 * Checks the order in which primary buffer flags are requested and the number and text that each
 * kind of error leaves behind. Errors are really thrown and caught by `handled`, because
 * DSErrorText by default looks at the exception being handled at the moment of the call. The last
 * error text belongs to the process and outlives a test, so each check of it comes after a call
 * that sets it.
 */
#include "companions/dsound/DSound.h"

#include <gtest/gtest.h>

#include "platform/audio/tests/AudioTestKit.h"
#include "runtime/Errors.h"

using namespace platform::audio;
using namespace dsound;

namespace {

// Runs `fail` and hands what it throws to DSErrorText, as an error handler would.
template <typename F>
int32_t handled(F fail) {
    try {
        fail();
    } catch (...) {
        // Must be called inside the catch block, where the default argument still finds the
        // exception.
        return DSErrorText();
    }
    // Reached only when `fail` returns normally; the failure is recorded here, since the 0 alone
    // could pass for a result.
    ADD_FAILURE() << "nothing was thrown";
    return 0;
}

// The software mixer refuses 0x8007, 0x4007, 0x8005 and 0x4005, so the fifth request is granted
// and the log must end there, with no plainer one tried.
TEST(MakePrimaryBufferTest, TakesThePlainestFlagsTheSoftwareMixerGrants) {
    audiotest::ManualRig rig;
    rig.device->enableCallLog();
    MakePrimaryBuffer(*rig.device);
    ASSERT_TRUE(dsound::PrimaryBuffer());
    EXPECT_EQ(dsound::PrimaryBuffer()->flags(), 0x8003u);  // the first request without hardware mixing
    EXPECT_EQ(rig.device->callLog(),
              (std::vector<std::string>{"CreatePrimaryBuffer 0x8007", "CreatePrimaryBuffer 0x4007",
                                        "CreatePrimaryBuffer 0x8005", "CreatePrimaryBuffer 0x4005",
                                        "CreatePrimaryBuffer 0x8003"}));
}

TEST(MakePrimaryBufferTest, WithoutADeviceTheNinthFailureIsRaisedAndNamed) {
    audiotest::ManualRig rig;
    rig.device->enableCallLog();
    // Makes each attempt fail alike, so the search runs through the whole list: eight failures are
    // swallowed and the ninth comes out with its number intact.
    rig.output->failOpenWith(DSERR_NODRIVER);
    EXPECT_EQ(handled([&] { MakePrimaryBuffer(*rig.device); }), DSERR_NODRIVER);
    EXPECT_EQ(LastErrorText(), "No sound driver is available for use.");
    EXPECT_EQ(rig.device->callLog().size(), 9u);
    EXPECT_EQ(rig.device->callLog().back(), "CreatePrimaryBuffer 0x1");
}

TEST(DSErrorTextTest, ListedNumbersStoreTheirText) {
    // Repeats the wording of the table in DSound.cpp on purpose; a changed text has to be changed
    // in both places.
    const std::pair<int32_t, const char*> cases[] = {
        {DSERR_OUTOFMEMORY,
         "The DirectSound subsystem could not allocate sufficient memory to complete the caller's request."},
        {DSERR_NOINTERFACE, "The requested COM interface is not available."},
        {DSERR_UNSUPPORTED, "The function called is not supported at this time."},
        {DSERR_GENERIC, "An undetermined error occurred inside the DirectSound subsystem."},
        {DSERR_INVALIDPARAM, "An invalid parameter was passed to the returning function."},
        {DSERR_ALLOCATED,
         "The request failed because resources, such as a priority level, were in use by another caller."},
        {DSERR_CONTROLUNAVAIL, "The control (volume, pan, and so forth) requested by the caller is not available."},
        {DSERR_INVALIDCALL, "This function is not valid for the current state of this object."},
        {DSERR_PRIOLEVELNEEDED, "The caller does not have the priority level required for the function to succeed."},
        {DSERR_BADFORMAT, "The specified wave format is not supported."},
        {DSERR_NODRIVER, "No sound driver is available for use."},
        {DSERR_ALREADYINITIALIZED, "The object is already initialized."},
        {DSERR_BUFFERLOST, "The buffer memory has been lost and must be restored."},
        {DSERR_OTHERAPPHASPRIO,
         "Another application has a higher priority level, preventing this call from succeeding."},
        {DSERR_UNINITIALIZED, "The DirectSound device has not been initialized."},
        {DSERR_BUFFERTOOSMALL, "The buffer is not large enough to support effects processing."},
        {DSERR_DS8_REQUIRED,
         "A DirectSound object of class CLSID_DirectSound8 or later is required for the requested functionality."},
        {DSERR_OBJECTNOTFOUND, "The requested object was not found."},
    };
    for (auto [number, text] : cases) {
        // The thrown description "detail" must not show up in the stored text, which proves that
        // the table wins. The number is copied into a capture of its own because a structured
        // binding cannot be captured directly before C++20.
        EXPECT_EQ(handled([n = number] { throw runtime::Error(n, "detail"); }), number);
        EXPECT_EQ(LastErrorText(), text);
    }
    // No runtime::Error is involved here: the number 7 is assigned by type, and the first 31
    // characters are enough to recognise the table's memory text.
    EXPECT_EQ(handled([] { throw std::bad_alloc(); }), 7);
    EXPECT_EQ(LastErrorText().substr(0, 31), "The DirectSound subsystem could");
    EXPECT_EQ(DSErrorText(), 0);  // outside a handler nothing is pending
}

TEST(DSErrorTextTest, AnUnlistedNumberStoresTheErrorsOwnDescription) {
    // 53 is not in the table, so the text given to the exception has to come through unchanged.
    EXPECT_EQ(handled([] { throw runtime::Error(runtime::ErrFileNotFound, "File not found: FOut.dat"); }), 53);
    EXPECT_EQ(LastErrorText(), "File not found: FOut.dat");
}

TEST(DSErrorTextTest, WithoutAPendingErrorTheSystemCodeOrNothing) {
    // Puts a known text in place, so that the next call can be seen to leave it alone.
    handled([] { throw runtime::Error(DSERR_BADFORMAT); });
    EXPECT_EQ(DSErrorText(nullptr, 0), 0);
    EXPECT_EQ(LastErrorText(), "The specified wave format is not supported.");  // unchanged
    // A system code is returned as it is, but its text is emptied, so the wave format message must
    // be gone.
    EXPECT_EQ(DSErrorText(nullptr, 5), 5);
    EXPECT_EQ(LastErrorText(), "");
}

}  // namespace
