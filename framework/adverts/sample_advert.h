#pragma once

#include "engine/platform/ad_service.h"
#include "engine/scene/component.h"

namespace Kovalt::inline UI {

class LabelFormat;

} // namespace Kovalt::inline UI

namespace Kovalt::inline Advertising {

// The card that SampleAdService shows. It counts down, also while the game is paused, and goes away
// when its time is up or it is skipped.
class SampleAdvert final : public Component {
public:
    static void Describe(FieldTable<SampleAdvert>& table);

    void Show(AdService::ResultHandler finish);
    bool IsShowing() const { return onResult != nullptr; }
    void Skip() { Close(AdResult::Skipped); }

private:
    void Update() override;
    void ShowTimeLeft();
    void Close(AdResult result);

    float secondsLeft = 5;
    // It gets the word "seconds".
    Handle<LabelFormat> countdown;
    AdService::ResultHandler onResult;
};

} // namespace Kovalt::inline Advertising
