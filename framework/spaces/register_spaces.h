#pragma once

namespace Kovalt::inline Spaces {

void RegisterSpaces();

} // namespace Kovalt::inline Spaces
