/*
 * Plays the levels of the first world in order, replaying each until it is won, and checks along
 * the way that lives are held, returned, burnt and refilled as they should be. RunCampaign starts
 * one job that builds the game and runs Campaign::Play; the rows are printed as levels are won,
 * and the job's closing text carries the totals back. A check that fails throws GameFault, which
 * Play labels with the level's order. When lives run out, Start takes a detour through the store
 * or the clock before the level begins.
 */
#include "tools/playtest/campaign_command.h"

#include "engine/text/label.h"
#include "framework/behaviours/button.h"
#include "framework/features/life_system.h"
#include "framework/localization/localization.h"
#include "framework/pages/page_controls.h"
#include "framework/spaces/space.h"
#include "framework/store/inventory.h"
#include "framework/store/store_good.h"
#include "framework/store/store_list.h"
#include "framework/store/store_pack.h"
#include "game/meta/initial_point.h"
#include "game/meta/level_progress.h"
#include "game/meta/puzzle_space.h"
#include "game/scripts/level_script_ordered.h"
#include "tools/playtest/headless_game.h"
#include "tools/playtest/mode_bots.h"
#include "tools/playtest/play_game.h"
#include "tools/playtest/road.h"
#include "tools/playtest/workers.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace KMatchThree::Playtest {
namespace {

// The store's goods that turn the game's free coins into lives.
constexpr std::string_view coinsGood = "CoinsVideo";
constexpr std::string_view livesGood = "LivesPack";
// The inventory item whose count shows that an advert has paid and that the purchase has cost
// something.
constexpr std::string_view coins = "Coins";

// Throws instead of giving null, so callers may use the result and its data without a check of
// their own.
std::shared_ptr<LifeSystem> Lives() {
    const auto lives = Integration::Get<LifeSystem>();
    if (!lives || !lives->data)
        throw GameFault("the game has no life system");
    return lives;
}

// The orders of the world's levels, from the first.
std::vector<int> Orders() {
    const auto& worlds = LevelWorld::All();
    if (worlds.empty() || worlds.front()->levels.empty())
        throw GameFault("the game has no levels");
    std::vector<int> orders;
    for (const auto& level : worlds.front()->levels)
        orders.push_back(level->order);
    // Play takes the neighbour in this list as the next level, so the order must not depend on how
    // the world stores its levels.
    std::ranges::sort(orders);
    return orders;
}

// The sums go into the closing line; fromStore and fromClock also decide, by their parity, which
// way the next lives are fetched.
struct Totals {
    int levels = 0;
    int games = 0;
    int stars = 0;
    int score = 0;
    int fromStore = 0;
    int fromClock = 0;
};

// One run through the campaign. It keeps references to the game and the command, so both have to
// outlive it.
class Campaign {
public:
    Campaign(HeadlessGame& game, const CampaignCommand& command, std::FILE* out)
        : game(game), road(game), bots(command.bot, command.seed), command(command), out(out) {}

    Totals Play() {
        game.Launch();
        game.FrameUntil(&Meta::InitialPoint::IsLevelsLoaded, 600, "the level list");
        road.OpenMap();
        const std::vector<int> orders = Orders();
        // Whether the card of the level about to be played is already open. It is false for the
        // first level, and true after a win that led on to the next one.
        bool onCard = false;
        for (std::size_t index = 0; index < orders.size(); ++index) {
            const int order = orders[index];
            try {
                PlayLevelUntilWon(order, onCard);
            } catch (const GameFault& fault) {
                throw GameFault(fmt::format("level {}: {}", order, fault.what()));
            }
            const bool last = index + 1 == orders.size();
            // With orders 1, 2 and 3, winning 1 leaves for the card of 2, while winning 3 passes
            // null because nothing follows.
            LeaveLevel(game, road, last ? nullptr : Road::Level(orders[index + 1]));
            onCard = !last;
        }
        return totals;
    }

private:
    void PlayLevelUntilWon(int order, bool onCard) {
        for (int tries = 1;; ++tries) {
            if (!onCard)
                road.SelectLevel(order);
            // Only the first try can begin on an open card. A loss leaves the level with no next
            // one named, so later tries have to select it again.
            onCard = false;
            const auto space = Start(order);
            // Read after Start, which may itself have added lives. The held life is still part of
            // this count: it is taken off on a loss, not at the start.
            const int livesAtStart = Lives()->data->count;
            if (!Lives()->data->lifeLock)
                throw GameFault("the level started without holding a life");
            const GameResult result = PlayLevel(game, road, space, bots);
            ++totals.games;
            CheckLives(result.won, livesAtStart);
            if (result.won) {
                ++totals.levels;
                totals.stars += result.stars;
                totals.score += result.score;
                fmt::print(out, "{:>6} {:>6} {:>8} {:>6}\n", order, tries, result.score,
                           result.stars);
                // Shows the row as soon as the level is won, and keeps it from being lost in the
                // buffer if the job is cut off at its timeout.
                std::fflush(out);
                return;
            }
            // Tested after a loss, so a limit of 3 allows three full games and gives up when the
            // third is lost.
            if (tries == command.tries)
                throw GameFault(fmt::format("not won in {} games", tries));
            LeaveLevel(game, road, nullptr);
        }
    }

