/*
 * Drives dialogues on the real level interface and checks characters, speech bubbles, the tap
 * button and the room that the board makes for them. The first tests run a dialogue's routines
 * directly, either to their end or step by step to look at them half way. The later ones build a
 * whole script of launch, board and dialogue nodes and play it in English and German. Throughout,
 * the board's rect time is 1 while it has made room and 0 when it is back, and pooled characters
 * and bubbles are watched through leases that turn empty once the instance is returned.
 */
#include "../script_probes.h"
#include "base/serialization/serializator.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/label.h"
#include "framework/animation/content_animator.h"
#include "framework/behaviours/button.h"
#include "framework/behaviours/object_tag.h"
#include "framework/bodies/asset_manager.h"
#include "framework/localization/localization.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/presentation/field_rect_controller.h"
#include "game/scripts/dialogue/dialogue.h"
#include "game/scripts/dialogue/dialogue_node.h"
#include "game/scripts/dialogue/instructions.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_script.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace KMatchThree {
namespace {

using Kovalt::Dialogues::Character;
using Kovalt::Dialogues::Dialogue;
using Kovalt::Dialogues::SpeachBubble;
using Side = Dialogue::Side;

// The shipped level interface with its dialogue stage, over a board area that the field rect
// controller moves, on a phone of 1080 x 1920.
class DialogueStage : public BoardGame {
protected:
    explicit DialogueStage(SystemLanguage language = SystemLanguage::English, bool draw = false)
        : BoardGame({}, {}, {.width = 1080, .height = 1920, .draw = draw, .language = language}) {
        // The controller joins the space before the page is shown, and sixty frames pass before a
        // test begins, so tests start from an interface that has had time to open.
        AddRects();
        Page::Get("Field")->Show();
        Frame(60);
    }

    // Kept apart from the constructor because the controller belongs to a space: a test that
    // changes to a new space has to add another.
    void AddRects() {
        rects = GameEntity::New<FieldRectController>();
        space->AddItem(rects);
    }

    // The space holds the dialogue too, so dropping the returned pointer does not end it; Kill()
    // or Release() does.
    std::shared_ptr<Dialogue> NewDialogue() {
        auto dialogue = GameEntity::New<Dialogue>();
        space->AddItem(dialogue);
        return dialogue;
    }

    // The routine runs to its first wait before this returns, so a test can check its immediate
    // effects without running a frame.
    RunningRoutine Run(Routine logic) { return space->coroutine.Run(std::move(logic)); }

    // Runs the routine to its end.
    void Complete(Routine logic, int budget = 240) {
        // The budget is in frames. A routine that is still running after it is a fatal failure,
        // which leaves this helper but not the test that called it.
        const RunningRoutine running = Run(std::move(logic));
        ASSERT_TRUE(FrameUntil([&] { return !running.IsRunning(); }, budget));
    }

    // Looked up by its ID on every call and dereferenced at once, so the page with the button has
    // to exist.
    static Button& TapButton() { return *Behaviour::GetByID<Button>(Dialogue::tapButtonID); }
    // The Show and Hide clips play on the side's anchor and not on the character. The anchor is
    // looked up anew each time, as another layout can bring another one.
    static Handle<ContentAnimator> AnchorClips(Side side) {
        return Dialogue::GetParent(side)->GetComponent<ContentAnimator>();
    }

    // Where the bubble's arrow ends, and where its speaker's mouth is, on the screen's canvas.
    static std::pair<Vector2, Vector2> ArrowTipAndMouth(const SpeachBubble& bubble) {
        const SceneObject& arrow = bubble.arrow->Object();
        // The arrow's size is in canvas units and its position in world units, so the length is
        // multiplied by the scale to find the tip, and both points are divided by it at the end.
        // With a scale of .01 a length of 50 is .5 in the world and 50 again in the result.
        const float scale = arrow.WorldScale().z;
        const float angle = glm::radians(arrow.Angle());
        const Vector2 base(arrow.Position());
        const Vector2 tip =
            base + Vector2(std::cos(angle), std::sin(angle)) * (bubble.arrow->Size().x * scale);
        return {tip / scale, Vector2(bubble.character->speachSource->Position()) / scale};
    }

