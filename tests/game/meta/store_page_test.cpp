#include "engine/text/label.h"
#include "framework/adverts/adverts.h"
#include "framework/adverts/sample_ad_service.h"
#include "framework/behaviours/button.h"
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
    explicit StorePageTest(HeadlessOptions options = {}) : GameTest(std::move(options)) {
        platform->SetAds(std::make_shared<SampleAdService>());
        LaunchGame();
        Page::Get("Store")->Show();
        RunFrames(30);
    }

    // The view of the good with that title, while it is in view.
    static StoreGoodButton* ViewOf(std::string_view title) {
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

class DrawnStorePage : public StorePageTest,
                       public testing::WithParamInterface<std::tuple<SystemLanguage, int>> {
protected:
    DrawnStorePage()
        : StorePageTest({.width = std::get<1>(GetParam()),
                         .height = 1920,
                         .draw = true,
                         .language = std::get<0>(GetParam())}) {}
};

TEST_P(DrawnStorePage, ShowsEveryGood) {
    Inventory::Get()->EarnItems("Coins", 75);
    UIRefresh::Invoke();
    RunFrames(10);
    KeepPicture(
        platform->Capture(),
        fmt::format("store_{}_{}",
                    std::get<0>(GetParam()) == SystemLanguage::German ? "German" : "English",
                    std::get<1>(GetParam())));
    for (const auto& label : ObjectAt("Screen/Store").GetComponentsInChildren<Label>())
        EXPECT_FALSE(label->Overflows()) << label->Text();
}

INSTANTIATE_TEST_SUITE_P(, DrawnStorePage,
                         testing::Combine(testing::Values(SystemLanguage::English,
                                                          SystemLanguage::German),
                                          testing::Values(1080, 1440)));

} // namespace
} // namespace KMatchThree
