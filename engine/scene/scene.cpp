/*
 * Owns the root objects and drives their components. Load clones a document's objects into
 * `roots`; components enter and leave `running`, over which the updates and notifications pass.
 * Destruction is put off: elements wait in `doomed` until FlushDestruction, which also closes the
 * gaps that removed components left in `running`. That flush must not happen during a pass, since
 * the passes go by index.
 */
#include "engine/scene/scene.h"

#include "engine/assets/asset_library.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/scene/object_template.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

std::size_t CountFrom(const SceneObject& object) {
    std::size_t count = 1;
    for (const SceneObject* const child : object.Children())
        count += CountFrom(*child);
    return count;
}

} // namespace

Scene& Scene::Instance() {
    return Global<Scene>();
}

Scene::~Scene() {
    for (const auto& root : roots)
        root->Release();
}

bool Scene::Load(std::string_view name, LoadMode mode) {
    // Fetched before anything is destroyed, so a failed load leaves the present scene as it was.
    const auto document = AssetLibrary::Instance().Require<SceneDocument>(name);
    if (!document)
        return false;

    if (mode == LoadMode::Replace) {
        for (const auto& root : roots)
            if (!IsKept(*root))
                root->Destroy();
    }

    // The objects are cloned under one inactive holder, so that references between them hold.
    SceneObject& holder = document->Holder().Clone();
    // A copy, since Unlink takes the objects out of the holder's own list.
    const std::vector<SceneObject*> objects = holder.Children();
    for (SceneObject* const object : objects) {
        roots.push_back(object->Unlink());
        object->isSceneRoot = true;
    }
    // The holder is empty by now, so the objects do not go with it.
    holder.DestroyNow();
    // All flags are brought up to date before any components are refreshed, so code that runs in
    // the second loop finds the whole new scene in its final state.
    for (SceneObject* const object : objects)
        object->UpdateActiveFlags();
    for (SceneObject* const object : objects)
        object->RefreshComponents();
    return true;
}

void Scene::KeepAcrossLoads(SceneObject& object) {
    std::erase_if(kept, [](const Handle<SceneObject>& handle) { return !handle; });
    // Load decides by roots alone, so keeping a child keeps its whole hierarchy.
    SceneObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    if (!IsKept(*root))
        kept.emplace_back(*root);
}

bool Scene::IsKept(const SceneObject& root) const {
    return std::ranges::any_of(kept, [&root](const auto& handle) { return handle.Get() == &root; });
}

void Scene::Clear() {
    // Repeats because hooks may add roots while others are destroyed. Kept objects go too. The
    // loop ends only if DestroyNow takes a root out of `roots`.
    while (!roots.empty()) {
        doomed.insert(doomed.end(), roots.begin(), roots.end());
        FlushDestruction();
    }
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> copy;
    copy.reserve(roots.size());
    for (const auto& root : roots)
        copy.push_back(root.get());
    return copy;
}

Handle<SceneObject> Scene::Find(std::string_view path) const {
    // "Canvas/Panel" splits into "Canvas" and "/Panel"; without a slash the rest is empty. Only
    // the first root of that name is searched.
    const std::string_view rootName = path.substr(0, path.find('/'));
    for (const auto& root : roots)
        if (root->name == rootName)
            return root->Find(path.substr(rootName.size()));
    return {};
}

std::size_t Scene::ObjectCount() const {
    std::size_t count = 0;
    for (const auto& root : roots)
        count += CountFrom(*root);
    return count;
}

template <class Action>
void Scene::ForEachRunning(Action action) {
    // The count is fixed at the start, so a component added during the pass waits for the next
    // one. Indices stay good when `running` grows, and a component removed meanwhile is null and
    // passed over.
    for (std::size_t index = 0, count = running.size(); index < count; ++index)
        if (Component* const component = running[index])
            Console::Guard([&] { action(*component); });
}

void Scene::Update() {
    StartNewComponents();
    ForEachRunning([](Component& component) { component.Update(); });
}

void Scene::LateUpdate() {
    // Components that came during Update get their Start before their first LateUpdate.
    StartNewComponents();
    ForEachRunning([](Component& component) { component.LateUpdate(); });
}

void Scene::NotifyFocus(bool focused) {
    ForEachRunning([=](Component& component) { component.OnFocus(focused); });
}

void Scene::NotifyQuit() {
    ForEachRunning([](Component& component) { component.OnQuit(); });
}

void Scene::FlushDestruction() {
    // Nothing is freed until all hooks have run, so their pointers stay good.
    for (std::size_t index = 0; index < doomed.size(); ++index)
        if (SceneElement& element = *doomed[index]; !element.IsDestroyed())
            element.DestroyNow();
    CloseGaps();
    // The list is emptied before its elements are freed, so one that is queued meanwhile waits for
    // the next flush.
    const auto freed = std::exchange(doomed, {});
}

void Scene::AddRunning(Component& component) {
    component.runningIndex = running.size();
    running.push_back(&component);
}

void Scene::RemoveRunning(const Component& component) {
    // Only cleared, as erasing would shift the entries under a running pass and make the other
    // indices wrong.
    running[component.runningIndex] = nullptr;
}

void Scene::CloseGaps() {
    // [A, null, B] becomes [A, B], and B's index goes from 2 to 1.
    if (std::erase(running, nullptr) > 0)
        for (std::size_t index = 0; index < running.size(); ++index)
            running[index]->runningIndex = index;
}

void Scene::StartNewComponents() {
    // Components that these enable are started too, since the pass that follows will call them.
    for (std::size_t index = 0; index < running.size(); ++index)
        if (Component* const component = running[index];
            component && !std::exchange(component->hasStarted, true))
            component->Call(&Component::Start);
}

void Scene::DestroyLater(SceneElement& element) {
    // The shared pointer keeps the element alive until the flush. Queuing it twice does no harm,
    // as the flush skips what is already destroyed.
    doomed.push_back(element.shared_from_this());
}

} // namespace Kovalt::inline Engine
