#include "framework/features/register_features.h"

#include "framework/features/life_system.h"
#include "framework/framework_module.h"
#include "framework/labels/reference_values.h"

namespace Kovalt::inline Features {

void RegisterFeatures() {
    CodeModule& module = FrameworkModule();
    module.AddClass<LifeSystemData, GameData::Module>("Kovalt.Features.LifeSystemData");
    module.AddClass<LifeSystem, Integration>("Kovalt.Features.LifeSystem");
    ReferenceValues::DeclareLoader(LifeSystem::AddReferences);
}

} // namespace Kovalt::inline Features
