/*
 * Registers the store's classes with the framework module under fixed text names, each with the
 * base it is used through, and hooks the store into localization, reference values and launch.
 * Within each family the base is registered before the classes derived from it.
 */
#include "framework/store/register_store.h"

#include "engine/scene/component_class.h"
#include "framework/framework_module.h"
#include "framework/labels/reference_values.h"
#include "framework/launch/launch.h"
#include "framework/localization/localization_keys_provider.h"
#include "framework/offers/offer.h"
#include "framework/store/has_access_node.h"
#include "framework/store/inventory.h"
#include "framework/store/store_data.h"
#include "framework/store/store_item_offer_page.h"
#include "framework/store/store_list.h"
#include "framework/store/store_pack.h"

namespace Kovalt::inline Store {

void RegisterStore() {
    CodeModule& module = FrameworkModule();
    // The names are written out by hand, so renaming a C++ class does not change the name it is
    // registered under.
    module.AddClass<Inventory, GameData::Module>("Kovalt.Store.Inventory");
    module.AddClass<StoreData, GameData::Module>("Kovalt.Store.StoreData");
    // StoreData reads its keychains as objects of this class, so the nested class needs a
    // registration of its own.
    module.AddClass<StoreData::Keychain, ISerializableID>("Kovalt.Store.StoreData+Keychain");
    module.AddClass<StorePackItem, ISerializable>("Kovalt.Store.StorePackItem");
    module.AddClass<StorePackItemCount, StorePackItem>("Kovalt.Store.StorePackItemCount");

    // The result of AddClass goes straight to the keys provider, which pairs the class with the
    // function that gives its localization keys.
    LocalizationKeysProvider::Add(
        module.AddClass<StoreItem, ISerializableID>("Kovalt.Store.StoreItem"), StoreItem::GetKeys);
    module.AddClass<InventoryItem, StoreItem>("Kovalt.Store.InventoryItem");
    module.AddClass<Currency, InventoryItem>("Kovalt.Store.Currency");
    module.AddClass<StoreGood, StoreItem>("Kovalt.Store.StoreGood");
    module.AddClass<StoreTopic, StoreGood>("Kovalt.Store.StoreTopic");
    module.AddClass<StorePack, StoreGood>("Kovalt.Store.StorePack");
    module.AddClass<StorePackCurrency, StorePack>("Kovalt.Store.StorePackCurrency");
    // This pack has a key function of its own, besides the one given for StoreItem above.
    LocalizationKeysProvider::Add(
        module.AddClass<StorePackRewardedVideo, StorePack>("Kovalt.Store.StorePackRewardedVideo"),
        StorePackRewardedVideo::Keys);
    module.AddClass<HasAccessNode, Core::UserPathValueProvider>("Kovalt.Store.HasAccessNode");

    // Scene components go through AddComponentClass, which takes the module as an argument.
    AddComponentClass<StoreGoodButton, VirtualizedScrollItemBody>(module,
                                                                  "Kovalt.Store.StoreGoodButton");
    AddComponentClass<StoreList, VirtualizedScroll>(module, "Kovalt.Store.StoreList");
    AddComponentClass<StoreItemComposed, ComposedPages::ComposedElement>(
        module, "Kovalt.Store.StoreItemComposed");

    // Offers are registered here too, under a prefix of their own.
    module.AddClass<Offer, ISerializableID>("Kovalt.Offers.Offer");
    module.AddClass<UXOffer, Offer>("Kovalt.Offers.UXOffer");
    module.AddClass<UXOfferComposedPage, UXOffer>("Kovalt.Offers.UXOfferComposedPage");
    module.AddClass<StorePackOffer, UXOffer>("Kovalt.Offers.StorePackOffer");

    // Hands over the function itself and not a result.
    ReferenceValues::DeclareLoader(Currency::AddReferences);
    // The step's order comes from StoreItem, so it is changed there and not by moving this call.
    OnLaunchAttribute::AddStep(StoreItem::initializeOrder,
                               "Kovalt.Store.StoreItem:InitializeOnLoad",
                               StoreItem::InitializeOnLoad);
}

} // namespace Kovalt::inline Store
