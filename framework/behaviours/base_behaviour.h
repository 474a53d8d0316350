#pragma once

#include "engine/scene/scene_object.h"

namespace Kovalt::inline Engine {

class Collider;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class RigidBody;
class SpriteRenderer;

} // namespace Kovalt::inline Engine

namespace Kovalt {

class ContentAnimator;

// Empty when the object is missing or has no M.
template <class M>
Handle<M> ComponentOf(const Handle<SceneObject>& object) {
    return object ? object->GetComponent<M>() : nullptr;
}

// The base of the game's components, with quick access to the usual others on the same object.
class BaseBehaviour : public Component {
public:
    // Each is looked up until it is found, and again once it has been destroyed.
    Handle<ContentAnimator> GetAnimator() const;
    Handle<Renderer> GetRenderer() const;
    Handle<SpriteRenderer> GetSpriteRenderer() const;
    Handle<RigidBody> GetRigidBody() const;
    Handle<Collider> GetCollider() const;
    Handle<ParticleSystem> GetParticleSystem() const;
    // What holds the object's mesh, whichever renderer comes first.
    Handle<MeshRenderer> GetMeshFilter() const;
    // Empty unless the object's first renderer is one.
    Handle<MeshRenderer> GetMeshRenderer() const;
    Handle<RectTransform> Rectangle() const;

    // The object's own switch, whatever its parents' are.
    bool IsActive() const { return Object().IsActiveSelf(); }
    void SetActive(bool active) { Object().SetActive(active); }

protected:
    // Fills an empty cache with the T of the same object, if there is one.
    template <class T>
    Handle<T> Cached(Handle<T>& cache) const {
        if (!cache && !IsDestroyed())
            cache = Object().GetComponent<T>();
        return cache;
    }

private:
    mutable Handle<ContentAnimator> cachedAnimator;
    mutable Handle<Renderer> cachedRenderer;
    mutable Handle<SpriteRenderer> cachedSpriteRenderer;
    mutable Handle<RigidBody> cachedRigidBody;
    mutable Handle<Collider> cachedCollider;
    mutable Handle<ParticleSystem> cachedParticleSystem;
    mutable Handle<MeshRenderer> cachedMeshFilter;
};

} // namespace Kovalt