    std::shared_ptr<FieldRectController> rects;
};

TEST_F(DialogueStage, AShownSideChangesHandsWithAClipOnlyForAnotherCharacter) {
    const auto dialogue = NewDialogue();
    Frame(40);
    EXPECT_EQ(rects->CurrentRectTime(), 1) << "The board makes room while a dialogue lives";
    Complete(dialogue->Show(Side::Left, "Hazel"));
    // The lease follows this one instance and not the side, so it turns empty when the instance
    // goes back to the pool, even if the same character is shown again.
    const Lease<Character> first = dialogue->Characters().at(Side::Left);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent.Get(), Dialogue::GetParent(Side::Left).Get());
    EXPECT_EQ(first->Object().Parent(), Dialogue::GetParent(Side::Left).Get());

    // The same character again: another instance at once, without a clip.
    RunningRoutine again = Run(dialogue->Show(Side::Left, "Hazel"));
    EXPECT_FALSE(first) << "The old instance went back to the pool";
    // Checked before any frame has run: the exchange happened in the first stretch of the routine,
    // so no clip can have started and ended unseen.
    EXPECT_FALSE(AnchorClips(Side::Left)->IsPlaying());
    ASSERT_TRUE(FrameUntil([&] { return !again.IsRunning(); }, 60));
    EXPECT_FALSE(AnchorClips(Side::Left)->IsPlaying());
    EXPECT_EQ(dialogue->Characters().at(Side::Left)->characterID, "Hazel");

    // Another character: the old one slides out, then the new one in.
    RunningRoutine other = Run(dialogue->Show(Side::Left, "Buzz"));
    EXPECT_TRUE(AnchorClips(Side::Left)->IsPlaying("Hide"));
    // The Show clip may only start when Hide is done, as both play on the same anchor; the new
    // character is in place when the routine ends.
    ASSERT_TRUE(FrameUntil([] { return AnchorClips(Side::Left)->IsPlaying("Show"); }, 60));
    ASSERT_TRUE(FrameUntil([&] { return !other.IsRunning(); }, 60));
    EXPECT_EQ(dialogue->Characters().at(Side::Left)->characterID, "Buzz");

    // A name without a template empties the side at once; hiding an empty side does nothing.
    Complete(dialogue->Show(Side::Left, "Nobody"));
    // The side is taken out of the map altogether, so a lookup with at() would fail from here on.
    EXPECT_FALSE(dialogue->Characters().contains(Side::Left));
    EXPECT_FALSE(AnchorClips(Side::Left)->IsPlaying());
    Complete(dialogue->Hide(Side::Left));

    // Releasing ends a dialogue that shows nobody. One with characters still on stage lives on,
    // which is how a chain of script nodes shares a single dialogue.
    dialogue->Release();
    EXPECT_FALSE(dialogue->IsAlive()) << "Nobody is shown";
    Frame(40);
    EXPECT_EQ(rects->CurrentRectTime(), 0);
}

TEST_F(DialogueStage, TheBubblesArrowFollowsItsSpeakerAlsoAfterAResize) {
    const auto dialogue = NewDialogue();
    Complete(dialogue->Show(Side::Left, "Hazel"));
    Complete(dialogue->Say(Side::Left, "Hello there"));
    const Lease<SpeachBubble> bubble = dialogue->Bubble();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->label->Text(), "Hello there");
    EXPECT_EQ(bubble->character.Get(), dialogue->Characters().at(Side::Left).Get());
    // Wider and back again, so the arrow has to be worked out anew both times. The three frames
    // after each resize let the layout settle before the arrow is measured.
    for (const auto& [width, height] : {std::pair{1080, 1920}, {1440, 1920}, {1080, 1920}}) {
        platform->Resize(width, height);
        Frame(3);
        ASSERT_TRUE(bubble->arrow->Object().IsActiveSelf());
        // Both points are in canvas units, like the arrow's offset, so they compare directly at
        // every width.
        const auto [tip, mouth] = ArrowTipAndMouth(*bubble);
        // The tip stops short of the mouth by the arrow's offset.
        EXPECT_NEAR(glm::distance(tip, mouth), bubble->arrowOffset, 2) << width;
        // Hazel stands below the bubble and to its left.
        EXPECT_GT(bubble->arrow->Object().Angle(), 180) << width;
        EXPECT_LT(bubble->arrow->Object().Angle(), 270) << width;
    }

    // A new line takes the old bubble away first; said from an empty side, it has no arrow.
    Complete(dialogue->Say(Side::Right, "Who said that?"));
    EXPECT_FALSE(bubble) << "The first bubble went back to the pool";
    ASSERT_TRUE(dialogue->Bubble());
    // Nobody stands on the right, so the bubble has no speaker to point at and its arrow is
    // switched off.
    EXPECT_FALSE(dialogue->Bubble()->character);
    EXPECT_FALSE(dialogue->Bubble()->arrow->Object().IsActiveSelf());
}

