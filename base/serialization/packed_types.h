#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/text_form.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

// How values of any type reach the packers, which know one type each. Whole families travel as one
// type: objects as ISerializable, and the others as the stand-ins below.
namespace Kovalt::inline Serialization {

// A borrowed value of any type.
struct ValueRef {
    template <class T>
    static ValueRef To(const T& value) {
        if constexpr (hasText<T>)
            return {typeid(T), std::addressof(value), &TextAt<T>};
        else
            return {typeid(T), std::addressof(value)};
    }

    std::type_index type;
    const void* address;
    // For reports. Null when the type has no text form.
    std::string (*toText)(const void* address) = nullptr;

private:
    template <class T>
    static constexpr bool hasText =
        std::is_arithmetic_v<T> || std::same_as<T, std::string> ||
        requires(const T& value, std::string& text) { text = value.ToString(); };

    template <class T>
    static std::string TextAt(const void* address) {
        return TextForm(*static_cast<const T*>(address));
    }
};

// Stands in for a value of any enumeration.
struct EnumNumber {
    std::int64_t number;
};

// A borrowed container that can write its contents into a block.
struct BlockContents {
    const void* container;
    void (*write)(const void* container, Writer& block);
};

// Stands in for any range of items.
struct ListItems : BlockContents {};

// Stands in for any range of keys with values.
struct DictionaryItems : BlockContents {};

// What the packer of T reads, or null. A T that cannot be held by value is shared.
template <class T>
using Unpacked = std::conditional_t<std::is_abstract_v<T>, std::shared_ptr<T>, std::optional<T>>;

namespace PackingDetail {

// Pointers of every kind, and optionals.
template <class T>
concept Nullable = !std::is_array_v<T> && requires(const T& value) {
    *value;
    static_cast<bool>(value);
};

template <class T>
concept Object = std::is_base_of_v<ISerializable, T>;

template <class T>
concept Container = !Object<T> && requires(T& value) { std::ranges::begin(value); };

template <class T>
concept Dictionary = Container<T> && requires(T& value) { (*std::ranges::begin(value)).second; };

template <class T>
concept StoredNumber =
    std::same_as<T, int> || std::same_as<T, std::int64_t> || std::same_as<T, std::uint8_t> ||
    std::same_as<T, float> || std::same_as<T, bool>;

template <class T>
using ItemsOf = std::conditional_t<Dictionary<T>, DictionaryItems, ListItems>;

// T without the optional or pointer around it.
template <class T>
struct Bare {
    using Type = T;
};

template <Nullable T>
struct Bare<T> {
    using Type = std::remove_cvref_t<decltype(*std::declval<T&>())>;
};

template <class T>
using BareType = typename Bare<T>::Type;

// The type whose packer serves a T.
template <class T>
struct Packed {
    static_assert(!std::is_arithmetic_v<T> || StoredNumber<T>,
                  "This number has no stored form: use int, int64_t, uint8_t, float or bool");
    using Type = std::conditional_t<Object<T>, ISerializable,
                                    std::conditional_t<std::is_enum_v<T>, EnumNumber, T>>;
};

template <class T>
using PackedType = typename Packed<BareType<T>>::Type;

} // namespace PackingDetail

} // namespace Kovalt::inline Serialization
