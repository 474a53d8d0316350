/*
 * Runs every DataCheck on the shipped package, where it must find nothing, and once more for each
 * of its breakages, where it must find the expected fault. Both suites go through CheckedGame,
 * which launches the game, runs the check and gathers its faults together with the logged errors
 * and warnings.
 */
#include "base/utilities/log.h"
#include "engine/assets/asset_library.h"
#include "engine/core/console.h"
#include "tests/data/data_check.h"
#include "tests/support/game_test.h"

#include <gmock/gmock.h>

namespace KMatchThree {

// It stands outside the unnamed namespace because GoogleTest finds it by argument-dependent
// lookup, in the namespace of DataCheck.
static void PrintTo(const DataCheck& check, std::ostream* stream) {
    *stream << check.name;
}

namespace {

// Called while the tests are being registered, before any game is launched, so the groups may only
// build their lists and not touch the assets.
std::vector<DataCheck> AllChecks() {
    std::vector<DataCheck> all;
    for (const auto group :
         {FileChecks, ClipChecks, SoundChecks, InterfaceChecks, MapChecks, TextChecks, StoreChecks})
        std::ranges::move(group(), std::back_inserter(all));
    return all;
}

struct ReportsAsErrors : KDebug::ILogger {
    void OnLogMessage(const KDebug::IMessage& message) override {
        Console::Error("Report: " + message.Head());
    }
};

// The game on the shipped package, with at most one file changed.
class CheckedGame : public GameTest {
public:
    // Has to come before FaultsFoundBy(), which launches the game.
    void Break(const Breakage& breakage) {
        if (breakage.file.starts_with("Data/"))
            AddData(AssetLibrary::StemOf(breakage.file), breakage.text);
        else
            AddFile(breakage.file, breakage.text);
    }

    std::set<std::string> FaultsFoundBy(const DataCheck& check) {
        Faults faults;
        // The logger and the subscription are set up before the launch, so that what the launch
        // itself reports is caught as well.
        KDebug::Log::AddLogger(std::make_shared<ReportsAsErrors>());
        const Subscription warnings =
            Console::OnEntry().Subscribe([&](const Console::Entry& entry) {
                if (entry.kind == Console::Kind::Warning)
                    faults.lines.insert(entry.text);
            });
        LaunchGame();
        check.run(faults);
        // Errors are collected here, after the check has run, which is why the subscription above
        // picks out only warnings.
        for (std::string& error : TakeErrors())
            faults.lines.insert(std::move(error));
        return faults.lines;
    }
};

class ShippedData : public CheckedGame, public testing::WithParamInterface<DataCheck> {};

TEST_P(ShippedData, Passes) {
    for (const std::string& fault : FaultsFoundBy(GetParam()))
        ADD_FAILURE() << fault;
    EXPECT_FALSE(GetParam().breakages.empty()) << "Nothing shows that this check can fail";
}

// The name of the check becomes part of the test name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, ShippedData, testing::ValuesIn(AllChecks()),
                         [](const auto& info) { return info.param.name; });

// A check with one of its breakages.
struct BrokenCase {
    DataCheck check;
    std::size_t index = 0;
};

void PrintTo(const BrokenCase& broken, std::ostream* stream) {
    *stream << broken.check.breakages[broken.index].file;
}

std::vector<BrokenCase> AllBrokenCases() {
    std::vector<BrokenCase> all;
    for (const DataCheck& check : AllChecks())
        for (std::size_t index = 0; index < check.breakages.size(); ++index)
            all.push_back({check, index});
    return all;
}

class BrokenData : public CheckedGame, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenData, Fails) {
    const auto& [check, index] = GetParam();
    const Breakage& breakage = check.breakages[index];
    Break(breakage);
    // Other faults may appear beside the expected one, since a broken file can set off several.
    EXPECT_THAT(FaultsFoundBy(check), testing::Contains(testing::HasSubstr(breakage.fault)));
}

// Counts from 1, so the two breakages of TracksBind run as TracksBind1 and TracksBind2.
INSTANTIATE_TEST_SUITE_P(, BrokenData, testing::ValuesIn(AllBrokenCases()), [](const auto& info) {
    return info.param.check.name + std::to_string(info.param.index + 1);
});

} // namespace

} // namespace KMatchThree
