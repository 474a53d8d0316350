#pragma once

#include "engine/core/flags.h"

namespace Kovalt {

// Stored files hold these numbers.
enum class StorageElementFlags {
    DefaultElement = 2,
    WorkInProgress = 4,
    // Only a development build loads the item.
    DebugOnly = 8,
    // Only a release build loads the item.
    ReleaseOnly = 16,
};
void EnableFlags(StorageElementFlags);

// An item whose flags its storage looks at. Each class stores them itself, among its other keys.
class IStorageElementExtraData {
public:
    virtual ~IStorageElementExtraData() = default;

    StorageElementFlags storageElementFlags{};
};

} // namespace Kovalt
