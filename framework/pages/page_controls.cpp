/*
 * Turns button clicks and authored calls into page changes. Both paths end in Page::Show or
 * Page::Back, so a click during an animation queues a named or default page, while a step back is
 * dropped.
 */
#include "framework/pages/page_controls.h"

#include "engine/core/console.h"
#include "engine/scene/field_table.h"
#include "framework/behaviours/button.h"
#include "framework/pages/page.h"

#include <fmt/core.h>

namespace Kovalt::inline UI {

static EnumNameList<ShowPageButton::Type> EnumNames(ShowPageButton::Type) {
    using enum ShowPageButton::Type;
    return {{"by name", ByName}, {"previous", Previous}, {"default", Default}};
}

void ShowPageButton::Describe(FieldTable<ShowPageButton>& table) {
    table.Field("type", &ShowPageButton::type);
    table.Field("page", &ShowPageButton::pageID);
}

void ShowPageButton::Initialize() {
    // Without a Button on the object nothing is subscribed. The listener holds a bare `this`, so
    // `click` must not outlive the behaviour; OnKill empties it.
    if (const Handle<Button> button = Object().GetComponent<Button>())
        click = button->onClick.AddListener([this] { OnClick(); });
}

// An unknown ID is logged, but a missing previous or default page does nothing.
void ShowPageButton::OnClick() const {
    if (type == Type::ByName)
        UIManager::ShowPage(pageID);
    else if (type == Type::Previous)
        Page::Back();
    else if (const auto page = Page::GetDefault())
        page->Show();
}

void UIManager::Describe(FieldTable<UIManager>& table) {
    table.Method<std::string>("ShowPage", [](UIManager&, auto& pageID) { ShowPage(pageID); });
    table.Method<>("ShowPreviousPage", [](UIManager&) { ShowPreviousPage(); });
}

void UIManager::ShowPage(std::string_view pageID) {
    if (const auto page = Page::Get(pageID))
        page->Show();
    else
        Console::Error(fmt::format("There is no page '{}'", pageID));
}

void UIManager::ShowPreviousPage() {
    Page::Back();
}

} // namespace Kovalt::inline UI
