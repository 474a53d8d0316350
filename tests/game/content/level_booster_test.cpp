#include "base/serialization/serializator.h"
#include "base/utilities/scene_extensions.h"
#include "engine/app/frame_time.h"
#include "engine/math/rect.h"
#include "engine/text/label.h"
#include "framework/behaviours/button.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/pages/page.h"
#include "framework/routines/coroutine_core.h"
#include "framework/scroll/virtualized_scroll.h"
#include "framework/store/inventory.h"
#include "framework/store/store_good.h"
#include "framework/store/store_list.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/content/level_booster.h"
#include "game/content/node_bomb.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/level_gameplay.h"
#include "game/meta/initial_point.h"
#include "game/meta/puzzle_space.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/support/board_game.h"
#include "tests/support/game_test.h"
#include "tests/support/space_fixture.h"

#include <gmock/gmock.h>

#include <optional>

namespace KMatchThree {
namespace {

using testing::ElementsAre;

// A bomb that the bombs booster placed, and when, in engine time.
struct Placed {
    std::shared_ptr<NodeBomb> bomb;
    double time;
    // What the turn loop was doing.
    bool heldByATask;
};

// The shipped game on a phone, with the levels of the shipped list. It notes the pages shown, the
// bombs that join the level's space and the boosters spent.
class LevelBoosterRun : public GameTest {
protected:
    explicit LevelBoosterRun(bool withPages = true) {
        FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
        if (!withPages)
            AddData("Pages", "{items: {{type: Page, ID: Title, storageElementFlags: 2}, "
                             "{type: Page, ID: Field}}}");
        LaunchGame();
        for (int frame = 0; frame < 120 && !Meta::InitialPoint::IsLevelsLoaded(); ++frame)
            RunFrames();
        pageWatch = Page::OnShow().Subscribe([this](const Page& page) {
            if (shown.empty() || shown.back() != page.ID())
                shown.push_back(page.ID());
        });
    }

    static Inventory& Held() { return *Inventory::Get(); }

    // Starts the level of that order of the first world, and frames until its first page after
    // "Loading" stands.
    void Start(int order) {
        const auto level = LevelWorld::All().at(0)->FindByOrder(order);
        ASSERT_TRUE(level);
        Meta::PuzzleSpace::Start(level);
        ASSERT_TRUE(FrameUntil(
            [] {
                return CurrentPage() != "Loading" && CurrentPage() != "Map" && !Page::IsAnimating();
            },
            1200));
        space = Space::Find<Meta::PuzzleSpace>();
        ASSERT_TRUE(space);
        spent = space->scriptEvents->onRedeemBooseter.Subscribe(
            [this](Booster& booster) { redeemed.push_back(booster.ID()); });
        joins = space->onAddItem.Subscribe([this](const std::shared_ptr<GameEntity>& item) {
            auto bomb = std::dynamic_pointer_cast<NodeBomb>(item);
            if (!bomb || bomb->ID() != BombsBooster::bombID)
                return;
            // The turn loop runs, and takes no move meanwhile.
            const auto board = space->GetContext()->Get<Field>();
            const auto turnLoop = board ? board->Gameplay() : nullptr;
            const bool held =
                turnLoop && turnLoop->IsPlaying() && !turnLoop->IsWaitingForPlayerTurn();
            placed.push_back({std::move(bomb), FrameTime::Now(), held});
        });
    }

    bool FrameUntil(const std::function<bool()>& condition, int budget) {
        for (int frame = 0; frame < budget; ++frame) {
            if (condition())
                return true;
            RunFrames();
        }
        return condition();
    }

    static std::string CurrentPage() { return Page::GetCurrent()->ID(); }

    // Offers the boosters of the set on a space of its own, and tells whether that ended in its
    // first step.
    static bool EndsAtOnce(std::string_view setID, std::vector<std::string> ids = {}) {
        const auto home = Space::Create<SpaceTesting::Orchard>();
        auto set = Clone(LevelContent::GetItem<LevelContent>(setID));
        if (!ids.empty()) {
            auto variable = std::make_shared<BoosterSetVariable>();
            variable->IDs = std::move(ids);
            set->SetupVariable(variable);
        }
        home->AddItem(set);
        CoroutineCore core;
        const auto offer = core.Run(LevelBooster::ShowLevelBoosters(home));
        const bool ended = !offer.IsRunning();
        home->Destroy();
        return ended;
    }

