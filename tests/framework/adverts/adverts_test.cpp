/*
 * Checks how requests for adverts are matched with suppliers, and when their callbacks and rewards
 * run. A request with a reward is for a rewarded advert, one without is for an interstitial. Some
 * tests go through the bridge to a scripted advert service, where they set which placements are
 * ready and how a show ends; others register suppliers of their own that finish at once. Callbacks
 * write to a shared story that a test empties as it reads, so the order of payments and progress
 * can be compared.
 */
#include "base/serialization/serializator.h"
#include "engine/core/console.h"
#include "framework/adverts/ad_network_integration.h"
#include "framework/adverts/adverts_settings.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/page.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using Adverts::Callback;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Entries for two platforms, of which the tests use those with platform 1. The two rewarded ones
// differ in that `store` belongs to a place and `paid` to none, so `paid` serves requests that
// name no place.
const std::string bridge = R"({
    type: Kovalt.Advertising.AdNetworkIntegration,
    appKeys: {
        {type: Kovalt.Advertising.AppKey, key: elsewhere, platform: 2},
        {type: Kovalt.Advertising.AppKey, key: game, platform: 1},
    },
    adKeys: {
        {type: Kovalt.Advertising.AdKey, key: elsewhere, platform: 2, adType: 2},
        {type: Kovalt.Advertising.AdKey, key: store, placeID: Store, platform: 1, adType: 2},
        {type: Kovalt.Advertising.AdKey, key: paid, platform: 1, adType: 2},
        {type: Kovalt.Advertising.AdKey, key: break, platform: 1, adType: 1},
    },
})";

// A supplier whose adverts end at once, and which says so twice.
struct Supplier : AdIntegration, IAdIntegrationPreloadable {
    std::string GetName() const override { return "Supplier"; }
    void OnUpdate() override { ++updates; }
    bool IsReady(AdType) const override { return isReady; }
    void Show(AdType, Adverts::Reward onComplete, Adverts::Progress callback) override {
        ++shows;
        callback(Callback::Complete);
        // Paying through a copy and then through the original shows whether the guard against a
        // second payment is shared between copies, and not kept in each of them.
        Adverts::Reward{onComplete}();
        onComplete();
    }
    bool IsReadyToPreload(AdType) const override { return canLoad; }
    void Preload(AdType) override { ++loads; }
    bool IsLoading(AdType) const override { return isLoading; }

    bool isReady = false;
    bool canLoad = true;
    bool isLoading = false;
    int updates = 0;
    int shows = 0;
    int loads = 0;
};

// Can show adverts like the others, but its marker interface keeps it from counting as a usable
// one when the need for loading is judged.
struct LastResort : Supplier, IAdIntegrtaionUseless {};

class AdvertsTest : public FrameworkTest {
protected:
    using FrameworkTest::FrameworkTest;

    // The data must be added before the launch that creates the integrations from it.
    void LaunchWith(const std::string& items) {
        AddData("Integrations", "{items: {" + items + "}}");
        Launch();
    }

    void LaunchWithAdvertsReady() {
        LaunchWith(bridge + ", {type: Kovalt.Analytics.AnalyticsLog}");
        service.SetReady("paid");
        service.SetReady("break");
    }

    // To be called after a launch. The fields are set before `Initialize`, so the supplier is
    // complete when it is put to use. By default the mask covers all kinds.
    template <class T = Supplier>
    static std::shared_ptr<T> Add(int weight, bool isReady, AdType mask = ~AdType{}) {
        auto supplier = std::make_shared<T>();
        supplier->weight = weight;
        supplier->isReady = isReady;
        supplier->typeMask = mask;
        supplier->Initialize();
        return supplier;
    }

    Adverts::Reward Pay(std::string what) {
        return [this, what = std::move(what)] { story.push_back(what); };
    }

    Adverts::Progress Tell() {
        return [this](Callback progress) {
            // The value of the enum is the index, so the names must stay in its order.
            story.emplace_back(std::array{"None", "Start", "Complete"}[static_cast<int>(progress)]);
        };
    }

