/*
 * Makes the classes around lives known to the framework's module under fixed names, each with its
 * base class. It creates no life system itself; it also hands over the loader of the reference
 * values and the pop-ups' localization keys.
 */
#include "framework/features/register_features.h"

#include "engine/scene/component_class.h"
#include "framework/features/life_popups.h"
#include "framework/features/life_system.h"
#include "framework/features/life_system_bar.h"
#include "framework/features/refuel_lives_store_pack_item.h"
#include "framework/framework_module.h"
#include "framework/labels/reference_values.h"
#include "framework/localization/localization_keys_provider.h"

namespace Kovalt::inline Features {

void RegisterFeatures() {
    CodeModule& module = FrameworkModule();
    module.AddClass<LifeSystemData, GameData::Module>("Kovalt.Features.LifeSystemData");
    module.AddClass<LifeSystem, Integration>("Kovalt.Features.LifeSystem");
    // Passed on without being called: AddReferences looks up the life system in use, and
    // integrations initialize in a later launch step.
    ReferenceValues::DeclareLoader(LifeSystem::AddReferences);

    AddComponentClass<LifeSystemBar, Behaviour>(module, "Kovalt.Features.LifeSystemBar");
    LocalizationKeysProvider::Add(
        module.AddClass<LoseLifePopup, ComposedPages::Page>("Kovalt.Features.LoseLifePopup"),
        LoseLifePopup::Keys);
    LocalizationKeysProvider::Add(
        module.AddClass<NoLifePopup, ComposedPages::Page>("Kovalt.Features.NoLifePopup"),
        NoLifePopup::Keys);
    module.AddClass<RefuelLivesStorePackItem, StorePackItem>(
        "Kovalt.Features.RefuelLivesStorePackItem");
}

} // namespace Kovalt::inline Features
