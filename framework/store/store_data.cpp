/*
 * Answers whether a key is unlocked by searching the keychains, and keeps a separate map of item
 * counts. Both live in one module of the player data. AddKeychain and RemoveKeychain replace or
 * drop whole keychains, AddItem changes a count, and each marks the module dirty when it has
 * changed something.
 */
#include "framework/store/store_data.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/core/global.h"
#include "framework/app/app.h"

#include <algorithm>
#include <limits>

namespace Kovalt::inline Store {

void StoreData::Keychain::Serialize(Writer& writer) const {
    writer.Write("ID", id);
    writer.Write("keys", keys);
}

void StoreData::Keychain::Deserialize(const Reader& reader) {
    reader.Read("ID", id);
    keys = reader.ReadCollection<std::string>("keys").ToList();
}

std::shared_ptr<StoreData> StoreData::Get() {
    return Core::App::GetData().GetModule<StoreData>();
}

Event<const std::string&>& StoreData::OnAddAccess() {
    return Global<Event<const std::string&>>();
}

bool StoreData::HasAccess(std::string_view accessKey) const {
    // One keychain with the key is enough, so a key granted by two packs survives the removal of
    // either.
    return std::ranges::any_of(keychains, [&](const Keychain& keychain) {
        return std::ranges::find(keychain.keys, accessKey) != keychain.keys.end();
    });
}

void StoreData::AddKeychain(const std::string& id, const std::vector<std::string>& keys) {
    if (id.empty())
        return;
    // Removing first keeps one keychain for each ID. RemoveKeychain marks the module dirty by
    // itself, so the return below loses no change.
    RemoveKeychain(id);
    if (keys.empty())
        return;
    // Stored before the event is raised, so a listener that calls HasAccess for the key gets true.
    keychains.emplace_back(id, keys);
    for (const std::string& key : keys)
        OnAddAccess().Raise(key);
    SetDirty();
}

void StoreData::RemoveKeychain(std::string_view id) {
    if (std::erase_if(keychains, [&](const Keychain& keychain) { return keychain.id == id; }) > 0)
        SetDirty();
}

bool StoreData::HasKeychain(std::string_view id) const {
    return std::ranges::any_of(keychains,
                               [&](const Keychain& keychain) { return keychain.id == id; });
}

std::vector<std::string> StoreData::GetAllAccessKeys() const {
    std::vector<std::string> found;
    // Keychains with the keys a, b and b, c give a, b, c: the first place of a key counts.
    for (const Keychain& keychain : keychains)
        for (const std::string& key : keychain.keys)
            if (std::ranges::find(found, key) == found.end())
                found.push_back(key);
    return found;
}

int StoreData::GetCount(std::string_view itemID) const {
    if (itemID.empty())
        return 0;
    const auto found = inventory.find(std::string(itemID));
    // A count below 0 that came from the file is reported as 0.
    return found == inventory.end() ? 0 : std::max(found->second, 0);
}

void StoreData::AddItem(std::string_view itemID, int count) {
    if (count == 0 || itemID.empty())
        return;
    const std::string id(itemID);
    const auto found = inventory.find(id);
    // Added in 64 bits, so the sum cannot overflow before it is clamped. Holding 2147483647 and
    // adding 1 stays at 2147483647; holding 2 and adding -5 gives -3, clamped to 0, and the entry
    // goes.
    const std::int64_t sum = std::int64_t{found == inventory.end() ? 0 : found->second} + count;
    const int value =
        static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    if (value == 0)
        inventory.erase(id);
    else
        inventory[id] = value;
    SetDirty();
}

void StoreData::Serialize(Writer& writer) const {
    writer.Write("keychains", keychains);
    writer.Write("inventory", inventory);
}

void StoreData::Deserialize(const Reader& reader) {
    inventory.clear();
    for (const auto& [itemID, count] : reader.ReadDictionary<int>("inventory"))
        inventory[itemID] = count;
    keychains.clear();
    // Read through pointers and moved into the vector as values; null entries are skipped.
    for (auto& keychain : reader.ReadCollection<std::shared_ptr<Keychain>>("keychains"))
        if (keychain)
            keychains.push_back(std::move(*keychain));
}

} // namespace Kovalt::inline Store
