/*
 * Builds the two pop-ups about lives from composed elements: one confirms giving a life up, the
 * other tells that none is left. Both take their texts from localization keys and share the
 * helpers for the heart and the centred text. The second also starts a routine that rewrites its
 * countdown until the label or the life system is gone.
 */
#include "framework/features/life_popups.h"

#include "base/utilities/rich_text_string.h"
#include "engine/drawing/sprite.h"
#include "engine/text/text_layout.h"
#include "framework/composed/control_elements.h"
#include "framework/composed/display_elements.h"
#include "framework/features/life_system.h"
#include "framework/localization/localization.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/routines/waits.h"
#include "framework/sound/sound_base.h"

namespace Kovalt::inline Features {
namespace {

using namespace ComposedPages;

constexpr auto loseTitleKey = "Popups/LoseLife/title";
constexpr auto loseMessageKey = "Popups/LoseLife/message";
constexpr auto loseResumeKey = "Popups/LoseLife/resume";
constexpr auto loseCloseKey = "Popups/LoseLife/close";
constexpr auto noLifeTitleKey = "Popups/NoLife/title";
constexpr auto noLifeMessageKey = "Popups/NoLife/message";
constexpr auto noLifeCloseKey = "Popups/NoLife/close";

constexpr auto brokenHeart = "UI_BrokenHeart";
constexpr float heartHeight = 120;

void AddBrokenHeart(Page& page) {
    // Without the sprite the picture is left out, and the rest of the page is still built.
    if (auto sprite = AssetManager::GetAsset<Sprite>(brokenHeart)) {
        const auto image = page.AddElement<ComposedImage>();
        image->SetSprite(std::move(sprite));
        image->SetHeight(heartHeight);
    }
}

// The lease lets a caller change the text later; one that has a fixed text can drop it.
Lease<ComposedText> AddCentredText(Page& page, std::string text, FloatRange height) {
    const auto label = page.AddElement<ComposedText>();
    label->SetAlignment(TextAlignment::Center);
    label->SetHeight(height);
    label->SetText(std::move(text));
    return label;
}

// The time to the next life, large and in digits of one width, so that it does not jitter.
std::string TimerText(const LifeSystem& lifeSystem) {
    const std::string time = LifeSystem::TimeSpanToString(lifeSystem.GetRecoveringTime());
    return RichTextString::Scale(RichTextString::Monospace(time, .7f), 2);
}

} // namespace

// These are the keys that Building translates, so a text added there needs its key here as well.
std::vector<std::string> LoseLifePopup::Keys() {
    return {loseTitleKey, loseMessageKey, loseResumeKey, loseCloseKey};
}

void LoseLifePopup::Building() {
    AddElement<ComposedTitle>()->SetTitle(Localization::Translate(loseTitleKey));
    AddBrokenHeart(*this);
    AddCentredText(*this, Localization::Translate(loseMessageKey), {50, 200});

    const auto resume = AddElement<ComposedButton>();
    resume->SetLabel(Localization::Translate(loseResumeKey));
    // Playing on only closes the page; `accept` is not called.
    resume->onClick = [this] { Close(); };

    const auto giveUp = AddElement<ComposedButton>("ComposedButtonRed");
    giveUp->SetLabel(Localization::Translate(loseCloseKey));
    // Reset at each building, so that a page built again can accept once more.
    isAccepted = false;
    giveUp->onClick = [this] {
        // The host takes no touches once the page is closing, but a second tap of the same frame
        // may still come.
        if (!std::exchange(isAccepted, true) && accept) {
            // Reached once per building, and only if there is something to call; without `accept`
            // the button just closes the page, silently.
            SoundBase::PlayByID("LifeLost");
            accept();
        }
        Close();
    };
}

std::vector<std::string> NoLifePopup::Keys() {
    return {noLifeTitleKey, noLifeMessageKey, noLifeCloseKey};
}

// The host is not active yet while it builds, so the timer is written here first.
void NoLifePopup::Building() {
    AddElement<ComposedTitle>()->SetTitle(Localization::Translate(noLifeTitleKey));
    // Without a life system there is no time to show, and the page has just its title and the
    // close button.
    if (const auto lifeSystem = Integration::Get<LifeSystem>()) {
        AddBrokenHeart(*this);
        AddCentredText(*this, Localization::Translate(noLifeMessageKey), {50, 200});
        // The lease is passed on to the routine, which can tell by it whether the label is still
        // there.
        const Lease<ComposedText> timer = AddCentredText(*this, TimerText(*lifeSystem), {30, 60});
        if (timer)
            Run(TimerLogic(timer));
    }
    const auto close = AddElement<ComposedButton>();
    close->SetLabel(Localization::Translate(noLifeCloseKey));
    close->onClick = [this] { Close(); };
}

Routine NoLifePopup::TimerLogic(Lease<ComposedText> timer) {
    for (;;) {
        // The wait comes first because Building has already written the current time.
        co_yield WaitTimeSpan(1.0);
        // Looked up after each wait instead of being held across it, as the system may go in the
        // meantime.
        const auto lifeSystem = Integration::Get<LifeSystem>();
        // Tested after the wait, since the pop-up may have closed during it. If it closes 0.4 s
        // after a write, the routine wakes about 0.6 s later and ends without touching the label.
        if (!timer || !lifeSystem)
            co_return;
        timer->SetText(TimerText(*lifeSystem));
    }
}

} // namespace Kovalt::inline Features
