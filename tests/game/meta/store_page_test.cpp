/*
 * Drives the shipped store page as a player would: watching the sample advert for coins, spending
 * them on lives, and reading what each good's purchase area shows. The fixture installs the ads
 * before launch and opens the store either directly or over the map. Views are found by their
 * visible titles, so the texts here are those the shipped game shows. The drawn suite repeats the
 * page in two languages and two widths to catch labels that do not fit.
 */
#include "engine/text/label.h"
#include "framework/adverts/adverts.h"
#include "framework/adverts/sample_ad_service.h"
#include "framework/behaviours/button.h"
#include "framework/features/life_system.h"
#include "framework/pages/page.h"
#include "framework/store/inventory.h"
#include "framework/store/store_good.h"
#include "framework/store/store_list.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

namespace KMatchThree {
namespace {

// The shipped store, with the adverts that the shipped game plays offline.
class StorePageTest : public GameTest {
protected:
    explicit StorePageTest(HeadlessOptions options = {}, bool overMap = false)
        : GameTest(std::move(options)) {
        platform->SetAds(std::make_shared<SampleAdService>());
        LaunchGame();
        // Going through the title's Play button puts the map beneath the store, as in a real
        // session. The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a
        // constructor.
        if (overMap) {
            Tap(ObjectAt("Screen/Title/Safe/Play"));
            RunFrames(90);
            EXPECT_EQ(Page::GetCurrent()->ID(), "Map");
        }
        Page::Get("Store")->Show();
        RunFrames(30);
    }

    // The view of the good with that title, while it is in view.
    static StoreGoodButton* ViewOf(std::string_view title) {
        // Searches the first store list only. The pointer is borrowed from the scene, and a title
        // that is not in view gives null.
        for (const auto& view : Behaviour::GetAll<StoreList>()
                                    .front()
                                    ->Object()
                                    .GetComponentsInChildren<StoreGoodButton>())
            if (view->title && view->title->Text() == title)
                return view.Get();
        return nullptr;
    }
};

TEST_F(StorePageTest, TheCoinsVideoIsReadyOffline) {
    EXPECT_TRUE(Adverts::IsReady(AdType::Rewarded));
    StoreGoodButton* const video = ViewOf("Coin video");
    ASSERT_TRUE(video);
    EXPECT_TRUE(video->buy->Object().IsActiveInHierarchy());
    EXPECT_EQ(video->cost->Text(), "Watch");
}

TEST_F(StorePageTest, APlayerWithoutLivesCanWatchForCoinsAndBuyThem) {
    const auto lives = Integration::Get<LifeSystem>();
    ASSERT_TRUE(lives);
    // Each pass locks one life and burns it, so after lifeCount passes a player who started full
    // has none.
    for (int life = 0; life < lives->lifeCount; ++life) {
        lives->LockLife();
        lives->BurnLife();
    }
    ASSERT_EQ(lives->Lives().count, 0);
    RunFrames(10);
    // A price is its number beside a coin, on the note while it cannot be paid.
    const auto priceShows = [](const Handle<SceneObject>& coin, const Label& price) {
        return coin && coin->IsActiveInHierarchy() && price.Object().IsActiveInHierarchy() &&
               price.Text() == "30";
    };
    EXPECT_TRUE(priceShows(ViewOf("Full hearts")->noActionIcon, *ViewOf("Full hearts")->noAction))
        << "No coins yet";

    Tap(ViewOf("Coin video")->buy->Object());
    // The sample advert ends by itself after five seconds.
    RunFrames(30, 0.25f);
    // The video pays 30 coins, exactly the price of the refill, so the purchase below must bring
    // the count back to 0.
    EXPECT_EQ(Inventory::Get()->GetItemCount("Coins"), 30);

    StoreGoodButton* const refill = ViewOf("Full hearts");
    ASSERT_TRUE(refill->buy->Object().IsActiveInHierarchy());
    EXPECT_TRUE(priceShows(refill->costIcon, *refill->cost)) << "on the button";
    // The price has moved from the note to the button, so it must not show in both places.
    EXPECT_FALSE(refill->noActionIcon->IsActiveInHierarchy());
    Tap(refill->buy->Object());
    RunFrames(10);
    EXPECT_EQ(lives->Lives().count, lives->lifeCount);
    EXPECT_EQ(Inventory::Get()->GetItemCount("Coins"), 0);
    EXPECT_EQ(ViewOf("Full hearts")->noAction->Text(), "Owned") << "Nothing is left to fill";
    EXPECT_FALSE(ViewOf("Full hearts")->noActionIcon->IsActiveInHierarchy()) << "no price";
}

class DrawnStorePage : public StorePageTest,
                       public testing::WithParamInterface<std::tuple<SystemLanguage, int>> {
protected:
    // The parameters are the language and the width; the height stays at 1920, so 1440 gives a
    // squarer screen than 1080.
    DrawnStorePage()
        : StorePageTest({.width = std::get<1>(GetParam()),
                         .height = 1920,
                         .draw = true,
                         .language = std::get<0>(GetParam())},
                        true) {}
};

TEST_P(DrawnStorePage, ShowsEveryGoodOverTheMap) {
    Inventory::Get()->EarnItems("Coins", 75);
    // Earning coins directly bypasses the page, so the refresh is raised by hand to bring the
    // views up to date before the picture.
    UIRefresh::Invoke();
    RunFrames(10);
    KeepPicture(
        platform->Capture(),
        fmt::format("store_{}_{}",
                    std::get<0>(GetParam()) == SystemLanguage::German ? "German" : "English",
                    std::get<1>(GetParam())));
    // German texts and the narrower width are the likeliest to run out of room, and the message
    // names the label that did.
    for (const auto& label : ObjectAt("Screen/Store").GetComponentsInChildren<Label>())
        EXPECT_FALSE(label->Overflows()) << label->Text();
}

INSTANTIATE_TEST_SUITE_P(, DrawnStorePage,
                         testing::Combine(testing::Values(SystemLanguage::English,
                                                          SystemLanguage::German),
                                          testing::Values(1080, 1440)));

} // namespace
} // namespace KMatchThree
