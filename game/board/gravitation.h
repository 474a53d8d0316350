#pragma once

#include "game/board/level_extension.h"

#include <memory>

namespace KMatchThree::inline Core {

class EachSlotGravitationVariable;

// The base of the board extensions that change slots.
class LevelSlotExtension : public LevelExtension {};

// Gives each listed slot the straight sides toward which content leaves it, once, when the board
// adds it after its first bake. Later bakes only find the slots in those directions again. A slot
// that it does not list lets nothing fall out of it.
class Gravitation final : public LevelSlotExtension {
public:
    void OnAddToSpace(Space& space) override;
    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    std::shared_ptr<EachSlotGravitationVariable> info;
};

} // namespace KMatchThree::inline Core
