/*
 * Builds a label's text by putting values in place of the words in braces of a format or a
 * translated key. Each refresh by the base class calls GetText, which adds the format's words to
 * the dictionary and then replaces them. The setters store their value and mark the label dirty,
 * so a change shows at the next update.
 */
#include "framework/labels/label_format.h"

#include "base/utilities/regex.h"
#include "engine/scene/field_table.h"
#include "framework/labels/reference_values.h"
#include "framework/localization/localization.h"

namespace Kovalt::inline UI {

void LabelFormat::Describe(FieldTable<LabelFormat>& table) {
    table.Property("format", &LabelFormat::format, &LabelFormat::SetFormat);
    table.Property("key", &LabelFormat::localizationKey, &LabelFormat::SetLocalizationKey);
}

std::string LabelFormat::Format() const {
    return IsLocalized() ? Localization::Translate(localizationKey) : format;
}

void LabelFormat::SetFormat(std::string value) {
    format = std::move(value);
    // This call also sets the dirty flag. A key set after a format leaves the format stored but
    // unused.
    SetLocalizationKey({});
}

void LabelFormat::SetLocalizationKey(std::string key) {
    localizationKey = std::move(key);
    SetDirty();
}

std::optional<std::string> LabelFormat::GetWord(const std::string& word) const {
    const auto found = dictionary.find(word);
    return found == dictionary.end() ? std::nullopt : std::optional(found->second);
}

std::string LabelFormat::GetText() {
    std::string text = Format();
    // The format changes with the language, and with it the words.
    CollectWords(text);
    for (const auto& [word, stored] : dictionary) {
        const std::string mark = '{' + word + '}';
        std::size_t place = text.find(mark);
        if (place == text.npos)
            continue;
        const std::string value =
            word.starts_with('@') ? ReferenceValues::GetText(word.substr(1)) : stored;
        // The search goes on behind the inserted value, so a value that holds its own mark is not
        // replaced without end.
        for (; place != text.npos; place = text.find(mark, place + value.size()))
            text.replace(place, mark.size(), value);
    }
    return text;
}

std::vector<std::string> LabelFormat::GetLocalizationKeys() const {
    return IsLocalized() ? std::vector{localizationKey} : std::vector<std::string>();
}

void LabelFormat::CollectWords(std::string_view text) {
    static const Regex wordFormat(R"(\{(?<word>[A-Za-z0-9_@]+)\})");
    // GetText comes here on each refresh, so a word that is already stored must keep its value.
    for (const RegexMatch& match : wordFormat.Matches(text))
        dictionary.try_emplace(match.Group("word"), match.Group("word"));
}

} // namespace Kovalt::inline UI
