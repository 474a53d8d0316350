#include "base/base_module.h"

#include "base/serialization/registration.h"

namespace Kovalt {

void RegisterBase() {
    RegisterSerialization();
}

} // namespace Kovalt
