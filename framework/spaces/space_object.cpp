#include "framework/spaces/space_object.h"

#include "base/utilities/scene_extensions.h"

namespace Kovalt::inline Spaces {

void SpaceObject::SetColorBlind(bool enabled) {
    for (const Handle<SceneObject>& part : AndAllChild(Object()))
        if (part.Get() != &Object() && part->tag == colorBlindTag)
            part->SetActive(enabled);
}

} // namespace Kovalt::inline Spaces
