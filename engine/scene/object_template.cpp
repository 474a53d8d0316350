/*
 * Turns an authored definition into a hierarchy of objects in two stages. First the definition is
 * expanded: what it takes from a template is copied in, and its own entries are laid over that,
 * level by level through children and components. Then Build creates the objects and components
 * from the result and queues the components' fields in one list for the whole hierarchy. The
 * constructor loads that list only after Build has returned.
 */
#include "engine/scene/object_template.h"

#include "engine/scene/component_class.h"

#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

using Entries = std::vector<DataNode::Entry>;

constexpr std::string_view fromKey = "from";
constexpr std::string_view childrenKey = "children";

bool NamesComponent(const DataNode& key) {
    return ComponentClass::IsSpeltAsClass(key.Text());
}

// Keys must differ, so two children or components of one name are written "Name" and "Name#2".
std::string WithoutSuffix(const DataNode& key) {
    return key.Text().substr(0, key.Text().find('#'));
}

bool SaysNone(const DataNode& value) {
    return value.IsScalar() && value.Text() == "none";
}

// Lays `own` over `base`. `combine(key, baseValue or null, ownValue)` gives an entry's new value,
// or nothing to leave the entry out. A faulty entry is reported and passed over.
template <class Combine>
DataNode Overlay(const DataNode* base, const DataNode& own, Combine combine) {
    // Inherited entries keep their places and new keys go to the end. For a component, {y: 3, z:
    // 4} over {x: 1, y: 2} gives {x: 1, y: 3, z: 4}.
    Entries entries = base ? base->Entries() : Entries();
    for (const auto& [key, value] : own.Entries()) {
        // Searched afresh for each key, since adding or erasing an entry invalidates earlier
        // iterators.
        const auto known = std::ranges::find_if(
            entries, [&](const DataNode::Entry& entry) { return entry.key.Text() == key.Text(); });
        const bool isKnown = known != entries.end();
        AssetLibrary::Instance().Tolerate([&] {
            const std::optional<DataNode> combined =
                combine(key, isKnown ? &known->value : nullptr, value);
            if (combined && isKnown)
                known->value = *combined;
            else if (combined)
                entries.push_back({key, *combined});
            else if (isKnown)
                entries.erase(known);
            else if (key.Text() != fromKey)
                key.Fail(fmt::format("There is no '{}' to take away", key.Text()));
        });
    }
    return own.WithEntries(std::move(entries));
}

DataNode ExpandFields(const DataNode* base, const DataNode& own) {
    return Overlay(base, own, [](auto&, auto*, const DataNode& value) { return value; });
}

DataNode ExpandObject(const DataNode* base, const DataNode& own);

DataNode ExpandChildren(const DataNode* base, const DataNode& own) {
    // A child goes through ExpandObject even when it inherits nothing, because it may name a
    // template of its own.
    return Overlay(base, own, [](auto&, const DataNode* inherited, const DataNode& child) {
        return SaysNone(child) ? std::nullopt : std::optional(ExpandObject(inherited, child));
    });
}

// The definition `own` laid over the template that it names, or else over `base`.
DataNode ExpandObject(const DataNode* base, const DataNode& own) {
    // A template named here takes the place of an inherited `base`; the two are not merged. Its
    // definition was already expanded by its own constructor, so one layer is enough. If it
    // resolves to nothing, `base` stays.
    if (const DataNode* const name = own.Find(fromKey))
        AssetLibrary::Instance().Tolerate([&] {
            if (const auto other = AssetLibrary::Instance().Resolve<ObjectTemplate>(*name))
                base = &other->Definition();
        });

    return Overlay(base, own,
                   [](const DataNode& key, const DataNode* inherited,
                      const DataNode& value) -> std::optional<DataNode> {
                       if (key.Text() == childrenKey)
                           return ExpandChildren(inherited, value);
                       // The template was laid in above, so `from` is dropped and an expanded
                       // definition never carries it. Overlay excuses this key from its complaint
                       // about taking away what is not there.
                       if (key.Text() == fromKey || (NamesComponent(key) && SaysNone(value)))
                           return std::nullopt;
                       return NamesComponent(key) ? ExpandFields(inherited, value) : value;
                   });
}

// Component fields are loaded last, when everything that they can refer to exists.
struct UnloadedComponent {
    Component* component;
    DataNode fields;
};

void AddComponent(SceneObject& object, const DataNode::Entry& entry,
                  std::vector<UnloadedComponent>& unloaded) {
    const auto& kind = ComponentClass::Resolve(entry.key.WithText(WithoutSuffix(entry.key)));
    try {
        // If Add throws, nothing has been queued yet, so no fields are loaded for a component that
        // was refused.
        unloaded.push_back({&object.Add(kind.Create()), entry.value});
    } catch (const InvalidOperationError& error) {
        entry.key.Fail(error.what());
    }
}

void Build(SceneObject& object, const DataNode& definition,
           std::vector<UnloadedComponent>& unloaded) {
    // Components and `children` are not fields of the object, and MemberList::Load would report
    // their keys as unknown.
    Entries ownFields;
    std::ranges::copy_if(definition.Entries(), std::back_inserter(ownFields), [](auto& entry) {
        return !NamesComponent(entry.key) && entry.key.Text() != childrenKey;
    });
    // The fields receive a void pointer and expect a SceneElement behind it. The cast must come
    // before the type is lost, as a base may lie at another address than the whole object.
    MembersOf(object).Load(static_cast<SceneElement*>(&object),
                           definition.WithEntries(std::move(ownFields)), &object);

    for (const DataNode::Entry& entry : definition.Entries())
        if (NamesComponent(entry.key))
            AssetLibrary::Instance().Tolerate([&] { AddComponent(object, entry, unloaded); });

    if (const DataNode* const children = definition.Find(childrenKey))
        for (const auto& [key, child] : children->Entries())
            Build(SceneObject::Create(WithoutSuffix(key), &object), child, unloaded);
}

} // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::Load(const DataNode& definition) {
    return std::make_shared<ObjectTemplate>(definition);
}

ObjectTemplate::ObjectTemplate(const DataNode& authored)
    : definition(ExpandObject(nullptr, authored)) {
    std::vector<UnloadedComponent> unloaded;
    Build(*root, definition, unloaded);
    for (const auto& [component, fields] : unloaded)
        MembersOf(*component)
            .Load(static_cast<SceneElement*>(component), fields, &component->Object());
}

// The file's top level becomes the `children` of a nameless definition: {A: ..., B: ...} is built
// as {children: {A: ..., B: ...}}.
SceneDocument::SceneDocument(const DataNode& objects)
    : holder(objects.WithEntries({{objects.WithText(std::string(childrenKey)), objects}})) {
    // Scene::Load clones this holder and relies on its being inactive while the objects are moved
    // out of it.
    holder.Root().SetActive(false);
}

} // namespace Kovalt::inline Engine
