/*
 * Yields a bool: true when successCount is a positive multiple of five, false at zero wins.
 */
#include "game/meta/ten_level_complete_node.h"

#include "game/meta/level_progress.h"

namespace Kovalt::inline Store {

std::any TenLevelCompleteNode::TryGetValue() {
    const int wins = KMatchThree::Meta::LevelProgressModule::Get()->successCount;
    return wins > 0 && wins % 5 == 0;
}

} // namespace Kovalt::inline Store