    // Reading also empties the story, so the next check starts afresh.
    std::vector<std::string> TakeStory() { return std::exchange(story, {}); }
    static AdvertsSettings& Settings() {
        return *GameSettings::Instance().GetModule<AdvertsSettings>();
    }

    HeadlessAdService& service = platform->ScriptedAds();

private:
    std::vector<std::string> story;
};

TEST_F(AdvertsTest, ARewardedShowPaysOnlyWhenItWasFinished) {
    LaunchWithAdvertsReady();
    EXPECT_EQ(service.applicationKey, "game");
    // An advert that was skipped or failed still reports its start and its end, but earns nothing.
    for (const AdResult result : {AdResult::Skipped, AdResult::Failed}) {
        Adverts::ShowAds(Pay("coins"), Tell());
        service.Finish(result);
        EXPECT_THAT(TakeStory(), ElementsAre("Start", "Complete"));
    }
    Adverts::ShowAds();
    service.Finish(AdResult::Finished);
    EXPECT_THAT(TakeStory(), IsEmpty());

    Adverts::ShowAds(Pay("lives"), Tell());
    service.Finish(AdResult::Finished);
    EXPECT_THAT(TakeStory(), ElementsAre("Start", "Complete", "lives"));
    // The interstitial comes third, from the request without a reward. It is not among the three
    // events that are counted below.
    EXPECT_THAT(service.shown, ElementsAre("paid", "paid", "break", "paid"));
    EXPECT_THAT(Console::History(),
                Contains(Field(&Console::Entry::text,
                               "event: Ad_Show\nadType: Rewarded\nadService: Ad Network"))
                    .Times(3));
}

TEST_F(AdvertsTest, EachShowKeepsItsOwnRewardWhateverIsAskedForMeanwhile) {
    LaunchWithAdvertsReady();
    Adverts::ShowAds(Pay("coins"));
    Adverts::ShowAds();
    Adverts::ShowAds(Pay("lives"));
    // The endings are matched to the requests in the order of asking: the first pays the coins,
    // the second belongs to the interstitial and pays nothing, and the third was skipped, so the
    // lives are lost.
    service.Finish(AdResult::Finished);
    EXPECT_THAT(TakeStory(), ElementsAre("coins"));
    service.Finish(AdResult::Finished);
    service.Finish(AdResult::Skipped);
    EXPECT_THAT(TakeStory(), IsEmpty());
}

TEST_F(AdvertsTest, PaysOnceDespiteAFaultySupplierAndAFaultyCallback) {
    Launch();
    Add(0, true);
    // The callback's exception must not travel through the supplier: it calls back before it pays,
    // so a throw that got out would skip the payment.
    Adverts::ShowAds(Pay("coins"), [](Callback) { throw Error("Faulty callback"); });
    EXPECT_THAT(TakeStory(), ElementsAre("coins"));
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(AdvertsTest, AShowWaitsForThePagesAndIsCalledOffIfItsAdvertHasGoneByThen) {
    LaunchWithAdvertsReady();
    {
        // While this handle lives an animation counts as running and both requests are held back.
        // The inner block exists to end it.
        const auto animation = Page::NewActiveAnimation();
        Adverts::ShowAds({}, Tell());
        Adverts::ShowAds(Pay("coins"), Tell());
        RunFrames(3);
        EXPECT_THAT(TakeStory(), IsEmpty());
        // The interstitial was ready when it was asked for but is gone when its turn comes, so it
        // reports `None`. The rewarded one behind it is started all the same.
        service.SetReady("break", false);
    }
    RunFrames();
    EXPECT_THAT(TakeStory(), ElementsAre("None", "Start"));
}

TEST_F(AdvertsTest, APageWithTheExtensionAsksForAnInterstitial) {
    AddData("Pages", R"({items: {{type: Page, ID: Title}, {type: Page, ID: Map,
        extensions: {{type: Kovalt.Advertising.InterstitialAdsPageExtension}}}}})");
    LaunchWithAdvertsReady();
    Page::Get("Map")->Show();
    EXPECT_THAT(service.shown, ElementsAre("break"));
}

