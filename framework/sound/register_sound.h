#pragma once

namespace Kovalt::inline Sounds {

void RegisterSound();

} // namespace Kovalt::inline Sounds
