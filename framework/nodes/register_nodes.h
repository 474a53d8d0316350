#pragma once

namespace Kovalt::inline Nodes {

void RegisterNodes();

} // namespace Kovalt::inline Nodes
