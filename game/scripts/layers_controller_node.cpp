#include "game/scripts/layers_controller_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/scene_extensions.h"
#include "engine/core/ordered_map.h"
#include "framework/bodies/asset_manager.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/storage/object_list.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/slots_body.h"
#include "game/scripts/field_nodes.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace KMatchThree::inline Core {
namespace {

using Lockers = std::vector<std::weak_ptr<const void>>;

// Holds one entry of a gameplay's lockers, and takes it out again however the holder's routine
// ends: finished, stopped or failed. An entry that stayed behind would keep the board from ever
// shuffling (or hinting) again.
class [[nodiscard]] LockerMark {
public:
    LockerMark(const std::shared_ptr<LevelGameplay>& gameplay, Lockers LevelGameplay::* lockers)
        : gameplay(gameplay), lockers(lockers) {
        (gameplay.get()->*lockers).push_back(token);
    }
    LockerMark(const LockerMark&) = delete;
    LockerMark& operator=(const LockerMark&) = delete;
    ~LockerMark() {
        if (const auto owner = gameplay.lock())
            std::erase_if(owner.get()->*lockers, [this](const std::weak_ptr<const void>& entry) {
                return !entry.owner_before(token) && !token.owner_before(entry);
            });
    }

private:
    std::weak_ptr<LevelGameplay> gameplay;
    Lockers LevelGameplay::* lockers;
    std::shared_ptr<const int> token = std::make_shared<const int>(0);
};

std::vector<int2> CellsOf(const Slots::Map& slots, const Slots::Map& without = {}) {
    std::vector<int2> cells;
    cells.reserve(slots.size());
    for (const auto& [coordinate, slot] : slots)
        if (!without.contains(coordinate))
            cells.push_back(coordinate);
    return cells;
}

// A slot-area body of the slot set's own kind beside the current one, drawing the cells.
Lease<SlotsBody> EmitBeside(const Slots& slots, const SlotsBody& current,
                            std::span<const int2> cells) {
    const Lease<SlotsBody> body(AssetManager::Emit<SlotsBody>(slots.BodyName(), slots.Context()));
    if (!body)
        return body;
    body->Object().SetParent(current.Object().Parent());
    Reset(body->Object());
    body->Rebuild(cells);
    return body;
}

// Ends what a slot-area body beside the board's own was emitted for, also when the routine that
// animates it is stopped: the board's body takes over the cells, and the extra body goes.
class [[nodiscard]] BodyMark {
public:
    BodyMark(Lease<SlotsBody> body, Lease<SlotsBody> current, std::weak_ptr<Slots> slots)
        : body(std::move(body)), current(std::move(current)), slots(std::move(slots)) {}
    BodyMark(const BodyMark&) = delete;
    BodyMark& operator=(const BodyMark&) = delete;
    ~BodyMark() {
        if (const auto set = slots.lock(); set && current)
            current->Rebuild(CellsOf(set->all));
        if (body)
            body->Kill();
    }

private:
    Lease<SlotsBody> body;
    Lease<SlotsBody> current;
    std::weak_ptr<Slots> slots;
};

// The new cells appear in a body of their own; then the board's body takes them over.
Routine Appearing(Lease<SlotsBody> body, Lease<SlotsBody> current, std::weak_ptr<Slots> slots) {
    const BodyMark mark(body, std::move(current), std::move(slots));
    if (body)
        co_yield body->Show();
}

// Keeps the slot for as long as its hiding runs.
Routine Hiding(std::shared_ptr<Slot> slot) {
    co_yield slot->Hiding();
}

Routine Disappearing(Lease<SlotsBody> body) {
    const BodyMark mark(body, nullptr, {});
    if (body)
        co_yield body->Hide();
}

} // namespace

