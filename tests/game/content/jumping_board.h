#pragma once

#include "base/serialization/serializator.h"
#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/content/chip_mix.h"
#include "game/content/jumping_bomb.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/presentation/effect.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace KMatchThree::JumpTesting {

// Jumping bombs of both kinds, mixes of them, and a colour goal that counts at once. The flights
// take about half a second across a small board.
inline constexpr auto jumpItems = R"(
{type: KMatchThree.Core.JumpingColoredBomb, ID: Hopper, body: Hopper, scoreReward: 50,
 jumpingEffectName: Hop, MixPriority: 5},
{type: KMatchThree.Core.JumpingBomb, ID: HopJar, body: Hopper, jumpingEffectName: Hop},
{type: KMatchThree.Core.JumpingMix, ID: Hops, effectName: Hop},
{type: KMatchThree.Core.JumpingMix, ID: ManyHops, effectName: Hop, count: 8},
{type: KMatchThree.Core.JumpingMix, ID: BlankHops},
{type: KMatchThree.Core.JumpingMix, ID: LostHops, effectName: Nowhere},
{type: KMatchThree.Core.MixableChipMix, ID: HopMix},
{type: KMatchThree.Core.ColorCollectionGoal, ID: Fruits})";

inline constexpr auto jumpBodies = R"(
Hopper:
  SlotContentBody: {}
  children: {Icon: {SpriteRenderer: {}}}
Hop: {EffectBody: {}, TransitionEffectInfo: {speed: [4, 4]}})";

// The shipped swap mode without refills, on boards whose jumping bombs the test puts in.
class JumpBoard : public BoardGame {
protected:
    JumpBoard() : BoardGame(jumpItems, [this] { AddFile("bodies/jumps.yaml", jumpBodies); }) {}

    // Builds the rows and lets them settle; with a goal colour, with a goal that wants many of it.
    void BuildWith(const std::vector<std::string>& rows, int goalColour = -1) {
        Build(rows,
              {.generators = false, .adjust = [goalColour](Level& level) {
                   if (goalColour < 0)
                       return;
                   auto goal =
                       std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>("Fruits"));
                   goal->GetVariable<ColoredVariable>()->info = ItemColorInfo::ByID(goalColour);
                   goal->GetVariable<CollectionSizeVariable>()->count = 20;
                   level.extensions.push_back(goal);
               }});
        mode = std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay);
        ASSERT_TRUE(mode);
        ASSERT_TRUE(Settle());
        // A bomb's blast of one slot: the jumps' hits.
        watch = field->Events()->onHit.Subscribe([this](HitContext& hit) {
            if (hit.reason != HitReason::BombExplosion)
                return;
            if (hit.Slots().size() == 1) {
                targets.push_back(hit.Slots().front());
                targetColours.push_back(ColourAt(hit.Slots().front()->coordinate));
            } else
                blasts.push_back(hit.Slots());
        });
    }

    // A copy of the catalogue item in place of the chip in the cell, in the colour if it has one.
    template <class T = JumpingBomb>
    std::shared_ptr<T> Place(const std::string& id, int2 cell, int colour = -1) {
        const auto slot = At(cell);
        if (const auto old = slot->GetCurrentContent())
            old->Kill();
        auto item = Clone(LevelContent::GetItem<T>(id));
        if (colour >= 0) {
            auto variable = std::make_shared<ColoredVariable>();
            variable->info = ItemColorInfo::ByID(colour);
            item->SetupVariable(variable);
        }
        item->SetPosition(slot->Position());
        field->AddContent(item);
        slot->AddContent(item);
        return item;
    }

    void Recipe(const std::string& first, const std::string& second, const std::string& mix) {
        auto recipe = std::make_shared<ChipMixRecipe>();
        recipe->firstChip = first;
        recipe->secondChip = second;
        recipe->mix = mix;
        mode->mixes.push_back(recipe);
    }

    std::shared_ptr<JumpingBomb::SlotRating> Rating() const {
        return JumpingBomb::SlotRating::CreateOrFind(*field->GetContext());
    }

    // The flights of the jumps that are under way.
    int Flights() const {
        return field->GetContext()->Count<Effect>(
            [](const Effect& effect) { return effect.BodyName() == "Hop"; });
    }

    // Settles, and writes down the most flights that were under way at once.
    bool SettleCounting() {
        return FrameUntil(
            [this] {
                peakFlights = std::max(peakFlights, Flights());
                return IsSettled();
            },
            settleBudget);
    }

    std::vector<int2> Cells(const std::vector<std::shared_ptr<Slot>>& slots) const {
        std::vector<int2> cells;
        for (const auto& slot : slots)
            cells.push_back(slot->coordinate);
        return cells;
    }

    std::shared_ptr<MatchThreeGameplay> mode;
    std::vector<std::shared_ptr<Slot>> targets;
    // The colour of what lay in each target as it was hit.
    std::vector<int> targetColours;
    std::vector<std::vector<std::shared_ptr<Slot>>> blasts;
    int peakFlights = 0;
    Subscription watch;
};

} // namespace KMatchThree::JumpTesting
