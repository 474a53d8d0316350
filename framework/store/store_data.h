#pragma once

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "framework/storage/game_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::inline Store {

// The module of the player data that keeps what the player has unlocked: one keychain for each
// pack redeemed, with the access keys that the pack unlocks. The ID of a good is the key that
// unlocks it.
class StoreData final : public GameData::Module {
public:
    // The keys that one pack has granted. No stored keychain is empty, and no two have one ID.
    class Keychain final : public ISerializableID {
    public:
        Keychain() = default;
        Keychain(std::string id, std::vector<std::string> keys)
            : id(std::move(id)), keys(std::move(keys)) {}

        const std::string& ID() const override { return id; }
        void SetID(std::string value) override { id = std::move(value); }

        // "ID", then "keys".
        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        std::string id;
        std::vector<std::string> keys;
    };

    // The module of the player data, made empty when it is missing.
    static std::shared_ptr<StoreData> Get();
    // Raised for each key of a keychain that is added.
    static Event<const std::string&>& OnAddAccess();

    bool HasAccess(std::string_view accessKey) const;
    // Replaces the keychain of that ID. Without keys none is left; an empty ID changes nothing.
    void AddKeychain(const std::string& id, const std::vector<std::string>& keys);
    void RemoveKeychain(std::string_view id);
    bool HasKeychain(std::string_view id) const;
    const std::vector<Keychain>& GetAllKeychains() const { return keychains; }
    // Each key once, in the order of the keychains.
    std::vector<std::string> GetAllAccessKeys() const;
    // Forgets the keychains, and does not save that.
    void Clear() { keychains.clear(); }

    // A second table of counts, which the module keeps and stores. Never below 0.
    int GetCount(std::string_view itemID) const;
    // A result of 0 drops the entry.
    void AddItem(std::string_view itemID, int count);

    // "keychains", then "inventory".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::vector<Keychain> keychains;
    OrderedMap<std::string, int> inventory;
};

} // namespace Kovalt::inline Store
