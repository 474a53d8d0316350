/*
 * Compares the translations with one another. A launch with a German system language must
 * translate into German, the English content must hold each key the provider collects, and each
 * supported language must match English in its keys and placeholders. The comparison works on
 * outlines, so wording may differ while a missing key or a renamed placeholder fails.
 */
#include "base/utilities/regex.h"
#include "framework/localization/localization.h"
#include "framework/localization/localization_keys_provider.h"
#include "tests/support/game_test.h"

#include <map>
#include <set>

namespace KMatchThree {
namespace {

using namespace Kovalt;

// Each key with the placeholders of its text.
std::map<std::string, std::set<std::string>> OutlineOf(const LanguageContent& content) {
    const Regex placeholder(R"(\{(?<word>[^{}]*)\})");
    std::map<std::string, std::set<std::string>> outline;
    for (const auto& [key, text] : content) {
        // Taking the entry before the matches are read keeps a key whose text has no placeholder,
        // with an empty set. A word used twice counts once, so "{n} of {n}" gives the set {n}.
        auto& words = outline[key];
        for (const RegexMatch& match : placeholder.Matches(text))
            words.insert(match.Group("word"));
    }
    return outline;
}

class LanguagesTest : public GameTest {
protected:
    LanguagesTest() : GameTest({.language = SystemLanguage::German}) {}
};

TEST_F(LanguagesTest, AFirstStartOnAGermanDeviceIsGerman) {
    LaunchGame();
    EXPECT_EQ(Localization::Translate("Languages/German"), "Deutsch");
}

TEST_F(LanguagesTest, EveryLanguageHasEveryKeyWithTheSamePlaceholders) {
    LaunchGame();
    const auto english = LanguageContent::LoadFast(Language::English, true);
    for (const std::string& key : LocalizationKeysProvider::CollectKeys())
        EXPECT_TRUE(english->HasKey(key)) << key;

    for (const Language language : LanguageContent::GetSupportedLanguages()) {
        EXPECT_TRUE(english->HasKey("Languages/" + NameOf(language))) << NameOf(language);
        EXPECT_EQ(OutlineOf(*LanguageContent::LoadFast(language, true)), OutlineOf(*english))
            << NameOf(language);
    }
}

} // namespace
} // namespace KMatchThree
