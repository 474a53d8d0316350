/*
 * Gives access to the stored integrations, initializes the usable ones at launch, and saves and
 * restores the settings they share.
 */
#include "framework/integrations/integration.h"

namespace Kovalt::inline Integrations {

Storage<Integration>& Integration::GetStorage() {
    return Storage<Integration>::Packaged("Integrations", true);
}

void Integration::InitializeOnLoad() {
    // Usability is checked just before each call. An Initialize that clears active thereby also
    // hides its integration from later Get calls.
    for (const auto& integration : GetStorage().Items<Integration>())
        if (integration->IsUsable())
            integration->Initialize();
}

void Integration::Serialize(Writer& writer) const {
    writer.Write("active", active);
    writer.Write("storageElementFlags", storageElementFlags);
}

void Integration::Deserialize(const Reader& reader) {
    reader.Read("active", active);
    storageElementFlags = reader.Read<StorageElementFlags>("storageElementFlags");
}

} // namespace Kovalt::inline Integrations
