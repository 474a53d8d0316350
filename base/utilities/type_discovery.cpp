/*
 * Answers searches over the registered classes: modules lead to their types, and a type leads up
 * its chain of base types to members and attributes. The member and attribute walks start at the
 * nearest level and remember what they have met, so that a derived declaration can hide one
 * further up. The results are plain pointers to objects that the registry holds.
 */
#include "base/utilities/type_discovery.h"

#include "base/utilities/extensions_other.h"

#include <algorithm>
#include <set>

namespace Kovalt::inline Utilities {
namespace {

// Fields fail the cast, so only instance methods can replace a namesake of a base class or inherit
// its attributes.
bool IsOverridable(const MemberInfo& member) {
    return !member.isStatic && dynamic_cast<const MethodInfo*>(&member);
}

bool Selects(MemberFlags flags, const MemberInfo& member, bool isInherited) {
    using enum MemberFlags;
    // A private member never counts for a derived class, and an inherited static one needs
    // InheritedStatic on top of Static.
    if (isInherited &&
        (OverlapFlag(flags, DeclaredOnly) || member.visibility == Visibility::Private ||
         (member.isStatic && !OverlapFlag(flags, InheritedStatic))))
        return false;
    return OverlapFlag(flags, member.isStatic ? Static : Instance) &&
           OverlapFlag(flags, member.visibility == Visibility::Public ? Public : NonPublic);
}

std::vector<const Attribute*> Own(const Attributes& attributes) {
    std::vector<const Attribute*> own(attributes.size());
    std::ranges::transform(attributes, own.begin(), [](const auto& held) { return held.get(); });
    return own;
}

// Appends those attributes of a base level that reach the element which has `counted` so far.
void Inherit(std::vector<const Attribute*>& counted, const Attributes& ofBase) {
    for (const Attribute* attribute : Own(ofBase)) {
        // An attribute that does not allow multiples is dropped once one of its exact class has
        // been counted; one of a derived attribute class does not hide it.
        const auto hides = [attribute](const Attribute* nearer) {
            return !attribute->AllowsMultiple() && typeid(*nearer) == typeid(*attribute);
        };
        if (attribute->IsInherited() && std::ranges::none_of(counted, hides))
            counted.push_back(attribute);
    }
}

} // namespace

namespace DiscoveryDetail {

std::vector<const CodeModule*> GetAllRelatedAssembies(const Type& contextType,
                                                      bool wholeApplication) {
    const CodeModule& home = contextType.Module();
    std::vector<const CodeModule*> related;
    for (const auto& module : ClassRegistry::Instance().Modules())
        if (module.get() == &home || (wholeApplication && module->Uses(home)))
            related.push_back(module.get());
    return related;
}

std::vector<const Type*> GetAllTypes(const Type& contextType, bool wholeApplication) {
    std::vector<const Type*> types;
    for (const CodeModule* module : GetAllRelatedAssembies(contextType, wholeApplication))
        types.insert(types.end(), module->Types().begin(), module->Types().end());
    return types;
}

std::vector<const MemberInfo*> GetMembers(const Type& type, MemberFlags flags) {
    std::vector<const MemberInfo*> members;
    std::set<std::string_view> overridden;
    for (const Type* level = &type; level; level = level->BaseType()) {
        for (const auto& member : level->OwnMembers()) {
            // The name alone decides, whatever the parameters. Methods that the flags reject are
            // recorded too, so they still keep their base namesakes out of the result.
            const bool isOverridden = IsOverridable(*member) && overridden.contains(member->name);
            if (!isOverridden && Selects(flags, *member, level != &type))
                members.push_back(member.get());
        }
        // Only after the whole level, because overloads do not override each other.
        for (const auto& member : level->OwnMembers())
            if (IsOverridable(*member))
                overridden.insert(member->name);
    }
    return members;
}

std::vector<const Attribute*> AttributesOf(const Type& type) {
    std::vector<const Attribute*> counted = Own(type.OwnAttributes());
    for (const Type* base = type.BaseType(); base; base = base->BaseType())
        Inherit(counted, base->OwnAttributes());
    return counted;
}

std::vector<const Attribute*> AttributesOf(const MemberInfo& member) {
    std::vector<const Attribute*> counted = Own(member.attributes);
    // A field or a static method inherits nothing, so its own attributes are the whole answer.
    if (!IsOverridable(member))
        return counted;
    // The walk goes on to the top, past levels without a namesake, and each overload of that name
    // offers its attributes.
    for (const Type* base = member.declaringType->BaseType(); base; base = base->BaseType())
        for (const auto& other : base->OwnMembers())
            if (other->name == member.name && IsOverridable(*other))
                Inherit(counted, other->attributes);
    return counted;
}

} // namespace DiscoveryDetail

Sequence<const Type*> Utils::FindInheritorTypes(const Type& type, bool exclude,
                                                bool wholeApplication) {
    // The family travels as a pointer because the sequence copies its arguments, while `exclude`
    // compares addresses. The type must therefore outlive the sequence.
    const auto walk = [](const Type* family, bool exclude, bool whole) -> Generator<const Type*> {
        for (const Type* candidate : DiscoveryDetail::GetAllTypes(*family, whole))
            if (family->IsAssignableFrom(*candidate) && !(exclude && candidate == family))
                co_yield candidate;
    };
    return Sequence<const Type*>(walk, &type, exclude, wholeApplication);
}

} // namespace Kovalt::inline Utilities
