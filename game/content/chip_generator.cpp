#include "game/content/chip_generator.h"

#include "base/serialization/serializator.h"
#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_module.h"
#include "game/content/slot_modifier.h"

#include <algorithm>

namespace KMatchThree::inline Core {

const Type& ChipGenerator::GetContentBaseType() const {
    return TypeOf<ChipGenerator>();
}

const Type& ChipGenerator::BodyType() const {
    return TypeOf<ChipGeneratorBody>();
}

bool ChipGenerator::IsEmpty() const {
    if (!GetSlotModule())
        return true;
    return std::ranges::none_of(GetSlotModule()->Slots(),
                                [](const auto& slot) { return slot->IsFilled(); });
}

bool ChipGenerator::IsActual() const {
    const auto main = GetSlotModule() ? GetSlotModule()->Slot() : nullptr;
    if (!IsEnabled() || !main || !main->IsEnabled())
        return false;
    for (const auto& [side, near] : main->nearSlot) {
        const auto neighbour = near.lock();
        if (!neighbour)
            continue;
        const bool feeds = std::ranges::any_of(
            neighbour->falling, [&main](const auto& entry) { return entry.second.lock() == main; });
        BlockingType blocking{};
        if (feeds && !(neighbour->IsBlocked(blocking) && blocking == BlockingType::Obstacle))
            return false;
    }
    return true;
}

std::shared_ptr<ContentInfo> ChipGenerator::GetNext() {
    const auto main = GetSlotModule() ? GetSlotModule()->Slot() : nullptr;
    // Only the cell's first modifier counts: a charge under another modifier waits.
    if (main)
        if (const auto modifiers = main->content.find(&TypeOf<SlotModifier>());
            modifiers != main->content.end() && !modifiers->second.empty())
            if (const auto charge =
                    std::dynamic_pointer_cast<ChipGeneratorCharge>(modifiers->second.front()))
                if (auto design = charge->GetNext())
                    return design;
    return GetNextChipInfo();
}

std::shared_ptr<Chip> ChipGenerator::Generate(const std::shared_ptr<ContentInfo>& chipInfo) {
    const auto board = GetField();
    if (!board || !GetSlotModule() || !IsEmpty() || !chipInfo || !chipInfo->Reference())
        return nullptr;
    // Only a chip can take the generator's cell.
    if (!dynamic_cast<const Chip*>(chipInfo->Reference().get()))
        return nullptr;

    // The design is the level's, shared by every chip that it makes.
    const auto design = Clone(*chipInfo);
    if (!design)
        return nullptr;
    // Designs name logical colours; the board works with those of its palette. A universal chip
    // stays universal, and one still to be chosen is coloured when it joins the board.
    if (const auto colored = design->GetVariable<ColoredVariable>();
        colored && colored->info.type == ItemColor::Known && colorSettings)
        colored->info = ItemColorInfo::ByID(colorSettings->Convert(colored->info.ID));

    const auto chip = std::dynamic_pointer_cast<Chip>(Clone(design->Reference()));
    if (!chip)
        return nullptr;
    // The draw advances the generator's own stream, so that its next choice differs; the board
    // then gives the chip a stream of its own.
    chip->SetRandom(Random().NewRandom());
    chip->ApplyDesign(*design);
    chip->emitType = EmitType::Generated;
    board->AddContent(chip);
    chip->SetPosition(Position());
    GetSlotModule()->AddContent(chip);
    return chip;
}

void ChipGenerator::OnChangeSlot() {
    SlotContent::OnChangeSlot();
    const auto board = GetField();
    if (!board || !GetSlotModule())
        return;
    // A keyed draw leaves the board's stream as it is.
    SetRandom(board->Random().NewRandom("Generator_" + GetSlotModule()->Center().ToString()));
}

void ChipGenerator::OnAddToSpace(Space& space) {
    SlotContent::OnAddToSpace(space);
    const auto home = Context();
    colorSettings = home ? home->GetArgument<LevelColorSettings>() : nullptr;
    const auto found = home ? home->Get<ChipGeneratorController>() : nullptr;
    controller = found;
    if (found)
        found->generators.push_back(std::static_pointer_cast<ChipGenerator>(shared_from_this()));
}

void ChipGenerator::OnRemoveFromSpace(Space& space) {
    SlotContent::OnRemoveFromSpace(space);
    if (const auto own = controller.lock())
        std::erase(own->generators, std::static_pointer_cast<ChipGenerator>(shared_from_this()));
    controller.reset();
}

const Type& ChipGeneratorController::GetContentBaseType() const {
    return TypeOf<ChipGeneratorController>();
}

bool ChipGeneratorController::Generate() {
    bool made = false;
    // Over a copy: whoever hears of a chip may add or remove generators.
    for (const auto& generator : std::vector(generators)) {
        if (!generator->IsActual() || !generator->IsEmpty())
            continue;
        const auto chip = generator->Generate(generator->GetNext());
        if (!chip)
            continue;
        made = true;
        // Told at once, so that a limiter counts the chip before the next generator chooses and
        // a cap holds within one pass too.
        if (Events())
            Events()->onGenerate.Raise(*chip);
    }
    return made;
}

const Type& ChipGeneratorCharge::GetContentBaseType() const {
    return TypeOf<SlotModifier>();
}

std::shared_ptr<ContentInfo> ChipGeneratorCharge::GetNext() {
    if (!chips->empty()) {
        auto first = chips->front();
        chips->erase(chips->begin());
        return first;
    }
    BreakParent();
    Kill();
    return nullptr;
}

std::vector<const Type*> ChipGeneratorCharge::GetVariblesTypes() const {
    auto types = SlotContent::GetVariblesTypes();
    types.push_back(&TypeOf<ChipGeneratorChargeVariable>());
    return types;
}

void ChipGeneratorCharge::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    SlotContent::SetupVariable(variable);
    // The queue is the variable's own list, which the board's copy of the level holds.
    if (auto charge = std::dynamic_pointer_cast<ChipGeneratorChargeVariable>(variable))
        chips = {charge, &charge->chips};
}

bool DefaultChipGenerator::IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const {
    return slot.coordinate.Y() + 1 == level.Height();
}

void DefaultChipGenerator::OnAddToSpace(Space& space) {
    ChipGenerator::OnAddToSpace(space);
    const auto chip = LevelContent::GetStorage().GetDefault<SimpleChip>();
    defaultChipInfo = chip ? std::make_shared<ContentInfo>(
                                 chip, std::vector<std::shared_ptr<ContentInfoVariable>>())
                           : nullptr;
}

} // namespace KMatchThree::inline Core
