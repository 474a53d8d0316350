#pragma once

namespace Kovalt::inline Engine {

// Makes each file of the packaged folder "Sounds" an AudioClip.
void RegisterAudio();

} // namespace Kovalt::inline Engine
