/*
 * Keeps a global map from tag texts to the objects listed under them. Initialize fills it from the
 * scene, Add and Remove edit it, and lookups go through ListOf, which first sweeps out handles
 * that have become empty. Remove goes by the text used in the last Add, so a later change of `tag`
 * does not mislead it.
 */
#include "framework/behaviours/object_tag.h"

#include "base/utilities/random_extensions.h"
#include "engine/core/global.h"
#include "engine/scene/field_table.h"
#include "engine/scene/scene.h"

namespace Kovalt::inline Utilities {
namespace {

struct TagRegistry {
    std::map<std::string, std::vector<Handle<SceneObject>>, std::less<>> objects;
};

// Null for a tag that was never registered.
std::vector<Handle<SceneObject>>* ListOf(std::string_view tag) {
    auto& objects = Global<TagRegistry>().objects;
    const auto found = objects.find(tag);
    if (found == objects.end())
        return nullptr;
    // An object that was added twice leaves one entry behind when it is destroyed.
    std::erase(found->second, Handle<SceneObject>());
    return &found->second;
}

} // namespace

void ObjectTag::Describe(FieldTable<ObjectTag>& table) {
    table.Field("tag", &ObjectTag::tag);
}

void ObjectTag::Initialize() {
    for (const auto& component : Scene::Instance().GetComponents<ObjectTag>(Inactive::Include))
        component->Add();
}

Handle<SceneObject> ObjectTag::Get(std::string_view tag) {
    const auto* const list = ListOf(tag);
    // A list stays in the map after its last object has left, so it can exist and still be empty.
    return list && !list->empty() ? list->front() : nullptr;
}

std::vector<Handle<SceneObject>> ObjectTag::GetAll(std::string_view tag) {
    const auto* const list = ListOf(tag);
    return list ? *list : std::vector<Handle<SceneObject>>();
}

Handle<SceneObject> ObjectTag::GetRandom(std::string_view tag) {
    return KRandomExtensions::GetRandom(GetAll(tag));
}

void ObjectTag::Add() {
    registeredTag = tag;
    Global<TagRegistry>().objects[registeredTag].emplace_back(Object());
}

bool ObjectTag::Remove() {
    auto* const list = registeredTag.empty() || IsDestroyed() ? nullptr : ListOf(registeredTag);
    if (!list)
        return false;
    // Matches by the object's address and erases the first entry only: after two Adds, one Remove
    // leaves one entry.
    const auto place = std::ranges::find(*list, &Object(), &Handle<SceneObject>::Get);
    if (place == list->end())
        return false;
    list->erase(place);
    return true;
}

} // namespace Kovalt::inline Utilities
