#pragma once

#include "engine/core/errors.h"
#include "engine/reflection/type.h"

#include <concepts>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

namespace Kovalt::inline Engine {

template <class T>
class TypeBuilder;

// A class was used without having been registered: a fault of the program, never of its data.
struct UnregisteredClassError : InvalidOperationError {
    using InvalidOperationError::InvalidOperationError;
};

// A group of classes that is built as one library, with its classes in the order of registration.
// A nested class always stands before the class that encloses it, though it may derive from that.
class CodeModule {
public:
    struct Info {
        std::string name;
        // Modules are searched in ascending order, whatever the order of their registration.
        int order = 0;
        // The names of the modules that it uses directly.
        std::vector<std::string> uses;
    };

    explicit CodeModule(Info info) : info(std::move(info)) {}

    const std::string& Name() const { return info.name; }
    int Order() const { return info.order; }
    bool Uses(const CodeModule& other) const;
    const std::vector<const Type*>& Types() const { return types; }

    // Registers T under its stored name. `Parents` are its direct base class and interfaces, which
    // must be registered already. Registering a class or a name twice raises.
    template <class T, class... Parents>
    TypeBuilder<T> AddClass(std::string fullName) {
        TypeBuilder<T> builder(AddType(typeid(T), std::move(fullName)));
        (builder.template Derives<Parents>(), ...);
        if constexpr (std::is_abstract_v<T>)
            builder.Abstract();
        else if constexpr (std::default_initializable<T>)
            builder.template Constructor<>();
        return builder;
    }

    template <class T, class... Parents>
    TypeBuilder<T> AddInterface(std::string fullName) {
        return AddClass<T, Parents...>(std::move(fullName)).Interface();
    }

private:
    Type& AddType(std::type_index id, std::string fullName);

    Info info;
    std::vector<const Type*> types;
};

// Every class that the program creates by name or searches by family. It is filled by explicit
// Register...() calls at start-up, never by static initialisers: their order is open, and the
// linker drops them from libraries.
class ClassRegistry {
public:
    static ClassRegistry& Instance();

    // The module of that name, made on the first request.
    CodeModule& Module(const CodeModule::Info& info);
    const std::vector<std::unique_ptr<CodeModule>>& Modules() const { return modules; }

    // Classes are only ever added, so a table built from them is current while this is unchanged.
    std::size_t Count() const { return types.size(); }

    const Type* Find(std::type_index id) const;
    const Type* Find(std::string_view fullName) const;
    // Raises UnregisteredClassError for a class that is not registered.
    const Type& Get(std::type_index id) const;

private:
    friend class CodeModule;

    std::vector<std::unique_ptr<CodeModule>> modules;
    std::deque<Type> types;
    std::unordered_map<std::type_index, const Type*> byId;
    std::map<std::string, const Type*, std::less<>> byName;
};

template <class T>
const Type& TypeOf() {
    return ClassRegistry::Instance().Get(typeid(T));
}

// The run-time class of an object.
template <class T>
const Type& TypeOf(const T& object) {
    return ClassRegistry::Instance().Get(typeid(object));
}

// Adds the details of a class while it is registered.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(Type& type) : type(&type) {}

    const Type& Get() const { return *type; }

    template <class Parent>
        requires std::derived_from<T, Parent>
    TypeBuilder& Derives() {
        const auto upcast = [](void* instance) -> void* {
            return static_cast<Parent*>(static_cast<T*>(instance));
        };
        type->parents.push_back({&TypeOf<Parent>(), upcast});
        return *this;
    }

    // For a base class that C++ could create but data must not name.
    TypeBuilder& Abstract() {
        type->isAbstract = true;
        return *this;
    }

    TypeBuilder& Interface() {
        type->isInterface = true;
        return Abstract();
    }

    template <class... Parameters>
    TypeBuilder& Constructor() {
        const auto construct = [](std::span<const std::any> arguments) {
            return Construct<Parameters...>(arguments, std::index_sequence_for<Parameters...>());
        };
        type->constructors.push_back({{typeid(Parameters)...}, construct});
        return *this;
    }

    template <std::derived_from<Attribute> A>
    TypeBuilder& Mark(A attribute) {
        type->attributes.push_back(std::make_shared<A>(std::move(attribute)));
        return *this;
    }

    // `address` points to a member, or to a function or variable for a static one.
    template <class Address, std::derived_from<Attribute>... A>
    TypeBuilder& Member(std::string name, Address address, Visibility visibility, A... attributes) {
        constexpr bool isMethod = std::is_member_function_pointer_v<Address> ||
                                  std::is_function_v<std::remove_pointer_t<Address>>;
        auto member = std::make_unique<std::conditional_t<isMethod, MethodInfo, FieldInfo>>();
        member->name = std::move(name);
        member->declaringType = type;
        member->visibility = visibility;
        member->isStatic = !std::is_member_pointer_v<Address>;
        member->address = address;
        member->attributes = {std::make_shared<A>(std::move(attributes))...};
        type->members.push_back(std::move(member));
        return *this;
    }

private:
    template <class... Parameters, std::size_t... index>
    static std::shared_ptr<void> Construct([[maybe_unused]] std::span<const std::any> arguments,
                                           std::index_sequence<index...>) {
        return std::make_shared<T>(std::any_cast<Parameters>(arguments[index])...);
    }

    Type* type;
};

} // namespace Kovalt::inline Engine
