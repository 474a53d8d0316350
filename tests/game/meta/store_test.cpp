/*
 * Checks the store's rules against a small catalogue written for the purpose: listing, prices,
 * ownership, rewarded packs and the offers that advertise packs. Play registers the test offer,
 * adds the data, launches the game and opens the store page, so each test starts from the same
 * state. Most tests then change the player's coins or keys, let some frames pass and read a good's
 * purchase area as one short text. Coins and keys live in the player data, which one test carries
 * over a restart and another clears.
 */
#include "engine/text/label.h"
#include "framework/app/app.h"
#include "framework/behaviours/button.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/control_elements.h"
#include "framework/framework_module.h"
#include "framework/labels/reference_values.h"
#include "framework/offers/offer.h"
#include "framework/pages/page.h"
#include "framework/store/inventory.h"
#include "framework/store/store_data.h"
#include "framework/store/store_item_offer_page.h"
#include "framework/store/store_list.h"
#include "framework/store/store_pack.h"
#include "game/meta/level_progress.h"
#include "game/meta/ten_level_complete_node.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

namespace KMatchThree {
namespace {

using ComposedPages::ComposedButton;
using ComposedPages::ComposedPage;
using testing::ElementsAre;
using testing::IsEmpty;

// Shows, in the offers' host, the packs that unlock the last key of its pack.
class TestPackOffer final : public StorePackOffer {
public:
    // Taking the last key makes the page wider than the pack itself: Gold unlocks Gold and Silver,
    // so its offer shows the packs that unlock Silver.
    void Show() override {
        shown.push_back(ID());
        ComposedPage::ByID("Offer")->Show(std::make_shared<UnlockPackOfferPage>(
            GetPack()->GetAccessKeys().back(), "StoreItemComposed"));
    }

    // Being static, the record outlives a game and a fixture, so the test that fills it must also
    // empty it.
    static inline std::vector<std::string> shown;
};

// Shows a page of its own in the offers' host.
class TestPageOffer final : public UXOfferComposedPage {
public:
    // Always ready, so that showing it depends on nothing but the call; a test sets the page
    // before it shows the offer.
    bool IsReady() const override { return true; }

    std::shared_ptr<ComposedPages::Page> page;

protected:
    std::shared_ptr<ComposedPages::Page> GetPage() override { return page; }
};

// The first five goods fit the store page's list; "Tin" comes before "Bronze" in the file, and
// both have the order 9.
constexpr std::string_view catalogue = R"({items: {
    {type: Kovalt.Store.Currency, ID: Coins, symbol: "¢"},
    {type: Kovalt.Store.StoreTopic, ID: Heading, group: A, bodyName: StoreTopicRow},
    {type: Kovalt.Store.StorePackCurrency, ID: Crate, group: A, bodyName: StoreGoodRow, order: 1,
     icon: PackBombs, savings: 0.125, currencyID: Coins, currencyCount: 50,
     items: {{type: Kovalt.Store.StorePackItemCount, itemID: Bombs, count: 3}}},
    {type: Kovalt.Store.StorePackCurrency, ID: Gift, group: A, bodyName: StoreGoodRow, order: 2,
     unlocks: {"", Ribbon}, currencyID: Coins},
    {type: Kovalt.Store.StorePackCurrency, ID: Gold, group: B, bodyName: StoreGoodRow, order: 3,
     icon: PackWelcome,
     offerOrder: 3, unlocks: {Gold, Silver}, currencyID: Coins, currencyCount: 10},
    {type: Kovalt.Store.StorePackRewardedVideo, ID: Video, group: B, bodyName: StoreGoodRow,
     order: 4, offerOrder: 1, unlocks: {Silver}, icon: PackCoins,
     items: {{type: Kovalt.Store.StorePackItemCount, itemID: Coins, count: 30}}},
    {type: Kovalt.Store.StorePackCurrency, ID: Tin, group: B, bodyName: StoreGoodRow, order: 9,
     offerOrder: 4, unlocks: {Silver}, currencyID: Coins, currencyCount: 1},
    {type: Kovalt.Store.StorePackCurrency, ID: Bronze, group: B, bodyName: StoreGoodRow, order: 9,
     offerOrder: 2, unlocks: {Silver}, currencyID: Coins, currencyCount: 5, icon: PackBombs,
     items: {{type: Kovalt.Store.StorePackItemCount, itemID: Bombs, count: 1}}},
}})";

