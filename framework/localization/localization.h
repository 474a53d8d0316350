#pragma once

#include "framework/localization/language_content.h"

namespace Kovalt {

class LocalizationSettings;

} // namespace Kovalt

// The language that the player reads.
namespace Kovalt::Localization {

// Do not keep it: reading or clearing the settings replaces their modules.
std::shared_ptr<LocalizationSettings> Settings();
// The choice in the settings file, Unknown before the first launch. Setting it loads nothing.
Language GetLanguage();
void SetLanguage(Language language);
// What the launch falls back on: English if it is supported, or else the first that is.
Language DefaultLanguage();

// The current language's texts. Null until a language has been loaded.
const std::shared_ptr<LanguageContent>& Content();
void SetContent(std::shared_ptr<LanguageContent> content);
// The key's text in the current language, or else the key itself. An empty text counts as none.
std::string Translate(const std::string& key);

// Stores the choice and, unless that language is loaded already, loads it and refreshes the
// interface. Of several that run at once, the one that began last counts.
Routine LearnLanguage(Language language);
// The launch step. It learns the stored language, and on a first launch the device's.
Routine OnLaunch();

} // namespace Kovalt::Localization
