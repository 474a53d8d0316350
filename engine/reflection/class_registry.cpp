/*
 * Keeps the registered classes and finds them by C++ type or stored name. The registry owns each
 * Type in a deque, whose elements stay in place as it grows, so the modules and both indexes can
 * hold plain pointers to them.
 */
#include "engine/reflection/class_registry.h"

#include "engine/core/errors.h"
#include "engine/core/global.h"

#include <algorithm>

namespace Kovalt::inline Engine {

bool CodeModule::Uses(const CodeModule& other) const {
    return std::ranges::find(info.uses, other.Name()) != info.uses.end();
}

Type& CodeModule::AddType(std::type_index id, std::string fullName) {
    ClassRegistry& registry = ClassRegistry::Instance();
    // Checked before anything is added, so a refused class leaves the registry unchanged.
    if (registry.Find(id) || registry.Find(fullName))
        throw InvalidOperationError("The class " + fullName + " is registered twice");

    Type& type = registry.types.emplace_back(id, std::move(fullName), *this);
    registry.byId[id] = &type;
    registry.byName[type.FullName()] = &type;
    // "A.B+C" goes in before "A.B". The '+' keeps "A.Bar" from passing as nested in "A.B".
    const auto encloses = [&type](const Type* other) {
        return type.FullName().starts_with(other->FullName() + '+');
    };
    types.insert(std::ranges::find_if(types, encloses), &type);
    return type;
}

ClassRegistry& ClassRegistry::Instance() {
    return Global<ClassRegistry>();
}

CodeModule& ClassRegistry::Module(const CodeModule::Info& info) {
    // A known name returns the module as first made; the order and uses in a later `info` are
    // ignored.
    const auto known = std::ranges::find(modules, info.name, &CodeModule::Name);
    if (known != modules.end())
        return **known;
    // Modules of equal order stay in the order of their registration.
    const auto place = std::ranges::upper_bound(modules, info.order, {}, &CodeModule::Order);
    return **modules.insert(place, std::make_unique<CodeModule>(info));
}

const Type* ClassRegistry::Find(std::type_index id) const {
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

const Type* ClassRegistry::Find(std::string_view fullName) const {
    const auto found = byName.find(fullName);
    return found == byName.end() ? nullptr : found->second;
}

const Type& ClassRegistry::Get(std::type_index id) const {
    if (const Type* const type = Find(id))
        return *type;
    throw UnregisteredClassError("The class " + NativeName(id) + " is not registered");
}

} // namespace Kovalt::inline Engine
