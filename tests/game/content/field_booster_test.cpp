#include "base/utilities/scene_extensions.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/label.h"
#include "framework/animation/content_animator.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/pages/page.h"
#include "framework/scroll/virtualized_scroll.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_time.h"
#include "framework/store/inventory.h"
#include "game/board/content_info.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/content/chip.h"
#include "game/content/field_booster.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/meta/puzzle_space.h"
#include "game/presentation/field_rect_controller.h"
#include "game/scripts/level_script.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// A shuffle whose animation cannot be shown, so it never calls "Open".
constexpr auto items = R"(
{type: KMatchThree.Core.ShuffleBooster, ID: QuietShuffle, iconName: BoosterShuffle,
 buttonName: FieldBoosterItem},
{type: KMatchThree.Core.FieldBoosterSetAll, ID: EveryFieldBooster})";
constexpr auto pages = "{type: Page, ID: Store, defaultMode: 2}";

// The shipped swap mode on a board without a line, played in a level space under the shipped level
// screen, whose list shows every field booster of the catalogue.
class FieldBoosters : public BoardGame {
protected:
    explicit FieldBoosters(HeadlessOptions options = {}) : BoardGame(items, {}, options, pages) {
        // The pause page pauses a level's space, which a plain test space is not.
        space->Destroy();
        Frame();
        space = Space::Create<Meta::PuzzleSpace>();
        space->GetContext()->SetArgument(scriptEvents);
        space->SetEnabled(true);
        const auto camera = SpaceCamera::New<SpaceCamera>("SpaceCamera");
        space->AddItem(camera);
        cameraOperator = GameEntity::New<CameraOperator>();
        cameraOperator->allowToMove = false;
        cameraOperator->allowToZoom = false;
        cameraOperator->allowToRotate = false;
        space->AddItem(cameraOperator);
        rects = GameEntity::New<FieldRectController>();
        space->AddItem(rects);
        Page::Get("Field")->Show();
        // Room for the test's third booster beside the catalogue's two.
        for (const auto& list : Behaviour::GetAllByID<VirtualizedScroll>("FieldBoosterList"))
            list->Object().Rectangle()->SetSize({700, 216});
        Frame(30);

        // The filler repeats every six cells along a row and every three along a column.
        constexpr std::string_view filler = "POCWNA";
        std::vector<std::string> rows(6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                rows[static_cast<std::size_t>(5 - y)] +=
                    filler[static_cast<std::size_t>((x + 2 * y) % 6)];
        Build(rows, {.adjust = [](Level& level) {
                  level.extensions.push_back(std::make_shared<ContentInfo>(
                      LevelContent::GetItem<LevelContent>("EveryFieldBooster")));
              }});
        Settle();
        Frame(60);
    }

    static int Held(std::string_view id) { return Inventory::Get()->GetItemCount(id); }

    std::shared_ptr<FieldBooster> Booster(std::string_view id) const {
        for (const auto& booster : field->GetContext()->GetAll<FieldBooster>())
            if (booster->ID() == id)
                return booster;
        return nullptr;
    }

    // The list items that show boosters.
    static std::vector<Handle<BoosterButton>> Items() {
        std::vector<Handle<BoosterButton>> found;
        for (const auto& list : Behaviour::GetAllByID<VirtualizedScroll>("FieldBoosterList"))
            for (const auto& item : list->Object().GetComponentsInChildren<BoosterButton>())
                if (item->booster)
                    found.push_back(item);
        return found;
    }

    void Press(std::string_view id) {
        for (const auto& item : Items())
            if (item->booster->ID() == id)
                return GameTest::Tap(item->Object());
        ADD_FAILURE() << "No list item shows " << id;
    }

    static FieldBoosterUI& Panel() { return *Behaviour::Get<FieldBoosterUI>(); }
    static Handle<SceneObject> PanelPart(std::string_view name) {
        const Handle<SceneObject> body = GetChildByName(Panel().Object(), "Body");
        return name == "Body" ? body : GetChildByName(*body, name);
    }
    static bool PanelShows() { return PanelPart("Body")->IsActiveInHierarchy(); }

    bool IsIdle(std::string_view id) const {
        const auto booster = Booster(id);
        return booster->state == FieldBooster::State::None && !booster->busy;
    }

    // Frames until the booster stands activated with its panel shown.
    void WaitActive(std::string_view id) {
        ASSERT_TRUE(FrameUntil(
            [&] {
                return Booster(id)->IsActivated() && Panel().booster == Booster(id) &&
                       !Panel().busy && !rects->IsAnimating();
            },
            300))
            << id << " did not come to work";
    }

    // The first move of the swap mode, made by a finger: true when the board took it.
    bool SwapWorks() {
        const auto moves =
            std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay)->FindMoves().ToList();
        if (moves.empty())
            return false;
        const int turns = gameplay->Turns();
        Swipe(moves.front().A, moves.front().B);
        Settle();
        return gameplay->Turns() == turns + 1;
    }

