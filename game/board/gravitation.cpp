#include "game/board/gravitation.h"

#include "base/utilities/extensions_other.h"
#include "framework/contexts/live_context.h"
#include "game/board/design_variables.h"
#include "game/board/slot.h"
#include "game/board/slots.h"

namespace KMatchThree::inline Core {

void Gravitation::OnAddToSpace(Space& space) {
    LevelSlotExtension::OnAddToSpace(space);
    const auto home = Context();
    const auto slots = home ? home->GetArgument<Slots>() : nullptr;
    if (!slots)
        return;
    for (const auto& [coordinate, slot] : slots->all) {
        slot->falling.clear();
        if (!info || !info->directions.contains(coordinate))
            continue;
        const Side flags = info->directions.at(coordinate);
        for (const Side side : Sides::straight)
            if (OverlapFlag(flags, side))
                slot->falling[side];
        slot->CalculateFallingSlot();
    }
}

std::vector<const Type*> Gravitation::GetVariblesTypes() const {
    auto types = LevelSlotExtension::GetVariblesTypes();
    types.push_back(&TypeOf<EachSlotGravitationVariable>());
    return types;
}

void Gravitation::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelSlotExtension::SetupVariable(variable);
    if (auto directions = std::dynamic_pointer_cast<EachSlotGravitationVariable>(variable))
        info = std::move(directions);
}

} // namespace KMatchThree::inline Core
