/*
 * Reads the list of supported languages and the texts of each from the folder "Languages". Both
 * come in a direct form and as a routine that hands its result to a receiver, and the two forms
 * share ParseList and Load, so they treat the same text alike.
 */
#include "framework/localization/language_content.h"

#include "base/serialization/serializator.h"
#include "framework/storage/data_file.h"

#include <algorithm>

namespace Kovalt {
namespace {

std::string PathOf(const std::string& fileName) {
    return "Languages/" + fileName;
}

std::string PathOf(Language language) {
    return PathOf(NameOf(language) + DataFile::extension);
}

std::vector<Language> ParseList(std::string_view text) {
    if (text.empty())
        return {Language::English};

    std::vector<Language> languages;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further comma, find gives npos, which min turns into the end of the text.
        // "English, German" gives "English" and " German", and ParseLanguage trims the space.
        const std::size_t end = std::min(text.find(',', start), text.size());
        languages.push_back(ParseLanguage(text.substr(start, end - start)));
        start = end + 1;
    }
    // Drops misspelled names and the empty piece between two commas. A list of nothing else comes
    // out empty, without the fallback to English.
    std::erase(languages, Language::Unknown);
    return languages;
}

} // namespace

std::vector<Language> LanguageContent::GetSupportedLanguages() {
    return ParseList(TextData::LoadText(PathOf(iniFileName)));
}

Routine LanguageContent::GetSupportedLanguagesProgess(ListReceiver getResult) {
    // Lives in the routine's frame, so the callback can still fill it while the routine waits.
    std::string raw;
    co_yield TextData::LoadTextProcess(PathOf(iniFileName),
                                       [&raw](std::string text) { raw = std::move(text); });
    getResult(ParseList(raw));
}

std::shared_ptr<LanguageContent> LanguageContent::Load(std::string_view raw, Language language,
                                                       bool createNew) {
    if (raw.empty() && !createNew)
        return nullptr;
    auto loaded = std::make_shared<LanguageContent>();
    // Set from the argument, because the stored data holds only the texts.
    loaded->language = language;
    Serializator::FromTextData(*loaded, raw);
    return loaded;
}

std::shared_ptr<LanguageContent> LanguageContent::LoadFast(Language language, bool createNew) {
    return Load(TextData::LoadText(PathOf(language)), language, createNew);
}

Routine LanguageContent::LoadProcess(Language language, Receiver getResult, bool createNew) {
    std::string raw;
    co_yield TextData::LoadTextProcess(PathOf(language),
                                       [&raw](std::string text) { raw = std::move(text); });
    if (auto loaded = Load(raw, language, createNew))
        getResult(std::move(loaded));
}

std::string LanguageContent::Get(const std::string& key) const {
    const auto found = content.find(key);
    return found == content.end() ? key : found->second;
}

void LanguageContent::Serialize(Writer& writer) const {
    writer.Write("content", content);
}

void LanguageContent::Deserialize(const Reader& reader) {
    // Reading replaces the earlier texts instead of adding to them.
    content.clear();
    for (auto& [key, text] : reader.ReadDictionary<std::string>("content"))
        if (!key.empty())
            Set(key, std::move(text));
}

} // namespace Kovalt
