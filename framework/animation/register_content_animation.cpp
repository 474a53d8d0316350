/*
 * Adds the animation and sound components to the framework's module, each under a fixed text name.
 */
#include "framework/animation/register_content_animation.h"

#include "engine/scene/component_class.h"
#include "framework/animation/animation_sampler.h"
#include "framework/animation/content_animator.h"
#include "framework/animation/content_animator_autoplay.h"
#include "framework/animation/content_sound.h"
#include "framework/framework_module.h"

namespace Kovalt {

void RegisterContentAnimation() {
    CodeModule& module = FrameworkModule();
    // The second type is the base class given for the component. The text does not follow the C++
    // name, so renaming a class leaves it as it is.
    AddComponentClass<ContentAnimator, BaseBehaviour>(module, "Kovalt.ContentAnimator");
    AddComponentClass<ContentAnimatorAutoplay, BaseBehaviour>(module,
                                                              "Kovalt.ContentAnimatorAutoplay");
    AddComponentClass<AnimationSampler, BaseBehaviour>(module, "Kovalt.AnimationSampler");
    AddComponentClass<ContentSound, BaseBehaviour>(module, "Kovalt.ContentSound");
}

} // namespace Kovalt
