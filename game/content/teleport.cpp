#include "game/content/teleport.h"

#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/content/block.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>

namespace KMatchThree::inline Core {

std::vector<const Type*> Teleport::GetVariblesTypes() const {
    auto types = SlotModifier::GetVariblesTypes();
    types.push_back(&TypeOf<CoordinateVariable>());
    return types;
}

void Teleport::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    SlotModifier::SetupVariable(variable);
    if (const auto* const target = dynamic_cast<const CoordinateVariable*>(variable.get()))
        targetCoord = target->value;
}

void Teleport::OnChangeSlot() {
    SlotModifier::OnChangeSlot();
    const auto board = GetField();
    const auto set = board ? board->GetSlots() : nullptr;
    const auto source = GetSlotModule() ? GetSlotModule()->Slot() : nullptr;
    targetSlot = nullptr;
    if (set && targetCoord != int2::Null)
        if (const auto found = set->all.find(targetCoord); found != set->all.end())
            targetSlot = found->second;
    if (Body())
        PlaceExit(Body()->Object());
    // Without a target it stays inert.
    if (!targetSlot || !source)
        return;
    arrivals = source->onAddContent.Subscribe(
        weak_from_this(), [this](SlotContent& content) { TryToTeleport(content); });
    departures = targetSlot->onRemoveContent.Subscribe(
        weak_from_this(), [this](SlotContent& content) { TryToTeleport(content); });
    logic =
        board->coroutine.Run(Logic(std::static_pointer_cast<Teleport>(shared_from_this()), source));
}

Handle<SpaceObject> Teleport::EmitBody() {
    Handle<SpaceObject> body = SlotModifier::EmitBody();
    // The new body is not yet its own, so the exit is placed on it directly.
    if (body)
        PlaceExit(body->Object());
    return body;
}

void Teleport::PlaceExit(SceneObject& body) const {
    const Handle<SceneObject> exit = body.Find(exitName);
    if (!exit)
        return;
    const auto source = GetSlotModule() ? GetSlotModule()->Slot() : nullptr;
    exit->SetActive(targetSlot && source);
    if (targetSlot && source && Size() != 0)
        exit->SetLocalPosition(Vector3((targetSlot->Position() - source->Position()) / Size(), 0));
}

void Teleport::TryToTeleport(SlotContent& /*content*/) {
    requested = true;
}

std::shared_ptr<Chip> Teleport::Sendable(const Slot& source) const {
    auto chip = std::dynamic_pointer_cast<Chip>(source.GetCurrentContent());
    if (!chip || !chip->IsAlive() || !targetSlot)
        return nullptr;
    if (targetSlot->HasBaseContent<Chip>() || targetSlot->HasBaseContent<Block>())
        return nullptr;
    return chip;
}

Routine Teleport::Logic(std::weak_ptr<Teleport> weak, std::weak_ptr<Slot> weakSource) {
    for (;;) {
        auto self = weak.lock();
        const auto source = weakSource.lock();
        if (!self || !self->IsAlive() || !source)
            co_return;
        if (!self->requested) {
            self.reset();
            co_yield NextStep;
            continue;
        }
        auto chip = self->Sendable(*source);
        if (!chip) {
            self->requested = false;
            continue;
        }
        chip->toLand = true;
        // Every step of the wait, the chip may have gone or been taken, and another chip may
        // have filled the target: then the request is weighed anew.
        const std::weak_ptr<Chip> sent = chip;
        bool ready = true;
        while (glm::length(chip->LocalPosition()) > arrivalDistance) {
            self.reset();
            chip.reset();
            co_yield NextStep;
            self = weak.lock();
            chip = sent.lock();
            if (!self || !self->IsAlive())
                co_return;
            if (!chip || self->Sendable(*source) != chip) {
                ready = false;
                break;
            }
        }
        if (!ready)
            continue;
        self->targetSlot->AddContent(chip);
        chip->SetLocalPosition({});
        chip->Show();
        if (const auto& animator = self->Animator(); animator && animator->HasClip(sendClip))
            std::ignore = animator->PlayClip(std::string(sendClip));
        self->requested = false;
        self->KeepFalling(*chip);
    }
}

void Teleport::KeepFalling(const Chip& chip) const {
    // Gravity ends as soon as no chip can fall, which a chip resting in the source could not; one
    // that it sent on over empty slots would hang there for the rest of the turn. Another pass of
    // gravity lets it fall.
    const auto turnLoop = Gameplay();
    if (!turnLoop || !chip.GetNextSlot() ||
        !dynamic_cast<const GravityTask*>(turnLoop->GetCurrentTask().get()))
        return;
    if (std::ranges::none_of(turnLoop->InternalTasks(), [](const auto& task) {
            return dynamic_cast<const GravityTask*>(task.get()) != nullptr;
        }))
        turnLoop->NewTask<GravityTask>();
}

} // namespace KMatchThree::inline Core
