/*
 * Stores a supplier's keys and picks those that fit the platform and the kind of advert.
 * Initialize reads the mask to decide whether to join Adverts, so stored data has to be read
 * before it. The lookups hand out the stored key objects themselves, so a change to one is seen by
 * all who hold it.
 */
#include "framework/adverts/ad_integration.h"

#include "base/utilities/extensions_other.h"

namespace Kovalt::inline Advertising {

void AppKey::Serialize(Writer& writer) const {
    writer.Write("key", key);
    writer.Write("platform", platform);
}

void AppKey::Deserialize(const Reader& reader) {
    reader.Read("key", key);
    reader.Read("platform", platform);
}

void AdKey::Serialize(Writer& writer) const {
    writer.Write("key", key);
    writer.Write("placeID", placeID);
    writer.Write("platform", platform);
    writer.Write("adType", type);
}

void AdKey::Deserialize(const Reader& reader) {
    reader.Read("key", key);
    reader.Read("placeID", placeID);
    reader.Read("platform", platform);
    reader.Read("adType", type);
}

void AdIntegration::Initialize() {
    // shared_from_this needs an integration that a shared_ptr already owns, and throws otherwise.
    if (typeMask != AdType{})
        Adverts::AddIntegration(std::static_pointer_cast<AdIntegration>(shared_from_this()));
}

std::string AdIntegration::LogState(AdType type) const {
    return IsReady(type) ? "True" : "False";
}

std::shared_ptr<AppKey> AdIntegration::GetAppKey() const {
    const auto found = std::ranges::find(appKeys, GetPlatform(), &AppKey::platform);
    return found == appKeys.end() ? nullptr : *found;
}

std::shared_ptr<AdKey> AdIntegration::GetAdKey(AdType type, std::string_view placeID) const {
    for (const auto& key : adKeys)
        if (key->platform == GetPlatform() && key->type == type && key->placeID == placeID)
            return key;
    // A place without a key of its own falls back to the key with an empty placeID. The second
    // call has an empty place, so it ends in null instead of calling itself again.
    return placeID.empty() ? nullptr : GetAdKey(type);
}

std::vector<std::shared_ptr<AdKey>> AdIntegration::GetSuitableAdKeys() const {
    // Erasing works on a copy of the list, so adKeys stays whole.
    auto suitable = adKeys;
    std::erase_if(suitable, [this](const auto& key) {
        return key->platform != GetPlatform() || !OverlapFlag(key->type, typeMask);
    });
    return suitable;
}

void AdIntegration::Serialize(Writer& writer) const {
    Integration::Serialize(writer);
    writer.Write("mask", typeMask);
    writer.Write("weight", weight);
    writer.Write("appKeys", appKeys);
    writer.Write("adKeys", adKeys);
}

void AdIntegration::Deserialize(const Reader& reader) {
    Integration::Deserialize(reader);
    reader.Read("mask", typeMask);
    reader.Read("weight", weight);
    appKeys = ReadObjects<AppKey>(reader, "appKeys");
    adKeys = ReadObjects<AdKey>(reader, "adKeys");
}

} // namespace Kovalt::inline Advertising
