/*
 * Gives behaviours short ways to the other components they work with. Most getters go through
 * Cached with a field of their own.
 */
#include "framework/behaviours/base_behaviour.h"

#include "engine/drawing/mesh_renderer.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/rect_transform.h"
#include "framework/animation/content_animator.h"

namespace Kovalt {

Handle<ContentAnimator> BaseBehaviour::GetAnimator() const {
    return Cached(cachedAnimator);
}

Handle<Renderer> BaseBehaviour::GetRenderer() const {
    return Cached(cachedRenderer);
}

Handle<SpriteRenderer> BaseBehaviour::GetSpriteRenderer() const {
    return Cached(cachedSpriteRenderer);
}

Handle<RigidBody> BaseBehaviour::GetRigidBody() const {
    return Cached(cachedRigidBody);
}

Handle<Collider> BaseBehaviour::GetCollider() const {
    return Cached(cachedCollider);
}

Handle<ParticleSystem> BaseBehaviour::GetParticleSystem() const {
    return Cached(cachedParticleSystem);
}

Handle<MeshRenderer> BaseBehaviour::GetMeshFilter() const {
    return Cached(cachedMeshFilter);
}

Handle<MeshRenderer> BaseBehaviour::GetMeshRenderer() const {
    // This has no cache field of its own but narrows the cached Renderer, so it depends on which
    // renderer GetRenderer found.
    return GetRenderer().As<MeshRenderer>();
}

Handle<RectTransform> BaseBehaviour::Rectangle() const {
    // The check comes first so that Object is not asked on a destroyed component; the caller gets
    // an empty handle instead.
    return IsDestroyed() ? nullptr : Object().Rectangle();
}

} // namespace Kovalt