    // The list item of the booster of that ID on the page "Boosters".
    static Handle<BoosterButton> ItemOf(std::string_view id) {
        for (const Handle<VirtualizedScroll>& list :
             Behaviour::GetAllByID<VirtualizedScroll>(LevelBooster::boosterListID))
            for (SceneObject* const body : list->Object().Children())
                if (const Handle<BoosterButton> item = body->GetComponent<BoosterButton>();
                    item && item->booster && item->booster->ID() == id)
                    return item;
        return nullptr;
    }

    void Press(std::string_view id) {
        const Handle<BoosterButton> item = ItemOf(id);
        ASSERT_TRUE(item) << id;
        Tap(item->Object());
        RunFrames(30);
    }

    void Continue() {
        const auto buttons = Behaviour::GetAllByID<Button>(LevelBooster::waitButtonID);
        ASSERT_FALSE(buttons.empty());
        Tap(buttons.front()->Object());
    }

    // Frames until the board waits for the player's first move.
    bool Play() {
        return FrameUntil(
            [this] {
                const auto board = space->GetContext()->Get<Field>();
                return CurrentPage() == "Field" && board && board->Gameplay() &&
                       board->Gameplay()->IsWaitingForPlayerTurn();
            },
            1800);
    }

    std::vector<std::string> shown;
    std::shared_ptr<Meta::PuzzleSpace> space;
    std::vector<Placed> placed;
    std::vector<std::string> redeemed;

private:
    Subscription pageWatch;
    Subscription spent;
    Subscription joins;
};

TEST_F(LevelBoosterRun, ThePickedBombsBoosterTurnsThreeChipsIntoBombsWhileTheTurnLoopWaits) {
    Held().EarnItems("Bombs", 2);
    Start(10);
    ASSERT_EQ(CurrentPage(), "Boosters");
    const Handle<BoosterButton> item = ItemOf("Bombs");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->count->Text(), "2");
    EXPECT_FALSE(item->selected->IsActiveSelf());
    EXPECT_FALSE(space->GetContext()->Get<Field>()->Gameplay()->IsPlaying());

    Press("Bombs");
    EXPECT_TRUE(ItemOf("Bombs")->selected->IsActiveSelf());
    EXPECT_EQ(Held().GetItemCount("Bombs"), 2) << "picking spends nothing";
    Continue();
    ASSERT_TRUE(Play());

