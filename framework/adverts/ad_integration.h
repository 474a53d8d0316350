#pragma once

#include "framework/adverts/adverts.h"
#include "framework/integrations/integration.h"

namespace Kovalt::inline Advertising {

enum class AdPlatform { Android = 1, iOS = 2 };

// What a supplier of adverts knows the game by, on one platform.
struct AppKey final : ISerializable {
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string key;
    AdPlatform platform{};
};

// The supplier's name for one place where adverts are shown.
struct AdKey final : ISerializable {
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string key;
    // The game's own name for the place. Empty for the key that serves all other places.
    std::string placeID;
    AdPlatform platform{};
    AdType type{};
};

// A supplier of adverts, as Adverts sees it.
class AdIntegration : public Integration {
public:
    // The keys for Android serve on every machine.
    static AdPlatform GetPlatform() { return AdPlatform::Android; }

    // Joins the suppliers of Adverts, unless its mask is empty.
    void Initialize() override;
    // Called every ten seconds.
    virtual void OnUpdate() {}
    virtual bool IsReady(AdType type) const = 0;
    // For the debug panel, which leaves out an empty one.
    virtual std::string LogState(AdType type) const;
    // When the advert has closed it reports Complete, and then calls `onComplete` if it was watched
    // to its end.
    virtual void Show(AdType type, Adverts::Reward onComplete, Adverts::Progress callback) = 0;

    // These look at the keys of its platform alone. The first two give null when there is none.
    std::shared_ptr<AppKey> GetAppKey() const;
    std::shared_ptr<AdKey> GetAdKey(AdType type, std::string_view placeID = {}) const;
    std::vector<std::shared_ptr<AdKey>> GetSuitableAdKeys() const;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Of those that are ready, one with the highest weight shows the advert.
    int weight = 0;
    AdType typeMask = ~AdType{};
    std::vector<std::shared_ptr<AppKey>> appKeys;
    std::vector<std::shared_ptr<AdKey>> adKeys;
};

// An integration that loads its adverts when it is asked to.
class IAdIntegrationPreloadable {
public:
    virtual ~IAdIntegrationPreloadable() = default;

    virtual bool IsReadyToPreload(AdType type) const = 0;
    virtual void Preload(AdType type) = 0;
    virtual bool IsLoading(AdType type) const = 0;
    virtual bool IsReady(AdType type) const = 0;
};

// Marks an integration whose adverts are a last resort: others are preloaded though it has one.
class IAdIntegrtaionUseless {
public:
    virtual ~IAdIntegrtaionUseless() = default;
};

} // namespace Kovalt::inline Advertising
