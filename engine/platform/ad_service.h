#pragma once

#include "engine/core/event.h"

#include <functional>
#include <string>
#include <string_view>

namespace Kovalt::inline Engine {

enum class AdPlacementState { NotAvailable, Waiting, Ready };

// Only a finished advert was watched to its end.
enum class AdResult { Failed, Skipped, Finished };

std::string_view NameOf(AdPlacementState state);
std::string_view NameOf(AdResult result);

// A supplier of adverts. A placement is the supplier's name for one place where they are shown.
class AdService {
public:
    using ResultHandler = std::function<void(AdResult)>;

    virtual ~AdService() = default;

    virtual void Initialize(const std::string& applicationKey) = 0;
    virtual AdPlacementState StateOf(const std::string& placement) const = 0;
    bool IsReady(const std::string& placement) const;
    // `onResult` is called once, when this show is over. A placement that is not ready fails at
    // once.
    void Show(const std::string& placement, ResultHandler onResult);

    // The first three are raised with the placement, the last with a message.
    Event<const std::string&> onReady;
    Event<const std::string&> onStart;
    Event<const std::string&, AdResult> onFinish;
    Event<const std::string&> onError;

protected:
    // Shows a placement that is ready. `finish` must be called once, while the service lives.
    virtual void Play(const std::string& placement, ResultHandler finish) = 0;
};

// The service of a machine that has no adverts.
class NoAdService final : public AdService {
public:
    void Initialize(const std::string&) override {}
    AdPlacementState StateOf(const std::string&) const override {
        return AdPlacementState::NotAvailable;
    }

private:
    void Play(const std::string&, ResultHandler finish) override { finish(AdResult::Failed); }
};

} // namespace Kovalt::inline Engine
