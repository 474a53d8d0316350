/*
 * Looks up packaged assets and turns templates into live objects in two ways. Create clones a
 * template and switches the clone on, without touching the pool or any context. An emit first asks
 * Reserve for a pooled body that fits, and only then instantiates a component of a template and
 * joins it to a context. Both emits end in ReportMissing when neither source has a match.
 */
#include "framework/bodies/asset_manager.h"

#include "engine/core/console.h"
#include "engine/scene/component_class.h"
#include "engine/scene/object_template.h"

#include <fmt/core.h>

namespace Kovalt::inline ContentManager::AssetManager {
namespace {

using Body = Handle<ContextedBehaviour>;

// Asks for the next template only when the caller advances, so a search that stops early goes no
// further through the package.
Generator<Handle<SceneObject>> WalkRoots() {
    for (const auto& asset : GetAssets<ObjectTemplate>())
        co_yield asset->Root();
}

// Empty when the template is missing or has no component that is accepted.
Body EmitNew(const Handle<SceneObject>& source, const Reserve::Filter& accepts,
             const std::shared_ptr<LiveContext>& context) {
    if (!source)
        return {};
    for (const Body& component : source->GetComponents<ContextedBehaviour>()) {
        if (accepts(*component)) {
            ContextedBehaviour& instance = component->Instantiate();
            // Joining is also what initializes the new body, so it must not be initialized here as
            // well.
            instance.Join(context ? *context : *LiveContext::GlobalContext());
            return instance;
        }
    }
    return {};
}

Body ReportMissing(const std::type_info& wanted, std::string_view name) {
    Console::Error(fmt::format("No template{} with a {} was found in the catalogue",
                               name.empty() ? "" : fmt::format(" '{}'", name), NativeName(wanted)));
    return {};
}

// An emitted body leads to its template through Original. Any other reference has to be the
// template itself: the catalogue is asked for its object's name and must answer with that very
// object, so a scene object that merely shares the name is refused.
SceneObject& TemplateOf(const ContextedBehaviour& reference) {
    if (const Handle<SceneObject> original = reference.Original())
        return *original;
    SceneObject& object = reference.Object();
    if (GetTemplate(object.name).Get() != &object)
        throw ArgumentError("This is a wrong reference. Use only original references from the "
                            "asset manager or instances which was created by original reference.");
    return object;
}

} // namespace

AssetLibrary& Instance() {
    AssetLibrary& library = AssetLibrary::Instance();
    if (library.LacksManifest())
        library.Tolerate([] {
            throw DataError("AssetManager resource is not found. The new empty temporary instance "
                            "was created!");
        });
    return library;
}

Body Detail::Emit(const Reserve::Filter& accepts, const std::type_info& wanted,
                  std::string_view name, const std::shared_ptr<LiveContext>& context) {
    // The name is compared with that of the pooled body's object; an empty name lets the filter
    // alone decide.
    const auto fits = [&](ContextedBehaviour& body) {
        return (name.empty() || body.Object().name == name) && accepts(body);
    };
    if (const Body pooled = Reserve::TakeFirst(fits, context))
        return pooled;

    // A given name limits the search to that one template, even if another would pass the filter.
    if (!name.empty()) {
        const Body made = EmitNew(GetTemplate(name), accepts, context);
        return made ? made : ReportMissing(wanted, name);
    }
    for (const Handle<SceneObject>& source : Templates())
        if (const Body made = EmitNew(source, accepts, context))
            return made;
    return ReportMissing(wanted, name);
}

Body Detail::EmitLike(const Reserve::Filter& accepts, const std::type_info& wanted,
                      Handle<const ContextedBehaviour> reference,
                      const std::shared_ptr<LiveContext>& context) {
    // Emit in the header has already tried the first template with an M, so an empty reference
    // here means that there was none.
    if (!reference)
        return ReportMissing(wanted, {});
    SceneObject& source = TemplateOf(*reference);
    const auto fits = [&](ContextedBehaviour& body) {
        // Goes by origin and not by name, so a pooled body still matches after its object has been
        // renamed.
        return body.Original().Get() == &source && accepts(body);
    };
    if (const Body pooled = Reserve::TakeFirst(fits, context))
        return pooled;
    const Body made = EmitNew(source, accepts, context);
    return made ? made : ReportMissing(wanted, source.name);
}

std::shared_ptr<const Asset> GetAsset(std::string_view key) {
    return Instance().FindAny(key);
}

Handle<SceneObject> GetTemplate(std::string_view key) {
    const auto asset = GetAsset<ObjectTemplate>(key);
    return asset ? &asset->Root() : nullptr;
}

Handle<Component> GetTemplate(const ComponentClass& type, std::string_view key) {
    const Handle<SceneObject> source = GetTemplate(key);
    return source ? type.FindOn(*source) : nullptr;
}

Sequence<Handle<SceneObject>> Templates() {
    return Sequence<Handle<SceneObject>>(&WalkRoots);
}

Handle<SceneObject> Create(std::string_view key) {
    const Handle<SceneObject> source = GetTemplate(key);
    if (!source)
        return {};
    SceneObject& clone = source->Clone();
    clone.SetActive(true);
    return clone;
}

Handle<SceneObject> Create(int hash) {
    // Compares the hash of each name in turn; if two names share a hash, the first one is created.
    for (const std::string& name : Instance().Names<ObjectTemplate>())
        if (HashOf(name) == hash)
            return Create(name);
    return {};
}

int HashOf(std::string_view name) {
    // The cast to int drops the upper bits where size_t is wider, which makes shared values
    // somewhat likelier.
    return static_cast<int>(std::hash<std::string_view>()(name));
}

} // namespace Kovalt::inline ContentManager::AssetManager
