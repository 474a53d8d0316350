#include "game/scripts/swap_help_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/scene_extensions.h"
#include "framework/bodies/asset_manager.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/slot_layers.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/helper_hand.h"

#include <algorithm>
#include <optional>

namespace KMatchThree::inline Core {
namespace {

using Move = MatchThreeGameplay::Move;

std::shared_ptr<SlotLayerBase> FindLayer(const Level& level, std::string_view id) {
    const auto found = std::ranges::find_if(
        level.layers, [id](const auto& layer) { return layer && layer->ID == id; });
    return found == level.layers.end() ? nullptr : *found;
}

std::shared_ptr<MatchThreeGameplay> SwapModeOf(const Field& field) {
    return std::dynamic_pointer_cast<MatchThreeGameplay>(field.Gameplay());
}

std::optional<Move> FirstMove(MatchThreeGameplay& mode) {
    for (Move move : mode.FindMoves())
        return move;
    return std::nullopt;
}

// What a lesson holds on its board, given back however the lesson ends: done, stopped, failed, or
// with its board killed. Its turn-loop access, its hint lock, and the restriction of the player's
// touches to the lesson's layer, unless someone has set another layer since.
class LessonScope {
public:
    LessonScope(const std::shared_ptr<Field>& field, std::shared_ptr<SlotLayerBase> layer,
                std::weak_ptr<const void> locker)
        : field(field),
          layer(std::move(layer)),
          locker(std::move(locker)),
          access(std::make_shared<ExternalTaskLease>(field->Gameplay()->NewExternalTask())) {}
    LessonScope(const LessonScope&) = delete;
    LessonScope& operator=(const LessonScope&) = delete;
    ~LessonScope() { End(); }

    // A second call does nothing.
    void End() {
        access->Release();
        Unlock();
        if (const auto board = field.lock(); board && board->interactionLayer == layer)
            board->interactionLayer = nullptr;
    }

    const std::shared_ptr<ExternalTaskLease>& Access() const { return access; }

    void LockHints() {
        if (const auto gameplay = Gameplay(); gameplay && !locked) {
            gameplay->hintLockers.push_back(locker);
            locked = true;
        }
    }

private:
    std::shared_ptr<LevelGameplay> Gameplay() const {
        const auto board = field.lock();
        return board ? board->Gameplay() : nullptr;
    }

    // Takes out the one entry it put in: the same node may teach on another board meanwhile.
    void Unlock() {
        const auto gameplay = Gameplay();
        if (!gameplay || !std::exchange(locked, false))
            return;
        auto& lockers = gameplay->hintLockers;
        const auto mine = std::ranges::find_if(lockers, [this](const auto& entry) {
            return !entry.owner_before(locker) && !locker.owner_before(entry);
        });
        if (mine != lockers.end())
            lockers.erase(mine);
    }

    std::weak_ptr<Field> field;
    std::shared_ptr<SlotLayerBase> layer;
    std::weak_ptr<const void> locker;
    std::shared_ptr<ExternalTaskLease> access;
    bool locked = false;
};

template <class T>
bool Runs(const Field& field) {
    const auto gameplay = field.Gameplay();
    return gameplay && std::dynamic_pointer_cast<T>(gameplay->GetCurrentTask()) != nullptr;
}

// The hand comes from the pool when one is there, into the board's context, which takes it back
// if the board goes first.
void ShowHand(std::string_view handName, const Move& move, const std::shared_ptr<Field>& field) {
    // Asked first, so that a level without the body logs nothing.
    if (handName.empty() || !AssetManager::GetTemplate<HelperHand>(handName))
        return;
    const Handle<HelperHand> hand = AssetManager::Emit<HelperHand>(handName, field->GetContext());
    if (!hand)
        return;
    SceneObject& object = hand->Object();
    if (field->Root())
        object.SetParent(field->Root().Get());
    Reset(object);
    hand->Animate(move, field);
}

} // namespace

Routine MatchThreeSwapHelpNode::Logic(Values args) {
    const std::weak_ptr<Field> board = FieldOf(args);
    args.clear();
    std::shared_ptr<SlotLayerBase> layer;
    int2 a;
    int2 b;
    {
        const auto field = board.lock();
        // A level that is ending is taught nothing.
        if (!Exists(field) || field->complete)
            co_return;
        layer = FindLayer(field->GetLevel(), layerID);
        field->interactionLayer = layer;
        const auto mode = layer ? SwapModeOf(*field) : nullptr;
        // Found with the layer in place, so that only its slots make up the move.
        const auto first = mode ? FirstMove(*mode) : std::nullopt;
        if (!first) {
            // A lesson that cannot be given lets the player touch every slot.
            field->interactionLayer = nullptr;
            Push(outputPort, WithField(field));
            co_return;
        }
        a = first->A;
        b = first->B;
    }

    LessonScope lesson(board.lock(), layer, weak_from_this());
    co_yield WaitOnBoard(board, [access = lesson.Access()](Field&) { return access->IsGranted(); });
    {
        const auto field = board.lock();
        if (!Exists(field))
            co_return;
        const auto mode = SwapModeOf(*field);
        const auto move = mode ? FirstMove(*mode) : std::nullopt;
        // The board may have changed while the lesson waited; it then shows nothing, and still
        // keeps the player to the layer for one move.
        if (move && move->A == a && move->B == b) {
            lesson.LockHints();
            for (const auto& content : move->solution->contents)
                if (content && content->IsAlive())
                    content->Flashing();
            ShowHand(handName, *move, field);
        }
    }
    lesson.Access()->Release();

    co_yield WaitOnBoard(board, Runs<MatchingTask>);
    if (const auto field = board.lock(); Exists(field)) {
        // The next nodes find the board free.
        lesson.End();
        Push(outputPort, WithField(field));
    }
}

void MatchThreeSwapHelpNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("handName", handName);
    writer.Write("layerID", layerID);
}

void MatchThreeSwapHelpNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    reader.Read("handName", handName);
    reader.Read("layerID", layerID);
}

} // namespace KMatchThree::inline Core
