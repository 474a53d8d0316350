#pragma once

#include <tsl/ordered_map.h>

#include <vector>

namespace Kovalt::inline Engine {

// A map that iterates in the order in which its keys were first added. Its pairs are read-only
// while iterating: change a value through operator[] or the iterator's value().
template <class Key, class Value, class Hash = std::hash<Key>>
using OrderedMap =
    tsl::ordered_map<Key, Value, Hash, std::equal_to<Key>, std::allocator<std::pair<Key, Value>>,
                     std::vector<std::pair<Key, Value>>>;

} // namespace Kovalt::inline Engine
