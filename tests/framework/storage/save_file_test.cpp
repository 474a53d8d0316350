/*
 * Checks when the player's data and the settings reach the disk, and that a file which cannot be
 * read is never lost. The tests change a value, run frames and then take the file away, so
 * whatever they find next was written since. Restart plays a quit and a new start over the same
 * user folder. Write failures come from a switch on the file system, and read failures from
 * garbage, a blocked name or a broken link.
 */
#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/app/app.h"
#include "framework/framework_module.h"
#include "framework/routines/global_coroutine.h"
#include "framework/storage/crypt_utils.h"
#include "framework/storage/game_settings.h"
#include "framework/storage/reporter.h"
#include "framework/storage/text_keys.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Kovalt {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

struct Purse : GameData::Module {
    // Must happen once for each module, whether it is new or read from a file.
    void Initialize() override { ++initializations; }
    void Serialize(Writer& writer) const override { writer.Write("coins", coins); }
    void Deserialize(const Reader& reader) override { reader.Read("coins", coins); }

    int coins = 0;
    int initializations = 0;
};

class SaveFileTest : public FrameworkTest {
protected:
    void Play() {
        // Registered before Launch reads the player's file, since a module of an unknown class is
        // lost in reading. That is why a test calls Play again after a Restart.
        FrameworkModule().AddClass<Purse, GameData::Module>("Purse");
        Launch();
    }

    // Lets the write of the launch count pass, and the pause after it.
    void PlayUntilQuiet() {
        Play();
        RunFrames(70);
    }

    static std::shared_ptr<Purse> ThePurse() { return App::GetData().GetModule<Purse>(); }

    static void SetCoins(int coins) {
        ThePurse()->coins = coins;
        // Writing the field alone goes unnoticed, and this mark is what asks for a save.
        ThePurse()->SetDirty();
    }

    std::string PathOf(const std::string& name) { return platform->UserFolder() + "/Data/" + name; }

    // The text of what has been written since the last call.
    std::string TakeWritten(const std::string& name, std::string_view key) {
        const std::string content = platform->Files().Read(PathOf(name)).value_or("");
        platform->Files().Remove(PathOf(name));
        return CryptUtils::Decrypt(content, key);
    }
    std::string TakePlayer() { return TakeWritten("Player.ks", TextKeys::player); }
    std::string TakeSettings() { return TakeWritten("GameSettings.ks", TextKeys::settings); }

    // Numbers are stored as quoted text. The closing quote keeps 1 from matching 10.
    static testing::Matcher<std::string> HasCoins(int coins) {
        return HasSubstr(R"("coins":")" + std::to_string(coins) + '"');
    }
};

TEST_F(SaveFileTest, PlayerDataIsWrittenAtOnceAndThenAtMostOnceASecond) {
    PlayUntilQuiet();
    TakePlayer();
    std::shared_ptr<Purse> made;
    // True means that the module was made now, false that it was there already. Making it does not
    // cause a write by itself.
    EXPECT_TRUE(App::GetData().CreateModule(made));
    EXPECT_EQ(made, ThePurse());
    EXPECT_FALSE(App::GetData().CreateModule(made));
    RunFrames(2);
    EXPECT_EQ(TakePlayer(), "");

    SetCoins(1);
    RunFrames();
    EXPECT_THAT(TakePlayer(), HasCoins(1));
    SetCoins(2);
    // Four frames of 0.25 make up the second since the last write, and the change goes out with
    // the frame after them.
    RunFrames(4, .25f);
    EXPECT_EQ(TakePlayer(), "");
    RunFrames();
    EXPECT_THAT(TakePlayer(), HasCoins(2));
    RunFrames(10, .25f);
    EXPECT_EQ(TakePlayer(), "");
}

