#pragma once

#include "base/serialization/serializable.h"
#include "engine/core/flags.h"
#include "framework/storage/storage.h"

#include <deque>
#include <memory>
#include <string>

namespace Kovalt::ComposedPages {

class Page;

} // namespace Kovalt::ComposedPages

namespace Kovalt::inline Store {

class StorePack;

} // namespace Kovalt::inline Store

namespace Kovalt::inline Offers {

// Something that the game can put before the player at a chosen moment, from the packaged
// catalogue "Offers".
class Offer : public ISerializableID {
public:
    static Storage<Offer>& GetStorage();

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }

    virtual void Show() = 0;

    // "ID".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    std::string id;
};

// An offer that can tell whether it is worth showing now, and that waits in a queue or is drawn
// at random among the ready ones.
class UXOffer : public Offer {
public:
    enum class Parameters {
        // Only the queue shows it.
        OrderOnly = 1,
    };

    // The offers to show next, in order.
    static std::deque<std::shared_ptr<UXOffer>>& Ordered();
    // Null is ignored.
    static void Order(std::shared_ptr<UXOffer> offer);
    static void ShowOfferOrdered();
    static void ShowOffer(const std::shared_ptr<UXOffer>& offer);
    // The first of the queue; else one drawn from the ready offers of the catalogue that are not
    // queue-only; else none.
    static void ShowOffer();

    virtual bool IsReady() const = 0;

    // "ID", then "parameters".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    Parameters parameters{};
};

void EnableFlags(UXOffer::Parameters);

// An offer shown as a pop-up in the container "Offer".
class UXOfferComposedPage : public UXOffer {
public:
    void Show() override;

protected:
    virtual std::shared_ptr<ComposedPages::Page> GetPage() = 0;
};

// An offer of a pack of the store. It is ready while the pack has never been redeemed and still
// unlocks something that the player lacks.
class StorePackOffer : public UXOffer {
public:
    std::shared_ptr<StorePack> GetPack() const;
    bool IsReady() const override;

    // The base's entries, then "packID".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string packID;
};

} // namespace Kovalt::inline Offers
