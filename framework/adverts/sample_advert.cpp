/*
 * Counts the seconds down at each update and hands one result to the handler that Show was given.
 * Running out of time and Skip both end in Close.
 */
#include "framework/adverts/sample_advert.h"

#include "engine/app/frame_time.h"
#include "engine/scene/field_table.h"
#include "framework/labels/label_format.h"

#include <cmath>

namespace Kovalt::inline Advertising {

void SampleAdvert::Describe(FieldTable<SampleAdvert>& table) {
    table.Field("seconds", &SampleAdvert::secondsLeft);
    table.Field("countdown", &SampleAdvert::countdown);
    table.Method("Skip", &SampleAdvert::Skip);
}

void SampleAdvert::Show(AdService::ResultHandler finish) {
    onResult = std::move(finish);
    ShowTimeLeft();
}

void SampleAdvert::Update() {
    secondsLeft -= FrameTime::UnscaledDelta();
    if (secondsLeft > 0)
        ShowTimeLeft();
    else
        Close(AdResult::Finished);
}

void SampleAdvert::ShowTimeLeft() {
    // Rounded up, so 4.2 seconds left show as 5, and 0 never appears.
    const std::string seconds = TextForm(std::ceil(secondsLeft));
    if (countdown && countdown->GetWord("seconds") != seconds)
        countdown->SetWord("seconds", seconds);
}

void SampleAdvert::Close(AdResult result) {
    Object().Destroy();
    // The handler is emptied before it is called, so a second Close reports nothing and IsShowing
    // is already false inside it.
    if (const auto finish = std::exchange(onResult, nullptr))
        finish(result);
}

} // namespace Kovalt::inline Advertising
