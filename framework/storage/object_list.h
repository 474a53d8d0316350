#pragma once

#include "base/serialization/reader.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Kovalt {

// The objects of the list under `key`, without the entries that read as null.
template <class T>
std::vector<std::shared_ptr<T>> ReadObjects(const Reader& reader, std::string_view key) {
    auto objects = reader.ReadCollection<std::shared_ptr<T>>(key).ToList();
    std::erase(objects, nullptr);
    return objects;
}

} // namespace Kovalt
