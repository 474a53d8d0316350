/*
 * Builds the contents of the ready-made pages. Each Building adds its elements in order and fills
 * them from the page's fields, from literals or from Localization. The handlers of buttons and
 * inputs capture the bare page pointer and use its fields when they run, so the page must outlive
 * them.
 */
#include "framework/composed/stock_pages.h"

#include "framework/animation/content_animator.h"
#include "framework/composed/control_elements.h"
#include "framework/composed/display_elements.h"
#include "framework/localization/localization.h"

namespace Kovalt::ComposedPages {
namespace {

constexpr auto errorTitleKey = "Popups/Error/title";
constexpr auto renameEnterKey = "Popups/Rename/enter";
constexpr float iconHeight = 40;

void AddMessage(Page& page, std::string text) {
    const auto message = page.AddElement<ComposedText>();
    message->SetHeight({100, 400});
    message->SetText(std::move(text));
}

} // namespace

// An empty function leaves the page without elements.
void FastPage::Building() {
    if (build)
        build(*this);
}

void AcceptPage::Building() {
    AddMessage(*this, text);
    const auto accept = AddElement<ComposedButton>();
    accept->SetLabel(buttonText);
    // `toAccept` is read from the page after Close has returned, so the page must still be alive
    // then.
    accept->onClick = [this] {
        isActual = false;
        Close();
        if (toAccept)
            toAccept();
    };
}

// Has to name each key that Building translates, as RegisterComposed hands this function to
// LocalizationKeysProvider.
std::vector<std::string> ErrorPage::Keys() {
    return {errorTitleKey};
}

void ErrorPage::Building() {
    AddElement<ComposedTitle>()->SetTitle(Localization::Translate(errorTitleKey));
    AddMessage(*this, text);
}

void InfoPage::Building() {
    if (!title.empty())
        AddElement<ComposedTitle>()->SetTitle(title);
    if (sprite) {
        const auto icon = AddElement<ComposedImage>();
        icon->SetSprite(sprite);
        icon->SetHeight(iconHeight);
    }
    AddElement<ComposedText>()->SetText(text);
}

std::vector<std::string> RenamePage::Keys() {
    return {renameEnterKey};
}

void RenamePage::Building() {
    AddElement<ComposedTitle>()->SetTitle("Rename");

    const auto input = AddElement<ComposedInputField>();
    input->SetTitle("Type a new name:");
    input->SetText(name);

    const auto enter = AddElement<ComposedButton>();
    enter->SetLabel(Localization::Translate(renameEnterKey));
    enter->onClick = [this] {
        Close();
        if (apply)
            apply(name);
        // Comes after `apply`, so that a refresh can already show the new name.
        UIRefresh::Invoke();
    };
    // Attached after SetText above, so filling in the original name does not run it. `name` takes
    // each typed text, even a refused one, and the disabled button keeps that from being applied.
    // With a `validate` that refuses empty names, typing "" gives isValid false, an inactive
    // button and the clip "Lock".
    input->onValueChanged = [this, enter](const std::string& typed) {
        name = typed;
        const bool isValid = !validate || validate(name);
        enter->SetInteractable(isValid);
        if (const auto animator = enter->Object().GetComponent<ContentAnimator>())
            animator->RewindEnd(isValid ? "Unlock" : "Lock");
    };
}

void WaitingPage::Building() {
    AddElement<ComposedTitle>()->SetTitle("Wait a moment");
}

} // namespace Kovalt::ComposedPages
