#pragma once

#include "engine/scene/handle.h"

#include <cstddef>

namespace Kovalt::inline Engine {

class SceneObject;
template <class T>
class FieldTable;

// A piece of behaviour on a scene object. A class that can be authored or cloned is registered
// with AddComponentClass and lists its fields in a static Describe of its own.
//
// What a hook throws is logged, and the frame goes on. Templates get no hook but OnAttached.
class Component : public SceneElement {
public:
    static void Describe(FieldTable<Component>& table);

    // Raises NullReferenceError once the component is destroyed.
    SceneObject& Object() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // True from OnEnable to OnDisable: it is enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const { return isRunning; }
    bool IsAwake() const { return isAwake; }

protected:
    // It has joined its object. Its fields are not loaded yet.
    virtual void OnAttached() {}
    // Once, as soon as its object is first active, enabled or not. A clone is complete by then.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, before its first Update or LateUpdate.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // Once, after OnDisable, while handles still reach it. Also called if it never woke.
    virtual void OnDestroy() {}

    // These reach every component that is awake.
    virtual void OnAnimated() {}
    virtual void OnRectResized() {}
    virtual void OnParentChanged() {}
    // A direct child came, left, changed its place, or was switched on or off.
    virtual void OnChildrenChanged() {}
    virtual void OnChildResized() {}

    // These reach every component that is active and enabled.
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class RectTransform;
    friend class Scene;
    friend class SceneObject;

    bool IsPartOfTemplate() const override;
    void DestroyNow() override;
    // Runs whichever of Awake, OnEnable and OnDisable is due.
    void Refresh();
    void Call(void (Component::*hook)());
    // False when it had been told before.
    bool AnnounceDestruction();
    void Release();

    SceneObject* object = nullptr;
    std::size_t runningIndex = 0;
    bool enabled = true;
    bool isAwake = false;
    bool isWaking = false;
    bool isRunning = false;
    bool hasStarted = false;
    bool isDying = false;
};

} // namespace Kovalt::inline Engine