    // A win gives the held life back; a loss burns it.
    static void CheckLives(bool won, int atStart) {
        const LifeSystemData& lives = *Lives()->data;
        // From 5 lives, a win must leave 5 and a loss 4; with infinite life a loss must leave 5 as
        // well.
        const int expected = won || Lives()->HasInfiniteLife() ? atStart : atStart - 1;
        if (lives.lifeLock)
            throw GameFault(
                fmt::format("the level was {}, but it still holds a life", won ? "won" : "lost"));
        if (lives.count != expected)
            throw GameFault(fmt::format("the level was {} with {} lives, which left {}",
                                        won ? "won" : "lost", atStart, lives.count));
    }

    // Taps "StartLevel" on the level's card. Without a life the game answers with the no-life
    // pop-up; the player closes it, gets lives and comes back to the card.
    std::shared_ptr<Space> Start(int order) {
        // The button is tapped even without a life, to check that the game refuses and shows the
        // pop-up rather than starting the level.
        if (!Lives()->HasLife()) {
            road.TapButton("StartLevel");
            road.WaitForHost("Popup", "Popups/NoLife/title");
            if (Road::LevelSpace())
                throw GameFault("a level started without a life");
            road.TapHostButton("Popup", "Popups/NoLife/close");
            game.FrameUntil([] { return !Road::HostShows("Popup", "Popups/NoLife/title"); }, 600,
                            "the no-life pop-up to close");
            // The card may still be open beneath the closed pop-up. It is closed only if it is the
            // current page, since the map has to be reached before either way to lives.
            if (HeadlessGame::CurrentPage() == "LevelSelected")
                TapPageButton("Map", "Close");
            WaitForMap();
            // Both ways to lives, by turns.
            if ((totals.fromStore + totals.fromClock) % 2 == 0)
                BuyLives();
            else
                WaitForLife();
            // Both ways end on the map with the card closed, so the level is selected anew before
            // it is started.
            road.SelectLevel(order);
        }
        return road.StartLevel();
    }

    // Watches the store's advert for coins and pays them for full lives.
    void BuyLives() {
        TapPageButton("Store", "Store");
        game.WaitForPage("Store");
        const auto inventory = Inventory::Get();
        const int before = inventory->GetItemCount(coins);
        const auto pack = StoreItem::GetStorage().GetItemByID<StorePackCurrency>(livesGood);
        if (!pack)
            throw GameFault(fmt::format("the store has no pack \"{}\"", livesGood));
        // The loop is skipped if the coins already suffice. The limit is tested before the next
        // advert, so ten are watched at most.
        for (int adverts = 0; !pack->IsEnough(); ++adverts) {
            if (adverts == 10)
                throw GameFault(fmt::format("ten adverts gave {} coins, not enough for the lives",
                                            inventory->GetItemCount(coins) - before));
            const int had = inventory->GetItemCount(coins);
            TapGood(coinsGood);
            // The advert ends by itself after some seconds.
            game.FrameUntil([&] { return inventory->GetItemCount(coins) > had; }, 1800,
                            "the coins of the advert");
            // The next tap, on another advert or on the lives, needs a store page that has stopped
            // moving.
            game.FrameUntil(&HeadlessGame::PagesAreStill, 600, "the store after the advert");
        }
        // Counted again after the adverts, so that their coins do not hide the price. With 10
        // coins before, 60 after an advert and 20 after the purchase, a comparison with 10 would
        // look like a gain, while 60 shows the spending.
        const int had = inventory->GetItemCount(coins);
        TapGood(livesGood);
        const auto lives = Lives();
        game.FrameUntil([&] { return lives->data->count == lives->lifeCount; }, 600,
                        "full lives from the store");
        if (inventory->GetItemCount(coins) >= had)
            throw GameFault(fmt::format("the store filled the lives for nothing ({} coins before "
                                        "the advert, {} after the purchase)",
                                        before, inventory->GetItemCount(coins)));
        ++totals.fromStore;
        TapPageButton("", "Close");
        WaitForMap();
    }

