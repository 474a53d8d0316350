/*
 * Answers for every placement from one card: while it is showing, each named placement waits, and
 * otherwise each is ready.
 */
#include "framework/adverts/sample_ad_service.h"

#include "framework/adverts/sample_advert.h"
#include "framework/bodies/asset_manager.h"

namespace Kovalt::inline Advertising {

AdPlacementState SampleAdService::StateOf(const std::string& placement) const {
    if (!isInitialized || placement.empty())
        return AdPlacementState::NotAvailable;
    // The handle is tested first, because a card destroys itself when it closes.
    return card && card->IsShowing() ? AdPlacementState::Waiting : AdPlacementState::Ready;
}

void SampleAdService::Play(const std::string& /*placement*/, ResultHandler finish) {
    card = AssetManager::Create<SampleAdvert>("SampleAdvert");
    if (card) {
        card->Show(std::move(finish));
    } else {
        onError.Raise("There is no body \"SampleAdvert\"");
        // Without a card the caller still gets its result.
        finish(AdResult::Failed);
    }
}

} // namespace Kovalt::inline Advertising
