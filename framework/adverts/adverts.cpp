/*
 * Keeps the list of integrations and picks one for each request. ShowAds takes the kind from the
 * reward, chooses among the ready integrations of the highest weight, and starts a routine that
 * waits for the page animations before it shows the advert. Apart from requests, the routines that
 * Initialize starts update the integrations, preload rewarded adverts and watch for a change in
 * what is ready. Requests and preloading share one State, which also remembers who was last asked
 * to load each kind.
 */
#include "framework/adverts/adverts.h"

#include "base/utilities/delayed_access.h"
#include "base/utilities/random_extensions.h"
#include "engine/core/console.h"
#include "engine/platform/platform.h"
#include "framework/adverts/ad_integration.h"
#include "framework/adverts/adverts_settings.h"
#include "framework/debug/debug_panel.h"
#include "framework/integrations/analytic.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/page.h"
#include "framework/routines/coroutine_extensions.h"

#include <map>

namespace Kovalt::inline Advertising::Adverts {
namespace {

constexpr std::string_view debugGroup = "Ads";
constexpr float maintenancePeriod = 10;
constexpr float watchPeriod = 1;

struct State {
    IntegrationList integrations;
    // Who was last asked to load an advert of each kind.
    std::map<AdType, std::shared_ptr<IAdIntegrationPreloadable>> preloading;
};

// A copy, because integrations are called while it is walked.
IntegrationList Registered() {
    return Global<State>().integrations;
}

bool IsEditor() {
    return Platform::Current().Info().isEditor;
}

// Whoever has switched adverts off may still want those that pay.
bool IsAllowed(AdType type) {
    const auto settings = GameSettings::Instance().GetModule<AdvertsSettings>();
    return settings->AdsEnabled() || (type == AdType::Rewarded && settings->RewardedAdsEnabled());
}

IntegrationList HeaviestFirst(IntegrationList list) {
    // A stable sort keeps equal weights in the order they were added, so Preload asks the earlier
    // one first.
    std::ranges::stable_sort(list, std::greater(), &AdIntegration::weight);
    return list;
}

std::shared_ptr<AdIntegration> Choose(AdType type) {
    IntegrationList ready = HeaviestFirst(ReadyIntegrations(type));
    // The front has the highest weight after sorting. With weights 5, 5 and 2 the last is popped,
    // and GetRandom picks between the two of 5.
    while (!ready.empty() && ready.back()->weight < ready.front()->weight)
        ready.pop_back();
    return GetRandom(ready);
}

bool HasUsableAdvert(AdType type) {
    return std::ranges::any_of(ReadyIntegrations(type), [](const auto& integration) {
        return !dynamic_cast<const IAdIntegrtaionUseless*>(integration.get());
    });
}

// All copies of the result share the one call.
Reward AtMostOnce(Reward reward) {
    // The reward is taken out before it is called, so a call that leads back here finds nothing
    // left to pay. The result can be called even when the reward was empty, and then does nothing.
    return [pending = std::make_shared<Reward>(std::move(reward))] {
        if (const Reward due = std::exchange(*pending, nullptr))
            due();
    };
}

// The parameters are taken by value, because the routine goes on after ShowAds has returned.
Routine Showing(std::shared_ptr<AdIntegration> integration, AdType type, Reward reward,
                Progress report) {
    while (Page::IsAnimating())
        co_yield NextStep;
    // The wait can last many steps, and the advert that Choose saw may be gone by now.
    if (!integration->IsReady(type)) {
        report(Callback::None);
        co_return;
    }
    Analytic::Event("Ad_Show", {Segment::New("adType", NameOf(type)),
                                Segment::New("adService", integration->GetName())});
    // Whoever loaded this kind is forgotten, so that the next Preload is free to ask another.
    Global<State>().preloading.erase(type);
    // Start goes out before Show, which takes over the callback and may report Complete from then
    // on.
    report(Callback::Start);
    integration->Show(type, AtMostOnce(std::move(reward)), std::move(report));
}

Routine Every(float seconds, std::function<void()> action) {
    // The gate is part of the routine's frame, so it keeps its timing from one step to the next.
    for (DelayedAccess gate(seconds);;) {
        if (gate.GetAccess())
            Console::Guard(action);
        co_yield NextStep;
    }
}

void Maintain() {
    for (const auto& integration : Registered())
        integration->OnUpdate();
    // A load that came to nothing is tried again on a later round, as Preload then finds it
    // neither ready nor loading.
    Preload(AdType::Rewarded);
}

void DisplayStates() {
    if (!DebugPanel::IsActive())
        return;
    for (const AdType type : {AdType::Interstitial, AdType::Rewarded})
        for (const auto& integration : Integrations(type))
            if (const std::string state = integration->LogState(type); !state.empty())
                DebugPanel::Log(fmt::format("{0} {1}", integration->GetName(), NameOf(type)),
                                debugGroup, state);
}

} // namespace

bool IsReady(AdType type) {
    // No flag, or both together, is not one kind, and the answer is false.
    const bool isOneKind = type == AdType::Interstitial || type == AdType::Rewarded;
    return isOneKind && IsAllowed(type) && CountOfReadyAds(type) > 0;
}

void ShowAds(Reward reward, Progress callback, bool force) {
    // A faulty callback must not cost the player the reward that comes after it.
    Progress report = [callback = std::move(callback)](Callback progress) {
        if (callback)
            Console::Guard([&] { callback(progress); });
    };
    if (IsEditor()) {
        if (reward)
            reward();
        return report(Callback::Complete);
    }

    const AdType type = reward ? AdType::Rewarded : AdType::Interstitial;
    const auto integration = Choose(type);
    if (!integration || (type == AdType::Interstitial && !force && !IsAllowed(type)))
        return report(Callback::None);

    DebugPanel::Log("Ad Request", debugGroup,
                    fmt::format("{0}: {1}", integration->GetName(), NameOf(type)));
    Run(Showing(integration, type, std::move(reward), std::move(report)));
}

void Preload(AdType type) {
    if (HasUsableAdvert(type))
        return;

    auto& preloading = Global<State>().preloading;
    if (const auto asked = preloading.find(type); asked != preloading.end()) {
        // This is reached when the loaded advert did not count as usable above, as with a last
        // resort. Dropping the entry lets the next call search again.
        if (asked->second->IsReady(type)) {
            preloading.erase(asked);
            return;
        }
        if (asked->second->IsLoading(type))
            return;
    }
    if (!IsAllowed(type))
        return;

    // One loader is asked per call, the heaviest that says it can load this kind.
    for (const auto& integration : HeaviestFirst(Registered())) {
        const auto loader = std::dynamic_pointer_cast<IAdIntegrationPreloadable>(integration);
        if (loader && loader->IsReadyToPreload(type)) {
            loader->Preload(type);
            preloading[type] = loader;
            return;
        }
    }
}

IntegrationList Integrations(AdType type) {
    IntegrationList list = Registered();
    std::erase_if(list, [type](const auto& integration) {
        // The mask must hold every flag of the kind. A mask of 3 serves both, since 3 & 2 is 2,
        // but a mask of 1 gives 0 for Rewarded and is left out.
        return !integration->active || (integration->typeMask & type) != type;
    });
    return list;
}

IntegrationList ReadyIntegrations(AdType type) {
    IntegrationList list = Integrations(type);
    std::erase_if(list, [type](const auto& integration) { return !integration->IsReady(type); });
    return list;
}

int CountOfReadyAds(AdType type) {
    // An authoring tool counts one advert without asking the integrations, so there IsReady
    // depends on the settings alone.
    return IsEditor() ? 1 : static_cast<int>(ReadyIntegrations(type).size());
}

void AddIntegration(std::shared_ptr<AdIntegration> integration) {
    Global<State>().integrations.push_back(std::move(integration));
}

void Initialize() {
    DebugPanel::Log("Show Regular", debugGroup, [] { ShowAds({}, {}, true); });
    DebugPanel::Log("Show Rewarded", debugGroup,
                    [] { ShowAds([] { Console::Log("REWARD!"); }, {}, true); });

    Run(Every(maintenancePeriod, Maintain));
    // The closure keeps the last answer between rounds. It begins as false, so an advert that is
    // ready on the first round causes a refresh too.
    Run(Every(watchPeriod, [wasReady = false]() mutable {
        if (IsReady(AdType::Rewarded) != wasReady) {
            wasReady = !wasReady;
            UIRefresh::Invoke();
        }
    }));
    if (Platform::Current().Info().isDevelopmentBuild)
        Run(Every(watchPeriod, DisplayStates));
}

} // namespace Kovalt::inline Advertising::Adverts
