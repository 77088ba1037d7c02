/*
 * Checks the result codes of the system that alsaMixerSystem() returns: lookups by handle or by an
 * unsupported flag, and lookups, capability queries and opens of device 0 when no sound card is
 * present.
 */
#include "platform/mixer/AlsaMixer.h"

#include <gtest/gtest.h>

namespace platform::mixer {
namespace {

TEST(AlsaMixerSystem, HandlesAreNotMixers) {
    const auto system = alsaMixerSystem();
    uint32_t id = 77;
    EXPECT_EQ(system->mixerId(1, kObjectHMixer, id), kInvalidHandle);
    EXPECT_EQ(system->mixerId(1, kObjectHWaveIn, id), kInvalidHandle);
    EXPECT_EQ(system->mixerId(0, kObjectMidiOut, id), kInvalidFlag);
    // A refused lookup leaves the output alone: 77 must survive all three calls.
    EXPECT_EQ(id, 77u);
}

TEST(AlsaMixerSystem, WithoutASoundCardNothingOpens) {
    const auto system = alsaMixerSystem();
    if (system->deviceCount() != 0) GTEST_SKIP() << "this machine has a sound card";
    uint32_t id = 0;
    MixerCaps caps;
    std::unique_ptr<MixerDevice> device;
    EXPECT_EQ(system->mixerId(0, kObjectMixer, id), kBadDeviceId);
    EXPECT_EQ(system->mixerId(0, kObjectWaveIn, id), kBadDeviceId);
    EXPECT_EQ(system->devCaps(0, caps), kBadDeviceId);
    EXPECT_EQ(system->open(0, device), kBadDeviceId);
    EXPECT_EQ(device, nullptr);
}

}  // namespace
}  // namespace platform::mixer
