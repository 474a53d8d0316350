/*
 * Makes chips fall through the slots, wobbles their icons when they are pushed, and sets how the
 * plain kinds are destroyed and dressed. GravityReaction moves the chip into its final slot at
 * once and notes the slots passed in fallingPath; SimulationProcess then brings the visible
 * position after it, waypoint by waypoint. Chips of one context share a SlotLocker, where a moving
 * chip reserves the waypoint it is near. StartSimulation runs the process on the board's
 * coroutine, and SimulationScope cleans up when it ends. The wobble is separate: AddImpuls feeds
 * Bouncing, which moves the icon alone.
 */
#include "game/content/chip.h"

#include "base/utilities/engine_math.h"
#include "base/utilities/log.h"
#include "base/utilities/scene_extensions.h"
#include "engine/scene/scene_object.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_object.h"
#include "framework/spaces/space_time.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/content/block.h"
#include "game/gameplay/chip_physic.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/content_overlay.h"
#include "game/presentation/level_content_animator.h"
#include "game/scripts/level_script.h"

#include <algorithm>
#include <cmath>

namespace KMatchThree::inline Core {
namespace {

// How near a waypoint must be before a chip reserves it.
constexpr float lockDistance = 1.05f;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Sign(float value) {
    return value > 0 ? 1.f : value < 0 ? -1.f : 0.f;
}

} // namespace

// The list records no owner: a held slot is refused even to the chip that holds it, and Unlock
// frees it whoever asks. Slots are held weakly, and entries whose slot is gone are dropped on the
// way.
bool Chip::SlotLocker::Lock(const std::shared_ptr<Slot>& slot) {
    if (!slot || IsLocked(*slot))
        return false;
    std::erase_if(lockedSlots, [](const auto& locked) { return locked.expired(); });
    lockedSlots.push_back(slot);
    return true;
}

void Chip::SlotLocker::Unlock(const std::shared_ptr<Slot>& slot) {
    std::erase_if(lockedSlots, [&slot](const auto& locked) {
        const auto held = locked.lock();
        return !held || held == slot;
    });
}

bool Chip::SlotLocker::IsLocked(const Slot& slot) const {
    return std::ranges::any_of(
        lockedSlots, [&slot](const auto& locked) { return locked.lock().get() == &slot; });
}

// Tries once a step until the slot is free. The slot must not be null, since Lock refuses null
// each time.
Routine Chip::SlotLocker::Locking(std::shared_ptr<Slot> slot) {
    while (!Lock(slot))
        co_yield NextStep;
}

// Whatever way the simulation ends, stopped or finished, the chip is left at rest, with its path
// empty and none of its reservations held, so that neither gravity nor other chips wait for it.
class Chip::SimulationScope {
public:
    SimulationScope(Chip& chip, std::shared_ptr<SlotLocker> locker)
        : chip(std::static_pointer_cast<Chip>(chip.shared_from_this())),
          locker(std::move(locker)) {}
    SimulationScope(const SimulationScope&) = delete;
    SimulationScope& operator=(const SimulationScope&) = delete;
    ~SimulationScope() {
        Release(waypoint);
        Release(previous);
        if (const auto own = chip.lock()) {
            own->falling = false;
            own->fallingPath.clear();
        }
    }

    void Release(std::shared_ptr<Slot>& slot) {
        if (slot && locker)
            locker->Unlock(slot);
        slot = nullptr;
    }

