/*
 * Applies authored data to objects through the type-erased members that a class has declared.
 * Loading first reports the keys that no field answers to, then walks the fields, so the order of
 * declaration and not that of the data decides which value is set last. Each fault goes through
 * AssetLibrary::Tolerate on its own, so one bad entry does not stop the others.
 */
#include "engine/scene/member_list.h"

#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

// A value that its setter refuses is a fault at that line like any other.
void LoadField(const AuthoredField& field, void* target, const DataNode& value,
               SceneObject* owner) {
    try {
        field.Load(target, value, owner);
    } catch (const DataError&) {
        // Goes on as it was raised; the handler below would wrap it in a second message.
        throw;
    } catch (const std::exception& error) {
        value.Fail(fmt::format("'{}' cannot be set to this: {}", field.name, error.what()));
    }
}

} // namespace

const AuthoredField* MemberList::FindField(std::string_view name) const {
    const auto found = std::ranges::find(fields, name, &AuthoredField::name);
    return found == fields.end() ? nullptr : found->get();
}

void MemberList::Load(void* target, const DataNode& values, SceneObject* owner) const {
    AssetLibrary& library = AssetLibrary::Instance();
    for (const auto& [key, value] : values.Entries())
        if (!FindField(key.Text()))
            library.Tolerate([&] { key.Fail(fmt::format("Unknown key '{}'", key.Text())); });

    for (const auto& field : fields)
        if (const DataNode* const value = values.Find(field->name))
            library.Tolerate([&] { LoadField(*field, target, *value, owner); });
}

void MemberList::Copy(const void* source, void* target, const CloneMap& copies) const {
    for (const auto& field : fields)
        if (!field->isAlias)
            field->Copy(source, target, copies);
}

const AuthoredMethod* MemberList::FindMethod(std::string_view name,
                                             const MethodArgument& argument) const {
    // Several methods may share a name and differ in the argument that they take, so both must
    // match. The result points into `methods` and is good only until that vector changes.
    const auto found = std::ranges::find_if(methods, [&](const AuthoredMethod& method) {
        return method.name == name && method.takes(argument);
    });
    return found == methods.end() ? nullptr : &*found;
}

} // namespace Kovalt::inline Engine
