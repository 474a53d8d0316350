#pragma once

#include "framework/spaces/game_entity.h"
#include "game/scripts/level_stars.h"

#include <memory>

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Sets up a level space for its script: the script's event hub and the level's score, and shows
// the score while it grows on the labels, bars and star notches of the level's interface.
class LevelScriptPipeline final : public GameEntity {
public:
    void OnAddToSpace(Space& space) override;

    // The level run gives it the script's thresholds.
    std::shared_ptr<LevelStars> stars = std::make_shared<LevelStars>();
};

} // namespace KMatchThree::inline Core
