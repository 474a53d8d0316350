/*
 * Registers the classes of the base library by delegating to RegisterSerialization.
 */
#include "base/base_module.h"

#include "base/serialization/register_serialization.h"

namespace Kovalt {

void RegisterBase() {
    RegisterSerialization();
}

} // namespace Kovalt
