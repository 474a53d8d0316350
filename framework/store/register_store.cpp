#include "framework/store/register_store.h"

#include "framework/framework_module.h"
#include "framework/store/inventory.h"
#include "framework/store/store_pack_item.h"

namespace Kovalt::inline Store {

void RegisterStore() {
    CodeModule& module = FrameworkModule();
    module.AddClass<Inventory, GameData::Module>("Kovalt.Store.Inventory");
    module.AddClass<StorePackItem, ISerializable>("Kovalt.Store.StorePackItem");
    module.AddClass<StorePackItemCount, StorePackItem>("Kovalt.Store.StorePackItemCount");
}

} // namespace Kovalt::inline Store
