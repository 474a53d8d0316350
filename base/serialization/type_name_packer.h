#pragma once

#include "engine/reflection/class_registry.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Kovalt::inline Serialization {

// Lets stored text name a class without its namespace. The full name is what gets written.
struct SerializeShort : Attribute {
    bool IsInherited() const override { return false; }
    virtual std::string_view Alias(const Type& type) const { return type.Name(); }
};

// Lets stored text name a class by `key`, which must not be empty.
struct SerializeAs : SerializeShort {
    explicit SerializeAs(std::string key);

    std::string_view Alias(const Type& /*type*/) const override { return key; }

    std::string key;
};

// The names of classes in stored text.
namespace TypeNamePacker {

inline const std::string& PackType(const Type& type) {
    return type.FullName();
}

// The class of that full name, or null. Only registered serializable classes are found, so that
// data cannot create anything else.
const Type* UnpackType(std::string_view key);

std::string GenericName(std::string_view name, std::initializer_list<const Type*> arguments);

// The name to register one instantiation of a class template under. Its arguments must be
// registered already: GenericName<Page>("Kovalt.Storage") is "Kovalt.Storage<Kovalt.UI.Page>".
template <class... Arguments>
std::string GenericName(std::string_view name) {
    return GenericName(name, {&TypeOf<Arguments>()...});
}

} // namespace TypeNamePacker

} // namespace Kovalt::inline Serialization
