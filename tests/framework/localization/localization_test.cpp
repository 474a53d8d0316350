/*
 * Follows a language from its sources to the text on screen: the device's setting, the list of
 * supported languages, the content files and the stored settings. The fixture sets a German device
 * with English and German files, and a label bound to one key shows which content is in force.
 * Restart followed by a new launch shows what was kept. The later tests go without the label and
 * check how lists, settings, contents and localized texts are read and written.
 */
#include "base/serialization/serializator.h"
#include "engine/text/text_model.h"
#include "framework/framework_module.h"
#include "framework/labels/ui_refresh.h"
#include "framework/localization/localization.h"
#include "framework/localization/localization_keys_provider.h"
#include "framework/localization/localization_settings.h"
#include "framework/localization/localized_text.h"
#include "framework/routines/coroutine_extensions.h"
#include "tests/support/framework_test.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using enum Language;
using testing::ElementsAre;

class LocalizationTest : public FrameworkTest {
protected:
    LocalizationTest() : FrameworkTest({.language = SystemLanguage::German}) {
        AddFile("Languages/list.ks", "English, German");
        AddFile("Languages/English.ks", "{content: {Menu/play: Play}}");
        AddFile("Languages/German.ks", "{content: {Menu/play: Los geht’s}}");
    }

    void LaunchWithLabel() { Launch("Play: {Label: {}, LabelFormat: {key: Menu/play}}"); }
    static std::string LabelText() { return ComponentAt<ILabel>("Play").Text(); }
};

TEST_F(LocalizationTest, StartsInTheDevicesLanguageAndKeepsAChangeOverARestart) {
    LaunchWithLabel();
    EXPECT_EQ(Localization::GetLanguage(), German);
    EXPECT_EQ(LabelText(), "Los geht’s");

    // The label shows the new language as soon as it has been learnt, with no frame between.
    const RunningRoutine learning = Coroutines::Run(Localization::LearnLanguage(English));
    while (learning.IsRunning())
        RunFrames();
    EXPECT_EQ(LabelText(), "Play");

    // The settings are written in the frame after the change.
    RunFrames();
    // The device is still German, so English after this restart can come only from the stored
    // settings.
    Restart();
    LaunchWithLabel();
    EXPECT_EQ(Localization::GetLanguage(), English);
    EXPECT_EQ(LabelText(), "Play");
}

// At first German is not listed, and English is taken although French stands before it. The second
// launch finds English gone from the list: Klingon is no known language, so Dutch follows, even
// though the device's German is listed too. Dutch has no content file, hence the bare key as its
// text. A list without any known language ends in English.
TEST_F(LocalizationTest, ALanguageThatIsNoLongerListedGivesWayToTheDefault) {
    struct Case {
        const char* list;
        Language chosen;
        const char* text;
    };
    // Each launch finds the choice of the one before it.
    const Case cases[]{
        {"French, English", English, "Play"},
        {"Klingon, Dutch, German", Dutch, "Menu/play"},
        {"German, French", German, "Los geht’s"},
        {"Klingon", English, "Play"},
    };
    for (const auto& [list, chosen, text] : cases) {
        AddFile("Languages/list.ks", list);
        LaunchWithLabel();
        EXPECT_EQ(Localization::GetLanguage(), chosen) << list;
        EXPECT_EQ(LabelText(), text) << list;
        Restart();
    }
}

TEST_F(LocalizationTest, ReturningToTheLoadedLanguageRefreshesNothingAndOverrulesAChange) {
    LaunchWithLabel();
    // The action holds its own share of the counter, so it does not depend on this test's locals
    // staying alive.
    const auto refreshes = std::make_shared<int>();
    UIRefresh::Add(std::make_shared<UIRefreshAction>([refreshes] { ++*refreshes; }));
    Coroutines::Run(Localization::LearnLanguage(German));
    RunFrames(5);
    EXPECT_EQ(*refreshes, 0);

    // No frame runs between these two requests, so German is asked for again before the change to
    // English has been given a frame.
    Coroutines::Run(Localization::LearnLanguage(English));
    Coroutines::Run(Localization::LearnLanguage(German));
    RunFrames(5);
    EXPECT_EQ(Localization::GetLanguage(), German);
    EXPECT_EQ(LabelText(), "Los geht’s");
}

