#pragma once

#include "engine/assets/asset_library.h"
#include "framework/bodies/reserve.h"

namespace Kovalt::inline Engine {

class ComponentClass;

} // namespace Kovalt::inline Engine

// Finds the packaged assets and makes bodies from the templates among them.
//
// A lookup by name loads that one asset. A search loads those of its class, in the order of the
// package, as far as it has to go. What is not there gives an empty result.
namespace Kovalt::inline ContentManager::AssetManager {

template <class M>
using Condition = LiveContext::Condition<M>;

// The catalogue. That of a package without a manifest is empty, which its first use reports.
AssetLibrary& Instance();

Handle<SceneObject> GetTemplate(std::string_view key);
Handle<Component> GetTemplate(const ComponentClass& type, std::string_view key);
Sequence<Handle<SceneObject>> Templates();

namespace Detail {

template <class M>
Generator<std::shared_ptr<const M>> WalkAssets(Condition<const M> condition) {
    for (const std::string& name : Instance().Names<M>())
        if (auto asset = Instance().Find<M>(name))
            if (!condition || condition(*asset))
                co_yield std::move(asset);
}

template <class M>
Generator<Handle<M>> WalkTemplates(Condition<M> condition) {
    for (const Handle<SceneObject>& object : Templates())
        if (const Handle<M> component = ComponentOf<M>(object))
            if (!condition || condition(*component))
                co_yield component;
}

template <class T>
T FirstOf(const Sequence<T>& items) {
    const auto first = items.begin();
    return first == items.end() ? T() : *first;
}

Handle<ContextedBehaviour> Emit(const Reserve::Filter& accepts, const std::type_info& wanted,
                                std::string_view name, const std::shared_ptr<LiveContext>& context);
Handle<ContextedBehaviour> EmitLike(const Reserve::Filter& accepts, const std::type_info& wanted,
                                    Handle<const ContextedBehaviour> reference,
                                    const std::shared_ptr<LiveContext>& context);

} // namespace Detail

// Names are unique within a class only; this is the first asset of any.
std::shared_ptr<const Asset> GetAsset(std::string_view key);

template <std::derived_from<Asset> M>
std::shared_ptr<const M> GetAsset(std::string_view key) {
    return Instance().Find<M>(key);
}

template <std::derived_from<Asset> M>
Sequence<std::shared_ptr<const M>> GetAssets(Condition<const M> condition = {}) {
    return Sequence<std::shared_ptr<const M>>(&Detail::WalkAssets<M>, std::move(condition));
}

template <std::derived_from<Asset> M>
std::shared_ptr<const M> GetAsset(Condition<const M> condition) {
    return Detail::FirstOf(GetAssets<M>(std::move(condition)));
}

// The M on the root of a template.
template <class M>
Handle<M> GetTemplate(std::string_view key) {
    return ComponentOf<M>(GetTemplate(key));
}

template <class M>
Sequence<Handle<M>> GetTemplateList(Condition<M> condition = {}) {
    return Sequence<Handle<M>>(&Detail::WalkTemplates<M>, std::move(condition));
}

template <class M>
Handle<M> GetTemplate(Condition<M> condition = {}) {
    return Detail::FirstOf(GetTemplateList<M>(std::move(condition)));
}

// An active clone at the top of the scene. It is never pooled stock, and is in no context.
Handle<SceneObject> Create(std::string_view key);
// By the HashOf a template's name, which holds for this run only.
Handle<SceneObject> Create(int hash);
int HashOf(std::string_view name);

// A template without an M is not cloned.
template <class M>
Handle<M> Create(std::string_view key) {
    return GetTemplate<M>(key) ? ComponentOf<M>(Create(key)) : nullptr;
}

template <class M>
Handle<M> Create(int hash) {
    return ComponentOf<M>(Create(hash));
}

template <class M>
Handle<M> Create() {
    const Handle<M> source = GetTemplate<M>();
    return source ? Create<M>(source->Object().name) : nullptr;
}

// An emit gives a pooled body, or else a new one, at the top of the scene; it has joined `context`
// and is initialized. Without a context a new one joins the global context, while a pooled one
// joins none and is not initialized again. When no template fits, an error is logged.
//
// An empty name stands for any M.
template <class M>
Handle<M> Emit(std::string_view name = {}, const std::shared_ptr<LiveContext>& context = nullptr) {
    return Detail::Emit(Reserve::FilterFor<M>(), typeid(M), name, context).template As<M>();
}

template <class M>
Handle<M> Emit(Condition<M> condition, const std::shared_ptr<LiveContext>& context = nullptr) {
    return Detail::Emit(Reserve::FilterFor<M>(std::move(condition)), typeid(M), {}, context)
        .template As<M>();
}

// The reference is a template or an emitted body; any other raises ArgumentError. An empty one
// stands for the first template with an M.
template <class M>
Handle<M> Emit(Handle<const ContextedBehaviour> reference,
               const std::shared_ptr<LiveContext>& context = nullptr) {
    if (!reference)
        reference = GetTemplate<M>();
    return Detail::EmitLike(Reserve::FilterFor<M>(), typeid(M), reference, context)
        .template As<M>();
}

} // namespace Kovalt::inline ContentManager::AssetManager
