#pragma once

#include "engine/reflection/class_registry.h"
#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

// A registered component class with its authored members.
class ComponentClass {
public:
    // In authored data a class starts with a capital, and a field does not.
    static bool IsSpeltAsClass(std::string_view name) {
        return !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
    }
    // By the class's own name, as authored data gives it; null when there is none.
    static const ComponentClass* Find(std::string_view name);
    // The same for a name in authored data. Raises DataError when there is none.
    static const ComponentClass& Resolve(const DataNode& name);
    // Raises UnregisteredClassError when the component's class is not registered.
    static const ComponentClass& Of(const Component& component);
    // Starts the members of `type` with those of its base class.
    static MemberList& Add(const Type& type);

    explicit ComponentClass(const Type& type) : type(&type) {}

    const Type& ClassType() const { return *type; }
    const MemberList& Members() const { return members; }
    std::shared_ptr<Component> Create() const { return type->Create<Component>(); }
    // The first component of this class or a derived one on the object, or null.
    Component* FindOn(const SceneObject& object) const;

private:
    const Type* type;
    MemberList members;
};

// The authored members of a scene object or of a component of a registered class.
const MemberList& MembersOf(const SceneElement& element);

// Registers a component class. `Parents` are its base class, then any interfaces to be discovered.
template <std::derived_from<Component> T, class... Parents>
TypeBuilder<T> AddComponentClass(CodeModule& module, std::string fullName) {
    const TypeBuilder<T> builder = module.AddClass<T, Parents...>(std::move(fullName));
    FieldTable<T> table(ComponentClass::Add(builder.Get()));
    if constexpr (requires { T::Describe(table); })
        T::Describe(table);
    return builder;
}

} // namespace Kovalt::inline Engine
