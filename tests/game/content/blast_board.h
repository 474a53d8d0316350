#pragma once

#include "chip_board.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/object_template.h"
#include "framework/contexts/live_context.h"
#include "game/board/hit_context.h"
#include "game/board/level_events.h"
#include "game/content/chip_mix.h"
#include "game/content/lined_bomb.h"
#include "game/game_module.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/gameplay/score.h"
#include "game/presentation/effect.h"

#include <map>
#include <optional>
#include <set>

namespace KMatchThree::ChipTesting {

// A slot modifier that any hit destroys, such as a film of jelly.
struct Film : SlotContent, IDestroyable {
    const Type& GetContentBaseType() const override { return TypeOf<Film>(); }
    bool IsUniqueContent() const override { return false; }
    Routine Destroying() override { co_return; }
    void MarkAsDestroyed() override { SlotContent::MarkAsDestroyed(); }
    int ScoreReward() const override { return 5; }
    void SetScoreReward(int /*value*/) override {}
    bool IsDestroying() const override { return SlotContent::IsDestroying(); }
    const std::string& DestroyingEffect() const override { return SlotContent::DestroyingEffect(); }
    void SetDestroyingEffect(std::string value) override {
        SlotContent::SetDestroyingEffect(std::move(value));
    }
};

// A board of chips ('c' and the other letters of ChipBoard) whose blasts the test watches: when
// each of its chips was hit, by the board's clock, and the groups that blasts hit.
class BlastBoard : public ChipBoard {
protected:
    using Cells = std::set<std::pair<int, int>>;

    BlastBoard() {
        AddFile("bodies/lines.yaml", "Lines: {EffectBody: {}}");
        AssetLibrary::Instance().DeclareEntries<ObjectTemplate>(
            AssetLibrary::ReadDocument("bodies/lines.yaml"));
        GameModule()
            .AddClass<Film, SlotContent, IDestroyable>("Test.Film")
            .Mark(BaseContentOrderAttribute(BaseContentOrder::slotModifier));
        space->AddItem(score);
    }
    ~BlastBoard() override {
        if (pool && pool->IsOpen())
            pool->Dispose();
    }

    void Build(const std::vector<std::string>& rows) {
        ChipBoard::Build(rows);
        pool = MatchingPool::Get(*board->GetContext());
        went.clear();
        blasts.clear();
        watched.clear();
        for (const auto& [cell, slot] : board->GetSlots()->all)
            if (const auto content = slot->GetCurrentContent())
                watched.emplace_back(cell, content);
        hitWatch = board->Events()->onHit.Subscribe([this](HitContext& hit) {
            if (hit.reason == HitReason::BombExplosion)
                blasts.push_back(hit.Slots());
        });
    }

    // Stops watching the content of the cell, such as a chip that a mix eats.
    void Forget(int x, int y) {
        std::erase_if(watched, [x, y](const auto& entry) { return entry.first == int2(x, y); });
    }
    // A content in the slot in place of the chip there, watched as the board's own.
    template <class C>
    std::shared_ptr<C> Put(int x, int y, std::shared_ptr<C> content) {
        if (const auto chip = ChipAt(x, y)) {
            std::erase_if(watched, [&chip](const auto& entry) { return entry.second == chip; });
            chip->Kill();
        }
        content->SetPosition(At(x, y)->Position());
        board->AddContent(content);
        At(x, y)->AddContent(content);
        watched.emplace_back(int2(x, y), content);
        return content;
    }
    std::shared_ptr<LinedBomb> PutLine(int x, int y, Side side, int offset = 0) {
        auto bomb = std::make_shared<LinedBomb>();
        bomb->side = side;
        bomb->waveOffset = offset;
        bomb->destroyingDelay = 0;
        bomb->SetScoreReward(40);
        return Put(x, y, bomb);
    }

    // Sets the bomb off as a match would, with the pool open.
    void SetOff(const std::shared_ptr<SlotContent>& bomb) {
        if (!pool->IsOpen())
            pool->Open();
        bomb->Hit(std::make_shared<HitContext>(*board->GetContext(), bomb->GetSlotModule()->Slot(),
                                               HitReason::Player));
        Note();
    }

    // Makes the mix of the chips of the two cells, as a swap does, once the turn loop waits for a
    // move, and counts the move. It shows the effect "Lines".
    template <class M>
    std::shared_ptr<M> Mix(std::shared_ptr<M> mix, int2 centre, int2 other) {
        const auto turns = board->Gameplay();
        turns->Start();
        EXPECT_TRUE(StepUntil([&turns] { return turns->IsWaitingForPlayerTurn(); }));
        went.clear();
        Forget(centre.X(), centre.Y());
        Forget(other.X(), other.Y());
        mix->effectName = "Lines";
        mix->SetPosition(At(centre.X(), centre.Y())->Position());
        mix->slot = At(centre.X(), centre.Y());
        mix->SetChips(ChipAt(centre.X(), centre.Y()), ChipAt(other.X(), other.Y()));
        ++turns->matchDate;
        board->AddContent(mix);
        turns->OnNextTurn();
        return mix;
    }
    // Steps the board until the mix has ended, and says when its effect came out and when it
    // ended; false when that takes too long.
    bool RunMix(const ChipMix& mix, float& start, float& end) {
        std::optional<float> shown;
        const bool ended = StepUntil([&] {
            if (!shown && !board->GetContext()->GetAll<Effect>().ToList().empty())
                shown = Now();
            return !mix.IsAlive();
        });
        start = shown.value_or(-1);
        end = Now();
        return ended && shown;
    }

    // Steps the board until the condition holds, noting when each content went; false when it
    // still does not after the limit.
    bool StepUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int step = 0; step < limit && !condition(); ++step) {
            board->ForceUpdate();
            Note();
        }
        return condition();
    }
    // Until the matching pool's tickets are back.
    bool Drain() {
        return StepUntil([this] { return pool->IsEmpty(); });
    }

    // The cells whose contents have gone.
    Cells Gone() const {
        Cells cells;
        for (const auto& [cell, time] : went)
            cells.insert(cell);
        return cells;
    }
    // The cells that went at each moment of the board's clock, in order.
    std::vector<std::pair<float, Cells>> Rings() const {
        std::map<float, Cells> byTime;
        for (const auto& [cell, time] : went)
            byTime[time].insert(cell);
        std::vector<std::pair<float, Cells>> rings;
        for (const auto& [time, cells] : byTime)
            rings.emplace_back(time, cells);
        return rings;
    }
    float Now() const { return board->Time().AbsoluteTime(); }

    std::shared_ptr<Score> score = std::make_shared<Score>();
    std::shared_ptr<MatchingPool> pool;
    std::vector<HitContext::Group> blasts;
    // Those of the watched contents that a hit has taken, and when.
    std::map<std::pair<int, int>, float> went;

private:
    void Note() {
        for (const auto& [cell, content] : watched)
            if (content->IsDestroyed() && !went.contains({cell.X(), cell.Y()}))
                went[{cell.X(), cell.Y()}] = Now();
    }

    std::vector<std::pair<int2, std::shared_ptr<SlotContent>>> watched;
    Subscription hitWatch;
};

} // namespace KMatchThree::ChipTesting
