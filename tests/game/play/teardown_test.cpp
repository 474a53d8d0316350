#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/content/chip.h"
#include "hammer.h"

#include <gmock/gmock.h>

namespace KMatchThree::PlayTesting {
namespace {

// A level whose space goes while its board is busy, with a second page to change to afterwards.
class Teardown : public BoardGame {
protected:
    Teardown()
        : BoardGame(Hammer::item, [this] {
              Hammer::Register();
              AddData("Pages", R"({items: {
                  {type: Page, ID: Title, storageElementFlags: 2, panels: {{linkID: 1, mode: 1}}},
                  {type: Page, ID: Map, panels: {{linkID: 1, mode: 0}}}}})");
          }) {}

    // Frames until the pages stand still; then a change of page must get through.
    void ExpectPagesToChange() {
        EXPECT_TRUE(FrameUntil([] { return !Page::IsAnimating(); }, 120))
            << "a page token outlived the space";
        Page::Get("Map")->Show();
        EXPECT_TRUE(FrameUntil([] { return Page::GetCurrent()->ID() == "Map"; }, 120));
    }

    void DestroySpace() {
        space->Destroy();
        field = nullptr;
        gameplay = nullptr;
        space = nullptr;
        Frame(10);
    }
};

const std::vector<std::string> rows = {
    "R B G Y", //
    "O 2 P C", //
    "W N A R", //
    "B G Y P", //
};

TEST_F(Teardown, InMidCascadeIsCleanAndLeavesThePagesFree) {
    // A swap lines up the strawberries at the foot, and the plums meet as the columns drop.
    Build({
        "C W N A", //
        "O P P Y", //
        "G Y R P", //
        "R R B W", //
    });
    ASSERT_TRUE(Settle());
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(FrameUntil(
        [this] {
            for (const auto& chip : Chips())
                if (chip->IsFalling())
                    return true;
            return false;
        },
        120));
    DestroySpace();
    ExpectPagesToChange();
}

TEST_F(Teardown, InMidStrikeIsCleanAndLeavesThePagesFree) {
    Build(rows, {.gameplay = "Hammer", .physic = "Realistic"});
    ASSERT_TRUE(Settle());
    Tap({1, 0});
    ASSERT_TRUE(FrameUntil([this] { return !IsSettled(); }, 30));
    Frame();
    DestroySpace();
    ExpectPagesToChange();
}

TEST_F(Teardown, InMidSlideIsCleanAndLeavesThePagesFree) {
    Build(rows, {.gameplay = "Hammer", .settle = false});
    ASSERT_TRUE(FrameUntil([] { return Page::HasActiveAnimations(); }, 60))
        << "the slide never held the pages";
    Frame(5);
    ASSERT_TRUE(Page::HasActiveAnimations());
    DestroySpace();
    ExpectPagesToChange();
}

} // namespace
} // namespace KMatchThree::PlayTesting