TEST(SpeachBubbleArrow, PointsCounterClockwiseAndVanishesNearItsSpeaker) {
    // The result lies between 0 and 360 degrees, so a vector down to the right gives 315 and not
    // -45.
    for (const auto& [vector, angle] : {std::pair{Vector2(1, 0), 0.f},
                                        {Vector2(0, 1), 90.f},
                                        {Vector2(-1, 0), 180.f},
                                        {Vector2(0, -1), 270.f},
                                        {Vector2(1, -1), 315.f}})
        EXPECT_NEAR(SpeachBubble::GetArrowAngle(vector), angle, 1e-3) << vector.x << vector.y;
}

TEST_F(DialogueStage, TheArrowHidesWithinItsOffsetOfTheSpeaker) {
    const auto dialogue = NewDialogue();
    // The side is empty, so no speaker moves the arrow and the calls below alone decide its shape.
    Complete(dialogue->Say(Side::Left, "Hm"));
    SpeachBubble& bubble = *dialogue->Bubble();
    const float scale = bubble.arrow->Object().WorldScale().z;
    // The vector is in world units, hence the scale. The arrow's length is the distance less the
    // offset: .05 is too short to show, while 50 beyond the offset gives a length of 50.
    bubble.ApplyArrow(Vector2(0, -(bubble.arrowOffset + .05f) * scale));
    EXPECT_FALSE(bubble.arrow->Object().IsActiveSelf());
    bubble.ApplyArrow(Vector2(0, -(bubble.arrowOffset + 50) * scale));
    EXPECT_TRUE(bubble.arrow->Object().IsActiveSelf());
    EXPECT_NEAR(bubble.arrow->Size().x, 50, 1e-2);
    EXPECT_NEAR(bubble.arrow->Object().Angle(), 270, 1e-2);

    // Far from its speaker the tail broadens with its length, but no more than the bubble that
    // hides its base can hold; near it, it keeps its drawn height.
    const float drawn = bubble.arrow->Size().y;
    // The height may grow to three quarters of the bubble's own height.
    const float most = bubble.Object().Rectangle()->Size().y * .75f;
    ASSERT_GT(bubble.arrowSpread, 0);
    // Makes sure that a distance of 300 stays below the cap; otherwise the next check would
    // measure the cap and not the growth.
    ASSERT_GT(most, (300 - bubble.arrowOffset) * bubble.arrowSpread);
    bubble.ApplyArrow(Vector2(0, -300 * scale));
    EXPECT_NEAR(bubble.arrow->Size().y, (300 - bubble.arrowOffset) * bubble.arrowSpread, 1e-2);
    // Ten times the distance would ask for more than the bubble can hide, so the cap applies.
    bubble.ApplyArrow(Vector2(0, -3000 * scale));
    EXPECT_NEAR(bubble.arrow->Size().y, most, 1e-2);
    // Back near the speaker the drawn height returns: each call works from the drawn size and not
    // from what the last call left.
    bubble.ApplyArrow(Vector2(0, -(bubble.arrowOffset + 50) * scale));
    EXPECT_NEAR(bubble.arrow->Size().y, drawn, 1e-2);
}