Routine LayersControllerNode::Logic(Values args) {
    const std::weak_ptr<Field> board = FieldOf(args);
    args.clear();
    std::weak_ptr<LevelGameplay> gameplay;
    if (const auto live = board.lock(); Exists(live) && !live->complete)
        gameplay = live->Gameplay();
    if (!Exists(gameplay))
        co_return;

    // The task is given back however the run ends, even before it was granted.
    const auto lease = std::make_shared<ExternalTaskLease>(gameplay.lock()->NewExternalTask());
    co_yield WaitOnBoard(board, [lease](Field&) { return lease->IsGranted(); });
    std::optional<LockerMark> shuffleLock;
    std::optional<LockerMark> hintLock;
    std::weak_ptr<Slots> slotSet;
    std::vector<Routine> queued;
    {
        const auto live = board.lock();
        const auto turnLoop = gameplay.lock();
        const auto slots = live ? live->GetSlots() : nullptr;
        if (!Exists(live) || !Exists(turnLoop) || !slots || !lease->IsGranted() || live->complete)
            co_return;
        slotSet = slots;

        // Taken only now: a board without a move that waited for the grant must still shuffle.
        shuffleLock.emplace(turnLoop, &LevelGameplay::shuffleLockers);
        // A hint that flashes now would be left flashing in a slot that leaves the board, and a
        // new one must not come up over a board that changes its shape.
        hintLock.emplace(turnLoop, &LevelGameplay::hintLockers);
        turnLoop->HideHint();
        queued = Apply(*live, *slots);
    }
    co_yield Parallel(std::move(queued));
    if (const auto slots = slotSet.lock(); slots && Exists(board))
        slots->Bake();
    else
        co_return;
    shuffleLock.reset();
    if (const auto live = board.lock())
        co_yield live->RefreshPositionSmooth();
    const auto live = board.lock();
    const auto turnLoop = gameplay.lock();
    if (!Exists(live) || !Exists(turnLoop))
        co_return;
    turnLoop->NextTask<GravityTask>();
    Push(outputPort, WithField(live));
    lease->Release();
}

std::vector<Routine> LayersControllerNode::Apply(Field& board, Slots& slots) const {
    // Every action compares with the board as it was when the run began.
    const Level& level = board.GetLevel();
    OrderedMap<int2, std::shared_ptr<SlotInfo>> slotsToShow;
    Slots::Map slotsToHide;
    for (const auto& action : layers) {
        if (!action)
            continue;
        const auto layer = std::ranges::find_if(level.layers, [&](const auto& candidate) {
            return candidate && candidate->ID == action->layerID;
        });
        if (layer == level.layers.end())
            continue;
        const auto descriptions = (*layer)->GetSlots(level);
        switch (action->state) {
        case LayerState::Show:
            for (const auto& description : descriptions)
                if (!slots.all.contains(description->coordinate) &&
                    !slotsToShow.contains(description->coordinate))
                    slotsToShow[description->coordinate] = description;
            break;
        case LayerState::Hide:
            for (const auto& description : descriptions)
                if (const auto found = slots.all.find(description->coordinate);
                    found != slots.all.end() && !slotsToHide.contains(description->coordinate))
                    slotsToHide[description->coordinate] = found->second;
            break;
        case LayerState::OnlyThis:
            slotsToHide = slots.all;
            slotsToShow.clear();
            for (const auto& description : descriptions) {
                if (slots.all.contains(description->coordinate))
                    slotsToHide.erase(description->coordinate);
                else if (!slotsToShow.contains(description->coordinate))
                    slotsToShow[description->coordinate] = description;
            }
            break;
        }
    }

    const Lease<SlotsBody> current = slots.GetSlotsBody();
    if (current)
        current->Rebuild(CellsOf(slots.all, slotsToHide));

    std::vector<Routine> queued;
    if (!slotsToShow.empty()) {
        std::vector<int2> cells;
        for (const auto& [coordinate, description] : slotsToShow) {
            cells.push_back(coordinate);
            if (const auto kept = slots.hidden.find(coordinate); kept != slots.hidden.end()) {
                // It comes back as it left, with its contents.
                const auto slot = kept->second;
                slots.hidden.erase(coordinate);
                slots.all[coordinate] = slot;
                slot->SetEnabled(true);
            } else {
                board.FillSlot(board.CreateSlot(*description), *description);
            }
        }
        if (current)
            queued.push_back(Appearing(EmitBeside(slots, *current, cells), current,
                                       std::static_pointer_cast<Slots>(slots.shared_from_this())));
    }
    if (!slotsToHide.empty()) {
        for (const auto& [coordinate, slot] : slotsToHide) {
            slots.all.erase(coordinate);
            slots.hidden[coordinate] = slot;
        }
        if (current)
            queued.push_back(Disappearing(EmitBeside(slots, *current, CellsOf(slotsToHide))));
        for (const auto& [coordinate, slot] : slotsToHide)
            queued.push_back(Hiding(slot));
    }
    return queued;
}

void LayersControllerNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("layers", layers);
}

void LayersControllerNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    if (reader.FindEntry("layers"))
        layers = ReadObjects<LayerAction>(reader, "layers");
}

void LayersControllerNode::LayerAction::Serialize(Writer& writer) const {
    writer.Write("ID", layerID);
    writer.Write("state", state);
}

void LayersControllerNode::LayerAction::Deserialize(const Reader& reader) {
    reader.Read("ID", layerID);
    reader.Read("state", state);
}

} // namespace KMatchThree::inline Core
