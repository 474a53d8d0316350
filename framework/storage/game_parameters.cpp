#include "framework/storage/game_parameters.h"

#include "base/serialization/writer.h"
#include "base/utilities/collection_casts.h"
#include "base/utilities/type_discovery.h"
#include "framework/storage/object_list.h"

namespace Kovalt {

void GameParameters::Serialize(Writer& writer) const {
    writer.Write("modules", modules);
}

void GameParameters::Deserialize(const Reader& reader) {
    modules = ReadObjects<Module>(reader, "modules");
    AddMissingModules();
}

void GameParameters::AddMissingModules() {
    for (const Type* type : Utils::FindInheritorTypes<Module>(true, true))
        if (Utils::IsInstanceReadyType(type) && !ContainsType(modules, *type))
            modules.push_back(type->Create<Module>());
}

void GameParametersGeneral::Serialize(Writer& writer) const {
    writer.Write("privacyPolicy", privacyPolicyURL);
    writer.Write("maxDeltaTime", maxDeltaTime);
}

void GameParametersGeneral::Deserialize(const Reader& reader) {
    reader.Read("privacyPolicy", privacyPolicyURL);
    reader.Read("maxDeltaTime", maxDeltaTime);
}

} // namespace Kovalt
