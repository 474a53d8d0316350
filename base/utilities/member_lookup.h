#pragma once

#include "base/utilities/sequence.h"
#include "base/utilities/type_discovery.h"

#include <concepts>
#include <string_view>

// Lookups of the instance members that a class and its bases have registered, private ones
// included.
namespace Kovalt::inline Extensions::inline ExtensionsOther {

inline constexpr MemberFlags getMemberDeepBinding =
    MemberFlags::Instance | MemberFlags::Public | MemberFlags::NonPublic;

// The members of kind M: the class's own, then those of each base class. A null class has none.
template <std::derived_from<MemberInfo> M>
Sequence<const M*> GetMembersDeep(const Type* type) {
    const auto walk = [](const Type* level) -> Generator<const M*> {
        constexpr MemberFlags own = getMemberDeepBinding | MemberFlags::DeclaredOnly;
        for (; level; level = level->BaseType())
            for (const MemberInfo* member : DiscoveryDetail::GetMembers(*level, own))
                if (const auto* const ofKind = dynamic_cast<const M*>(member))
                    co_yield ofKind;
    };
    return Sequence<const M*>(walk, type);
}

// The nearest one of that name, or null.
template <std::derived_from<MemberInfo> M>
const M* GetMemberDeep(const Type* type, std::string_view name) {
    for (const M* member : GetMembersDeep<M>(type))
        if (member->name == name)
            return member;
    return nullptr;
}

} // namespace Kovalt::inline Extensions::inline ExtensionsOther
