#include "game/content/ladybird.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/easing.h"
#include "base/utilities/random_extensions.h"
#include "base/utilities/vector_extensions.h"
#include "engine/app/frame_time.h"
#include "engine/drawing/sorting.h"
#include "framework/animation/content_animator.h"
#include "framework/contexts/live_context.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/spaces/space_object.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>
#include <cmath>

namespace KMatchThree::inline Core {
namespace {

constexpr float turnTime = .3f;
constexpr float walkTime = .8f;
constexpr float flightTime = 4;
constexpr float flightSpeed = 3;
constexpr int moveLayerPriority = 10;
// Well above the least move that a position takes.
constexpr float endTolerance = 1e-3f;

// The turn from one angle to the other the short way round, in degrees from -180 to 180.
float ShortestTurn(float from, float to) {
    float offset = std::fmod(to - from, 360.f);
    if (offset < 0)
        offset += 360;
    return offset > 180 ? offset - 360 : offset;
}

// A neighbour that a ladybird may eat: a destroyable chip, but never another ladybird.
bool IsEdible(const Slot& slot) {
    const auto current = slot.GetCurrentContent();
    return std::dynamic_pointer_cast<Chip>(current) &&
           dynamic_cast<const IDestroyable*>(current.get()) &&
           !std::dynamic_pointer_cast<Ladybird>(current);
}

std::shared_ptr<Slot> MainSlot(const SlotContent& content) {
    const SlotModule* const module = content.GetSlotModule();
    return module ? module->Slot() : nullptr;
}

} // namespace

void Ladybird::OnAddToSpace(Space& space) {
    Ingredient::OnAddToSpace(space);
    if (const auto board = GetField())
        std::ignore = Reactions::Emit<LadybirdMoveReaction>(*board);
    side = Random().ValueRange(Sides::straight, "InitialSide");
    SetDirection(static_cast<float>(Sides::ToAngle(side)));
    SetSorting(5);
}

void Ladybird::OnChangeSlot() {
    Ingredient::OnChangeSlot();
    if (!lastCoord)
        if (const SlotModule* const module = GetSlotModule(); module && module->HasSlot())
            lastCoord = module->Center();
}

void Ladybird::SetSorting(int order) const {
    const auto body = Body().ToHandle();
    if (!body)
        return;
    if (const Handle<SortingGroup> group = body->Object().GetComponentInChildren<SortingGroup>())
        group->sorting.order = order;
}

Routine Ladybird::Turning(float from, float to) {
    const float turn = ShortestTurn(from, to);
    for (float time = 0; time < turnTime; time += FrameTime::Delta()) {
        SetDirection(from + turn * EasingFunctions::InCubic(time / turnTime));
        co_yield NextStep;
    }
    SetDirection(to);
}

Routine Ladybird::Move(Targets targets) {
    const auto own = MainSlot(*this);
    if (!own || !targets)
        co_return;
    std::vector<std::shared_ptr<Slot>> reachable;
    for (const Side straight : Sides::straight)
        if (const auto near = (*own)[straight];
            near && std::ranges::find(*targets, near) != targets->end())
            reachable.push_back(near);
    const auto target = GetRandom(reachable, &Random());
    if (!target)
        co_return;
    std::erase(*targets, target);
    if (const auto board = GetField())
        board->Explode(Position(), moveExplosion);
    const auto animator = Animator();
    const auto walking =
        animator ? animator->PlayOpenLoopClose("", "Move", "", moveLayerPriority) : nullptr;

    const float from = static_cast<float>(Sides::ToAngle(side));
    for (const Side straight : Sides::straight)
        if ((*own)[straight] == target)
            side = straight;
    co_yield Turning(from, static_cast<float>(Sides::ToAngle(side)));

    // Only a chip is eaten: whatever else came into the cell meanwhile is left alone, and the
    // ladybird stays. It takes the cell as it eats, so that nothing falls or is sent into the
    // emptied cell during the walk, to be pushed out of it on arrival.
    const bool eats = IsEdible(*target) && IsAlive();
    if (eats) {
        target->GetCurrentContent()->HideAndKill();
        if (animator)
            animator->PlaySound("Eat");
        target->AddContent(std::static_pointer_cast<Ladybird>(shared_from_this()));
        lastCoord = target->coordinate;
    }

    const Vector2 start = own->Position();
    const Vector2 end = target->Position();
    for (float time = 0; eats && time < walkTime; time += FrameTime::Delta()) {
        const float progress = std::clamp(EasingFunctions::OutCubic(time / walkTime), 0.f, 1.f);
        // A position ignores moves too small to see, so the last steps of the ease stay short of
        // the end: otherwise the final placement would be one of them, and the ladybird would
        // rest a hair beside its cell, where gravity waits for it for ever.
        if (const Vector2 at = start + (end - start) * progress;
            glm::length(end - at) > endTolerance)
            SetPosition(at);
        co_yield NextStep;
    }
    if (eats)
        SetPosition(end);
    if (animator && walking)
        co_yield animator->StopAndWait(walking);
    if (const auto body = Body().ToHandle())
        if (const auto player = body->Object().GetComponent<ContentAnimator>())
            player->RewindEnd("Awake");
}

Routine Ladybird::Collecting() {
    const auto animator = Animator();
    const auto walking =
        animator ? animator->PlayOpenLoopClose("", "Move", "", moveLayerPriority) : nullptr;
    const float from = static_cast<float>(Sides::ToAngle(side));
    const float swerve = Random().Range(30.f, 60.f);
    const float to = 90 + static_cast<float>(Random().Sign()) * swerve;
    co_yield Turning(from, to);

    if (const auto board = GetField())
        board->Explode(Position(), moveExplosion);
    BreakParent();
    if (animator && walking)
        co_yield animator->StopAndWait(walking);

    const auto flying =
        animator ? animator->PlayOpenLoopClose("", "Fly", "", moveLayerPriority) : nullptr;
    if (animator)
        animator->PlaySound("Fly");
    SetSorting(1000);
    for (float time = 0; time < flightTime; time += FrameTime::Delta()) {
        SetDirection(to + 30 * std::sin(8 * time));
        SetPosition(Position() +
                    Rotate(Vector2(1, 0), Direction()) * FrameTime::Delta() * flightSpeed);
        co_yield NextStep;
    }
    if (animator && flying)
        co_yield animator->StopAndWait(flying);
}

void Ladybird::Serialize(Writer& writer) const {
    Ingredient::Serialize(writer);
    writer.Write("moveExplosion", moveExplosion);
}

void Ladybird::Deserialize(const Reader& reader) {
    Ingredient::Deserialize(reader);
    reader.Read("moveExplosion", moveExplosion);
}

Routine Ladybird::LadybirdMoveReaction::React() {
    const auto home = RequireContext();
    std::vector<std::shared_ptr<Ladybird>> ladybirds;
    for (const auto& ladybird : home->GetAll<Ladybird>().ToList())
        if (ladybird->GetSlotModule() && ladybird->GetSlotModule()->HasSlot())
            ladybirds.push_back(ladybird);
    if (ladybirds.empty()) {
        Kill();
        co_return;
    }
    // One that was moved since it last settled, as by a fall, skips this move.
    std::erase_if(ladybirds, [](const std::shared_ptr<Ladybird>& ladybird) {
        const int2 now = ladybird->GetSlotModule()->Center();
        const bool moved = ladybird->lastCoord && *ladybird->lastCoord != now;
        ladybird->lastCoord = now;
        return moved;
    });
    if (ladybirds.empty())
        co_return;

    const auto targets = std::make_shared<std::vector<std::shared_ptr<Slot>>>();
    for (const auto& ladybird : ladybirds) {
        const auto own = MainSlot(*ladybird);
        for (const Side straight : Sides::straight)
            if (const auto near = own ? (*own)[straight] : nullptr;
                near && IsEdible(*near) && std::ranges::find(*targets, near) == targets->end())
                targets->push_back(near);
    }
    std::vector<Routine> walks;
    for (const auto& ladybird : ladybirds)
        walks.push_back(ladybird->Move(targets));
    co_yield Parallel(std::move(walks));
    co_yield Reactor::Result::CompleteToGravity;
}

} // namespace KMatchThree::inline Core
