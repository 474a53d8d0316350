#pragma once

#include "base/serialization/packed_types.h"
#include "engine/core/errors.h"

#include <string>
#include <string_view>
#include <typeindex>

namespace Kovalt::inline Serialization {

class IValuePacker;

namespace Serializator {

// The first registered packer, in discovery order, that is suitable for `type`, or null.
const IValuePacker* FindPacker(std::type_index type);

// The packer for values requested as M, or null.
template <class M>
const IValuePacker* GetPacker() {
    using Packed = PackingDetail::PackedType<M>;
    const IValuePacker* const packer = FindPacker(typeid(Packed));
    if constexpr (PackingDetail::Container<Packed>)
        return packer ? packer : FindPacker(typeid(PackingDetail::ItemsOf<Packed>));
    else
        return packer;
}

// The packer that writes `obj`, or null. Raises NullReferenceError for a null value.
template <class T>
const IValuePacker* GetPacker(const T& obj) {
    if constexpr (PackingDetail::Nullable<T>)
        if (!obj)
            throw NullReferenceError("obj");
    constexpr bool isText = std::is_convertible_v<const T&, std::string_view>;
    return GetPacker<std::conditional_t<isText, std::string, T>>();
}

} // namespace Serializator

} // namespace Kovalt::inline Serialization