    std::weak_ptr<Chip> chip;
    std::shared_ptr<SlotLocker> locker;
    std::shared_ptr<Slot> waypoint;
    std::shared_ptr<Slot> previous;
};

const Type& Chip::GetContentBaseType() const {
    return TypeOf<Chip>();
}

// Null means that the chip stays put: it is dead, has no physics, lies in no slot, shares its slot
// with a Block, or the slot has no falling directions. Otherwise ChipPhysic chooses, and may find
// nothing either.
std::shared_ptr<Slot> Chip::GetNextSlot() const {
    if (!IsAlive() || !physic || !GetSlotModule())
        return nullptr;
    const auto slot = GetSlotModule()->Slot();
    if (!Exists(slot) || slot->HasBaseContent<Block>() || slot->falling.empty())
        return nullptr;
    return physic->GetFallingSlot(slot);
}

// Takes the whole fall in one call, changing slots without waiting for the movement. If
// GetNextSlot gives B, then C, then null for a chip in A, the chip ends in C, B and C are added to
// fallingPath, and the result is true. `visited` begins with A, so a way back to the start is
// noticed too.
bool Chip::GravityReaction() {
    const auto self = std::static_pointer_cast<Chip>(shared_from_this());
    std::vector<const Slot*> visited;
    if (GetSlotModule())
        if (const auto start = GetSlotModule()->Slot())
            visited.push_back(start.get());
    bool moved = false;
    while (const auto next = GetNextSlot()) {
        if (std::ranges::find(visited, next.get()) != visited.end()) {
            KDebug::Log::Error("Slots directions are in the loop. Try to not make loops with the "
                               "Gravitation extension.The loop will be torn in this place.");
            // Without directions the slot falls nowhere, and a later bake cannot link the loop
            // again.
            if (const auto here = GetSlotModule()->Slot())
                here->falling.clear();
            break;
        }
        visited.push_back(next.get());
        toLand = true;
        // NewWaypoint reads the slot from the chip's module, so the chip has to be in `next`
        // before it is called.
        next->AddContent(self);
        NewWaypoint();
        moved = true;
    }
    return moved;
}

void Chip::NewWaypoint() {
    if (const auto slot = GetSlotModule() ? GetSlotModule()->Slot() : nullptr)
        fallingPath.push_back(slot);
}

// Waypoints come out in the order in which they were passed. Those whose slot is gone are skipped,
// and null means that the path is used up.
std::shared_ptr<Slot> Chip::TakeWaypoint() {
    while (!fallingPath.empty()) {
        auto slot = fallingPath.front().lock();
        fallingPath.erase(fallingPath.begin());
        if (slot)
            return slot;
    }
    return nullptr;
}

// Calling it again does no harm: a chip that is already simulating keeps its process, so two never
// move the same chip.
void Chip::StartSimulation() {
    const auto board = GetField();
    if (!board || !IsAlive() || IsSimulating())
        return;
    simulationAllowed = true;
    simulationProcess = board->coroutine.Run(SimulationProcess());
}

bool Chip::IsSimulating() const {
    return simulationProcess.IsRunning() && IsAlive();
}

// A chip whose class is no IDestroyable is never being destroyed here, whatever SlotContent
// answers.
bool Chip::IsBeingDestroyed() const {
    return dynamic_cast<const IDestroyable*>(this) && SlotContent::IsDestroying();
}

// The first chip to ask puts the locker into the context and later ones find it there, which is
// what makes a reservation hold between chips. Without a context the chip gets a locker of its own
// that no other chip sees.
std::shared_ptr<Chip::SlotLocker> Chip::FindLocker() const {
    const auto home = Context();
    if (!home)
        return std::make_shared<SlotLocker>();
    auto locker = home->GetArgument<SlotLocker>();
    if (!locker) {
        locker = std::make_shared<SlotLocker>();
        home->SetArgument(locker);
    }
    return locker;
}

// Each round passes an idle point, asks for a fall, moves until the local position, which is the
// way left to the slot's centre, is zero, and then rests. A passing obstacle, such as a turn loop
// that is not playing, only makes it wait; death or the loss of its slot ends it. That can happen
// during a wait, so `lost` is asked again after the yields.
Routine Chip::SimulationProcess() {
    falling = true;
    simulationAllowed = true;
    SimulationScope scope(*this, FindLocker());
    const auto& locker = scope.locker;
    auto& waypoint = scope.waypoint;
    auto& previous = scope.previous;
    float velocity = 0;
    float step = 0;

    const auto nearWaypoint = [this, &waypoint] {
        return Length(Position() - waypoint->Position()) <= lockDistance;
    };
    // A dead chip, or one that no slot holds any more, has nowhere to go.
    const auto lost = [this] { return !IsAlive() || !GetSlotModule() || !GetSlotModule()->Slot(); };

    while (true) {
        // Idle point.
        if (!simulationAllowed || !IsAlive())
            co_return;
        // Comes before the checks, so that each `continue` below still gives a step away instead
        // of spinning.
        co_yield NextStep;
        const auto turnLoop = Gameplay();
        if (!IsEnabled() || !turnLoop || !turnLoop->IsPlaying() || IsBeingDestroyed())
            continue;
        if (lost())
            co_return;

        // A waypoint farther off than lockDistance is headed for without a reservation. The one
        // left behind stays in `previous` until the wait for the new one is over.
        if (GravityReaction()) {
            scope.Release(previous);
            previous = std::exchange(waypoint, TakeWaypoint());
            if (waypoint && nearWaypoint())
                while (!locker->Lock(waypoint)) {
                    co_yield NextStep;
                    if (lost())
                        co_return;
                }
            scope.Release(previous);
        }

        // Moving, until the chip rests at its slot's centre.
        while (LocalPosition().x != 0 || LocalPosition().y != 0) {
            falling = true;
            while (lockPosition) {
                co_yield NextStep;
                if (lost())
                    co_return;
            }
            // Leads to the rest section, which drops the path and the reservation; the idle point
            // then holds the chip back while its destruction lasts.
            if (IsBeingDestroyed())
                break;
            const float delta = Time().Delta();
            const bool animate = !Simulation() || Simulation()->AllowAnimations();
            if (animate) {
                // A chip at a standstill starts from speedInitial. With speedInitial 2,
                // acceleration 10 and a delta of .1, the first velocity is 3, if speedMax allows
                // it, and the step is .3.
                if (velocity == 0)
                    velocity = physic ? physic->speedInitial : 0;
                velocity = std::min(velocity + (physic ? physic->acceleration : 0) * delta,
                                    physic ? physic->speedMax : 0);
                step = velocity * delta;
            } else {
                // Without animations the step is fixed and does not depend on the frame time.
                velocity = 100;
                step = 10;
            }

            // Without a speed to move at, as without physics, it could never get there: it
            // settles at once.
            if (!GravityReaction() && (Length(LocalPosition()) <= step || velocity <= 0)) {
                // Settling: the rest of the way, straight to the centre.
                if (!animate || velocity <= 0) {
                    SetLocalPosition({});
                } else {
                    // The speed no longer grows on this last stretch, and gravity is not asked
                    // again until the chip has settled.
                    while (Length(LocalPosition()) > .001f) {
                        float reserve = Time().Delta() * velocity;
                        SetLocalPosition(EngineMath::MoveByPath(LocalPosition(), {}, reserve));
                        co_yield NextStep;
                        if (lost())
                            co_return;
                    }
                }
                falling = false;
                velocity = 0;
                // GravityReaction sets the flag, so a chip that merely returns to its centre
                // without having changed slots does not play a landing.
                if (toLand) {
                    toLand = false;
                    OnLand();
                }
                break;
            }

            while (step > 0) {
                // A chip that is off its centre without a fall has no waypoint and heads for its
                // own slot.
                if (!waypoint)
                    waypoint = GetSlotModule() ? GetSlotModule()->Slot() : nullptr;
                if (!waypoint)
                    co_return;
                // `r` points to the waypoint, with a full unit on each axis that is farther off
                // than the threshold: if both are, d = (2, 1) gives an exact diagonal. The snap
                // compares sizes alone. With d = (.3, 0) and a step of .5, `s` is .5 long, .3 fits
                // into it, and the chip is put right on the waypoint instead of running past it.
                const Vector2 d = Position() - waypoint->Position();
                Vector2 r(std::abs(d.x) > ChipPhysic::offsetThreshold ? -Sign(d.x) : d.x,
                          std::abs(d.y) > ChipPhysic::offsetThreshold ? -Sign(d.y) : d.y);
                if (const float length = Length(r); length > 0)
                    r = r / length;
                const Vector2 s = r * step;
                const bool snap = std::abs(d.x) <= std::abs(s.x) &&
                                  std::abs(d.y) <= std::abs(s.y) &&
                                  d.x * d.x + d.y * d.y <= s.x * s.x + s.y * s.y;
                if (!snap) {
                    SetPosition(EngineMath::MoveByPath(Position(), waypoint->Position(), step));
                    continue;
                }
                SetPosition(waypoint->Position());
                // At the end of the path the rest of the step is dropped, which ends this loop.
                if (fallingPath.empty()) {
                    step = 0;
                    scope.Release(waypoint);
                    continue;
                }
                // On to the next waypoint, once no other chip holds it.
                previous = std::exchange(waypoint, TakeWaypoint());
                if (waypoint && nearWaypoint() && !locker->Lock(waypoint)) {
                    // A chip that had to queue for a waypoint gathers speed anew, from
                    // speedInitial.
                    velocity = 0;
                    while (!locker->Lock(waypoint)) {
                        co_yield NextStep;
                        if (lost())
                            co_return;
                    }
                }
                // The slot left behind is given up only now, so it stays reserved while the chip
                // waits in it.
                scope.Release(previous);
            }
            co_yield NextStep;
            falling = false;
            if (lost())
                co_return;
        }

        // At rest.
        falling = false;
        scope.Release(waypoint);
        // Waypoints that a long step passed over would hold up the next fall.
        fallingPath.clear();
    }
}

void Chip::OnLand() {
    if (const auto& animator = Animator())
        animator->PlayClip("Landing");
    if (physic && physic->bouncing)
        if (const auto board = GetField())
            board->Explode(Position(), physic->landBouncing);
}

// Pushes add up but are cut to impulsMax: a sum of length 10 with a maximum of 5 is halved and
// keeps its direction. One Bouncing runs at a time, and a push during a wobble joins it through
// `impuls`.
void Chip::AddImpuls(Vector2 value) {
    const auto sim = Simulation();
    if (!IsAlive() || !physic || !physic->bouncing || !icon || (sim && !sim->AllowAnimations()))
        return;
    impuls = impuls + value;
    if (const float length = Length(impuls); length > physic->impulsMax)
        impuls = impuls * (physic->impulsMax / length);
    if (!bouncing.IsRunning())
        if (const auto home = GetSpace())
            bouncing =
                home->coroutine.Run(Bouncing(std::static_pointer_cast<Chip>(shared_from_this())));
}

// A damped spring: `impuls` is the icon's velocity, and the pull back to the centre grows with the
// offset. From the centre with impuls (5, 0) and a delta of .02, the icon moves to .098, and the
// impulse falls to 4.9, by the pull to about 4.72, and by the damping of .88 to about 4.16.
Routine Chip::Bouncing(std::weak_ptr<Chip> weak) {
    while (true) {
        const auto chip = weak.lock();
        if (!chip)
            co_return;
        if (!chip->icon || (chip->impuls.x == 0 && chip->impuls.y == 0)) {
            if (chip->icon)
                chip->icon->SetLocalPosition({});
            co_return;
        }
        const float dt = chip->Time().Delta();
        const Vector3 at = chip->icon->LocalPosition();
        const Vector2 p(at.x, at.y);
        const float k = std::clamp(1 - dt, 0.f, 1.f);
        const Vector2 moved = (p + chip->impuls * dt) * k;
        // A reference to the chip's own field, so that what AddImpuls adds between two steps
        // counts in the next.
        Vector2& impuls = chip->impuls;
        impuls = impuls - impuls * dt;
        impuls = impuls - moved * 90.f * dt;
        impuls = impuls * std::clamp(1 - 6 * dt, 0.f, 1.f);
        // Both must be small, since an icon that swings through the centre has no offset but full
        // speed. The zero impulse makes the next pass centre the icon and end.
        if (Length(moved) <= .1f * dt && Length(impuls) <= chip->physic->impulsMin)
            impuls = {};
        chip->icon->SetLocalPosition({moved.x, moved.y, 0});
        co_yield NextStep;
    }
}

// The icon is looked up after the base class has done its part, in the body there is by then.
// Without a child named "Icon" the chip still falls, but AddImpuls ignores it.
void Chip::OnAddToSpace(Space& space) {
    const auto home = Context();
    physic = home ? home->Get<ChipPhysic>() : nullptr;
    SlotContent::OnAddToSpace(space);
    icon = {};
    if (const auto body = Body().ToHandle())
        icon = GetChildByName(body->Object(), "Icon");
}

// A new body brings a new icon, and the impulse is cleared so that the old wobble does not carry
// over to it.
void Chip::OnSetBody() {
    SlotContent::OnSetBody();
    icon = {};
    impuls = {};
    if (const auto body = Body().ToHandle())
        icon = GetChildByName(body->Object(), "Icon");
}

void Chip::OnRemoveFromSpace(Space& space) {
    SlotContent::OnRemoveFromSpace(space);
    if (icon) {
        icon->SetLocalPosition({});
        icon->SetLocalRotation({1, 0, 0, 0});
        icon->SetLocalScale({1, 1, 1});
    }
    // The body may serve another chip from the pool, so a wobble that runs on ends here.
    icon = {};
    impuls = {};
}

// Without an animator there is nothing to wait for, and it ends at once.
Routine WhiteChip::Destroying() {
    // It stays in its slot until the whole destruction has ended.
    if (const auto animator = Animator())
        co_yield animator->PlayClipAndWait("Destroying");
}

bool WhiteChip::IsSuitableForNewSlot(const Level& /*level*/, const SlotInfo& /*slot*/) const {
    return true;
}

bool SimpleChip::IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const {
    return WhiteChip::IsSuitableForNewSlot(level, slot);
}

// Inactive children are searched too, so an overlay that is switched off is still found. Without a
// body the sprite is dropped, not kept for later.
void SimpleChip::SetOverlay(std::shared_ptr<const Sprite> sprite) {
    const auto body = Body().ToHandle();
    if (!body)
        return;
    if (const auto overlay =
            body->Object().GetComponentInChildren<ContentOverlay>(Inactive::Include))
        overlay->SetOverlay(std::move(sprite));
}

// The script's body name has to be in place before the base class adds the chip; an empty one
// leaves the chip's own name.
void SimpleChip::OnAddToSpace(Space& space) {
    if (const auto home = Context())
        if (const auto script = home->GetArgument<LevelScriptBase>();
            script && !script->chipBody.empty())
            SetBodyName(script->chipBody);
    WhiteChip::OnAddToSpace(space);
}

// The colour is set on each entry into a space, ahead of the base class, and replaces whatever
// colour the chip had.
void CoconutCandy::OnAddToSpace(Space& space) {
    SetColorInfo(ItemColorInfo::Universal);
    WhiteChip::OnAddToSpace(space);
}

Routine BlockChip::Destroying() {
    // Its slots are free for the chips above while it is still seen going.
    BreakParent();
    if (const auto animator = Animator())
        co_yield animator->PlayClipAndWait("Destroying");
}

} // namespace KMatchThree::inline Core
