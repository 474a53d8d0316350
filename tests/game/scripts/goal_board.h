#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "framework/animation/content_animator.h"
#include "framework/bodies/asset_manager.h"
#include "framework/spaces/space.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/gameplay/level_gameplay.h"
#include "game/scripts/level_goal.h"
#include "game/scripts/level_goal_counter.h"
#include "game/scripts/level_limitation.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

namespace KMatchThree::GoalTesting {

// Goals of every kind in the catalogue, a flight to their counters, and goal areas to put on the
// level's screen: one whose counters are plain, and one whose counters have their clips.
inline constexpr auto goalItems = R"(
{type: KMatchThree.Core.ColorCollectionGoal, ID: Fruits, collectingEffect: GoalFlight,
 failReason: {type: Kovalt.LocalizedText, localized: 0, text: "More fruit"}},
{type: KMatchThree.Core.ColorCollectionGoal, ID: FruitsBare, collectingEffect: BareFlight},
{type: KMatchThree.Core.ColorCollectionGoal, ID: FruitsAtOnce,
 failReason: {type: Kovalt.LocalizedText, localized: 0, text: "Fruit now"}},
{type: KMatchThree.Core.ContentCollectionGoal, ID: Contents},
{type: KMatchThree.Core.CombinationsGoal, ID: Matches, icon: Lemon,
 failReason: {type: Kovalt.LocalizedText, localized: 0, text: "More matches"}},
{type: KMatchThree.Core.StarGoal, ID: Stars, icon: Lemon, count: 2},
{type: KMatchThree.Core.SimpleBlock, ID: Box, body: Crate, miniIcon: Pear, scoreReward: 30,
 layer: 1, layersCount: 1, layerScoreReward: 10})";

inline constexpr auto goalClips = "Nod: {tracks: {.: {position.z: {0: 0, 0.25: 1}}}}\n"
                                  "Done: {tracks: {Tint: {position.z: {0: 0, 0.25: 1}}}}";

inline constexpr auto goalBodies = R"(
GoalFlight:
  EffectBody: {}
  TransitionEffectInfo: {speed: [20, 20]}
  children: {Icon: {SpriteRenderer: {}}}
BareFlight: {EffectBody: {}, TransitionEffectInfo: {speed: [2, 2]}}
PlainGoals:
  RectTransform: {size: [400, 100]}
  LevelGoalContainer: {counter: Counter}
  children:
    Counter:
      active: false
      RectTransform: {size: [100, 100]}
      LevelGoalCounter: {iconRenderers: [Icon], label: Label}
      children:
        Tint: {RectTransform: {size: [100, 100]}, ImageView: {}, GraphicUIColorRepaint: {}}
        Icon: {RectTransform: {size: [60, 60]}, ImageView: {}}
        Label: {RectTransform: {size: [100, 40]}, Label: {}}
ShowingGoals:
  from: PlainGoals
  children: {Counter: {ContentAnimator: {clips: {Awake: Nod, Complete: Done, Hide: Nod}}}}
Reason: {WorldLabel: {}, LabelFormat: {id: LevelFailed.Reason, format: "{value}"}})";

class GoalBoard : public BoardGame {
protected:
    GoalBoard()
        : BoardGame(goalItems, [this] {
              AddFile("clips/goals.yaml", goalClips);
              AddFile("bodies/goals.yaml", goalBodies);
          }) {
        // The shipped screens of a level have a goal area of their own; these tests bring theirs.
        ObjectAt("Screen/Level").Destroy();
        RunFrames();
    }

    // A goal area on the level's screen, above the board's area.
    Handle<LevelGoalContainer> AddArea(const std::string& body) {
        const Handle<SceneObject> area = AssetManager::Create(body);
        area->SetParent(&ObjectAt("BoardScreen"));
        area->Rectangle()->SetAnchoredPosition({200, -60});
        return area->GetComponent<LevelGoalContainer>();
    }

    // The use of a catalogue goal in a level, with its design set by the test.
    static std::shared_ptr<ContentInfo> Goal(const std::string& id,
                                             const std::function<void(ContentInfo&)>& design = {}) {
        auto goal = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
        if (design)
            design(*goal);
        return goal;
    }

    // A colour goal of `id` for the logical colour, with a count or, for 0, for all of it.
    static std::shared_ptr<ContentInfo> ColourGoal(const std::string& id, int colour, int count) {
        return Goal(id, [&](ContentInfo& goal) {
            goal.GetVariable<ColoredVariable>()->info = ItemColorInfo::ByID(colour);
            goal.GetVariable<CollectionSizeVariable>()->all = count == 0;
            goal.GetVariable<CollectionSizeVariable>()->count = count;
        });
    }

    // Builds the rows with those goals and without refills.
    void BuildWith(const std::vector<std::string>& rows,
                   std::vector<std::shared_ptr<ContentInfo>> goals, bool generators = false) {
        Build(rows, {.generators = generators, .adjust = [goals](Level& level) {
                         level.extensions.insert(level.extensions.end(), goals.begin(),
                                                 goals.end());
                     }});
    }

    // The board's goals of class G, in the order of the level.
    template <class G = LevelGoal>
    std::vector<std::shared_ptr<G>> Goals() const {
        return field->GetContext()->GetAll<G>().ToList();
    }

    // A limit of moves in the level's space, as the level's script puts it there.
    std::shared_ptr<LevelMovements> LimitMoves(int moves) {
        auto limit = GameEntity::New<LevelMovements>();
        limit->movesLeft = moves;
        space->AddItem(limit);
        return limit;
    }

    static std::string TextOf(const Handle<LevelGoalCounter>& counter) {
        return counter && counter->label ? counter->label->Text() : "-";
    }
};

// A swap of (2, 0) and (2, 1) lines up the three strawberries of the bottom row; as their columns
// drop, three plums meet in the second row: two scored matches, of six fruits, for 120 points.
inline const std::vector<std::string> cascade = {
    "C W N A", //
    "O P P Y", //
    "G Y R P", //
    "R R B W", //
};

} // namespace KMatchThree::GoalTesting