TEST_F(AdvertsTest, TheSavedSettingsDecideWhatIsOfferedButHoldBackOnlyUnforcedInterstitials) {
    LaunchWithAdvertsReady();
    EXPECT_TRUE(Adverts::IsReady(AdType::Interstitial));
    // Both kinds are ready one by one, but a combination of them is not taken for a kind of its
    // own.
    EXPECT_FALSE(Adverts::IsReady(AdType::Interstitial | AdType::Rewarded));
    // Switching rewarded adverts off has no effect as long as adverts as a whole are enabled; it
    // counts once those are off too.
    Settings().SetRewardedAdsEnable(false);
    EXPECT_TRUE(Adverts::IsReady(AdType::Rewarded));
    Settings().SetADsEnabled(false);

    // The settings have to come back from storage, not from memory.
    Restart();
    Launch();
    EXPECT_FALSE(Adverts::IsReady(AdType::Interstitial) || Adverts::IsReady(AdType::Rewarded));
    // Held back, as it is neither forced nor rewarded. The next request has the force flag set and
    // starts, and so does the rewarded one, even though `IsReady` has just denied it.
    Adverts::ShowAds({}, Tell());
    Adverts::ShowAds({}, Tell(), true);
    Adverts::ShowAds(Pay("coins"), Tell());
    EXPECT_THAT(TakeStory(), ElementsAre("None", "Start", "Start"));

    Settings().SetRewardedAdsEnable(true);
    EXPECT_TRUE(Adverts::IsReady(AdType::Rewarded));
    EXPECT_FALSE(Adverts::IsReady(AdType::Interstitial));
}

TEST_F(AdvertsTest, DrawsAmongTheHeaviestThatAreReadyForTheKind) {
    Launch();
    const auto light = Add(3, true);
    const auto first = Add(5, true);
    const auto second = Add(5, true, AdType::Rewarded);
    // The three suppliers of weight 9 must all be passed over: one is not ready, one is for
    // interstitials only and one is inactive.
    Add(9, false);
    Add(9, true, AdType::Interstitial);
    Add(9, true)->active = false;
    for (int request = 0; request < 200; ++request)
        Adverts::ShowAds([] {});
    // Two equal weights share 200 draws. The standard deviation is the root of 200 * 0.5 * 0.5,
    // about 7, so 25 leaves ample room for chance.
    EXPECT_NEAR(first->shows, 100, 25);
    EXPECT_EQ(first->shows + second->shows, 200);
    // Counts the light one too: weight matters for the choice, not for being ready.
    EXPECT_EQ(Adverts::CountOfReadyAds(AdType::Rewarded), 3);
}

TEST_F(AdvertsTest, KeepsARewardedAdvertLoadingUntilAUsableOneIsReady) {
    Launch();
    // Makes 10.25 seconds, so that one check at an interval of ten falls into each run. Over five
    // runs the surplus grows to 1.25 seconds, too little for an extra check, which is why
    // `updates` ends at 5.
    const auto runTenSeconds = [this] { RunFrames(41, 0.25f); };
    Add<LastResort>(0, true);
    const auto light = Add(1, false);
    const auto heavy = Add(2, false);
    const auto loads = [&] { return std::pair(light->loads, heavy->loads); };
    // Has the greatest weight but serves no kind of advert, so it must be neither asked to load
    // nor updated.
    const auto maskless = Add(3, false, AdType{});

    runTenSeconds();
    // The heavier one was asked first. While it is busy loading, nobody else is asked.
    heavy->isLoading = true;
    runTenSeconds();
    EXPECT_EQ(loads(), std::pair(0, 1));

    // Now the heavier one can't load, so the request falls to the lighter one.
    heavy->isLoading = heavy->canLoad = false;
    runTenSeconds();
    EXPECT_EQ(loads(), std::pair(1, 1));

    heavy->isReady = true;
    runTenSeconds();
    heavy->isReady = false;
    // Nothing is ready and the lighter one could load, so only the settings can be what prevents
    // it.
    Settings().SetADsEnabled(false);
    Settings().SetRewardedAdsEnable(false);
    runTenSeconds();
    EXPECT_EQ(loads(), std::pair(1, 1));
    EXPECT_EQ(light->updates, 5);
    EXPECT_EQ(maskless->updates, 0);
}

