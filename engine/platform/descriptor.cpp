/*
 * Closes the owned number, unless the opening call had failed.
 */
#include "engine/platform/descriptor.h"

#include <unistd.h>

namespace Kovalt::inline Engine {

Descriptor::~Descriptor() {
    if (IsOpen())
        close(number);
}

} // namespace Kovalt::inline Engine
