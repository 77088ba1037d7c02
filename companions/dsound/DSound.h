#pragma once
// Sound set-up and error texts shared by the player and the recorder: the primary buffer, got
// with the most demanding flags the device grants, and the program's last sound error text.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/audio/Device.h"

namespace dsound {

// Asks `device` for its primary buffer with ever plainer flags and holds the first one granted
// for the rest of the process. Only the last, plainest request's failure is thrown.
void MakePrimaryBuffer(platform::audio::Device& device);
std::shared_ptr<platform::audio::PrimaryBuffer> PrimaryBuffer();

// Call from an error handler: stores the text of the pending error (`pending`, by default the
// exception being handled) as the last error text and returns its number. Without one, returns
// `systemError` and stores the empty text when that is not 0; otherwise returns 0 and leaves
// the text alone.
int32_t DSErrorText(std::exception_ptr pending = std::current_exception(), int32_t systemError = 0);
const std::string& LastErrorText();

}  // namespace dsound
