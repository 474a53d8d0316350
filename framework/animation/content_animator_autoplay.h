#pragma once

#include "engine/animation/wrap_mode.h"
#include "framework/behaviours/base_behaviour.h"

namespace Kovalt {

// Starts a clip of its object's animator without being asked.
class ContentAnimatorAutoplay final : public BaseBehaviour {
public:
    enum class EventType { Awake = 0, Enable = 1 };

    static void Describe(FieldTable<ContentAnimatorAutoplay>& table);

    std::string clipName;
    EventType eventType = EventType::Awake;
    // None leaves the choice to the clip.
    std::optional<WrapMode> wrapMode;
    float timeScale = 1;
    // A fraction of the clip.
    float timeOffset = 0;

private:
    void Awake() override { PlayOn(EventType::Awake); }
    void OnEnable() override { PlayOn(EventType::Enable); }
    void PlayOn(EventType event);
};

} // namespace Kovalt
