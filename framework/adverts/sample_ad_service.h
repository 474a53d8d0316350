#pragma once

#include "engine/platform/ad_service.h"
#include "engine/scene/handle.h"

namespace Kovalt::inline Advertising {

class SampleAdvert;

// Stands in for a supplier of adverts. Every placement but the empty one shows the body
// "SampleAdvert", one at a time.
class SampleAdService final : public AdService {
public:
    void Initialize(const std::string& /*applicationKey*/) override { isInitialized = true; }
    AdPlacementState StateOf(const std::string& placement) const override;

private:
    void Play(const std::string& placement, ResultHandler finish) override;

    bool isInitialized = false;
    Handle<SampleAdvert> card;
};

} // namespace Kovalt::inline Advertising