// ForGold is the one that ShowOffer picks by itself. ForTin is shown once it is ordered, and
// Missing names a pack that the catalogue lacks, so it must never be shown.
constexpr std::string_view offers = R"({items: {
    {type: TestPackOffer, ID: ForGold, packID: Gold},
    {type: TestPackOffer, ID: ForTin, packID: Tin, parameters: 1},
    {type: TestPackOffer, ID: Missing, packID: Nowhere},
}})";

// The shipped game with a catalogue of its own, on the store page.
class StoreTest : public GameTest {
protected:
    explicit StoreTest(HeadlessOptions options = {}) : GameTest(std::move(options)) { Play(); }

    void Play() {
        // The offers' data names this class, so it is registered before the launch that uses the
        // data. A test that restarts the game calls Play again to repeat all of this.
        FrameworkModule().AddClass<TestPackOffer, StorePackOffer>("TestPackOffer");
        AddData("Store", catalogue);
        AddData("Offers", offers);
        LaunchGame();
        Page::Get("Store")->Show();
        Settle();
    }

    void Settle() { RunFrames(30); }

    static void Earn(int coins) {
        Inventory::Get()->EarnItems("Coins", coins);
        // The views are refreshed at once, so that a price turns from note to button when the
        // coins suffice.
        UIRefresh::Invoke();
    }
    static int Held(std::string_view itemID) { return Inventory::Get()->GetItemCount(itemID); }

    template <class M = StorePack>
    static std::shared_ptr<M> Good(std::string_view id) {
        return StoreItem::GetStorage().GetItemByID<M>(id);
    }

    // The view of a good on the store page.
    static StoreGoodButton& ViewOf(std::string_view id) {
        // The titles of these goods show their text key itself, so the view of Crate is the one
        // that reads "Store/Crate/title".
        const std::string title = fmt::format("Store/{}/title", id);
        for (const auto& view : ObjectAt("Screen/Store").GetComponentsInChildren<StoreGoodButton>())
            if (view->title && view->title->Text() == title)
                return *view;
        // Throwing fails the test with the name of the good, and lets callers use the reference
        // without a check.
        throw std::runtime_error(title + " is not in view");
    }

    // What the purchase area shows, and whether its button works.
    // A coin that shows beside the text is written as its sign.
    static std::string PurchaseOf(const StoreGoodButton& view) {
        const auto coin = [](const Handle<SceneObject>& icon) {
            return icon && icon->IsActiveInHierarchy() ? "¢" : "";
        };
        // The button and the note take turns. Crate at 50 coins reads "button 50¢" when it can be
        // paid and "note 50¢" when it cannot, while a free pack reads "button Take".
        if (view.buy->Object().IsActiveInHierarchy())
            return "button " + view.cost->Text() + coin(view.costIcon);
        return "note " + view.noAction->Text() + coin(view.noActionIcon);
    }

    static Handle<ComposedPage> Popup() { return ComposedPage::ByID("Popup"); }
};

