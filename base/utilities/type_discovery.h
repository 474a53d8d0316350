#pragma once

#include "base/utilities/sequence.h"
#include "engine/core/errors.h"
#include "engine/core/flags.h"
#include "engine/reflection/class_registry.h"

#include <any>
#include <array>
#include <concepts>
#include <memory>
#include <utility>

namespace Kovalt::inline Utilities {

// Which members of a class a search takes. It needs a scope and a visibility to find any.
enum class MemberFlags {
    DeclaredOnly = 1,
    InheritedStatic = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};
void EnableFlags(MemberFlags);

// Several attributes count for an element where one was asked for.
struct AmbiguousMatchError : Error {
    using Error::Error;
};

// A class or a member with the attribute that was found on it. Both belong to the registry.
template <class Element, class A>
using Marked = std::pair<const Element*, const A*>;

namespace DiscoveryDetail {

// The module that defines `contextType`, or also those that use it directly.
std::vector<const CodeModule*> GetAllRelatedAssembies(const Type& contextType,
                                                      bool wholeApplication);
std::vector<const Type*> GetAllTypes(const Type& contextType, bool wholeApplication);
std::vector<const MemberInfo*> GetMembers(const Type& type, MemberFlags flags);

// The attributes that count for an element: its own, then inherited ones from the nearest level on.
std::vector<const Attribute*> AttributesOf(const Type& type);
std::vector<const Attribute*> AttributesOf(const MemberInfo& member);

template <class A, class Element>
const A* SingleAttribute(const Element& element, const std::string& name) {
    const A* single = nullptr;
    for (const Attribute* attribute : AttributesOf(element))
        if (const auto* const match = dynamic_cast<const A*>(attribute))
            if (std::exchange(single, match))
                throw AmbiguousMatchError(name + " has more than one " + TypeOf<A>().FullName());
    return single;
}

template <class Member, class A>
Generator<Marked<Member, A>> GetAllMembersWithAttribute(MemberFlags flags) {
    for (const Type* type : GetAllTypes(TypeOf<A>(), true))
        for (const MemberInfo* member : GetMembers(*type, flags))
            if (const auto* const ofKind = dynamic_cast<const Member*>(member))
                if (const A* const attribute = SingleAttribute<A>(*member, member->name))
                    co_yield {ofKind, attribute};
}

} // namespace DiscoveryDetail

// Questions about the registered classes. Results come in discovery order, on which their users
// rely: modules by their order, classes and members as they were registered.
//
// A search starts from the module of the class or the attribute that is asked for, so both must be
// registered, and it reaches only the modules that use that one directly.
namespace Utils {

// Every class that is a `type`, abstract ones and interfaces included. `exclude` leaves out `type`
// itself; without `wholeApplication` only its own module is searched.
Sequence<const Type*> FindInheritorTypes(const Type& type, bool exclude, bool wholeApplication);

template <class T>
Sequence<const Type*> FindInheritorTypes(bool exclude, bool wholeApplication) {
    return FindInheritorTypes(TypeOf<T>(), exclude, wholeApplication);
}

// The first class that is a T and has that name without its namespace, or null.
template <class T>
const Type* FindInheritorType(std::string_view name) {
    for (const Type* type : FindInheritorTypes<T>(false, true))
        if (type->Name() == name)
            return type;
    return nullptr;
}

inline bool IsInstanceReadyType(const Type* type) {
    return type && !type->IsAbstract();
}

// These three raise AmbiguousMatchError when they reach an element that has more than one A.
// Classes are no members, so the first ignores its flags.
template <std::derived_from<Attribute> A>
Sequence<Marked<Type, A>> GetAllTypesWithAttribute(MemberFlags /*flags*/ = {}) {
    return Sequence<Marked<Type, A>>([]() -> Generator<Marked<Type, A>> {
        for (const Type* type : DiscoveryDetail::GetAllTypes(TypeOf<A>(), true))
            if (const A* attribute = DiscoveryDetail::SingleAttribute<A>(*type, type->FullName()))
                co_yield {type, attribute};
    });
}

template <std::derived_from<Attribute> A>
Sequence<Marked<MethodInfo, A>> GetAllMethodsWithAttribute(MemberFlags flags) {
    return Sequence<Marked<MethodInfo, A>>(
        &DiscoveryDetail::GetAllMembersWithAttribute<MethodInfo, A>, flags);
}

template <std::derived_from<Attribute> A>
Sequence<Marked<FieldInfo, A>> GetAllFieldsWithAttribute(MemberFlags flags) {
    return Sequence<Marked<FieldInfo, A>>(
        &DiscoveryDetail::GetAllMembersWithAttribute<FieldInfo, A>, flags);
}

// The class's own attributes come before those it inherits.
template <std::derived_from<Attribute> T>
Sequence<const T*> GetAttributes(const Type& type) {
    const auto walk = [](const Type* marked) -> Generator<const T*> {
        for (const Attribute* attribute : DiscoveryDetail::AttributesOf(*marked))
            if (const auto* const match = dynamic_cast<const T*>(attribute))
                co_yield match;
    };
    return Sequence<const T*>(walk, &type);
}

// The first of them, or null.
template <std::derived_from<Attribute> T>
const T* GetAttribute(const Type& type) {
    for (const T* attribute : GetAttributes<T>(type))
        return attribute;
    return nullptr;
}

// A new instance, or null when it is not a T. Nothing converts the arguments: a registered
// constructor must take exactly their types.
template <class T, class... Arguments>
std::shared_ptr<T> Emit(const Type& type, Arguments&&... arguments) {
    const std::array<std::any, sizeof...(Arguments)> packed{std::forward<Arguments>(arguments)...};
    return type.Create<T>(packed);
}

} // namespace Utils
} // namespace Kovalt::inline Utilities
