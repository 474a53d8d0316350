/*
 * Checks the player's item counts, the keychains that grant access and the graph node that asks
 * for a key, all on the data of a launched app. A change that has an effect must mark the player
 * data as dirty, so the fixture first runs frames until the launch has written it. Reading back is
 * tested on separate objects that already hold something.
 */
#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "framework/app/app.h"
#include "framework/store/has_access_node.h"
#include "framework/store/inventory.h"
#include "framework/store/store_data.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

#include <limits>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StoreDataTest : public FrameworkTest {
protected:
    StoreDataTest() {
        Launch();
        // The launch writes the player data once; what follows starts clean.
        RunFrames(70);
    }

    // Inventory and StoreData both report their changes to this one flag.
    static bool IsDirty() { return Core::App::GetData().IsDirty(); }

    static std::vector<std::string> IDs(const StoreData& data) {
        std::vector<std::string> ids;
        for (const auto& keychain : data.GetAllKeychains())
            ids.push_back(keychain.ID());
        return ids;
    }
};

TEST_F(StoreDataTest, InventoryCountsNeitherGoBelowZeroNorWrap) {
    const auto inventory = Inventory::Get();
    // Spending nothing and earning a negative amount are ignored: they neither add an entry with a
    // count of 0 nor mark the data as dirty.
    inventory->SpendItems("Coins", 0);
    inventory->EarnItems("Coins", -4);
    EXPECT_FALSE(IsDirty()) << "Nothing was earned or spent";
    EXPECT_THAT(inventory->counts, IsEmpty());

    inventory->EarnItems("Coins", 3);
    inventory->SpendItems("Coins", 5);
    EXPECT_EQ(inventory->GetItemCount("Coins"), 0);
    EXPECT_TRUE(IsDirty());

    inventory->EarnItems("Bombs", std::numeric_limits<int>::max() - 1);
    // The sum would pass the largest int by 6, so the count stops there.
    inventory->EarnItems("Bombs", 7);
    EXPECT_EQ(inventory->GetItemCount("Bombs"), std::numeric_limits<int>::max());
    EXPECT_EQ(inventory->GetItemCount("Nothing"), 0);
}

TEST_F(StoreDataTest, AKeychainReplacesTheOneOfItsPackAndOneWithoutKeysRemovesIt) {
    const auto data = StoreData::Get();
    std::vector<std::string> added;
    const Subscription heard =
        StoreData::OnAddAccess().Subscribe([&](const std::string& key) { added.push_back(key); });

    data->AddKeychain("", {"A"});
    EXPECT_FALSE(IsDirty());
    data->AddKeychain("First", {"A", "B"});
    data->AddKeychain("Second", {"B", "C"});
    EXPECT_THAT(data->GetAllAccessKeys(), ElementsAre("A", "B", "C"));

    // The new keychain goes to the end of the list and does not keep the old place. A was held by
    // this pack alone and is lost with it, while C is now held twice.
    data->AddKeychain("First", {"C"});
    EXPECT_THAT(IDs(*data), ElementsAre("Second", "First"));
    EXPECT_FALSE(data->HasAccess("A"));
    EXPECT_TRUE(data->HasAccess("C"));
    // The event comes for every key of an added keychain, also for one the player has already: A
    // and B, then B and C, then C. Lost keys are not announced.
    EXPECT_THAT(added, ElementsAre("A", "B", "B", "C", "C"));

    data->AddKeychain("Second", {});
    EXPECT_THAT(IDs(*data), ElementsAre("First"));
    EXPECT_FALSE(data->HasKeychain("Second"));
    // First was left with C alone, so B goes with the second pack.
    EXPECT_FALSE(data->HasAccess("B"));
    EXPECT_TRUE(IsDirty());
}

TEST_F(StoreDataTest, KeychainsAndCountsAreReadBackAsTheyWereWritten) {
    const auto data = StoreData::Get();
    data->AddKeychain("Welcome", {"Welcome", "Gold"});
    data->AddKeychain("Other", {"Silver"});
    data->AddItem("Coins", 5);
    data->AddItem("Coins", -9);
    data->AddItem("Gems", 2);
    EXPECT_EQ(data->GetCount("Coins"), 0);
    EXPECT_EQ(data->GetCount(""), 0);

    // Holds a stale entry so that the test can tell replacing from merging: reading must drop what
    // was there before.
    StoreData copy;
    copy.AddKeychain("Stale", {"Stale"});
    Serializator::FromTextData(copy, Serializator::ToTextData(*data));
    EXPECT_THAT(IDs(copy), ElementsAre("Welcome", "Other"));
    EXPECT_THAT(copy.GetAllAccessKeys(), ElementsAre("Welcome", "Gold", "Silver"));
    EXPECT_EQ(copy.GetCount("Gems"), 2);
    // 5 minus 9 stopped at 0, and a count of 0 does not come back from the text.
    EXPECT_FALSE(copy.inventory.contains("Coins"));

    Inventory counts;
    counts.counts["Stale"] = 1;
    Inventory::Get()->EarnItems("Bombs", 4);
    Serializator::FromTextData(counts, Serializator::ToTextData(*Inventory::Get()));
    EXPECT_THAT(counts.counts, ElementsAre(std::pair<const std::string, int>("Bombs", 4)));
}

TEST_F(StoreDataTest, TheAccessNodeHasNoAnswerWithoutAKey) {
    HasAccessNode node;
    EXPECT_FALSE(node.TryGetValue().has_value());
    node.accessKey = "Gold";
    // The cast would throw on an empty value, so this also shows that a key nobody holds gives a
    // real false, unlike no key at all.
    EXPECT_FALSE(std::any_cast<bool>(node.TryGetValue()));
    StoreData::Get()->AddKeychain("Pack", {"Gold"});
    EXPECT_TRUE(std::any_cast<bool>(node.TryGetValue()));
}

} // namespace
} // namespace Kovalt
