#pragma once

#include "base/utilities/routine.h"
#include "framework/bodies/contexted_behaviour.h"
#include "game/gameplay/match_three_gameplay.h"

#include <memory>

namespace KMatchThree::inline Core {

class Field;

// The hand of a swap lesson. It presses on one chip of the swap, drags it into the other's cell and
// comes back, again and again until the player's next accepted move; then it hides and goes back
// to the pool. Its body may carry a ContentAnimator with "Show" and "Hide", and an
// AnimationSampler whose clip runs once per trip there and back.
class HelperHand final : public ContextedBehaviour, public IReserved {
public:
    // On the board's core; the first step places the hand at once. It starts on the chip that is
    // not yet part of the move's match. Without both slots it stays where it is.
    void Animate(const MatchThreeGameplay::Move& move, const std::shared_ptr<Field>& field);
    void Rollout() override {}

private:
    // `from` and `to` are in the board's frame.
    static Routine Animation(Handle<HelperHand> hand, Vector2 from, Vector2 to,
                             std::weak_ptr<Field> field);
};

} // namespace KMatchThree::inline Core