// The board moves back after the dialogue has gone, with nothing else holding it.
TEST_F(DialogueStage, TheBoardMovesBackAfterTheLastHoldOnTheDialogueIsGone) {
    auto dialogue = NewDialogue();
    // Waits until the board has made its room and the dialogue is idle, so the way back starts
    // from a full 1 with no action in progress.
    ASSERT_TRUE(
        FrameUntil([&] { return rects->CurrentRectTime() == 1 && !dialogue->IsActing(); }, 240));
    const std::weak_ptr<Dialogue> gone = dialogue;
    dialogue->Kill();
    // Drops the test's own hold. The controller is already animating without a frame in between,
    // and it has to finish without the dialogue.
    dialogue.reset();
    ASSERT_TRUE(rects->IsAnimating());
    ASSERT_TRUE(FrameUntil([&] { return !rects->IsAnimating(); }, 240));
    EXPECT_EQ(rects->CurrentRectTime(), 0);
    Frame(2);
    // The weak pointer shows that nothing, the controller included, kept the dialogue after its
    // end.
    EXPECT_TRUE(gone.expired());
}

// A say hides the bubble shown so far and shows its own, which the pool may make of the very same
// object. A hide that was waiting on that bubble beside it must leave the new line alone.
TEST_F(DialogueStage, ALaterHideKeepsABubbleSaidSinceOnTheSamePooledObject) {
    const auto dialogue = NewDialogue();
    Complete(dialogue->Say(Side::Left, "One"));
    // Remembered to show below that the pool did hand out the same object for the second line;
    // with another object the late hide would prove nothing.
    const SceneObject* const pooled = &dialogue->Bubble()->Object();
    const RunningRoutine say = Run(dialogue->Say(Side::Right, "Two"));
    // Started while the first bubble is still going, so both routines wait on it and the hide can
    // resume after "Two" is up.
    const RunningRoutine hide = Run(dialogue->HideBubble());
    ASSERT_TRUE(FrameUntil([&] { return !say.IsRunning() && !hide.IsRunning(); }, 120));
    ASSERT_TRUE(dialogue->Bubble());
    EXPECT_EQ(&dialogue->Bubble()->Object(), pooled);
    EXPECT_EQ(dialogue->Bubble()->label->Text(), "Two");
    // The late hide did not switch off the object, which now carries the new line.
    EXPECT_TRUE(pooled->IsActiveInHierarchy());
}

TEST_F(DialogueStage, ATapGoesOnAndTheButtonLeavesWithEveryEndOfTheWait) {
    const auto dialogue = NewDialogue();
    RunningRoutine tap = Run(dialogue->TapToContinue());
    // Time for the button to appear; the routine has to be waiting still, as nothing has been
    // tapped.
    Frame(30);
    ASSERT_TRUE(TapButton().Object().IsActiveInHierarchy());
    EXPECT_TRUE(tap.IsRunning());
    GameTest::Tap(TapButton().Object());
    ASSERT_TRUE(FrameUntil([&] { return !tap.IsRunning(); }, 60));
    EXPECT_FALSE(TapButton().Object().IsActiveSelf());

    // A wait that is dropped, with its routine or its dialogue, takes the button and its
    // listener with it; a click afterwards reaches nothing of it.
    for (const bool stopRoutine : {true, false}) {
        // One round stops the routine and leaves its dialogue alive, the other kills the dialogue
        // under a running routine. Both must end the wait and put the button away.
        const auto waiting = NewDialogue();
        tap = Run(waiting->TapToContinue());
        Frame(30);
        ASSERT_TRUE(TapButton().Object().IsActiveSelf());
        if (stopRoutine)
            space->coroutine.Stop(tap);
        else
            waiting->Kill();
        Frame(2);
        EXPECT_FALSE(tap.IsRunning());
        EXPECT_FALSE(TapButton().Object().IsActiveSelf()) << stopRoutine;
        // The button is inactive and cannot be tapped, so the click is raised directly to reach
        // any listener left behind.
        TapButton().onClick.Raise();
        Frame();
    }
}

