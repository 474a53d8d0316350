#pragma once

#include "framework/storage/storage.h"

namespace Kovalt::inline Integrations {

// An optional service, which the storage "Integrations" switches on and configures.
class Integration : public virtual ISerializable,
                    public IStorageElementExtraData,
                    public std::enable_shared_from_this<Integration> {
public:
    static constexpr int initializeOrder = -900;

    static Storage<Integration>& GetStorage();
    // The launch step that initializes the usable ones, in the storage's order.
    static void InitializeOnLoad();

    // The first usable M, or null.
    template <std::derived_from<Integration> M>
    static std::shared_ptr<M> Get() {
        return GetStorage().GetItem<M>([](const Integration& item) { return item.IsUsable(); });
    }

    virtual void Initialize() {}
    // For display.
    virtual std::string GetName() const = 0;
    // False where the service needs a library that this build lacks.
    virtual bool HasAllNecessarySDK() const { return true; }

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    bool active = true;

private:
    bool IsUsable() const { return active && HasAllNecessarySDK(); }
};

} // namespace Kovalt::inline Integrations
