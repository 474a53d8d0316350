#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Kovalt::inline Spaces {
class Space;
} // namespace Kovalt::inline Spaces

namespace KMatchThree::inline Core {
class LevelScriptOrdered;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Playtest {

using namespace Kovalt;

class HeadlessGame;

// The way of a player through the game's pages, by the real buttons: from the title to the map,
// to a level's card and into the level, and out of it again. Each step waits for the page it
// leads to, and raises a GameFault when the way is not there.
class Road {
public:
    explicit Road(HeadlessGame& game) : game(game) {}

    // The level of that order in the game's world; raises without one.
    static std::shared_ptr<LevelScriptOrdered> Level(int order);
    // Lets the player have won every level before that one, with the least score, so that its
    // button is the current one of the map. Before the map is made.
    static void ReachLevel(int order);
    // The level space, or null.
    static std::shared_ptr<Space> LevelSpace();
    // The map space, or null.
    static std::shared_ptr<Space> MapSpace();

    // Taps the title's way onto the map, and waits for page "Map".
    void OpenMap();
    // Taps the level's button on the map, and waits for its card, page "LevelSelected".
    void SelectLevel(int order);
    // Taps the card's "StartLevel" and waits until the level's space holds its script's events.
    std::shared_ptr<Space> StartLevel();
    // Starts the level of the file as a test tool does, through the game's test hook, and waits
    // as StartLevel does. The file is a level's YAML source, or a level document that the level
    // compiler wrote.
    std::shared_ptr<Space> StartLevelFile(const std::string& path);
    // Taps the button of that behaviour ID that shows on the current page.
    void TapButton(std::string_view id);
    // Whether a button of that behaviour ID shows and takes taps.
    static bool ShowsButton(std::string_view id);
    // Frames until the level space holds its script's events, and gives the space.
    std::shared_ptr<Space> WaitForLevelSpace();
    // Frames until the level's first page after "Loading" stands. When that is the choice of
    // boosters, calls `onChoice` and then starts the level without picking any.
    void PassBoosters(const std::function<void()>& onChoice = {});

    // Whether the composed pages' host of that ID ("Popup", "Sidebar") shows a text that is the
    // key's in the current language, or holds it.
    static bool HostShows(std::string_view host, std::string_view key);
    // Frames until the host shows the key's text and the pages are still.
    void WaitForHost(std::string_view host, std::string_view key, int budget = 600);
    // Taps the button of the host's page whose label is the key's text.
    void TapHostButton(std::string_view host, std::string_view key);

private:
    HeadlessGame& game;
};

} // namespace KMatchThree::Playtest
