#pragma once

#include "base/utilities/int2.h"
#include "engine/core/event.h"
#include "game/board/level_extension.h"
#include "game/presentation/slot_content_body.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class EachSlotGravitationVariable;
class Slots;

// The base of the board extensions that change slots.
class LevelSlotExtension : public LevelExtension {};

// Gives each listed slot the straight sides toward which content leaves it, once, when the board
// adds it after its first bake. Later bakes only find the slots in those directions again. A slot
// that it does not list lets nothing fall out of it.
//
// So that the player sees where fruit does not fall down, each active slot that lets it go another
// way shows an arrow of that way, the body that `arrowBodyName` names, drawn pointing down and
// turned with the side.
class Gravitation final : public LevelSlotExtension {
public:
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;
    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    // A body that its context killed, and that may serve another owner by now, reads as null.
    const std::vector<Lease<SlotContentBody>>& Bodies() const { return bodies; }

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::shared_ptr<EachSlotGravitationVariable> info;
    // Empty for no arrows.
    std::string arrowBodyName;

private:
    // Draws the arrows again when a bake has brought other slots onto the board.
    void FollowSlots();
    void BuildBodies(const Slots& slots);
    void KillBodies();

    std::weak_ptr<Slots> slots;
    // The active cells that the arrows were drawn for.
    std::vector<int2> shown;
    std::vector<Lease<SlotContentBody>> bodies;
    Subscription baked;
};

} // namespace KMatchThree::inline Core
