#pragma once

#include "base/utilities/collection_traits.h"
#include "base/utilities/sequence.h"
#include "engine/reflection/class_registry.h"
#include "engine/scene/handle.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>

// Picks items by their run-time type.
namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {

// The type test: the item as a T, or nothing when it is null or no T. A pointer or a handle stays
// of its kind, so T names the class that it refers to.
template <class T, class Object>
auto TryCast(Object* item) {
    using Target = std::conditional_t<std::is_const_v<Object>, const T, T>;
    Target* const cast = dynamic_cast<Target*>(item);
    return cast ? std::optional(cast) : std::nullopt;
}

template <class T, class Object>
auto TryCast(const std::shared_ptr<Object>& item) {
    const auto cast = TryCast<T>(item.get());
    using Pointer = std::shared_ptr<std::remove_pointer_t<typename decltype(cast)::value_type>>;
    return cast ? std::optional(Pointer(item, *cast)) : std::nullopt;
}

template <class T, class Element>
std::optional<Handle<T>> TryCast(const Handle<Element>& item) {
    const Handle<T> cast = item.template As<T>();
    return cast ? std::optional(cast) : std::nullopt;
}

// A std::any must hold exactly a T: a pointer to a derived class is not found as one to its base.
template <class T, std::same_as<std::any> Box>
std::optional<T> TryCast(const Box& item) {
    const T* const value = std::any_cast<T>(&item);
    return value && !IsNullItem(*value) ? std::optional<T>(*value) : std::nullopt;
}

template <class T, std::same_as<T> Value>
std::optional<T> TryCast(const Value& item) {
    return IsNullItem(item) ? std::nullopt : std::optional<T>(item);
}

namespace CollectionDetail {

template <class Item, class T>
concept Castable = requires(const Item& item) { TryCast<T>(item); };

template <class T, class Item>
using CastOf = typename decltype(TryCast<T>(std::declval<const Item&>()))::value_type;

// What the type test gives for an item or, failing that, for the items nested in it.
template <class T, class Item>
struct Collected : Collected<T, ItemOf<Item>> {};

template <class T, Castable<T> Item>
struct Collected<T, Item> {
    using Type = CastOf<T, Item>;
};

// Collect over the range that a std::any holds, if it holds one.
template <class T>
Sequence<T> CollectBoxed(const std::any& item);

template <class Item>
bool IsOfType(const Item& item, const Type& type) {
    if constexpr (std::same_as<Item, std::any>)
        return type.Id() == item.type();
    else
        return item && type.IsAssignableFrom(TypeOf(*item));
}

} // namespace CollectionDetail

// The items that are a T, as TryCast gives them.
template <class T, std::ranges::input_range Items>
auto CastIfPossible(Items&& items) {
    using Cast = CollectionDetail::CastOf<T, ItemOf<Items>>;
    const auto walk = [](auto source) -> Generator<Cast> {
        for (const auto& item : CollectionDetail::Walk(*source))
            if (auto cast = TryCast<T>(item))
                co_yield std::move(*cast);
    };
    return Sequence<Cast>(walk, Hold(std::forward<Items>(items)));
}

// The first of them.
template <class T, std::ranges::input_range Items>
CollectionDetail::CastOf<T, ItemOf<Items>> CastOne(Items&& items) {
    for (const auto& item : items)
        if (auto cast = TryCast<T>(item))
            return std::move(*cast);
    return {};
}

template <class T, std::ranges::input_range Items>
auto GetElementOfType(Items&& items) {
    return CastOne<T>(items);
}

template <class T, std::ranges::input_range Items>
bool ContainsType(Items&& items) {
    return std::ranges::any_of(items,
                               [](const auto& item) { return TryCast<T>(item).has_value(); });
}

// The forms that take a Type raise when they meet an object whose class is not registered.
template <std::ranges::input_range Items>
ItemOf<Items> GetElementOfType(Items&& items, const Type& type) {
    for (const auto& item : items)
        if (CollectionDetail::IsOfType(item, type))
            return item;
    return {};
}

template <std::ranges::input_range Items>
bool ContainsType(Items&& items, const Type& type) {
    return !IsNullItem(GetElementOfType(items, type));
}

// The items that are a T, with those of nested ranges in their place, to any depth. Inside a
// std::any it recognises a vector or a Sequence, of T or of std::any.
template <class T, std::ranges::input_range Items>
Sequence<typename CollectionDetail::Collected<T, ItemOf<Items>>::Type> Collect(Items&& items) {
    using Item = ItemOf<Items>;
    using Cast = typename CollectionDetail::Collected<T, Item>::Type;
    const auto walk = [](auto source) -> Generator<Cast> {
        for (const auto& item : CollectionDetail::Walk(*source)) {
            if constexpr (!CollectionDetail::Castable<Item, T>) {
                // A nested range is copied, because the source may change while that is walked.
                for (Cast& inner : Collect<T>(Item(item)))
                    co_yield std::move(inner);
            } else if (auto cast = TryCast<T>(item)) {
                co_yield std::move(*cast);
            } else if constexpr (std::same_as<Item, std::any>) {
                for (Cast& inner : CollectionDetail::CollectBoxed<T>(item))
                    co_yield std::move(inner);
            }
        }
    };
    return Sequence<Cast>(walk, Hold(std::forward<Items>(items)));
}

template <class T>
Sequence<T> CollectionDetail::CollectBoxed(const std::any& item) {
    if (auto list = TryCast<std::vector<std::any>>(item))
        return Collect<T>(std::move(*list));
    if (auto list = TryCast<std::vector<T>>(item))
        return Collect<T>(std::move(*list));
    if (auto sequence = TryCast<Sequence<std::any>>(item))
        return Collect<T>(*sequence);
    if (auto sequence = TryCast<Sequence<T>>(item))
        return Collect<T>(*sequence);
    return {};
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
