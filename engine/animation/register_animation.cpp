/*
 * Makes the asset library load the documents of the `clips` folder as animation clips.
 */
#include "engine/animation/register_animation.h"

#include "engine/animation/animation_clip.h"

namespace Kovalt::inline Engine {

void RegisterAnimation() {
    AssetLibrary::Instance().AddDocumentFolder<AnimationClip>("clips");
}

} // namespace Kovalt::inline Engine