    std::shared_ptr<FieldRectController> rects;
};

// The lollipop is spent as the slot is chosen, and its strike hits that slot as the player's own
// hand would, inside the matching pass, which counts no move.
TEST_F(FieldBoosters, LollipopHitsTheTappedSlotInsideAMatchingPass) {
    Inventory::Get()->EarnItems("Lollipop", 2);
    Press("Lollipop");
    WaitActive("Lollipop");
    EXPECT_THAT(Panel().desctiption->Text(), testing::HasSubstr("lollipop"));
    EXPECT_EQ(rects->CurrentRectTime(), 1) << "The board made no room for the panel";

    const auto chip = ChipAt({2, 2});
    bool hitInPass = false;
    const Subscription watch =
        field->Events()->onSlotContentDestroyed.Subscribe([&](SlotContent& content) {
            if (&content == chip.get())
                hitInPass = MatchingPool::Get(*field->GetContext())->IsOpen();
        });
    const int turns = gameplay->Turns();
    Tap({2, 2});
    EXPECT_EQ(Held("Lollipop"), 1);
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("Lollipop"); }, 600));
    Settle();
    EXPECT_TRUE(hitInPass);
    EXPECT_EQ(gameplay->Turns(), turns);
    EXPECT_FALSE(PanelShows());
    EXPECT_EQ(rects->CurrentRectTime(), 0);
    EXPECT_TRUE(SwapWorks()) << "The controls did not come back";
}

// A tap on nothing, or before the booster is chosen, spends nothing; cancelling by the panel's
// button or by the booster again gives the board back as it was.
// The panel's button may also be pressed while the panel still comes in. Where the board makes no
// room for the panel, the booster is put back before the panel is in, and the panel goes all the
// same.
TEST_F(FieldBoosters, CancellingSpendsNothingAndGivesTheControlsBack) {
    enum class Way { Panel, Booster, PanelAtOnce, PanelAtOnceWithoutRoom };
    for (const Way way :
         {Way::Panel, Way::Booster, Way::PanelAtOnce, Way::PanelAtOnceWithoutRoom}) {
        SCOPED_TRACE(static_cast<int>(way));
        if (way == Way::PanelAtOnceWithoutRoom)
            rects->Kill();
        Inventory::Get()->EarnItems("Lollipop", 1);
        const int held = Held("Lollipop");
        const auto grid = Grid();
        Press("Lollipop");
        const bool atOnce = way == Way::PanelAtOnce || way == Way::PanelAtOnceWithoutRoom;
        if (!atOnce) {
            WaitActive("Lollipop");
            // Left of the board, out of the reach of its nearest slot.
            const Play::Finger finger(*platform, [this](int frames) { Frame(frames); });
            finger.Tap(ScreenPoint(Vector2(-1.1f, 2)), 5);
            EXPECT_TRUE(Booster("Lollipop")->IsActivated());
        } else {
            ASSERT_TRUE(FrameUntil([&] { return PanelShows(); }, 60));
        }
        if (way == Way::Booster)
            Press("Lollipop");
        else
            GameTest::Tap(*PanelPart("Cancel"));
        if (atOnce)
            EXPECT_TRUE(Panel().busy) << "The panel was in already";
        ASSERT_TRUE(FrameUntil([&] { return IsIdle("Lollipop") && !Panel().busy; }, 600));
        EXPECT_EQ(Held("Lollipop"), held);
        EXPECT_EQ(Grid(), grid);
        EXPECT_FALSE(PanelShows());
        EXPECT_EQ(rects->CurrentRectTime(), 0);
        EXPECT_TRUE(SwapWorks()) << "The controls did not come back";
    }
}