    ASSERT_EQ(placed.size(), 3u);
    for (const Placed& each : placed) {
        EXPECT_TRUE(each.heldByATask);
        EXPECT_EQ(each.bomb->emitType, SlotContent::EmitType::Script);
        ASSERT_TRUE(each.bomb->GetSlotModule());
        EXPECT_EQ(each.bomb->GetSlotModule()->Slot()->GetCurrentContent(), each.bomb);
    }
    EXPECT_NEAR(placed[1].time - placed[0].time, .2, .02);
    EXPECT_NEAR(placed[2].time - placed[1].time, .2, .02);
    EXPECT_EQ(Held().GetItemCount("Bombs"), 1);
    EXPECT_THAT(redeemed, ElementsAre("Bombs"));
    EXPECT_EQ(space->GetContext()->Get<Field>()->Gameplay()->Turns(), 0) << "no move was counted";
    EXPECT_THAT(shown, ElementsAre("Loading", "Boosters", "Field"));
}

TEST_F(LevelBoosterRun,
       APressOnABoosterWithNoneHeldOpensTheStoreAtItsPackAndASecondPressUnpicksOne) {
    Start(10);
    ASSERT_EQ(CurrentPage(), "Boosters");
    EXPECT_TRUE(ItemOf("Bombs")->empty->IsActiveSelf());
    EXPECT_FALSE(ItemOf("Bombs")->count->Object().IsActiveSelf());
    Press("Bombs");
    EXPECT_EQ(CurrentPage(), "Store");
    // The store's list comes to the pack of bombs, past the welcome gift, which holds one too.
    RunFrames(60);
    const Handle<StoreList> goods = Behaviour::Get<StoreList>();
    ASSERT_TRUE(goods);
    const std::string title =
        StoreItem::GetStorage().GetItemByID<StoreGood>("BombsPack")->LocalizatedName();
    const Rect view = GetWorldRect(*goods->Object().Rectangle());
    std::optional<Rect> row;
    for (const auto& good : goods->Object().GetComponentsInChildren<StoreGoodButton>())
        if (good->title && good->title->Text() == title)
            row = GetWorldRect(*good->Object().Rectangle());
    ASSERT_TRUE(row);
    EXPECT_NEAR(row->Center().y, view.Center().y, row->height / 2);

    // Its close button leads back to the choice.
    Tap(ObjectAt("Screen/Store/Safe/Stage/Window/Close"));
    RunFrames(30);
    ASSERT_EQ(CurrentPage(), "Boosters");
    EXPECT_FALSE(ItemOf("Bombs")->selected->IsActiveSelf());
    Held().EarnItems("Bombs", 1);
    RunFrames(30);
    Press("Bombs");
    EXPECT_TRUE(ItemOf("Bombs")->selected->IsActiveSelf());
    Press("Bombs");
    EXPECT_FALSE(ItemOf("Bombs")->selected->IsActiveSelf());
    Continue();
    ASSERT_TRUE(Play());
    EXPECT_TRUE(placed.empty());
    EXPECT_TRUE(redeemed.empty());
    EXPECT_EQ(Held().GetItemCount("Bombs"), 1);
}

TEST_F(LevelBoosterRun, NoOfferIsMadeWithoutASetOrWhenTheSetAdmitsNone) {
    EXPECT_FALSE(EndsAtOnce("LevelBoosterSetAll"));
    EXPECT_FALSE(EndsAtOnce("LevelBoosterSet", {"Bombs"}));
    EXPECT_TRUE(EndsAtOnce("LevelBoosterSet", {"Shuffle"}));
    EXPECT_TRUE(EndsAtOnce("FieldBoosterSetAll"));
}

class WithoutTheirPage : public LevelBoosterRun {
protected:
    WithoutTheirPage() : LevelBoosterRun(false) {}
};

TEST_F(WithoutTheirPage, BoostersAreNeverOffered) {
    EXPECT_TRUE(EndsAtOnce("LevelBoosterSetAll"));
}

TEST_F(LevelBoosterRun, ALevelThatOffersNoBoostersGoesStraightToItsBoard) {
    Held().EarnItems("Bombs", 2);
    Start(1);
    ASSERT_TRUE(Play());
    EXPECT_THAT(shown, ElementsAre("Loading", "Field"));
    EXPECT_TRUE(placed.empty());
}

// The catalogue's bombs booster on a board of the shipped swap mode in a level space, whose only
// plain chips are the two fruits; the crates and the pair of bombs stay.
class BombsOnASmallBoard : public BoardGame {
protected:
    BombsOnASmallBoard() {
        space->Destroy();
        Frame();
        space = Space::Create<Meta::PuzzleSpace>();
        space->GetContext()->SetArgument(scriptEvents);
        space->SetEnabled(true);
        space->AddItem(SpaceCamera::New<SpaceCamera>("SpaceCamera"));
        cameraOperator = GameEntity::New<CameraOperator>();
        cameraOperator->allowToMove = false;
        space->AddItem(cameraOperator);
        Build({"R 1 r", "1 1 r", "B 1 1"}, {.generators = false});
        spent = scriptEvents->onRedeemBooseter.Subscribe(
            [this](Booster& booster) { redeemed.push_back(booster.ID()); });
    }

    std::string IDAt(int2 cell) const {
        const auto content = At(cell)->GetCurrentContent();
        return content ? content->ID() : "";
    }

    std::vector<std::string> redeemed;

private:
    Subscription spent;
};

TEST_F(BombsOnASmallBoard, TwoPlainChipsGetTwoBombsAndTheBoosterIsSpentOnce) {
    Inventory::Get()->EarnItems("Bombs", 3);
    const auto booster = Clone(LevelContent::GetItem<LevelBooster>("Bombs"));
    space->AddItem(booster);
    ASSERT_TRUE(FrameUntil([&] { return !redeemed.empty(); }, 120));
    ASSERT_TRUE(Settle());

    EXPECT_EQ(IDAt({0, 2}), BombsBooster::bombID);
    EXPECT_EQ(IDAt({0, 0}), BombsBooster::bombID);
    EXPECT_EQ(IDAt({2, 2}), "Bomb");
    EXPECT_EQ(IDAt({2, 1}), "Bomb");
    EXPECT_THAT(redeemed, ElementsAre("Bombs"));
    EXPECT_EQ(Inventory::Get()->GetItemCount("Bombs"), 2);
    EXPECT_EQ(gameplay->Turns(), 0);
    EXPECT_TRUE(gameplay->IsWaitingForPlayerTurn()) << "the turn loop was let go";
}

} // namespace
} // namespace KMatchThree