TEST_F(DialogueStage, AResizeMovesTheCharactersToTheAnchorsOfTheNewLayoutInTheirShownPose) {
    const auto dialogue = NewDialogue();
    Complete(dialogue->Show(Side::Left, "Hazel"));
    // A second place for the left, as a layout for wide screens would have it.
    SceneObject& shipped = *Dialogue::GetParent(Side::Left);
    // A sibling with the same tag and its own copy of the clips. Once the shipped anchor is
    // inactive, the lookup for the left side finds this one.
    SceneObject& wide = SceneObject::Create("WideLeft", shipped.Parent());
    wide.AddComponent<RectTransform>();
    auto& tag = wide.AddComponent<ObjectTag>();
    tag.tag = "Character.Left";
    // Adds the component to the tag lookup, so the tag has to be set before it.
    tag.Add();
    auto& clips = wide.AddComponent<ContentAnimator>();
    clips.clips = shipped.GetComponent<ContentAnimator>()->clips;
    shipped.SetActive(false);

    platform->Resize(1440, 1920);
    Frame(3);
    const Lease<Character> hazel = dialogue->Characters().at(Side::Left);
    ASSERT_TRUE(hazel);
    EXPECT_EQ(hazel->parent.Get(), &wide);
    EXPECT_EQ(hazel->Object().Parent(), &wide);
    EXPECT_TRUE(hazel->Object().IsActiveInHierarchy());
    // The new anchor has played no clip, so its position shows that the end of Show was applied to
    // it directly; otherwise Hazel would stand at the anchor's untouched place.
    EXPECT_NEAR(wide.Rectangle()->AnchoredPosition().x, 190, .5) << "posed at the end of its Show";
    // Puts the shipped anchor back and takes the extra one out of the tag lookup, so that the left
    // side has one anchor again.
    shipped.SetActive(true);
    tag.Remove();
}

TEST_F(DialogueStage, ALocalizedLineWithoutItsKeySaysTheLevelsFullKey) {
    auto script = std::make_shared<LevelScriptBase>();
    // The instruction finds the level's script through the context to build full keys, so it has
    // to be there before the line is said.
    space->GetContext()->SetArgument(script);
    const auto say = Serializator::FromTextData<Kovalt::Dialogues::Instruction>(
        "{type: Kovalt.Dialogues.SayInstruction, side: 1, localized: 1}");
    ASSERT_TRUE(say);
    const auto dialogue = NewDialogue();
    Complete(say->Logic(dialogue));
    ASSERT_TRUE(dialogue->Bubble());
    // With no key given the full key is built from an empty one, and as nothing is translated
    // under it, the label shows the key itself.
    EXPECT_EQ(dialogue->Bubble()->label->Text(), script->GetFullLocalizationKey(""));

    Localization::Content()->Set(script->GetFullLocalizationKey("hello"), "Good morning!");
    const auto hello = Serializator::FromTextData<Kovalt::Dialogues::Instruction>(
        "{type: Kovalt.Dialogues.SayInstruction, side: 0, localized: 1, localizationKey: hello}");
    // With a key and a translation stored under its full form, the same path gives the translated
    // line.
    Complete(hello->Logic(dialogue));
    EXPECT_EQ(dialogue->Bubble()->label->Text(), "Good morning!");
}

TEST(DialogueInstructions, ShortDetailsNameTheSideAndCutLongLines) {
    Kovalt::Dialogues::SayInstruction say;
    say.text = "Hello";
    EXPECT_EQ(say.GetShortDetails(), "Say Left: Hello");
    say.text = "Twelve chars";
    // Twelve characters are shown whole. From the thirteenth on the first twelve are kept and
    // three dots follow, so "Thirteen char" becomes "Thirteen cha...".
    EXPECT_EQ(say.GetShortDetails(), "Say Left: Twelve chars");
    say.text = "Thirteen char";
    EXPECT_EQ(say.GetShortDetails(), "Say Left: Thirteen cha...");
    // A localized line shows its key in braces; the text set above is then ignored, and the key is
    // reported for translation.
    say.localized = true;
    say.localizationKey = "hi";
    say.side = Side::RightBack;
    EXPECT_EQ(say.GetShortDetails(), "Say RightBack: {hi}");
    EXPECT_EQ(say.GetLocalizationKeys(), std::vector<std::string>{"hi"});
}

// A level whose script talks once its board stands: a start, the board, dialogue nodes, and a
// catcher after the last of them.
class DialogueLevel : public DialogueStage, public testing::WithParamInterface<SystemLanguage> {
protected:
    // Drawing is switched on here, unlike in the plain fixture, because these tests capture
    // pictures of the screen.
    DialogueLevel() : DialogueStage(GetParam(), true) {}

    static std::shared_ptr<Kovalt::Dialogues::CharacterShowInstruction> Show(Side side,
                                                                             std::string name) {
        auto show = std::make_shared<Kovalt::Dialogues::CharacterShowInstruction>();
        show->side = side;
        show->characterName = std::move(name);
        return show;
    }

