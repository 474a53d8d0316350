/*
 * Answers questions about a class's family and creates its instances, from the parents and
 * constructors that TypeBuilder recorded. Create uses Construct for the object and Upcast to reach
 * the part asked for.
 */
#include "engine/reflection/type.h"

#include "engine/core/errors.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace Kovalt::inline Engine {

std::string NativeName(std::type_index type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    // Demangling yields null on failure, and the raw name then serves.
    return name ? name.get() : type.name();
}

std::string_view Type::Name() const {
    // "Game.Box+Item<Game.Coin>" is cut to "Game.Box+Item" and then to "Item". Without the cut,
    // the last '.' would be the one inside the arguments.
    const std::string_view plain = std::string_view(name).substr(0, name.find('<'));
    return plain.substr(plain.find_last_of(".+") + 1);
}

const Type* Type::BaseType() const {
    for (const Parent& parent : parents)
        if (!parent.type->isInterface)
            return parent.type;
    return nullptr;
}

bool Type::IsAssignableFrom(const Type& other) const {
    return this == &other || std::ranges::any_of(other.parents, [this](const Parent& parent) {
               return IsAssignableFrom(*parent.type);
           });
}

const Type::Constructor* Type::FindConstructor(std::span<const std::any> arguments) const {
    const auto typeOf = [](const std::any& argument) { return std::type_index(argument.type()); };
    // Types must match exactly and in order: an int is not taken for a float.
    for (const Constructor& constructor : constructors)
        if (std::ranges::equal(constructor.parameters, arguments, {}, {}, typeOf))
            return &constructor;
    return nullptr;
}

std::shared_ptr<void> Type::Construct(std::span<const std::any> arguments) const {
    if (isAbstract)
        throw InvalidOperationError("The abstract class " + name + " cannot be created");
    if (const Constructor* const constructor = FindConstructor(arguments))
        return constructor->construct(arguments);
    throw InvalidOperationError("No constructor of " + name + " takes these arguments");
}

void* Type::Upcast(void* instance, std::type_index target) const {
    if (id == target)
        return instance;
    // A base part may lie at another address than the whole object, so the pointer is adjusted at
    // every step up. The first path that reaches `target` wins.
    for (const Parent& parent : parents)
        if (void* const part = parent.type->Upcast(parent.upcast(instance), target))
            return part;
    return nullptr;
}

} // namespace Kovalt::inline Engine