// The level space is paused while the chips are on their way in: they wait, and once it goes on,
// every chip comes out to a slot of its own and the board is whole again.
TEST_F(FieldBoosters, ShuffleEndsWithTheBoardWholeAlsoWhenPausedInMidFlight) {
    Inventory::Get()->EarnItems("Shuffle", 1);
    const auto grid = Grid();
    const auto chips = Chips();
    const int turns = gameplay->Turns();
    Press("Shuffle");
    WaitActive("Shuffle");
    Tap({0, 0});
    const auto flying = [&] {
        return std::ranges::any_of(chips, [](const auto& chip) {
            return chip->Position() != chip->GetSlotModule()->Position();
        });
    };
    ASSERT_TRUE(FrameUntil(flying, 120));

    Page::Get("Pause")->Show();
    ASSERT_TRUE(FrameUntil([&] { return space->time->Delta() == 0; }, 120));
    std::vector<Vector2> places;
    for (const auto& chip : chips)
        places.push_back(chip->Position());
    Frame(180);
    for (std::size_t i = 0; i < chips.size(); ++i)
        EXPECT_EQ(chips[i]->Position(), places[i]) << "A chip flew on in the pause";

    Page::Get("Field")->Show();
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("Shuffle"); }, 1200));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Held("Shuffle"), 0);
    EXPECT_EQ(gameplay->Turns(), turns);
    EXPECT_NE(Grid(), grid);
    for (const auto& row : Grid())
        EXPECT_THAT(row, testing::Not(testing::HasSubstr("_")));
    for (const auto& chip : chips) {
        EXPECT_TRUE(chip->IsEnabled());
        EXPECT_EQ(chip->Position(), chip->GetSlotModule()->Position());
    }
}

// Each chip waits up to 0.3 s and flies for 1 or 1.5 s of the level's clock, however often the
// board steps in a frame.
TEST_F(FieldBoosters, ShuffledChipsFlyIntoTheSwirlForASecondOrMore) {
    Inventory::Get()->EarnItems("Shuffle", 1);
    const auto chips = Chips();
    Press("Shuffle");
    WaitActive("Shuffle");
    Tap({0, 0});
    const auto centre = Booster("Shuffle")->Position();
    const auto moved = [&] {
        return std::ranges::any_of(chips, [](const auto& chip) {
            return chip->Position() != chip->GetSlotModule()->Position();
        });
    };
    ASSERT_TRUE(FrameUntil(moved, 120));
    const float start = space->time->AbsoluteTime();
    ASSERT_TRUE(FrameUntil(
        [&] {
            return std::ranges::all_of(
                chips, [&](const auto& chip) { return chip->Position() == centre; });
        },
        240));
    const float flight = space->time->AbsoluteTime() - start;
    EXPECT_GE(flight, 1.f);
    EXPECT_LE(flight, 1.85f);
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("Shuffle"); }, 1200));
}

// Without an animation nothing ever calls "Open": the shuffle still ends and leaves no chip
// hidden.
TEST_F(FieldBoosters, ShuffleWithoutItsAnimationStillEnds) {
    Inventory::Get()->EarnItems("QuietShuffle", 1);
    Press("QuietShuffle");
    WaitActive("QuietShuffle");
    Tap({3, 3});
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("QuietShuffle"); }, 1200));
    ASSERT_TRUE(Settle());
    for (const auto& chip : Chips())
        EXPECT_TRUE(chip->IsEnabled());
}

