#pragma once

#include "board_records.h"
#include "game/board/color_bake.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slots.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "tests/support/space_fixture.h"

// Destroyable stand-ins and a board built from a level record of them.
namespace KMatchThree::BoardTesting {

// The destroyable part that every stand-in below shares.
template <class Base>
struct Breakable : Base, virtual IDestroyable {
    Routine Destroying() override {
        ++destroyings;
        return {};
    }
    void MarkAsDestroyed() override { SlotContent::MarkAsDestroyed(); }
    int ScoreReward() const override { return scoreReward; }
    void SetScoreReward(int value) override { scoreReward = value; }
    bool IsDestroying() const override { return SlotContent::IsDestroying(); }
    const std::string& DestroyingEffect() const override { return SlotContent::DestroyingEffect(); }
    void SetDestroyingEffect(std::string value) override {
        SlotContent::SetDestroyingEffect(std::move(value));
    }

    int scoreReward = 0;
    int destroyings = 0;
};

// A block that a match beside it damages, and that may stop lines.
struct Rock : Breakable<Stone>, IBlocking, INearHitDestroyable, ILineBreaker {
    bool BreakTheLine() const override { return SlotContent::BreakTheLine(); }
    BlockingType GetBlockingType() const override { return blocking; }
    bool CanBeHit(const HitContext* /*hit*/) const override {
        ++asked;
        return true;
    }

    BlockingType blocking = BlockingType::Obstacle;
    mutable int asked = 0;
};

// A hole in the board that falling chips pass.
struct Gap : Rock {
    Gap() { blocking = BlockingType::Hole; }
};

// A chip that explosions push.
struct Gem : Breakable<Drop>, IPushable {
    void AddImpuls(Vector2 impuls) override { pushes.push_back(impuls); }
    void OnSelect() override {
        ++selects;
        SlotContent::OnSelect();
    }
    void OnUnselect() override {
        ++unselects;
        SlotContent::OnUnselect();
    }

    std::vector<Vector2> pushes;
    int selects = 0;
    int unselects = 0;
};

// A modifier that loses a layer to each hit.
struct Crust : Breakable<Moss>, ILayered {
    int LayersCount() const override { return layersCount; }
    void SetLayersCount(int value) override { layersCount = value; }
    int Layer() const override { return layer; }
    void SetLayer(int value) override { layer = value; }
    int LayerScoreReward() const override { return layerScoreReward; }
    void SetLayerScoreReward(int value) override { layerScoreReward = value; }
    const std::string& LayerDownEffect() const override { return layerDownEffect; }
    void SetLayerDownEffect(std::string value) override { layerDownEffect = std::move(value); }
    void OnChangeLayer(int value) override { changes.push_back(value); }

    int layersCount = 0;
    int layer = 0;
    int layerScoreReward = 0;
    std::string layerDownEffect;
    std::vector<int> changes;
};

// A gameplay without moves.
struct Play : LevelGameplay {
    // The chips keep the colours they draw for themselves.
    std::unique_ptr<ColorBake> GetColorBake() override { return nullptr; }
    Routine Matching() override { return {}; }
    bool IsThereAnyPotentialTurns() override { return false; }
    bool IsThereAnySolutions() override { return false; }
};

// A board in an enabled space, built from rows of cells: '.' a gem, 'R' a rock, 'H' a hole, 'c' a
// gem under a crust, 'b' a berry, ' ' no slot. The first row is the top one.
class BoardFixture : public BoardRecords {
protected:
    BoardFixture();

    // Builds it to its end.
    void Build(const std::vector<std::string>& rows);
    void Build(std::shared_ptr<Level> level);
    // The level of those rows, unbuilt.
    std::shared_ptr<Level> LevelOf(const std::vector<std::string>& rows) const;
    void Step(int count = 1);

    std::shared_ptr<Slot> At(int x, int y) const;
    template <class T>
    std::shared_ptr<T> ContentAt(int x, int y) const {
        return std::dynamic_pointer_cast<T>(At(x, y)->GetCurrentContent());
    }
    std::shared_ptr<HitContext> HitOf(std::vector<int2> cells, HitReason reason) const;
    std::shared_ptr<MatchingPool> Pool() const;

    std::shared_ptr<SpaceTesting::Orchard> space;
    std::shared_ptr<Field> field;
};

} // namespace KMatchThree::BoardTesting
