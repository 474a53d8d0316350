#pragma once

#include "engine/core/global.h"
#include "engine/scene/member_list.h"
#include "engine/scene/method_call.h"

namespace Kovalt::inline Engine {

// The fields that hold a Value, of whichever class.
template <class Value>
class TypedField final : public AuthoredField {
public:
    using Get = std::function<Value(const void*)>;
    using Set = std::function<void(void*, Value)>;

    TypedField(std::string name, bool isAlias, Get get, Set set)
        : AuthoredField(std::move(name), isAlias), get(std::move(get)), set(std::move(set)) {}

    void Load(void* target, const DataNode& value, SceneObject* owner) const override {
        set(target, ReadValue<Value>(value, owner));
    }

    void Copy(const void* source, void* target, const CloneMap& copies) const override {
        Value value = get(source);
        RemapValue(value, copies);
        set(target, std::move(value));
    }

    std::any ReadKey(const DataNode& value) const override { return ReadValue<Value>(value); }

    void Blend(void* target, const std::any& from, const std::any& to, float t) const override {
        const auto& first = std::any_cast<const Value&>(from);
        if constexpr (requires { &Codec::Blend; })
            set(target, Codec::Blend(first, std::any_cast<const Value&>(to), t));
        else
            set(target, first);
    }

    std::string_view Channels() const override {
        if constexpr (hasChannels)
            return Codec::channels;
        else
            return {};
    }

    void SetChannel(void* target, int channel, float value) const override {
        if constexpr (hasChannels) {
            Value whole = get(target);
            Codec::Channel(whole, channel) = value;
            set(target, whole);
        }
    }

    std::vector<MethodCall> Calls(const void* target) const override {
        if constexpr (requires(const Value& event) { std::vector<MethodCall>(event.calls); })
            return get(target).calls;
        else
            return {};
    }

private:
    using Codec = FieldCodec<Value>;
    static constexpr bool hasChannels = requires { Codec::channels; };

    Get get;
    Set set;
};

// Where a class declares, once, what authors may set and call:
//
//     void Spinner::Describe(FieldTable<Spinner>& table) {
//         table.Field("speed", &Spinner::speed);
//         table.Property("tint", &Spinner::Tint, &Spinner::SetTint);
//         table.Method<float>("Kick", &Spinner::Kick);
//     }
//
// The one declaration serves loading, cloning and clips. Setters also run on templates and on
// clones that have not woken yet. What is not declared is not cloned.
template <class T>
class FieldTable {
public:
    explicit FieldTable(MemberList& members) : members(&members) {}

    template <class Value>
    void Field(std::string name, Value T::* member) {
        Property(std::move(name), member,
                 [member](T& object, Value value) { object.*member = std::move(value); });
    }

    template <class Get, class Set>
    void Property(std::string name, Get get, Set set) {
        Add(std::move(name), false, get, set);
    }

    // A property that only reads and writes other declared fields.
    template <class Get, class Set>
    void Alias(std::string name, Get get, Set set) {
        Add(std::move(name), true, get, set);
    }

    // `Parameter` is one kind of MethodArgument. A method without one ignores any argument.
    template <class Parameter = void, class Call>
    void Method(std::string name, Call call) {
        const auto takes = [](const MethodArgument& argument) {
            if constexpr (std::is_void_v<Parameter>)
                return true;
            else
                return std::holds_alternative<Parameter>(argument);
        };
        const auto invoke = [call](void* target, const MethodArgument& argument) {
            if constexpr (std::is_void_v<Parameter>)
                std::invoke(call, Cast(target));
            else
                std::invoke(call, Cast(target), std::get<Parameter>(argument));
        };
        members->methods.push_back({std::move(name), takes, invoke});
    }

private:
    static T& Cast(const void* target) {
        using Root = std::conditional_t<std::derived_from<T, SceneElement>, SceneElement, T>;
        return static_cast<T&>(*static_cast<Root*>(const_cast<void*>(target)));
    }

    template <class Get, class Set>
    void Add(std::string name, bool isAlias, Get get, Set set) {
        using Value = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        members->fields.push_back(std::make_shared<TypedField<Value>>(
            std::move(name), isAlias,
            [get](const void* target) -> Value { return std::invoke(get, Cast(target)); },
            [set](void* target, Value value) {
                std::invoke(set, Cast(target), std::move(value));
            }));
    }

    MemberList* members;
};

// The members of a class that has a Describe but no base class with one.
template <class T>
const MemberList& MembersOf() {
    struct Described : MemberList {
        Described() {
            FieldTable<T> table(*this);
            T::Describe(table);
        }
    };
    return Global<Described>();
}

// A record inside a component is authored as a map of its own fields.
template <class T>
    requires requires(FieldTable<T>& table) { T::Describe(table); }
struct FieldCodec<T> {
    static T Read(const DataNode& node, SceneObject* owner) {
        T record{};
        MembersOf<T>().Load(&record, node, owner);
        return record;
    }
    static void Remap(T& record, const CloneMap& copies) {
        MembersOf<T>().Copy(&record, &record, copies);
    }
};

} // namespace Kovalt::inline Engine