TEST_F(LocalizationTest, ReadsLanguagesByNameOrNumberAndWritesThemByName) {
    // Entries are trimmed, and 15 is read as German, so the later "german" adds nothing. The empty
    // entry, Unknown and the numbers 42, 43 and -1 leave no trace in the result.
    AddFile("Languages/list.ks",
            " Thai ,15,Hugarian,,Unknown,42,43,-1,german,ChineseTraditional\n");
    EXPECT_THAT(LanguageContent::GetSupportedLanguages(),
                ElementsAre(Thai, German, Hungarian, ChineseTraditional));
    AddFile("Languages/list.ks", "");
    EXPECT_THAT(LanguageContent::GetSupportedLanguages(), ElementsAre(English));

    struct Case {
        const char* stored;
        Language language;
        const char* written;
    };
    // Both spellings of Hungarian are one language, and those after it keep the device's numbers.
    const Case cases[]{
        {"15", German, "German"},
        {"Hugarian", Hugarian, "Hungarian"},
        {"18", Hugarian, "Hungarian"},
        {"Hungarian", Hugarian, "Hungarian"},
        {"19", Icelandic, "Icelandic"},
        {"ChineseTraditional", LanguageOf(SystemLanguage::ChineseTraditional),
         "ChineseTraditional"},
        {"Icelandic", LanguageOf(SystemLanguage::Icelandic), "Icelandic"},
    };
    for (const auto& [stored, language, written] : cases) {
        LocalizationSettings settings;
        // Doubled braces are literal ones to fmt, so the first case reads {language: 15}.
        Serializator::FromTextData(settings, fmt::format("{{language: {}}}", stored));
        EXPECT_EQ(settings.language, language) << stored;
        EXPECT_THAT(Serializator::ToTextData(settings),
                    testing::HasSubstr(fmt::format(R"("language":"{}")", written)))
            << stored;
    }
}

TEST_F(LocalizationTest, AContentDropsTextsWithoutAKeyAndMayBeMissing) {
    const auto content = LanguageContent::Load("{content: {a: 1, stray, b: 2}}", Thai, false);
    std::string entries;
    for (const auto& [key, text] : *content)
        entries += key + text;
    EXPECT_EQ(entries, "a1b2");
    EXPECT_EQ(Clone(content)->Get("b"), "2");
    // No file exists for Thai. The last argument decides what that gives: nullptr for false, a
    // content marked as Thai for true.
    EXPECT_EQ(LanguageContent::LoadFast(Thai, false), nullptr);
    EXPECT_EQ(LanguageContent::LoadFast(Thai, true)->language, Thai);
}

TEST_F(LocalizationTest, ALocalizedTextShowsAndStoresEitherItsTextOrItsKey) {
    LocalizedText text;
    text.text = "Go";
    text.key = "Menu/play";
    // A copy keeps only the field in use: the key is lost while localized is false, and the text
    // once it is true.
    EXPECT_EQ(Clone(text)->GetText(), "Go");
    EXPECT_EQ(Clone(text)->key, "");
    EXPECT_THAT(text.GetLocalizationKeys(), testing::IsEmpty());

    text.localized = true;
    // Nothing has been launched yet, so there is no content to look in and the key stands in for
    // the text.
    EXPECT_EQ(text.GetText(), "Menu/play");
    Launch();
    EXPECT_EQ(Clone(text)->GetText(), "Los geht’s");
    EXPECT_EQ(Clone(text)->text, "");
    EXPECT_THAT(text.GetLocalizationKeys(), ElementsAre("Menu/play"));

    // An empty text in the language file is no text.
    Localization::SetContent(LanguageContent::Load(R"({content: {Menu/play: ""}})", German, false));
    EXPECT_EQ(text.GetText(), "Menu/play");
}

TEST_F(LocalizationTest, ToolsFindTheKeysThatAClassLists) {
    struct Menu {
        static std::vector<std::string> Keys() { return {"Menu/play", "Menu/quit"}; }
    };
    LocalizationKeysProvider::Add(FrameworkModule().AddClass<Menu>("Test.Menu"), Menu::Keys);
    // A superset is enough, since other registered classes may list keys of their own.
    EXPECT_THAT(LocalizationKeysProvider::CollectKeys(),
                testing::IsSupersetOf({"Menu/play", "Menu/quit"}));
}

} // namespace
} // namespace Kovalt