TEST_F(StoreTest, ListsShowTheirGroupByOrderAndCurrenciesGiveReferenceValues) {
    const auto ids = [](std::string_view group) {
        std::vector<std::string> found;
        // GoodsOf leaves the currency out, and an empty group stands for all groups. Tin and
        // Bronze share the order 9, so they keep their order in the file.
        for (const auto& good : StoreList::GoodsOf(group))
            found.push_back(good->ID());
        return found;
    };
    EXPECT_THAT(ids("A"), ElementsAre("Heading", "Crate", "Gift"));
    EXPECT_THAT(ids("B"), ElementsAre("Gold", "Video", "Tin", "Bronze"));
    EXPECT_THAT(ids(""), ElementsAre("Heading", "Crate", "Gift", "Gold", "Video", "Tin", "Bronze"));

    Earn(7);
    EXPECT_EQ(ReferenceValues::GetText("Coins"), "7");
    EXPECT_EQ(ReferenceValues::GetText("Coins_symbol"), "¢");
    EXPECT_THAT(Good("Gift")->unlocks, ElementsAre("Ribbon")) << "Empty keys are dropped";
}

TEST_F(StoreTest, APackBoughtWithExactlyItsPriceIsPaidAndDeliveredOnceAndKept) {
    Earn(49);
    RunFrames();
    EXPECT_EQ(PurchaseOf(ViewOf("Crate")), "note 50¢");
    // The catalogue's 0.125 is 12.5 percent and shows as 12. Gift states no savings, so its badge
    // stays hidden.
    EXPECT_EQ(ViewOf("Crate").savings->GetComponentInChildren<Label>()->Text(), "Save 12%");
    EXPECT_FALSE(ViewOf("Gift").savings->IsActiveInHierarchy());
    // Called on the pack itself, past the button that is hidden at 49 coins, so the pack must
    // refuse on its own.
    Good<StorePackCurrency>("Crate")->Purchase();
    EXPECT_EQ(Held("Bombs"), 0) << "One coin short";

    Earn(1);
    RunFrames();
    int bought = 0;
    // The gap is the number of frames between two taps on the same button: none, a few, and more
    // while the purchase is still settling. The second tap must neither charge nor deliver again,
    // so the bombs go 3, 6, 9.
    for (const int gap : {0, 3, 12}) {
        ASSERT_EQ(PurchaseOf(ViewOf("Crate")), "button 50¢") << gap;
        const SceneObject& buy = ViewOf("Crate").buy->Object();
        Tap(buy);
        RunFrames(gap);
        Tap(buy);
        Settle();
        EXPECT_EQ(Held("Coins"), 0) << gap;
        EXPECT_EQ(Held("Bombs"), 3 * ++bought) << gap;
        // Pays for the next round; after the last one these 50 coins remain, which the checks on
        // the free pack and the restart rely on.
        Earn(50);
        RunFrames();
    }

    EXPECT_EQ(PurchaseOf(ViewOf("Gift")), "button Take");
    Tap(ViewOf("Gift").buy->Object());
    Settle();
    EXPECT_EQ(PurchaseOf(ViewOf("Gift")), "note Owned");
    EXPECT_EQ(Held("Coins"), 50) << "The free pack took nothing";

    // Long enough for the player data to be written.
    RunFrames(90);
    // The set-up earns nothing, so the 50 coins, the 9 bombs and the Ribbon key found afterwards
    // can only come from the written player data.
    Restart();
    Play();
    EXPECT_EQ(Held("Coins"), 50);
    EXPECT_EQ(Held("Bombs"), 9);
    EXPECT_TRUE(StoreData::Get()->HasAccess("Ribbon"));
    EXPECT_EQ(PurchaseOf(ViewOf("Gift")), "note Owned");
}

TEST_F(StoreTest, APackWhoseUnlocksArePartlyHeldAsksBeforeItIsBought) {
    // Silver now comes from another source, and Gold unlocks both Gold and Silver, so part of what
    // the player would pay for is already held.
    StoreData::Get()->AddKeychain("Other", {"Silver"});
    Earn(10);
    RunFrames();
    // Declining comes first and must leave the 10 coins and the good untouched, so that the same
    // purchase can be asked about again and accepted.
    for (const bool accept : {false, true}) {
        Tap(ViewOf("Gold").buy->Object());
        Settle();
        ASSERT_TRUE(Popup()->IsShown());
        const auto& question = *Popup()->Object().GetComponentInChildren<ComposedButton>();
        EXPECT_EQ(question.Object().GetComponentInChildren<Label>()->Text(), "Buy anyway");
        if (accept)
            Tap(question.Object());
        else
            Popup()->Close();
        Settle();
        EXPECT_FALSE(Popup()->IsShown());
        EXPECT_EQ(Held("Coins"), accept ? 0 : 10);
        EXPECT_EQ(StoreData::Get()->HasAccess("Gold"), accept);
    }
    EXPECT_EQ(PurchaseOf(ViewOf("Gold")), "note Owned");
}

