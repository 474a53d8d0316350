/*
 * Checks that texts exist in the supported languages, that the languages agree with one another
 * and that the reference values named in texts are known. Keys are gathered from code, levels,
 * authored components and stored files, and each is looked up in every language. The checks load
 * the languages anew when they run, so a broken language file put in place beforehand can show up
 * in them.
 */
#include "base/utilities/regex.h"
#include "framework/labels/label_format.h"
#include "framework/labels/reference_values.h"
#include "framework/localization/language_content.h"
#include "framework/localization/localization_keys_provider.h"
#include "game/scripts/level_script.h"
#include "tests/data/data_check.h"
#include "tests/data/stored_files.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace KMatchThree {
namespace {

using Languages = std::vector<std::shared_ptr<LanguageContent>>;

// The languages keep the order of GetSupportedLanguages, and CheckLanguagesAgree takes the first
// as its measure.
Languages LoadLanguages() {
    Languages languages;
    for (const Language language : LanguageContent::GetSupportedLanguages())
        languages.push_back(LanguageContent::LoadFast(language, true));
    return languages;
}

void CheckKey(const Languages& languages, std::string_view place, const std::string& key,
              Faults& faults) {
    // An empty text counts as missing, so `Languages/German: ""` is reported like an absent key. A
    // key that two languages lack gives two faults.
    for (const auto& texts : languages)
        if (!texts->HasKey(key) || texts->Get(key).empty())
            faults.Add(place, "{} has no text '{}'", NameOf(texts->language), key);
}

void CheckTextKeys(Faults& faults) {
    const Languages languages = LoadLanguages();
    const auto check = [&](std::string_view place, const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            CheckKey(languages, place, key, faults);
    };

    check("(code)", LocalizationKeysProvider::CollectKeys());
    // The lines of the levels' dialogues, which only a complete level document holds.
    check("(levels)", LevelScriptBase::GetLocalizationKeys());
    // ILocalized is asked for the keys, but the place comes from the object, which is reached
    // through the Component side of the same instance.
    for (const auto& user : Authored<ILocalized>())
        check(PlaceOf(user.As<Component>()->Object()), user->GetLocalizationKeys());
    // Objects are read afresh from each file's text, and the cast passes over those that have no
    // keys to give.
    for (const StoredFile& file : StoredFiles())
        for (const auto& object : file.read(Reader(file.text)))
            if (const auto* const user = dynamic_cast<const ILocalized*>(object.get()))
                check(file.path, user->GetLocalizationKeys());
}

// The words in braces that code or labels fill in, such as {seconds} or {@Lives}, in their order.
std::vector<std::string> WordsToFill(const std::string& text) {
    // Matches `{seconds}`, `{@Lives}` and `{count:00}`, but neither `{}` nor `{two words}`. The
    // pattern is compiled once, on the first call.
    static const Regex word(R"(\{@?\w+(:[^}]*)?\})");
    std::vector<std::string> words;
    for (const RegexMatch& match : word.Matches(text))
        words.push_back(match.Value());
    // Sorting lets a translation put the words in another order. Repeats stay, so `{n} {n}` still
    // differs from `{n}`.
    std::ranges::sort(words);
    return words;
}

// Every language has a text for each key of every other, with the same words to fill in.
void CheckLanguagesAgree(Faults& faults) {
    const Languages languages = LoadLanguages();
    // Starting from each language in turn finds a gap on either side: a key that German alone has
    // is reported for English, and one that German lacks is reported for German.
    for (const auto& texts : languages)
        for (const auto& [key, text] : *texts)
            CheckKey(languages, NameOf(texts->language), key, faults);
    // Comparing with the first language is enough, since texts that match it match each other.
    // Keys that it lacks are skipped, as the loop above has reported them. The list must not be
    // empty here.
    const auto& first = *languages.front();
    for (const auto& texts : languages)
        for (const auto& [key, text] : *texts)
            if (first.HasKey(key) && WordsToFill(text) != WordsToFill(first.Get(key)))
                faults.Add(NameOf(texts->language) + ' ' + key,
                           "the words to fill in, {}, differ from those in {}, {}",
                           fmt::join(WordsToFill(text), " "), NameOf(first.language),
                           fmt::join(WordsToFill(first.Get(key)), " "));
}

void CheckReferenceValues(Faults& faults) {
    const Regex reference(R"(\{@(?<name>\w+)\})");
    const auto check = [&](std::string_view place, const std::string& text) {
        for (const RegexMatch& match : reference.Matches(text))
            if (!ReferenceValues::GetType(match.Group("name")))
                faults.Add(place, "there is no reference value '{}'", match.Group("name"));
    };

    // A localized label takes its text from the languages, which the second loop covers, so here
    // only labels with a format of their own are checked.
    for (const auto& label : Authored<LabelFormat>())
        if (!label->IsLocalized())
            check(PlaceOf(label->Object()), label->Format());
    for (const auto& texts : LoadLanguages())
        for (const auto& [key, text] : *texts)
            check(NameOf(texts->language) + ' ' + key, text);
}

// Doubled braces come out as single ones: `Extra: Mehr` becomes `{content: {Extra: Mehr}}`. The
// result stands for the whole German file, so keys not passed in are missing from it.
Breakage BrokenGerman(std::string_view texts, std::string fault) {
    return {"Languages/German.ks", fmt::format("{{content: {{{}}}}}", texts), std::move(fault)};
}

} // namespace

std::vector<DataCheck> TextChecks() {
    return {
        {"TextKeysExist",
         CheckTextKeys,
         {BrokenBody("LabelFormat: {key: Attic/title}", "Broken: German has no text 'Attic/title'"),
          BrokenGerman("", "(code): German has no text 'Popups/Error/title'")}},
        {"LanguagesAgree",
         CheckLanguagesAgree,
         {BrokenGerman("Extra: Mehr", "English has no text 'Extra'"),
          BrokenGerman("Languages/German: \"\"", "German has no text 'Languages/German'"),
          BrokenGerman("SampleAdvert/countdown: \"Endet in {sekunden} s\"",
                       "German SampleAdvert/countdown: the words to fill in, {sekunden}, differ")}},
        {"ReferenceValuesExist",
         CheckReferenceValues,
         {BrokenBody("LabelFormat: {format: '{@Luck}'}", "value 'Luck'"),
          BrokenGerman("Extra: \"{@Luck}\"", "German Extra: there is no reference value")}},
    };
}

} // namespace KMatchThree
