#pragma once

#include "framework/adverts/ad_type.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kovalt::inline Advertising {

class AdIntegration;

// Shows adverts through whichever integration has one ready. Inside an authoring tool none is
// shown, and every request succeeds at once.
namespace Adverts {

// A request reports either None, or Start and later Complete, however the advert ended.
enum class Callback { None = 0, Start = 1, Complete = 2 };

using Reward = std::function<void()>;
using Progress = std::function<void(Callback)>;
using IntegrationList = std::vector<std::shared_ptr<AdIntegration>>;

// Whether an advert of that kind may be offered: the settings allow it, and one is loaded.
bool IsReady(AdType type);
// Asks for a rewarded advert if there is a reward, and else for an interstitial. It starts once the
// pages are at rest. The reward is given once, after Complete, if this very advert was watched to
// its end. The settings only hold back an interstitial, and not one that is forced.
void ShowAds(Reward reward = {}, Progress callback = {}, bool force = false);
// Has an advert loaded, unless one is ready or on its way.
void Preload(AdType type);

// The active ones that serve the kind, in the order they were added.
IntegrationList Integrations(AdType type);
IntegrationList ReadyIntegrations(AdType type);
int CountOfReadyAds(AdType type);
// Integrations call this as they initialize.
void AddIntegration(std::shared_ptr<AdIntegration> integration);

// The launch step. From then on a rewarded advert is kept loaded, and the interface is refreshed
// whenever one comes or goes.
void Initialize();

} // namespace Adverts
} // namespace Kovalt::inline Advertising