    // Makes the instruction with its key only. The overload with two languages stores the words
    // for that key and has to be called as well.
    static std::shared_ptr<Kovalt::Dialogues::SayInstruction> Say(Side side, std::string key) {
        auto say = std::make_shared<Kovalt::Dialogues::SayInstruction>();
        say->side = side;
        say->localized = true;
        say->localizationKey = std::move(key);
        return say;
    }

    // The script, with a node for each list of instructions, in a chain.
    std::shared_ptr<ScriptTesting::Catcher>
    Script(std::vector<std::vector<std::shared_ptr<Kovalt::Dialogues::Instruction>>> nodes) {
        ScriptTesting::HandScript hand;
        SetColours(*hand.script, {});
        const auto begin = hand.Add<OnLaunchNode>();
        const auto build = hand.Add<BuildLevelNode>();
        build->level = LevelOf(rows, {});
        // The output that the next node hangs on. It starts at the board and moves along with each
        // node, so two lists give board, first node, second node, catcher; with no list the
        // catcher follows the board directly.
        const Port* last = &build->outputPort;
        for (auto& instructions : nodes) {
            const auto node = hand.Add<Kovalt::Dialogues::DialogueNode>();
            node->instructions = std::move(instructions);
            hand.script->Connect(*last, node->triggerPort);
            last = &node->outputPort;
        }
        hand.script->Connect(begin->outputPort, build->triggerPort);
        auto catcher = hand.CatcherAt(*last);
        // The keys of the lines are built from this script, so Script() has to run before a line's
        // words are stored or looked up.
        script = hand.script;
        return catcher;
    }

    void Say(std::string_view key, std::string_view english, std::string_view german) {
        // Only the words of the language under test are stored, under the level's full key.
        Localization::Content()->Set(
            script->GetFullLocalizationKey(key),
            std::string(GetParam() == SystemLanguage::German ? german : english));
    }

    // Null before the script's first dialogue node has begun and after the dialogue has ended.
    std::shared_ptr<Dialogue> Talking() const { return space->GetContext()->Get<Dialogue>(); }

    bool WaitsForTap(std::string_view line) const {
        const auto dialogue = Talking();
        // The pointer checks come first, as there may be no dialogue or no bubble yet. The line,
        // the button and a board at rest must all hold in the same frame, so a tap straight
        // afterwards meets a finished layout.
        return dialogue && dialogue->Bubble() && dialogue->Bubble()->label->Text() == line &&
               TapButton().Object().IsActiveInHierarchy() && !rects->IsAnimating();
    }

    void Picture(std::string_view name) {
        // Language and screen size are part of the name, so one name taken at two sizes gives two
        // pictures, such as dialogue_hazel_English_1080x1920 and dialogue_hazel_English_1440x1920.
        KeepPicture(platform->Capture(),
                    fmt::format("dialogue_{}_{}_{}x{}", name,
                                GetParam() == SystemLanguage::German ? "German" : "English",
                                platform->Screen().width, platform->Screen().height));
    }

    // The rectangle of the object in the world.
    static Rect Bounds(const SceneObject& object) {
        // Corners 0 and 2 lie on one diagonal, which is enough for an upright rectangle.
        const auto corners = object.Rectangle()->WorldCorners();
        return Rect::FromCorners(Vector2(corners[0]), Vector2(corners[2]));
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        // Strict comparisons, so rectangles that only touch do not overlap: 0 to 2 and 2 to 4
        // share an edge, and 2 < 2 is false.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }

    // The first move of the board, made by a finger: true when the board took it.
    bool SwapWorks() {
        const auto moves =
            std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay)->FindMoves().ToList();
        if (moves.empty())
            return false;
        // A swap that the board refuses does not add a turn, so the count tells an accepted move
        // from one that was merely tried.
        const int turns = gameplay->Turns();
        Swipe(moves.front().A, moves.front().B);
        Settle();
        return gameplay->Turns() == turns + 1;
    }

    std::vector<std::string> rows = {
        "R B G Y P O", //
        "O W N A C R", //
        "G Y P R B W", //
        "C A N W O Y", //
        "P R B G Y N", //
        "A O C N R B", //
    };
    std::shared_ptr<LevelScriptBase> script;
};