TEST_F(StoreTest, APackOfCountsIsNeverOwnedButARewardedOneIsOnceItsUnlocksAreHeld) {
    const auto owned = [] {
        std::string found;
        // Walks the packs in file order, which is why Video precedes Tin in the expected text.
        for (const auto& pack : StoreItem::GetStorage().Items<StorePack>())
            if (pack->IsOwned())
                found += pack->ID() + ' ';
        return found;
    };
    EXPECT_EQ(owned(), "");
    // Silver is all that Video and Tin unlock. Video counts as owned although it also gives coins,
    // because it is a rewarded pack; Bronze, which is bought, does not.
    StoreData::Get()->AddKeychain("Other", {"Silver"});
    EXPECT_EQ(owned(), "Video Tin ") << "Bronze gives a count, and Gold still unlocks Gold";
}

TEST_F(StoreTest, ARewardedPackIsRedeemedOnlyByAnAdvertWatchedToItsEnd) {
    EXPECT_EQ(PurchaseOf(ViewOf("Video")), "note Watch");
    platform->ScriptedAds().SetReady("rewarded");
    // The adverts look for a loaded one every few seconds.
    RunFrames(60, 0.2f);
    ASSERT_EQ(PurchaseOf(ViewOf("Video")), "button Watch");

    // Both results end the advert, but only the finished one may pay. The skipped one comes first,
    // so a total of 30 rules out two payments.
    for (const AdResult result : {AdResult::Skipped, AdResult::Finished}) {
        Tap(ViewOf("Video").buy->Object());
        Settle();
        ASSERT_TRUE(platform->ScriptedAds().IsShowing());
        platform->ScriptedAds().Finish(result);
        Settle();
    }
    EXPECT_EQ(Held("Coins"), 30);
    EXPECT_TRUE(StoreData::Get()->HasKeychain("Video"));
    EXPECT_EQ(PurchaseOf(ViewOf("Video")), "note Owned");

    // Ownership must follow the current player data, so a pack that kept its earlier answer or the
    // old modules would still claim to be owned.
    Core::App::GetData().Clear();
    EXPECT_FALSE(Good("Video")->IsOwned()) << "It reads the player data's new modules";
}

TEST_F(StoreTest, TheLockButtonOffersThePacksThatUnlockAGood) {
    StoreGoodButton& view = ViewOf("Tin");
    // The lock button is set up directly on a view that is already shown. The page it opens looks
    // for packs that unlock the good's own ID, "Tin", and not the Silver that Tin unlocks.
    Good("Tin")->SetupLockButton(view);
    EXPECT_EQ(PurchaseOf(view), "button Unlock");
    // A refresh of the list would give the view its own button again.
    view.buy->onClick.Raise();
    Settle();
    const auto page = std::dynamic_pointer_cast<UnlockPackOfferPage>(Popup()->GetCurrentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->unlockKey, "Tin");
    EXPECT_THAT(page->Goods(), IsEmpty()) << "No pack unlocks Tin";
    EXPECT_FALSE(Popup()->Object().GetComponentInChildren<StoreItemComposed>());
}

class DrawnStoreTest : public StoreTest {
protected:
    DrawnStoreTest() : StoreTest({.draw = true, .language = SystemLanguage::German}) {}
};