TEST_F(SaveFileTest, SettingsAreWrittenInTheFrameAfterEachChange) {
    PlayUntilQuiet();
    EXPECT_THAT(TakeSettings(), HasSubstr("English"));
    // The two rounds follow each other directly: settings have no pause of a second between
    // writes, as the player's data has.
    for (const char* flavour : {"plum", "quince"}) {
        GameSettings::Instance().Set("flavour", "none");
        GameSettings::Instance().Set("flavour", flavour);
        RunFrames();
        EXPECT_THAT(TakeSettings(), HasSubstr(flavour));
    }
    RunFrames(2);
    EXPECT_EQ(TakeSettings(), "");
}

TEST_F(SaveFileTest, AChangeThatWaitsIsSavedOnQuitting) {
    Play();
    SetCoins(5);
    GameSettings::Instance().Set("flavour", "plum");
    // Runs during the quit and changes the data once more. The 6 read later shows that the save
    // comes after the quit handlers.
    App::OnQuit().Subscribe([] { SetCoins(ThePurse()->coins + 1); }).Detach();

    Restart();
    Play();
    EXPECT_EQ(ThePurse()->coins, 6);
    EXPECT_EQ(ThePurse()->initializations, 1);
    EXPECT_EQ(GameSettings::Instance().Get("flavour"), "plum");
    EXPECT_THAT(Reporter::GetReport("Game Data (Player.ks)"), HasCoins(6));

    // Modules that were read are bound to their file as new ones are.
    RunFrames(70);
    SetCoins(7);
    RunFrames();
    EXPECT_THAT(TakePlayer(), HasCoins(7));
}

TEST_F(SaveFileTest, AChangeThatWaitsIsSavedOnGoingToTheBackground) {
    Play();
    // Gets past the write of the launch count, so the change below falls into the pause and would
    // otherwise have to wait.
    RunFrames(2);
    SetCoins(5);
    platform->SetMinimized(true);
    RunFrames();
    EXPECT_THAT(TakePlayer(), HasCoins(5));
}

TEST_F(SaveFileTest, AFailedWriteIsTriedAgainEverySecondUntilItWorks) {
    PlayUntilQuiet();
    platform->Files().failWrites = true;
    SetCoins(5);
    GameSettings::Instance().Set("flavour", "plum");
    RunFrames(150);
    // Two files with three attempts each: the first at once, the next two a second apart.
    EXPECT_THAT(TakeErrors(), SizeIs(2 * 3));

    platform->Files().failWrites = false;
    // Long enough to reach the next attempt. Neither change is made again, so both must have
    // stayed pending.
    RunFrames(60);
    EXPECT_THAT(TakePlayer(), HasCoins(5));
    EXPECT_THAT(TakeSettings(), HasSubstr("plum"));
}

TEST_F(SaveFileTest, AFileOfGarbageGivesAFreshStartAndIsKept) {
    // The length is given because the zero byte would otherwise end the string: 2 bytes, a space
    // and 7 letters.
    const std::string garbage("\xFF\0 garbage", 10);
    platform->Files().Write(PathOf("Player.ks"), garbage);
    PlayUntilQuiet();

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Player.ks")));
    EXPECT_EQ(platform->Files().Read(PathOf("Player.ks.damaged")), garbage);
    EXPECT_THAT(TakePlayer(), HasSubstr(R"("launchCount":"1")"));
}

TEST_F(SaveFileTest, AFileThatLosesAModuleInReadingIsKeptToo) {
    const std::string stored = CryptUtils::Encrypt(
        "{modules: {{type: Pantry, jars: 9}, {type: Purse, coins: 5}}}", TextKeys::player);
    platform->Files().Write(PathOf("Player.ks"), stored);
    PlayUntilQuiet();

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Player.ks")));
    EXPECT_EQ(platform->Files().Read(PathOf("Player.ks.damaged")), stored);
    EXPECT_THAT(TakePlayer(), HasCoins(5));
}

