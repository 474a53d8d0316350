#pragma once

#include "base/utilities/routine.h"
#include "framework/behaviours/base_behaviour.h"

namespace Kovalt::inline Engine {

struct Sprite;

} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

using namespace Kovalt;

// An extra sprite over a chip, such as what a chosen group would make, which fades from one
// overlay to the next. It draws with the sprite renderer of its own object, and fades by unscaled
// time, whatever the board's speed.
class ContentOverlay final : public BaseBehaviour {
public:
    static void Describe(FieldTable<ContentOverlay>& table);

    // Null fades the overlay out. A fade that runs turns towards the new sprite.
    void SetOverlay(std::shared_ptr<const Sprite> value);
    const std::shared_ptr<const Sprite>& Overlay() const { return sprite; }
    bool IsFading() const { return static_cast<bool>(spriteChanger); }

    // The opacity of a shown overlay.
    float alpha = .5f;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Fades out what is shown unless it is the target, then fades the target in.
    // It holds the overlay weakly, as the overlay holds it.
    static Routine ChangingSprite(std::weak_ptr<ContentOverlay> owner);

    std::shared_ptr<const Sprite> sprite;
    // Stepped by Update, once a frame; it starts with the frame after the request.
    Routine spriteChanger;
};

} // namespace KMatchThree::inline Core