// A board that refuses to be shuffled still sees the chips fly in and out, each back to its own
// slot, and the booster is not spent.
TEST_F(FieldBoosters, ARefusedShuffleStillShowsAndSpendsNothing) {
    Inventory::Get()->EarnItems("Shuffle", 1);
    const auto locker = std::make_shared<int>();
    gameplay->shuffleLockers.push_back(locker);
    const auto grid = Grid();
    const auto chips = Chips();
    Press("Shuffle");
    WaitActive("Shuffle");
    Tap({0, 0});
    ASSERT_TRUE(FrameUntil(
        [&] {
            return std::ranges::any_of(chips, [](const auto& chip) {
                return chip->Position() != chip->GetSlotModule()->Position();
            });
        },
        120));
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("Shuffle"); }, 1200));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Held("Shuffle"), 1);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Chips(), chips);
}

// Keeps the board's matching pass going from the moment it opens until told to let go.
Routine HoldThePass(std::shared_ptr<MatchingPool> pool, std::shared_ptr<bool> letGo) {
    co_yield pool->WaitOpen();
    const MatchingPool::Lease ticket = pool->Use();
    while (!*letGo)
        co_yield NextStep;
}

// A slot chosen while the board still resolves something, and not waiting for a move, ends the
// booster without a blow and without spending it.
TEST_F(FieldBoosters, ASlotChosenOutsideThePlayersTurnEndsItUnspent) {
    Inventory::Get()->EarnItems("Lollipop", 1);
    const auto grid = Grid();
    Press("Lollipop");
    WaitActive("Lollipop");
    const auto letGo = std::make_shared<bool>(false);
    const auto pool = MatchingPool::Get(*field->GetContext());
    const RunningRoutine holding = field->coroutine.Run(HoldThePass(pool, letGo));
    gameplay->NextTask<MatchingTask>();
    ASSERT_TRUE(FrameUntil([&] { return pool->IsOpen(); }, 60));
    Tap({2, 2});
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("Lollipop") && !Panel().busy; }, 600));
    EXPECT_EQ(Held("Lollipop"), 1);
    EXPECT_EQ(Grid(), grid);
    *letGo = true;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Grid(), grid);
    EXPECT_TRUE(SwapWorks()) << "The controls did not come back";
}

// The last one was spent elsewhere while the booster waited for its slot: the tap does nothing.
TEST_F(FieldBoosters, OneNoLongerHeldWhenItsSlotIsChosenLeavesTheBoardAsItWas) {
    Inventory::Get()->EarnItems("Lollipop", 1);
    const auto grid = Grid();
    Press("Lollipop");
    WaitActive("Lollipop");
    Inventory::Get()->SpendItems("Lollipop", 1);
    Tap({2, 2});
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("Lollipop") && !Panel().busy; }, 600));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Grid(), grid);
    EXPECT_FALSE(PanelShows());
    EXPECT_TRUE(SwapWorks()) << "The controls did not come back";
}

TEST_F(FieldBoosters, OneThatIsNotHeldOpensTheStore) {
    ASSERT_EQ(Held("Lollipop"), 0);
    Press("Lollipop");
    Frame(30);
    EXPECT_EQ(Page::GetCurrent()->ID(), "Store");
    EXPECT_FALSE(Booster("Lollipop")->IsWorking());
}

