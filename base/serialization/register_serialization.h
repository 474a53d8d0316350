#pragma once

namespace Kovalt::inline Serialization {

// Registers the interfaces of stored objects and the base library's packers.
void RegisterSerialization();

} // namespace Kovalt::inline Serialization
