/*
 * Passes a clip's name to each player on an object, and does nothing for a null object or an empty
 * name.
 */
#include "framework/animation/clip_component.h"

namespace Kovalt::inline ClipComponent {

void PlayClip(Handle<const SceneObject> object, std::string_view clipName) {
    if (!object || clipName.empty())
        return;
    for (const Handle<IClipComponent>& player : object->GetComponents<IClipComponent>())
        player->Play(clipName);
}

void PlayClip(Handle<const Component> component, std::string_view clipName) {
    // Checked here because Object() is called through the handle.
    if (component)
        PlayClip(component->Object(), clipName);
}

} // namespace Kovalt::inline ClipComponent