TEST_F(SaveFileTest, AFileWithoutModulesOrWithAStrayByteReadsBack) {
    Play();
    // Leaves a file with an empty list of modules, which must load without trouble.
    App::GetData().Clear();
    // The byte FF cannot occur in UTF-8, so it comes back as the replacement character and the
    // rest of the text survives.
    GameSettings::Instance().Set("flavour", "pl\xFFm");
    Restart();
    Play();
    EXPECT_EQ(GameSettings::Instance().Get("flavour"), "pl\uFFFDm");
}

TEST_F(SaveFileTest, SettingsThatHaveNotBeenLoadedCannotReplaceTheirFile) {
    // Saving now would put defaults in place of the player's stored settings, so it is refused.
    EXPECT_THROW(GameSettings::Instance().Save(), InvalidOperationError);
    EXPECT_FALSE(platform->Files().Exists(PathOf("GameSettings.ks")));
}

TEST_F(SaveFileTest, ADamagedFileIsNotWrittenOverUntilItCouldBeKept) {
    platform->Files().Write(PathOf("Player.ks"), "garbage");
    // A folder with this name blocks the copy of the damaged file. Until the copy succeeds, the
    // original must not be replaced.
    std::filesystem::create_directory(PathOf("Player.ks.damaged"));
    PlayUntilQuiet();
    EXPECT_EQ(platform->Files().Read(PathOf("Player.ks")), "garbage");
    EXPECT_FALSE(TakeErrors().empty());

    std::filesystem::remove(PathOf("Player.ks.damaged"));
    // With the name free, a later attempt keeps the copy first and then writes the new data.
    RunFrames(70);
    EXPECT_EQ(platform->Files().Read(PathOf("Player.ks.damaged")), "garbage");
    EXPECT_THAT(TakePlayer(), HasSubstr("launchCount"));
}

TEST_F(SaveFileTest, AFileThatTheDiskRefusesToReadIsNotWrittenOver) {
    // A link to itself cannot be followed, even by the superuser.
    std::filesystem::create_directories(PathOf(""));
    std::filesystem::create_symlink("Player.ks", PathOf("Player.ks"));
    PlayUntilQuiet();
    // Quitting saves too, so this gives the program one more chance to replace the link. It must
    // still be there.
    Restart();
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("Player.ks")));
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(SaveFileTest, ABackupLeavesAChangeWaitingAndARestoredOneIsSaved) {
    PlayUntilQuiet();
    const std::size_t routines = GlobalCoroutine::GetCore().Count();
    SetCoins(5);
    // Comes between the change and its write. The backup must not clear the mark, or the 5 coins
    // would never reach the player's file.
    App::GetData().Backup("Old");
    RunFrames(70);
    EXPECT_THAT(TakePlayer(), HasCoins(5));

    // Drops the purse, so the next look finds one with 0 coins.
    App::GetData().Clear();
    RunFrames(70);
    EXPECT_EQ(ThePurse()->coins, 0);
    App::GetData().Restore("Old");
    RunFrames();
    EXPECT_EQ(ThePurse()->coins, 5);
    EXPECT_THAT(TakePlayer(), HasCoins(5));
    // Clearing and restoring must not leave extra saving routines behind.
    EXPECT_EQ(GlobalCoroutine::GetCore().Count(), routines);
}

TEST_F(SaveFileTest, SettingsWithoutAKeyArePlainTextAndAreLoadedOnlyOnce) {
    platform->Files().Write(PathOf("GameSettings.ks"), "{modules: {:}, dictionary: {a: 1}}");
    Start();
    GlobalCoroutine::Run(GameSettings::Load(""));
    RunFrames(2);
    GameSettings::Instance().Set("b", "2");
    // The second load must change nothing: the file is still readable text and holds both the
    // entry it came with and the one set in between.
    GlobalCoroutine::Run(GameSettings::Load("key"));
    RunFrames(2);

    EXPECT_THAT(TakeErrors(), ElementsAre("You are trying to load settings without cryption key"));
    EXPECT_THAT(*platform->Files().Read(PathOf("GameSettings.ks")),
                testing::ContainsRegex(R"("a":"1",\s*"b":"2")"));
}

} // namespace
} // namespace Kovalt
