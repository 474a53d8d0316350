#pragma once

#include "engine/audio/audio_output.h"

#include <memory>

namespace Kovalt::inline Engine {

// The machine's sound device; there can be one at a time. Without a device this logs a warning and
// gives an output that stays silent.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput();

} // namespace Kovalt::inline Engine
