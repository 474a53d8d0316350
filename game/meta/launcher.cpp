#include "game/meta/launcher.h"

#include "engine/core/global.h"
#include "framework/labels/reference_values.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/page.h"
#include "framework/storage/game_settings.h"
#include "framework/storage/text_keys.h"

namespace KMatchThree::Meta {
namespace {

struct LaunchProgress {
    bool isLaunched = false;
};

} // namespace

void Launcher::Register() {
    GameModule().AddClass<Launcher, OnLaunchModifier>("KMatchThree.Meta.Launcher");
    ReferenceValues::Declare("IsLaunched", IsLaunched);
}

int Launcher::IsLaunched() {
    return Global<LaunchProgress>().isLaunched ? 1 : 0;
}

Routine Launcher::PreLoad() {
    co_yield GameSettings::Load(std::string(TextKeys::settings));
}

Routine Launcher::PostLoad() {
    co_yield Page::WaitAnimation();
    if (const auto page = Page::GetDefault())
        page->Show();
    Global<LaunchProgress>().isLaunched = true;
    UIRefresh::Invoke();
}

} // namespace KMatchThree::Meta
