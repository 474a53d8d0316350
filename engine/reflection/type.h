#pragma once

#include <any>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Kovalt::inline Engine {

class CodeModule;
class Type;

// The name that a C++ type has in the source, for messages.
std::string NativeName(std::type_index type);

// A mark on a class or a member, given when that is registered.
struct Attribute {
    virtual ~Attribute() = default;

    // Whether it also counts for derived classes and overriding methods.
    virtual bool IsInherited() const { return true; }
    // Whether those of base classes count beside it, instead of being hidden by it.
    virtual bool AllowsMultiple() const { return false; }
};

using Attributes = std::vector<std::shared_ptr<const Attribute>>;

enum class Visibility { Public, Protected, Private };

// A field or method that a class has chosen to register.
struct MemberInfo {
    virtual ~MemberInfo() = default;

    std::string name;
    const Type* declaringType = nullptr;
    Visibility visibility = Visibility::Public;
    bool isStatic = false;
    // The pointer to the member, as it was registered.
    std::any address;
    Attributes attributes;
};

struct FieldInfo : MemberInfo {};

// An instance method overrides the nearest one of the same name in its base classes.
struct MethodInfo : MemberInfo {};

// What the class registry knows of one class. There is one per class, so compare addresses.
class Type {
public:
    Type(std::type_index id, std::string name, const CodeModule& module)
        : id(id), name(std::move(name)), module(&module) {}

    std::type_index Id() const { return id; }
    // The name in stored text: namespaces joined by '.', a nested class after '+', and the
    // arguments of a generic class in angle brackets.
    const std::string& FullName() const { return name; }
    // The class's own name, without namespace, enclosing class or arguments.
    std::string_view Name() const;
    const CodeModule& Module() const { return *module; }

    // The class it derives from, or null. Interfaces are not base classes.
    const Type* BaseType() const;
    bool IsInterface() const { return isInterface; }
    bool IsAbstract() const { return isAbstract; }
    // True when `other` is this class, derives from it or implements it.
    bool IsAssignableFrom(const Type& other) const;

    // Its own attributes and members, in the order they were registered.
    const Attributes& OwnAttributes() const { return attributes; }
    const std::vector<std::unique_ptr<MemberInfo>>& OwnMembers() const { return members; }

    // Whether Create would find a constructor to call.
    bool CanCreate(std::span<const std::any> arguments = {}) const {
        return !isAbstract && FindConstructor(arguments);
    }

    // A new instance, or null when that is not a T. Raises InvalidOperationError when the class is
    // abstract or no registered constructor takes exactly the types of `arguments`.
    template <class T>
    std::shared_ptr<T> Create(std::span<const std::any> arguments = {}) const {
        const std::shared_ptr<void> instance = Construct(arguments);
        void* const part = Upcast(instance.get(), typeid(T));
        return part ? std::shared_ptr<T>(instance, static_cast<T*>(part)) : nullptr;
    }

    // The part of an instance of this class that is a `target`, or null when it has none.
    void* Upcast(void* instance, std::type_index target) const;

private:
    template <class>
    friend class TypeBuilder;

    struct Parent {
        const Type* type;
        void* (*upcast)(void*);
    };

    struct Constructor {
        std::vector<std::type_index> parameters;
        std::shared_ptr<void> (*construct)(std::span<const std::any>);
    };

    const Constructor* FindConstructor(std::span<const std::any> arguments) const;
    std::shared_ptr<void> Construct(std::span<const std::any> arguments) const;

    std::type_index id;
    std::string name;
    const CodeModule* module;
    bool isInterface = false;
    bool isAbstract = false;
    std::vector<Parent> parents;
    std::vector<Constructor> constructors;
    Attributes attributes;
    std::vector<std::unique_ptr<MemberInfo>> members;
};

} // namespace Kovalt::inline Engine
