#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/routine.h"
#include "engine/core/event.h"
#include "game/content/slot_modifier.h"

#include <memory>
#include <string_view>
#include <vector>

namespace KMatchThree::inline Core {

class Chip;
class Slot;

// Sends the chips that come to rest in its slot on to another slot of the board, where they appear
// and fall on. It moves a chip only into a target that holds neither chip nor block, and only once
// the chip has all but reached its slot's centre. Its body shows the entrance in its own slot and,
// on its child "Exit", the way out over the target.
class Teleport final : public SlotModifier {
public:
    // The chip is sent once its offset from the slot is no longer than this.
    static constexpr float arrivalDistance = .14f;
    static constexpr std::string_view exitName = "Exit";
    // Its clip as it sends a chip.
    static constexpr std::string_view sendClip = "Teleport";

    std::vector<const Type*> GetVariblesTypes() const override;
    // A CoordinateVariable names the target.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;
    // Finds the target and, when there is one, watches both slots and starts sending.
    void OnChangeSlot() override;
    Handle<SpaceObject> EmitBody() override;

    // A chip may be waiting to be sent, whatever the content was.
    void TryToTeleport(SlotContent& content);

    std::shared_ptr<Slot> targetSlot;
    int2 targetCoord = int2::Null;
    bool requested = false;

private:
    // Never ends while the teleport lives, so it holds it weakly.
    static Routine Logic(std::weak_ptr<Teleport> weak, std::weak_ptr<Slot> source);
    // The chip of the source and a target free for it, or null.
    std::shared_ptr<Chip> Sendable(const Slot& source) const;
    // Lets a chip that was sent during gravity fall on from the target.
    void KeepFalling(const Chip& chip) const;
    // Puts the body's exit over the target, or hides it without one.
    void PlaceExit(SceneObject& body) const;

    Subscription arrivals;
    Subscription departures;
    RunningRoutine logic;
};

} // namespace KMatchThree::inline Core
