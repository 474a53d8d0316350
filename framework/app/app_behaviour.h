#pragma once

#include "engine/scene/component.h"
#include "framework/app/app.h"

namespace Kovalt::Core {

// Passes the engine's news of focus and quitting on to the events of App.
class AppBehaviour final : public Component {
protected:
    void OnFocus(bool focused) override { (focused ? App::OnFocus() : App::OnUnfocus()).Raise(); }
    void OnQuit() override { App::OnQuit().Raise(); }
};

} // namespace Kovalt::Core
