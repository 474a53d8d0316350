/*
 * Holds the texts of the current language and changes them. OnLaunch picks a supported language
 * and passes it to LearnLanguage, which stores the choice in the settings, loads the texts and
 * refreshes the interface. Translate reads whatever content is loaded at that moment, or gives
 * back the key before there is any.
 */
#include "framework/localization/localization.h"

#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "framework/labels/ui_refresh.h"
#include "framework/localization/localization_settings.h"

#include <algorithm>

namespace Kovalt::Localization {
namespace {

struct State {
    std::shared_ptr<LanguageContent> content;
    Language defaultLanguage = Language::English;
    Language lastAskedFor = Language::Unknown;
};

} // namespace

std::shared_ptr<LocalizationSettings> Settings() {
    return GameSettings::Instance().GetModule<LocalizationSettings>();
}

Language GetLanguage() {
    return Settings()->language;
}

void SetLanguage(Language language) {
    const auto settings = Settings();
    // The settings are marked as changed only when the language differs from the stored one.
    if (std::exchange(settings->language, language) != language)
        settings->SetDirty();
}

Language DefaultLanguage() {
    return Global<State>().defaultLanguage;
}

const std::shared_ptr<LanguageContent>& Content() {
    return Global<State>().content;
}

void SetContent(std::shared_ptr<LanguageContent> content) {
    Global<State>().content = std::move(content);
}

std::string Translate(const std::string& key) {
    // Stored text reads an empty value as none.
    std::string text = Content() ? Content()->Get(key) : key;
    return text.empty() ? key : text;
}

Routine LearnLanguage(Language language) {
    // Even a return to the loaded language must overrule a change that is still under way.
    Global<State>().lastAskedFor = language;
    SetLanguage(language);
    if (Content() && Content()->language == language)
        co_return;

    const auto adopt = [](std::shared_ptr<LanguageContent> loaded) {
        // If French is asked for while German still loads, German arrives to find French as the
        // last request and is dropped, whichever finishes first.
        if (loaded->language == Global<State>().lastAskedFor)
            SetContent(std::move(loaded));
    };
    // With true, a missing file still gives an empty content, so its keys show as themselves and
    // not as texts of the previous language.
    co_yield LanguageContent::LoadProcess(language, adopt, true);
    UIRefresh::Invoke();
}

Routine OnLaunch() {
    std::vector<Language> supported;
    co_yield LanguageContent::GetSupportedLanguagesProgess(
        [&supported](std::vector<Language> listed) { supported = std::move(listed); });
    const auto isSupported = [&](Language one) { return std::ranges::count(supported, one) > 0; };

    // English if it is listed or nothing is, else the first entry: "French,German" gives French.
    Global<State>().defaultLanguage =
        supported.empty() || isSupported(Language::English) ? Language::English : supported.front();

    Language language = GetLanguage();
    // Unknown in the settings means that no language is chosen, so the device's is tried.
    if (language == Language::Unknown)
        language = LanguageOf(Platform::Current().DeviceLanguage());
    co_yield LearnLanguage(isSupported(language) ? language : DefaultLanguage());
}

} // namespace Kovalt::Localization