// Two boosters pressed while a third works: the one pressed last waits for the second, not for the
// first, which has been idle in between and is pressed again. None waits for ever.
TEST_F(FieldBoosters, NoTwoActivationsWaitForEachOther) {
    for (const char* id : {"Lollipop", "Shuffle", "QuietShuffle"})
        Inventory::Get()->EarnItems(id, 1);
    Press("Lollipop");
    WaitActive("Lollipop");
    Press("Shuffle");
    Press("QuietShuffle");
    ASSERT_TRUE(FrameUntil([&] { return !Booster("Lollipop")->busy; }, 600));
    Press("Lollipop");
    ASSERT_TRUE(FrameUntil([&] { return Booster("QuietShuffle")->IsActivated(); }, 900))
        << "The last pressed waits for one that waits for it";
    Panel().Cancel();
    ASSERT_TRUE(FrameUntil([&] { return Booster("Lollipop")->IsActivated(); }, 900));
    Panel().Cancel();
    ASSERT_TRUE(FrameUntil(
        [&] { return IsIdle("Lollipop") && IsIdle("Shuffle") && IsIdle("QuietShuffle"); }, 900));
    EXPECT_EQ(Held("Lollipop") + Held("Shuffle") + Held("QuietShuffle"), 3);
}

// A board that goes while a booster works, by a kill without a slide, leaves no booster in the
// lists, no room beside the board and a panel that stands hidden, however far it had come, and
// nothing is given back.
class FieldBoostersOfAGoneBoard : public FieldBoosters {
protected:
    void KillWhileWorking(bool panelShown) {
        Inventory::Get()->EarnItems("Lollipop", 2);
        Press("Lollipop");
        if (panelShown)
            WaitActive("Lollipop");
        else
            ASSERT_TRUE(Panel().busy);
        field->Kill();
        Frame(60);
        EXPECT_TRUE(Items().empty());
        EXPECT_EQ(Panel().booster, nullptr);
        EXPECT_FALSE(Panel().busy);
        EXPECT_FALSE(PanelShows());
        EXPECT_FALSE(Page::HasActiveAnimations()) << "A page token was left behind";
        EXPECT_EQ(rects->CurrentRectTime(), 0);
        EXPECT_EQ(Held("Lollipop"), 2);
    }
};

TEST_F(FieldBoostersOfAGoneBoard, WithThePanelShown) {
    KillWhileWorking(true);
}

TEST_F(FieldBoostersOfAGoneBoard, WhileThePanelComesIn) {
    KillWhileWorking(false);
}

// The level's screen at the phone's and a tablet's shape, in both languages: the list below the
// board, the lollipop's panel in the room that the board has made, and the shuffle's swirl.
struct Screen {
    int width;
    SystemLanguage language;
};

class FieldBoosterPictures : public FieldBoosters, public testing::WithParamInterface<Screen> {
protected:
    FieldBoosterPictures()
        : FieldBoosters({.width = GetParam().width,
                         .height = 1920,
                         .draw = true,
                         .language = GetParam().language}) {}

    void Keep(std::string_view what) {
        KeepPicture(
            platform->Capture(),
            fmt::format("field_boosters_{}_{}x1920_{}", what, GetParam().width,
                        GetParam().language == SystemLanguage::German ? "German" : "English"));
    }
};

TEST_P(FieldBoosterPictures, ShowTheListThePanelAndTheSwirl) {
    Inventory::Get()->EarnItems("Lollipop", 3);
    Inventory::Get()->EarnItems("Shuffle", 1);
    Frame(30);
    Keep("list");
    Press("Lollipop");
    WaitActive("Lollipop");
    Frame(30);
    Keep("lollipop");
    EXPECT_FALSE(Panel().desctiption->Overflows());
    const Handle<Label> cancel = PanelPart("Cancel")->GetComponentInChildren<Label>();
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->Overflows());
    Tap({2, 2});
    // The strike.
    Frame(20);
    Keep("strike");
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("Lollipop"); }, 600));
    ASSERT_TRUE(Settle());

    Press("Shuffle");
    WaitActive("Shuffle");
    Tap({0, 0});
    Frame(70);
    Keep("swirl");
    ASSERT_TRUE(FrameUntil([&] { return IsIdle("Shuffle"); }, 1200));
}

INSTANTIATE_TEST_SUITE_P(Screens, FieldBoosterPictures,
                         testing::Values(Screen{1080, SystemLanguage::English},
                                         Screen{1080, SystemLanguage::German},
                                         Screen{1440, SystemLanguage::English},
                                         Screen{1440, SystemLanguage::German}));

} // namespace
} // namespace KMatchThree
