#include "game/board/slot_content.h"

#include "game/board/design_variables.h"

namespace KMatchThree::inline Core {

std::vector<const Type*> SlotContent::GetVariblesTypes() const {
    std::vector<const Type*> types = LevelContent::GetVariblesTypes();
    if (dynamic_cast<const IColored*>(this))
        types.push_back(&TypeOf<ColoredVariable>());
    if (dynamic_cast<const ILayered*>(this))
        types.push_back(&TypeOf<LayeredVariable>());
    return types;
}

void SlotContent::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelContent::SetupVariable(variable);
    if (const auto* const colored = dynamic_cast<const ColoredVariable*>(variable.get()))
        SetColorInfo(colored->info);
    if (const auto* const layers = dynamic_cast<const LayeredVariable*>(variable.get()))
        if (auto* const layered = dynamic_cast<ILayered*>(this))
            layered->SetLayer(layers->count);
}

} // namespace KMatchThree::inline Core