TEST_F(DrawnStoreTest, AnOfferShowsThePacksOfAKeyAndAPurchaseEndsItsPlaceInTheHistory) {
    // Five coins are exactly the price of Bronze and too few for Gold at 10, so the offer shows
    // one pack that can be paid and one that cannot.
    Earn(5);
    EXPECT_THAT(TestPackOffer::shown, IsEmpty());
    UXOffer::ShowOffer();
    Settle();
    EXPECT_THAT(TestPackOffer::shown, ElementsAre("ForGold")) << "The only ready one";

    const auto host = ComposedPage::ByID("Offer");
    const auto page = std::dynamic_pointer_cast<UnlockPackOfferPage>(host->GetCurrentPage());
    ASSERT_TRUE(page);
    std::vector<std::string> ids;
    for (const auto& good : page->Goods())
        ids.push_back(good->ID());
    // Four packs unlock Silver. Sorted by offerOrder they are Video 1, Bronze 2, Gold 3 and Tin 4,
    // and the page takes the first three.
    EXPECT_THAT(ids, ElementsAre("Video", "Bronze", "Gold")) << "Tin comes fourth";
    KeepPicture(platform->Capture(), "store_offer");

    const auto elements = host->Object().GetComponentsInChildren<StoreItemComposed>();
    ASSERT_EQ(elements.size(), 3U);
    EXPECT_EQ(PurchaseOf(*elements[1]->button), "button 5¢");
    EXPECT_EQ(PurchaseOf(*elements[2]->button), "note 10¢");
    // The element at index 1 is Bronze, so its single bomb arrives and the page stops being
    // actual, which ends its place in the history.
    Tap(elements[1]->button->buy->Object());
    Settle();
    EXPECT_EQ(Held("Bombs"), 1);
    EXPECT_FALSE(page->isActual);

    UXOffer::Order(Offer::GetStorage().GetItemByID<UXOffer>("ForTin"));
    // Ordering null must add nothing, so the queue holds only ForTin and is empty once that has
    // been shown.
    UXOffer::Order(nullptr);
    UXOffer::ShowOffer();
    EXPECT_THAT(TestPackOffer::shown, ElementsAre("ForGold", "ForTin")) << "The queue goes first";
    EXPECT_THAT(UXOffer::Ordered(), IsEmpty());

    // A keychain under the pack's ID marks Gold as redeemed. ForGold is then no longer ready and
    // the queue is empty, so the next call shows nothing new.
    StoreData::Get()->AddKeychain("Gold", {"Gold"});
    UXOffer::ShowOffer();
    EXPECT_THAT(TestPackOffer::shown, ElementsAre("ForGold", "ForTin")) << "Gold has been redeemed";
    TestPackOffer::shown.clear();
}

TEST_F(StoreTest, AnOfferOfAPageShowsItInTheOffersHost) {
    const auto offer = std::make_shared<TestPageOffer>();
    offer->page = std::make_shared<UnlockPackOfferPage>("Silver", "StoreItemComposed");
    UXOffer::ShowOffer(offer);
    Settle();
    const auto host = ComposedPage::ByID("Offer");
    // The host must show the very page object that the offer returned, and not a copy or another
    // page for the same key.
    EXPECT_EQ(host->GetCurrentPage(), offer->page);
    EXPECT_EQ(host->Object().GetComponentsInChildren<StoreItemComposed>().size(), 3U);
}

TEST_F(StoreTest, TheWinsNodeAnswersTrueOnEveryFifthWin) {
    TenLevelCompleteNode node;
    // Zero is a multiple of five but must answer false, since nothing has been won yet. 5 and 10
    // answer true, while 4 and 12 leave a remainder.
    for (const auto& [wins, expected] :
         {std::pair{0, false}, {4, false}, {5, true}, {10, true}, {12, false}}) {
        Meta::LevelProgressModule::Get()->successCount = wins;
        // The cast throws if the node's value is not a bool, so the type is checked along with the
        // answer.
        EXPECT_EQ(std::any_cast<bool>(node.TryGetValue()), expected) << wins;
    }
}

} // namespace
} // namespace KMatchThree
