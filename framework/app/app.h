#pragma once

#include "engine/core/event.h"
#include "engine/scene/handle.h"
#include "framework/storage/game_data.h"

namespace Kovalt::Core {

class AppBehaviour;

} // namespace Kovalt::Core

// The running game as a whole: its player data, its screen and the events of its life.
namespace Kovalt::Core::App {

// The module of the player data that counts the launches.
class Data final : public GameData::Module {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int launchCount = 0;
};

// How many pixels a notch or a rounded corner takes from each edge of the screen.
struct ScreenOffsets {
    std::string ToString() const;
    bool operator==(const ScreenOffsets&) const = default;

    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};

// The player data. Raises NullReferenceError before StartLaunch.
GameData& GetData();

// These are known from the end of the launch on.
Handle<AppBehaviour> GetAppBehaviour();
ScreenOffsets SafeOffset();
bool IsTablet();

// Opens a mail to the support address of the project's settings, if there is one: on a phone in its
// mail program, in an authoring tool on a web mail site, and elsewhere not at all.
void OpenHelpPopup();

// The last launch step raises these in this order, the first only on a first launch.
Event<>& OnFirstLaunch();
Event<>& OnLaunch();
// Later also whenever the game regains the focus.
Event<>& OnFocus();
// Later also whenever the screen's size or orientation has changed.
Event<>& OnScreenResize();

Event<>& OnUnfocus();
// What its handlers change is still saved.
Event<>& OnQuit();

// The launch steps that read the player data, and that count the launch and raise the events.
Routine StartLaunch();
void EndLaunch();

} // namespace Kovalt::Core::App
