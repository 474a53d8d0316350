#pragma once

#include "engine/core/ordered_map.h"

#include <memory>
#include <string>
#include <vector>

namespace Kovalt {

// Something that shows texts by their keys, and can name those for the authoring tools.
class ILocalized {
public:
    virtual ~ILocalized() = default;

    virtual std::vector<std::string> GetLocalizationKeys() const = 0;
};

// The texts of one language.
class LanguageContent {
public:
    // A key without a text stands for itself.
    std::string Get(const std::string& key) const;
    void Set(const std::string& key, std::string text) { content[key] = std::move(text); }
    bool HasKey(const std::string& key) const { return content.contains(key); }

private:
    OrderedMap<std::string, std::string> content;
};

namespace Localization {

// The current language's texts. Null until a language has been loaded.
const std::shared_ptr<LanguageContent>& Content();
void SetContent(std::shared_ptr<LanguageContent> content);
// The key's text in the current language, or else the key itself.
std::string Translate(const std::string& key);

} // namespace Localization

} // namespace Kovalt
