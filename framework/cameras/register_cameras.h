#pragma once

namespace Kovalt::inline Spaces {

void RegisterCameras();

} // namespace Kovalt::inline Spaces
