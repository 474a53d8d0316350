#pragma once

#include "base/serialization/packed_types.h"

#include <concepts>
#include <functional>
#include <typeindex>
#include <utility>

// How what a packer has read becomes the type that was asked for.
namespace Kovalt::inline Serialization {

// Where a packer leaves what it reads.
struct UnpackTarget {
    // `result` is an Unpacked<T> of the T that `type` names, and `setup` takes such a T.
    std::type_index type;
    void* result;
    const std::function<void(void*)>& setup;
};

namespace PackingDetail {

[[noreturn]] void ThrowInvalidCast(const ISerializable& object, std::type_index requested);

// Moves a result that is not null into `value`. False for an object of another class.
template <class Result, class M>
bool Assign(Result& result, M& value) {
    using T = BareType<M>;
    constexpr bool isShared = requires { typename M::weak_type; };
    if constexpr (Object<T>) {
        T* const object = dynamic_cast<T*>(result.get());
        if (!object)
            return false;
        if constexpr (isShared)
            value = M(std::move(result), object);
        else
            value = std::move(*object);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(
            requires { T{std::underlying_type_t<T>()}; },
            "Data may hold any number: give the enumeration a fixed underlying type");
        value = static_cast<T>(result->number);
    } else if constexpr (isShared) {
        value = std::make_shared<T>(std::move(*result));
    } else {
        value = std::move(*result);
    }
    return true;
}

} // namespace PackingDetail

// An optional callback that is given a new object before the object reads its entries. For an M
// of std::shared_ptr<Page> it takes a Page&.
template <class M>
struct ReadSetup {
    using Target = PackingDetail::BareType<M>;

    ReadSetup() = default;

    // An empty std::function or a null function pointer is no callback.
    template <std::invocable<Target&> Callback>
    ReadSetup(Callback callback) {
        if (std::function<void(Target&)> typed = std::move(callback))
            call = [typed = std::move(typed)](void* prepared) { typed(Cast(prepared)); };
    }

    std::function<void(void*)> call;

private:
    static Target& Cast(void* prepared) {
        if constexpr (PackingDetail::Object<Target>) {
            auto& object = *static_cast<ISerializable*>(prepared);
            if (auto* const target = dynamic_cast<Target*>(&object))
                return *target;
            PackingDetail::ThrowInvalidCast(object, typeid(Target));
        } else {
            return *static_cast<Target*>(prepared);
        }
    }
};

} // namespace Kovalt::inline Serialization
