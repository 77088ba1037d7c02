#pragma once
// Makes the CD line the live input: silent in the playback mix, the only recording source.
#include <memory>
#include <string>

#include "platform/mixer/Mixer.h"

namespace velmora {

// Works on the first mixer device of `system` (the machine's when not given). Every failure is
// silent: a side without exactly one CD line is left as it was.
void SelectRecordSource(const std::string& source, std::shared_ptr<platform::mixer::MixerSystem> system = nullptr);

}  // namespace velmora
