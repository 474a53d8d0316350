#pragma once

#include "engine/scene/scene_object.h"

namespace Kovalt::inline Engine {

// Owns every live scene object, and calls the hooks of their components when the frame asks.
class Scene {
public:
    static Scene& Instance();

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Calls no hook: an orderly end calls Clear first.
    ~Scene();

    enum class LoadMode { Additive, Replace };

    // Adds the objects of the packaged scene of that name, and wakes them together. Logs an error
    // and gives false when there is none. A replacing load first destroys every object that is not
    // kept across loads, at the end of the frame as always.
    bool Load(std::string_view name, LoadMode mode = LoadMode::Additive);
    // The object's top-level ancestor outlives replacing loads from now on.
    void KeepAcrossLoads(SceneObject& object);
    // Destroys every object now. Not for use inside a frame.
    void Clear();

    // A copy of the top level, in order.
    std::vector<SceneObject*> Roots() const;
    // Follows names separated by '/' from the top level.
    Handle<SceneObject> Find(std::string_view path) const;
    std::size_t ObjectCount() const;

    template <class T>
    std::vector<Handle<T>> GetComponents(Inactive inactive = Inactive::Skip) const {
        std::vector<Handle<T>> found;
        for (const auto& root : roots)
            if (root->IsActiveSelf() || inactive == Inactive::Include)
                for (Handle<T>& component : root->GetComponentsInChildren<T>(inactive))
                    found.push_back(std::move(component));
        return found;
    }

    // Components are called in the order in which they were enabled. One that is enabled during a
    // pass is first called in the next.
    void Update();
    void LateUpdate();
    void NotifyFocus(bool focused);
    void NotifyQuit();
    // Carries out the destructions asked for, and those that they ask for in turn.
    void FlushDestruction();

private:
    friend class Component;
    friend class SceneElement;
    friend class SceneObject;

    void AddRunning(Component& component);
    void RemoveRunning(const Component& component);
    void CloseGaps();
    void StartNewComponents();
    template <class Action>
    void ForEachRunning(Action action);
    void DestroyLater(SceneElement& element);
    bool IsKept(const SceneObject& root) const;

    std::vector<std::shared_ptr<SceneObject>> roots;
    // A component that stops leaves a gap until the frame ends, so passes can walk by index.
    std::vector<Component*> running;
    std::vector<Handle<SceneObject>> kept;
    std::vector<std::shared_ptr<SceneElement>> doomed;
};

} // namespace Kovalt::inline Engine
