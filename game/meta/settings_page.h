#pragma once

#include "framework/composed/composed_container.h"
#include "framework/composed/control_elements.h"
#include "framework/localization/language.h"

#include <memory>
#include <string>
#include <vector>

namespace Kovalt::inline Sounds {
class AudioSettings;
} // namespace Kovalt::inline Sounds

namespace KMatchThree {

using namespace Kovalt;

// The player's drawer of choices: the language, the volumes, vibration, the way out of a running
// level, and the support mail and privacy policy where the project has their addresses. Every
// change takes effect at once and is stored in the settings file. A refresh of the interface, as a
// new language brings, builds it anew from the settings as they are then.
class SettingsPage final : public ComposedPages::RefreshedPage {
public:
    // The keys it looks up, one "Languages/<language>" for each language that the game has.
    static std::vector<std::string> Keys();

private:
    void Building() override;
    void AddLanguageSelector(ComposedPages::ComposedContainer& list);
    void AddAudio(ComposedPages::ComposedContainer& list);
    void AddLevelButtons(ComposedPages::ComposedContainer& list);
    void AddAddresses(ComposedPages::ComposedContainer& list);
    // The list of languages has arrived; the build it was asked for may be gone by now.
    void OnLanguages(std::vector<Language> list);

    Lease<ComposedPages::ComposedValueSelector> languageSelector;
    std::vector<Language> languages;
    int currentLanguage = -1;
    std::shared_ptr<AudioSettings> audioSettings;
    std::string privacyPolicyURL;
};

} // namespace KMatchThree