TEST_F(AdvertsTest, RefreshesTheInterfaceWhenARewardedAdvertComesOrGoes) {
    LaunchWith(bridge);
    int refreshes = 0;
    UIRefresh::Add(std::make_shared<UIRefreshAction>([&] { ++refreshes; }));
    for (const bool isReady : {true, false}) {
        service.SetReady("paid", isReady);
        // Three seconds pass, yet a change refreshes the interface once and not with every check.
        RunFrames(12, 0.25f);
        EXPECT_EQ(std::exchange(refreshes, 0), 1);
    }
}

TEST_F(AdvertsTest, TheBridgeSwitchesItselfOffWithoutAKeyForTheApplication) {
    LaunchWith("{type: Kovalt.Advertising.AdNetworkIntegration}");
    EXPECT_EQ(service.applicationKey, std::nullopt);
    // Without a key the integration is not to be found at all, so a show has no supplier and ends
    // with `None`.
    EXPECT_EQ(Integration::Get<AdIntegration>(), nullptr);
    Adverts::ShowAds(Pay("coins"), Tell());
    EXPECT_THAT(TakeStory(), ElementsAre("None"));
}

TEST_F(AdvertsTest, AStoredRecordGivesTheKeysOfItsPlatformByPlace) {
    const auto original = Serializator::FromTextData<AdIntegration>(bridge);
    original->typeMask = AdType::Rewarded;
    original->weight = 4;
    const auto record = Clone(original);
    EXPECT_EQ(record->weight, 4);
    EXPECT_EQ(record->GetAppKey()->key, "game");
    EXPECT_EQ(record->GetAdKey(AdType::Rewarded, "Store")->key, "store");
    // No interstitial key has this place, so the one without a place is used instead.
    EXPECT_EQ(record->GetAdKey(AdType::Interstitial, "Store")->key, "break");
    EXPECT_THAT(record->GetSuitableAdKeys(), ElementsAre(record->adKeys[1], record->adKeys[2]));
    // Leaves the key of the other platform and `store`, which is tied to another place, so there
    // is nothing to fall back on.
    record->adKeys.resize(2);
    EXPECT_EQ(record->GetAdKey(AdType::Rewarded, "Map"), nullptr);
}

TEST_F(AdvertsTest, TheBridgeTellsTheStateOfAPlacementAndWhetherItIsReady) {
    LaunchWith(bridge);
    const auto integration = Integration::Get<AdIntegration>();
    ASSERT_NE(integration, nullptr);
    EXPECT_EQ(integration->LogState(AdType::Rewarded), "Waiting False");
    service.SetReady("paid");
    EXPECT_EQ(integration->LogState(AdType::Rewarded), "Ready True");
}

struct EditorAdvertsTest : AdvertsTest {
    EditorAdvertsTest() : AdvertsTest({.info = {.isEditor = true}}) {}
};

TEST_F(EditorAdvertsTest, SucceedAtOnceWithoutASupplier) {
    Launch();
    EXPECT_TRUE(Adverts::IsReady(AdType::Rewarded));
    Adverts::ShowAds(Pay("coins"), Tell());
    // The reward comes before `Complete` here, and no `Start` is reported.
    EXPECT_THAT(TakeStory(), ElementsAre("coins", "Complete"));
}

} // namespace
} // namespace Kovalt
