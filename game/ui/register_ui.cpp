/*
 * Registers the behaviours of the level's screen with the game module, with Behaviour as their
 * parent class.
 */
#include "game/ui/register_ui.h"

#include "engine/scene/component_class.h"
#include "game/game_module.h"
#include "game/ui/score_bar.h"
#include "game/ui/star_notch.h"

namespace KMatchThree {
namespace {

template <class T, class Parent>
TypeBuilder<T> AddComponent(std::string_view name) {
    // "ScoreBar" is registered as "KMatchThree.UI.ScoreBar".
    return AddComponentClass<T, Parent>(GameModule(), "KMatchThree.UI." + std::string(name));
}

} // namespace

void RegisterUI() {
    AddComponent<UI::ScoreBar, Behaviour>("ScoreBar");
    AddComponent<UI::StarNotch, Behaviour>("StarNotch");
}

} // namespace KMatchThree
