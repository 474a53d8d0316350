/*
 * Starts one clip on the object's animator when the component awakes or is enabled. Both engine
 * calls lead to PlayOn, which ignores the one that eventType does not name.
 */
#include "framework/animation/content_animator_autoplay.h"

#include "engine/animation/animation_clip.h"
#include "engine/scene/field_table.h"
#include "framework/animation/content_animator.h"

namespace Kovalt {

template <>
struct Engine::FieldCodec<std::optional<WrapMode>> {
    static std::optional<WrapMode> Read(const DataNode& node, SceneObject*) {
        // The result always holds a mode, so the optional stays empty only where this is not
        // called.
        return ReadValue<WrapMode>(node);
    }
};

EnumNameList<ContentAnimatorAutoplay::EventType> EnumNames(ContentAnimatorAutoplay::EventType) {
    using enum ContentAnimatorAutoplay::EventType;
    return {{"awake", Awake}, {"enable", Enable}};
}

void ContentAnimatorAutoplay::Describe(FieldTable<ContentAnimatorAutoplay>& table) {
    table.Field("clip", &ContentAnimatorAutoplay::clipName);
    table.Field("when", &ContentAnimatorAutoplay::eventType);
    table.Field("wrap", &ContentAnimatorAutoplay::wrapMode);
    table.Field("timeScale", &ContentAnimatorAutoplay::timeScale);
    table.Field("timeOffset", &ContentAnimatorAutoplay::timeOffset);
}

void ContentAnimatorAutoplay::PlayOn(EventType event) {
    const Handle<ContentAnimator> animator = GetAnimator();
    if (event != eventType || !animator)
        return;
    // The entry is looked up before playing because its clip supplies the wrap mode when none is
    // set. An unknown name or a missing clip starts nothing.
    if (const ContentAnimator::Clip* const entry = animator->GetClip(clipName))
        animator->Play(clipName, wrapMode.value_or(entry->clip->Wrap()), timeScale, timeOffset);
}

} // namespace Kovalt
