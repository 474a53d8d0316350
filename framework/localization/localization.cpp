#include "framework/localization/localization.h"

#include "engine/core/global.h"

namespace Kovalt {
namespace {

struct LocalizationState {
    std::shared_ptr<LanguageContent> content;
};

} // namespace

std::string LanguageContent::Get(const std::string& key) const {
    const auto found = content.find(key);
    return found == content.end() ? key : found->second;
}

const std::shared_ptr<LanguageContent>& Localization::Content() {
    return Global<LocalizationState>().content;
}

void Localization::SetContent(std::shared_ptr<LanguageContent> content) {
    Global<LocalizationState>().content = std::move(content);
}

std::string Localization::Translate(const std::string& key) {
    return Content() ? Content()->Get(key) : key;
}

} // namespace Kovalt