TEST_P(DialogueLevel, AChainOfNodesTalksBesideTheBoardAndGoesOnByTaps) {
    const auto catcher = Script({{Show(Side::Left, "Hazel"), Say(Side::Left, "hello"),
                                  std::make_shared<Kovalt::Dialogues::TapToContinueInstruction>()},
                                 {Show(Side::Right, "Buzz"), Show(Side::LeftBack, "Buzz"),
                                  Show(Side::RightBack, "Hazel"), Say(Side::Right, "reply"),
                                  std::make_shared<Kovalt::Dialogues::TapToContinueInstruction>()},
                                 {std::make_shared<Kovalt::Dialogues::ClearInstruction>()}});
    Say("hello", "Good morning! The strawberries are ripe. Shall we make jam today?",
        "Guten Morgen! Die Erdbeeren sind reif. Wollen wir heute Marmelade kochen?");
    Say("reply", "Buzz buzz! Swap two fruits to line up three of a kind.",
        "Summ summ! Tausche zwei Früchte, damit drei gleiche in einer Reihe stehen.");
    // Translated after the words are stored and before the level plays, so the waits below compare
    // with exactly what the label will show.
    const std::string hello = Localization::Translate(script->GetFullLocalizationKey("hello"));
    const std::string reply = Localization::Translate(script->GetFullLocalizationKey("reply"));
    Play(script);
    ASSERT_TRUE(FrameUntil([&] { return WaitsForTap(hello); }, 900)) << Report();
    // The clips of the characters and the bubble come to their ends.
    Frame(40);
    EXPECT_EQ(rects->CurrentRectTime(), 1) << "The board made room";
    const auto dialogue = Talking();
    EXPECT_EQ(dialogue->Bubble()->character.Get(), dialogue->Characters().at(Side::Left).Get());
    EXPECT_FALSE(dialogue->Bubble()->label->Overflows());
    Picture("hazel");
    platform->Resize(1440, 1920);
    // The line still waits for its tap during the resize, so the bubble, the arrow and the
    // characters have to be laid out anew while they are in use.
    Frame(30);
    EXPECT_TRUE(dialogue->Bubble()->arrow->Object().IsActiveSelf());
    Picture("hazel");
    platform->Resize(1080, 1920);
    Frame(30);

    GameTest::Tap(TapButton().Object());
    ASSERT_TRUE(FrameUntil([&] { return WaitsForTap(reply); }, 300)) << Report();
    Frame(40);
    EXPECT_EQ(dialogue, Talking()) << "Characters still shown keep the dialogue";
    EXPECT_EQ(dialogue->Bubble()->character.Get(), dialogue->Characters().at(Side::Right).Get());
    EXPECT_FALSE(dialogue->Bubble()->label->Overflows());
    // All four stand apart, below the bubble.
    ASSERT_EQ(dialogue->Characters().size(), 4);
    const Rect bubble = Bounds(dialogue->Bubble()->Object());
    for (const auto& [side, character] : dialogue->Characters()) {
        const Rect body = Bounds(*character->Object().Find("Body"));
        EXPECT_FALSE(Overlap(body, bubble)) << Dialogue::NameOf(side);
        for (const auto& [other, neighbour] : dialogue->Characters())
            if (other != side)
                EXPECT_FALSE(Overlap(body, Bounds(*neighbour->Object().Find("Body"))))
                    << Dialogue::NameOf(side) << " and " << Dialogue::NameOf(other);
    }
    Picture("buzz");

    GameTest::Tap(TapButton().Object());
    ASSERT_TRUE(FrameUntil([&] { return !catcher->pushes.empty(); }, 300)) << Report();
    // The last node clears the stage, which leaves nobody shown, so the dialogue ends before the
    // catcher's turn.
    EXPECT_FALSE(dialogue->IsAlive());
    // The catcher got one push, and it carries the same board that was built at the start: the
    // dialogue nodes pass it on.
    EXPECT_EQ(catcher->Boards(), std::vector{field});
    ASSERT_TRUE(FrameUntil([&] { return !rects->IsAnimating(); }, 120));
    EXPECT_EQ(rects->CurrentRectTime(), 0) << "The board came back";
    EXPECT_FALSE(TapButton().Object().IsActiveSelf());
    // The dialogue is over, so a finger's swap has to reach the board again.
    EXPECT_TRUE(SwapWorks());
}

