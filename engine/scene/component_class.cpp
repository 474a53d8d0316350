/*
 * Keeps the registered component classes in one global table, found by type or by name. Add fills
 * both maps and hands back the member list for the caller to extend; the lookups then serve
 * authored names, live components and searches on an object.
 */
#include "engine/scene/component_class.h"

#include <fmt/core.h>

namespace Kovalt::inline Engine {
namespace {

struct ComponentClasses {
    // Owns the entries that byName points to. An unordered_map keeps its elements in place when it
    // grows, so those pointers stay good as long as no entry is erased.
    std::unordered_map<std::type_index, ComponentClass> byId;
    std::map<std::string, const ComponentClass*, std::less<>> byName;
};

const ComponentClass& ClassWithId(std::type_index id) {
    const auto& classes = Global<ComponentClasses>().byId;
    const auto found = classes.find(id);
    if (found == classes.end())
        throw UnregisteredClassError("The component class " + NativeName(id) +
                                     " is not registered");
    return found->second;
}

} // namespace

const ComponentClass* ComponentClass::Find(std::string_view name) {
    const auto& classes = Global<ComponentClasses>().byName;
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

const ComponentClass& ComponentClass::Resolve(const DataNode& name) {
    const ComponentClass* const found = Find(name.Text());
    if (!found)
        name.Fail(fmt::format("There is no component class named '{}'", name.Text()));
    return *found;
}

const ComponentClass& ComponentClass::Of(const Component& component) {
    // typeid looks through the reference, so a component passed as its base still yields its own
    // class.
    return ClassWithId(typeid(component));
}

MemberList& ComponentClass::Add(const Type& type) {
    if (Find(type.Name()))
        throw InvalidOperationError(fmt::format("Two component classes are named {}", type.Name()));
    if (!type.BaseType() && type.Id() != typeid(Component))
        throw InvalidOperationError(type.FullName() + " is registered without its base class");

    ComponentClasses& classes = Global<ComponentClasses>();
    ComponentClass& added = classes.byId.emplace(type.Id(), type).first->second;
    classes.byName.emplace(type.Name(), &added);
    // The base's members are copied at this moment, so a base must be registered and described
    // before its derived classes; fields added to it later would not reach them.
    if (const Type* const base = type.BaseType())
        added.members = ClassWithId(base->Id()).members;
    return added.members;
}

Component* ComponentClass::FindOn(const SceneObject& object) const {
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        Component& component = object.ComponentAt(index);
        const Type* const own = ClassRegistry::Instance().Find(typeid(component));
        // A class that is not in the registry is passed over here, where Of would raise.
        if (own && type->IsAssignableFrom(*own))
            return &component;
    }
    return nullptr;
}

const MemberList& MembersOf(const SceneElement& element) {
    return typeid(element) == typeid(SceneObject) ? MembersOf<SceneObject>()
                                                  : ClassWithId(typeid(element)).Members();
}

} // namespace Kovalt::inline Engine
