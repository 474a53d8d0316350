/*
 * Sets up a game in which a level can be played from its launch to its result, and gives tests the
 * means to build, play and inspect it. The constructor puts the test screen in place of the
 * shipped ones. Script joins a header, a board and three nodes, and passes the result through
 * Stored, so that what is played has been read from text rather than built by hand. Start comes
 * before Move, since there is no board to tap until the script's build node has run. The lookups
 * of labels, button and page go by ID at the time of the call.
 */
#include "script_flow.h"

#include "base/serialization/serializator.h"
#include "framework/behaviours/button.h"
#include "framework/bodies/asset_manager.h"
#include "framework/labels/label_format.h"
#include "framework/pages/page.h"
#include "game/gameplay/score.h"

namespace KMatchThree::ScriptTesting {
namespace {

// These records are joined to the hammer's and the goals' with commas, so the list neither begins
// nor ends with one. Header looks up Moves by its ID, and Script takes Bombs as its default bonus.
constexpr auto items = R"(
{type: KMatchThree.Core.LevelMovements, ID: Moves},
{type: KMatchThree.Core.BombsBonus, ID: Bombs, count: 8, bombs: {Bomb}, feedback: {type: Kovalt.LocalizedText, text: Bonus}})";

constexpr auto pages = R"(
{type: Page, ID: Field, defaultMode: 2},
{type: Page, ID: GoalsAreReached, defaultMode: 2},
{type: Page, ID: LevelComplete, defaultMode: 2},
{type: Page, ID: LevelFailed, defaultMode: 2})";

// Word finds the labels by the IDs given here and reads the one word, value, that their formats
// hold.
constexpr auto screen = R"(
FlowScreen:
  RectTransform: {anchor: fill}
  children:
    FastForward:
      position: [0, 700]
      RectTransform: {size: 200}
      ImageView: {}
      Button: {id: Field.FastForward}
      ContentAnimator: {clips: {Show: {length: 0.2}, Hide: {length: 0.2}}}
    Reason: {Label: {}, LabelFormat: {id: LevelFailed.Reason, format: "{value}"}}
    Score: {Label: {}, LabelFormat: {id: Score, format: "{value}"}}
    World: {Label: {}, LabelFormat: {id: WorldName, format: "{value}"}}
    Number: {Label: {}, LabelFormat: {id: LevelNumber, format: "{value}"}}
    Star1: {LevelCompleteStar: {number: 1}, ContentAnimator: {clips: {Award: {length: 0.5}}}}
    Star2: {LevelCompleteStar: {number: 2}, ContentAnimator: {clips: {Award: {length: 0.5}}}}
    Twin2: {LevelCompleteStar: {number: 2}, ContentAnimator: {clips: {Award: {length: 0.5}}}}
    Star3: {LevelCompleteStar: {number: 3}, ContentAnimator: {clips: {Award: {length: 0.5}}}}
)";

} // namespace

ScriptFlow::ScriptFlow()
    : BoardGame(
          std::string(Hammer::item) + "," + GoalTesting::goalItems + "," + items,
          [this] {
              Hammer::Register();
              AddFile("clips/goals.yaml", GoalTesting::goalClips);
              AddFile("bodies/goals.yaml", GoalTesting::goalBodies);
              GameModule().AddClass<Catcher, LevelScriptNode>("Test.Catcher");
              AddFile("bodies/flow.yaml", screen);
          },
          {}, pages) {
    // The shipped screens of a level would answer to the IDs of this one's.
    ObjectAt("Screen/Level").Destroy();
    ObjectAt("Screen/LevelCards").Destroy();
    const Handle<SceneObject> results = AssetManager::Create("FlowScreen");
    results->SetParent(&ObjectAt("BoardScreen"));
    const Handle<SceneObject> goals = AssetManager::Create("PlainGoals");
    goals->SetParent(&ObjectAt("BoardScreen"));
    goals->Rectangle()->SetAnchoredPosition({200, -60});
    RunFrames();
}

