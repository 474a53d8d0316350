/*
 * Connects buttons to level and page actions, shows or hides them, and switches the panel tagged
 * Processing. Buttons are found by an id built from a key, so one call can reach several of them.
 * The panel and its flag are kept in global state, and the panel is looked up when it is first
 * needed or has gone.
 */
#include "game/meta/game_binder.h"

#include "base/utilities/extension_string.h"
#include "engine/core/global.h"
#include "framework/behaviours/button.h"
#include "framework/behaviours/object_tag.h"
#include "framework/composed/composed_page.h"
#include "framework/pages/page.h"
#include "game/meta/puzzle_space.h"
#include "game/meta/settings_page.h"

#include <limits>

namespace KMatchThree::inline Core {
namespace {

struct ProcessingPanel {
    bool processing = false;
    Handle<SceneObject> panel;
};

std::string ButtonID(std::string_view key) {
    return FormatText(GameBinder::buttonIDFormat, key);
}

} // namespace

void GameBinder::Bind() {
    BindButtons("Next", Meta::PuzzleSpace::NextLevel);
    BindButtons("Close", Meta::PuzzleSpace::Close);
    BindButtons("Restart", Meta::PuzzleSpace::Restart);
    BindButtons("Pause", [] {
        if (const auto page = Page::Get("Pause"))
            page->Show();
    });
    BindButtons("Settings", [] {
        if (const auto sidebar = ComposedPages::ComposedPage::ByID("Sidebar"))
            sidebar->Show(std::make_shared<SettingsPage>());
    });
}

void GameBinder::BindButtons(std::string_view key, std::function<void()> onClick) {
    // The action is passed on without a move, since more than one button may need it.
    for (const auto& button : Behaviour::GetAllByID<Button>(ButtonID(key)))
        if (button)
            button->onClick.AddListener(onClick).Detach();
}

void GameBinder::SetVisisbleButtons(std::string_view key, bool visible) {
    for (const auto& button : Behaviour::GetAllByID<Button>(ButtonID(key)))
        if (button)
            button->Object().SetActive(visible);
}

bool GameBinder::Processing() {
    return Global<ProcessingPanel>().processing;
}

void GameBinder::SetProcessing(bool value) {
    auto& state = Global<ProcessingPanel>();
    // An equal value ends the call only while the panel is known. Otherwise the search below runs
    // again, so a panel that appears later still gets the state.
    if (state.processing == value && state.panel)
        return;
    if (!state.panel)
        state.panel = ObjectTag::Get("Processing");
    // Set before the panel is tested, so Processing reports the new value even when there is no
    // panel to show.
    state.processing = value;
    if (!state.panel)
        return;
    state.panel->SetActive(value);
    // The last of its siblings is drawn over them.
    if (value)
        state.panel->SetSiblingIndex(std::numeric_limits<std::size_t>::max());
}

} // namespace KMatchThree::inline Core
