/*
 * Queues elements for destruction by the scene and raises the error for empty handles.
 */
#include "engine/scene/handle.h"

#include "engine/core/errors.h"
#include "engine/reflection/type.h"
#include "engine/scene/scene.h"

namespace Kovalt::inline Engine {

void SceneElement::Destroy() {
    if (IsDestroyed())
        return;
    // Asked only after IsDestroyed, because a destroyed component has no object left and would
    // raise here.
    if (IsPartOfTemplate())
        throw InvalidOperationError("A template cannot be destroyed");
    Scene::Instance().DestroyLater(*this);
}

void ThrowEmptyHandle(const std::type_info& handle) {
    throw NullReferenceError("Followed an empty " + NativeName(handle));
}

} // namespace Kovalt::inline Engine