std::shared_ptr<Level> ScriptFlow::LevelWith(int goal) const {
    Setup setup{.gameplay = "Hammer"};
    // With a goal of 0 adjust stays unset. Otherwise the number is captured by value, because the
    // function outlives this statement and is handed on to LevelOf.
    if (goal > 0)
        setup.adjust = [goal](Level& level) {
            // The goal is a new record made from the catalogue's item, with its colour and count
            // set for this level: LevelWith(3) asks for three items of colour 0.
            auto design =
                std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>("Fruits"));
            design->GetVariable<ColoredVariable>()->info = ItemColorInfo::ByID(0);
            design->GetVariable<CollectionSizeVariable>()->count = goal;
            level.extensions.push_back(std::move(design));
        };
    return LevelOf(rows, setup);
}

std::shared_ptr<LevelScriptOrdered> ScriptFlow::Header(int moves) const {
    auto script = std::make_shared<LevelScriptOrdered>();
    script->ID = "7";
    script->worldName = "Orchard";
    script->order = 7;
    SetColours(*script, {});
    // With 0 moves the script carries no limit at all, rather than a limit of 0, and MovesLeft
    // gives -1.
    if (moves > 0) {
        auto limit = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>("Moves"));
        limit->GetVariable<CountVariable>()->value = moves;
        script->extensions.push_back(std::move(limit));
    }
    return script;
}

std::shared_ptr<LevelScriptOrdered>
ScriptFlow::Script(int moves, int goal, LevelCompleteNode::CompleteType type, std::string bonus) {
    const auto script = Header(moves);
    const auto begin = std::make_shared<OnLaunchNode>();
    // The IDs must differ, as the stored form names each end of a connection by node ID and port.
    begin->id = 1;
    const auto build = std::make_shared<BuildLevelNode>();
    build->id = 2;
    build->level = LevelWith(goal);
    const auto complete = std::make_shared<LevelCompleteNode>();
    complete->id = 3;
    complete->completeType = type;
    complete->bonusID = std::move(bonus);
    script->AddNode(begin);
    script->AddNode(build);
    script->AddNode(complete);
    script->Connect(begin->outputPort, build->triggerPort);
    script->Connect(build->outputPort, complete->triggerPort);
    return Stored(script);
}

std::shared_ptr<LevelScriptOrdered>
ScriptFlow::Stored(const std::shared_ptr<LevelScriptOrdered>& script) {
    auto read = LevelScriptBase::Load<LevelScriptOrdered>(Serializator::ToTextData(*script), false);
    EXPECT_TRUE(read);
    // Reading drops a connection whose port does not exist and still returns a script, so a
    // non-null result is not enough. For a script made by Script the counts are 3 nodes and 2
    // connections.
    EXPECT_EQ(read->GetNodes().size(), script->GetNodes().size());
    EXPECT_EQ(read->Connections().size(), script->Connections().size());
    return read;
}

void ScriptFlow::Start(const std::shared_ptr<LevelScriptOrdered>& script) {
    Play(script);
    // The test of gameplay comes first because there is none until the board is built. A failed
    // assertion returns from Start only, and the calling test goes on.
    ASSERT_TRUE(FrameUntil([this] { return gameplay && IsSettled(); }, 600)) << Report();
}

int ScriptFlow::MovesLeft() const {
    const auto moves = space->GetContext()->Get<LevelMovements>();
    return moves ? moves->movesLeft : -1;
}

void ScriptFlow::Move(int2 cell) {
    Tap(cell);
    Settle();
}

std::string ScriptFlow::Word(std::string_view labelID) const {
    const Handle<LabelFormat> label = Behaviour::GetByID<LabelFormat>(labelID);
    // A missing label and a label whose word is unset give different texts, so a wrong ID does not
    // pass for an empty label.
    return label ? label->GetWord("value").value_or("") : "no label";
}

Handle<Button> ScriptFlow::FastForwardButton() const {
    return Behaviour::GetByID<Button>(LevelCompleteNode::fastForwardButton);
}

bool ScriptFlow::IsCurrent(std::string_view pageID) const {
    const auto page = Page::GetCurrent();
    return page && page->ID() == pageID;
}

} // namespace KMatchThree::ScriptTesting