// The dialogue does not stop the turn loop: while a line waits for its tap, the board comes to
// wait for the player's move, and nothing of the dialogue keeps the pages animating. This board
// has no move, so the turn loop first shuffles it and shows its feedback, with the line already
// up: the wait for the turn loop's wait task lets the dialogue in before that.
TEST_P(DialogueLevel, ALineWaitingForItsTapLeavesTheBoardWaitingForTheMove) {
    Script({{Show(Side::Left, "Hazel"), Say(Side::Left, "hello"),
             std::make_shared<Kovalt::Dialogues::TapToContinueInstruction>()}});
    Say("hello", "Wait for me!", "Warte auf mich!");
    Play(script);
    const std::string hello = Localization::Translate(script->GetFullLocalizationKey("hello"));
    // The line has to be up first. The second wait then shows that the turn loop reaches the
    // player's move with no tap given.
    ASSERT_TRUE(FrameUntil([&] { return WaitsForTap(hello); }, 900)) << Report();
    ASSERT_TRUE(FrameUntil([&] { return gameplay->IsWaitingForPlayerTurn(); }, 240)) << Report();
    EXPECT_TRUE(WaitsForTap(hello));
    EXPECT_TRUE(dynamic_cast<const WaitTask*>(gameplay->GetCurrentTask().get())) << Report();
    EXPECT_FALSE(Page::IsAnimating());
    // A dialogue that held the turn loop with a task of its own would show up here.
    EXPECT_FALSE(gameplay->HasExternalTasks());
}

TEST_P(DialogueLevel, LeavingInMidDialogueLeavesTheNextLevelPlayable) {
    Script({{Show(Side::Left, "Hazel"), Say(Side::Left, "hello"),
             std::make_shared<Kovalt::Dialogues::TapToContinueInstruction>()}});
    Say("hello", "Wait for me!", "Warte auf mich!");
    Play(script);
    ASSERT_TRUE(FrameUntil(
        [&] {
            return WaitsForTap(Localization::Translate(script->GetFullLocalizationKey("hello")));
        },
        900));
    // The anchor belongs to the page and not to the level's space, so it is still there to be
    // looked at after the space has gone.
    const Handle<SceneObject> left = Dialogue::GetParent(Side::Left);

    // As the level run goes: its space is destroyed, and the next level gets a new one.
    NewSpace();
    // No frame has run since the change of space, so the button went away with the old one and not
    // by a later update.
    EXPECT_FALSE(TapButton().Object().IsActiveSelf());
    // The old controller went with its space; the new level needs its own to place the board.
    AddRects();
    Frame(60);
    // Characters go back to a pool, so a child may remain under the anchor as long as it is
    // inactive.
    for (const SceneObject* child : left->Children())
        EXPECT_FALSE(child->IsActiveSelf()) << child->name << " stayed on the stage";
    // The next level's board, with a row of three one swap away.
    Build({
        "Y P O B G W", //
        "B G Y P O A", //
        "O B G Y P C", //
        "P O B G Y N", //
        "W A C N R B", //
        "R R G R B O", //
    });
    // The last row reads R R G R, and swapping its third and fourth cells lines up three.
    EXPECT_TRUE(SwapWorks());
}

TEST_P(DialogueLevel, ANodeWithoutInstructionsPassesOnAtOnce) {
    // One node with an empty list, not a script without dialogue nodes.
    const auto catcher = Script({{}});
    int attention = 0;
    // Subscribed before the level plays, so the board's own call is counted and a second one from
    // the empty node would show.
    const Subscription watch = scriptEvents->onPlayerAttention.Subscribe([&] { ++attention; });
    Play(script);
    ASSERT_TRUE(FrameUntil([&] { return !catcher->pushes.empty(); }, 900)) << Report();
    EXPECT_FALSE(Talking());
    EXPECT_EQ(attention, 1) << "only the board's own call for the player";
}

// The prefix is left empty, so the language alone tells the two runs of each test apart.
INSTANTIATE_TEST_SUITE_P(, DialogueLevel,
                         testing::Values(SystemLanguage::English, SystemLanguage::German),
                         [](const auto& info) {
                             return info.param == SystemLanguage::German ? "German" : "English";
                         });

} // namespace
} // namespace KMatchThree
