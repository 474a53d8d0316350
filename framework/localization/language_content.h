#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/routine.h"
#include "engine/core/ordered_map.h"
#include "framework/localization/language.h"

#include <functional>
#include <vector>

namespace Kovalt {

// The texts of one language, by their keys, as the package's folder "Languages" holds them.
class LanguageContent final : public ISerializable {
public:
    using ListReceiver = std::function<void(std::vector<Language>)>;
    using Receiver = std::function<void(std::shared_ptr<LanguageContent>)>;

    static constexpr const char* iniFileName = "list.ks";

    // In the order of the list file. Without one, English is the only language.
    static std::vector<Language> GetSupportedLanguages();
    static Routine GetSupportedLanguagesProgess(ListReceiver getResult);

    // A missing or empty file gives a content without texts if `createNew` is set. Otherwise it
    // gives null, which the routine does not hand on.
    static std::shared_ptr<LanguageContent> Load(std::string_view raw, Language language,
                                                 bool createNew);
    static std::shared_ptr<LanguageContent> LoadFast(Language language, bool createNew);
    static Routine LoadProcess(Language language, Receiver getResult, bool createNew);

    // A key without a text stands for itself.
    std::string Get(const std::string& key) const;
    void Set(const std::string& key, std::string text) { content[key] = std::move(text); }
    bool HasKey(const std::string& key) const { return content.contains(key); }

    auto begin() const { return content.begin(); }
    auto end() const { return content.end(); }

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    Language language = Language::Unknown;

private:
    OrderedMap<std::string, std::string> content;
};

} // namespace Kovalt
