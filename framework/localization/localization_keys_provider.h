#pragma once

#include "engine/reflection/class_registry.h"

namespace Kovalt {

// Marks a static method that lists the keys which its class looks up, so that tools can tell
// whether every language has them. The game itself reads no such list.
struct LocalizationKeysProvider final : Attribute {
    using KeyList = std::vector<std::string> (*)();

    // Registers the method with this mark, as in `Add(module.AddClass<T>(name), T::Keys)`.
    template <class T>
    static void Add(TypeBuilder<T> type, KeyList method) {
        type.Member("LocalizationKeys", method, Visibility::Public, LocalizationKeysProvider());
    }

    // What all marked methods list, in the order of their registration.
    static std::vector<std::string> CollectKeys();
};

} // namespace Kovalt