    // Moves the clock on until the recovery brings one life back.
    void WaitForLife() {
        const auto lives = Lives();
        auto& clock = game.Platform().Clocks();
        // One second past the full recovery time, so that the life is due whatever part of the
        // wait had already gone by.
        clock.SetNow(clock.UtcNow() + lives->lifeRecoveryTimeSpan + TimeSpan::FromSeconds(1));
        // The recovery looks once a second.
        game.FrameUntil([&] { return lives->data->count == 1; }, 180,
                        "a life back after its recovery time");
        ++totals.fromClock;
    }

    // All the conditions must hold in the same frame: the level is gone, the map is enabled, and
    // its page is current and at rest. A page name alone could match while the pages are still
    // moving.
    void WaitForMap() {
        game.FrameUntil(
            [] {
                const auto map = Road::MapSpace();
                return !Road::LevelSpace() && map && map->IsEnabled() &&
                       HeadlessGame::CurrentPage() == "Map" && HeadlessGame::PagesAreStill();
            },
            1200, "page \"Map\"");
    }

    // Taps the shown button of that object's name that opens the page; "" for the one that goes
    // back to the page before.
    void TapPageButton(std::string_view page, std::string_view name) {
        // Several buttons may share a name such as "Close", so the target page has to match too,
        // and hidden ones are passed over. The first match is tapped.
        for (const auto& button : Behaviour::GetAll<ShowPageButton>())
            if (button->Object().IsActiveInHierarchy() && button->Object().name == name &&
                (page.empty()
                     ? button->type == ShowPageButton::Type::Previous
                     : button->type == ShowPageButton::Type::ByName && button->pageID == page)) {
                game.Tap(button->Object());
                return;
            }
        throw GameFault(fmt::format("page \"{}\" shows no button \"{}\" to page \"{}\"",
                                    HeadlessGame::CurrentPage(), name, page));
    }

    // Taps the buy button of the store's good, by the title that it shows.
    void TapGood(std::string_view id) {
        // Goods are found by the text on screen, so the id is put through the same translation
        // key, such as "Store/LivesPack/title", before comparing.
        const std::string title = Localization::Translate(fmt::format("Store/{}/title", id));
        for (const auto& list : Behaviour::GetAll<StoreList>())
            for (const auto& view : list->Object().GetComponentsInChildren<StoreGoodButton>())
                if (view->title && view->title->Text() == title && view->buy &&
                    view->buy->Object().IsActiveInHierarchy() && view->buy->IsInteractable()) {
                    game.Tap(view->buy->Object());
                    return;
                }
        throw GameFault(fmt::format("the store offers no \"{}\" to buy", title));
    }

    HeadlessGame& game;
    Road road;
    ModeBots bots;
    const CampaignCommand& command;
    std::FILE* out;
    Totals totals;
};

} // namespace

// Returns 0 when the whole campaign was won and 1 when the job reported a failure.
int RunCampaign(const CampaignCommand& command, std::FILE* out, std::FILE* err) {
    const auto begun = std::chrono::steady_clock::now();
    fmt::print(out, "{:>6} {:>6} {:>8} {:>6}\n", "level", "tries", "score", "stars");
    // Both streams are emptied before the job begins: a process forked with text still in its
    // buffers holds a copy and could print it a second time.
    std::fflush(out);
    std::fflush(err);
    int status = 0;
    // In a process of its own, so that a hang of the machine's time is cut off too.
    RunJobs(
        1, 1, std::chrono::seconds(command.timeout),
        [&](int) {
            HeadlessGame game({.seed = command.seed});
            // The totals live in the job's process, so they are returned as text, which arrives
            // below as the outcome's output.
            const Totals totals = Campaign(game, command, out).Play();
            return fmt::format("{} levels won in {} games, {} stars, {} points; lives bought {} "
                               "times, waited for {} times; {} frames",
                               totals.levels, totals.games, totals.stars, totals.score,
                               totals.fromStore, totals.fromClock, game.Frames());
        },
        [&](int, JobOutcome outcome) {
            if (!outcome.failure.empty()) {
                fmt::print(err, "campaign: {}\n", outcome.failure);
                status = 1;
            } else {
                fmt::print(out, "{}\n", outcome.output);
            }
        });
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // The time follows the result: to the output after a success, to the error stream after a
    // failure.
    fmt::print(status == 0 ? out : err, "{:.0f} s\n", seconds);
    return status;
}

} // namespace KMatchThree::Playtest
