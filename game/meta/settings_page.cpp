/*
 * Builds the settings drawer from top to bottom: language, audio and vibration, level buttons,
 * then the addresses. Building resets the state and makes the elements, whose handlers write
 * straight into the settings or start a routine. The language selector starts out empty and is
 * filled by OnLanguages when the list arrives. Elements that cannot be created are left out, and
 * the rest of the drawer still works.
 */
#include "game/meta/settings_page.h"

#include "base/utilities/extension_string.h"
#include "engine/platform/platform.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "framework/app/app.h"
#include "framework/composed/display_elements.h"
#include "framework/device/vibrator.h"
#include "framework/localization/localization.h"
#include "framework/routines/global_coroutine.h"
#include "framework/sound/audio_settings.h"
#include "framework/storage/game_parameters.h"
#include "framework/storage/game_settings.h"
#include "framework/storage/project_settings.h"
#include "framework/storage/property_storage.h"
#include "game/meta/puzzle_space.h"

#include <algorithm>

namespace KMatchThree {
namespace {

using namespace Kovalt::ComposedPages;

// Keys() lists these by hand, so a key added here has to be added there too.
constexpr auto titleKey = "Pages/Settings/title";
constexpr auto languageKey = "Pages/Settings/language";
constexpr auto musicKey = "Pages/Settings/music";
constexpr auto soundsKey = "Pages/Settings/sounds";
constexpr auto vibeKey = "Pages/Settings/vibe";
constexpr auto restartKey = "Pages/Settings/restart";
constexpr auto closeKey = "Pages/Settings/close";
constexpr auto supportKey = "Pages/Settings/support";
constexpr auto privacyPolicyKey = "Pages/Settings/privacyPolicy";
constexpr std::string_view languageNameKey = "Languages/{0}";

// A language that NameOf calls English gives "Languages/English".
std::string LanguageNameKey(Language language) {
    return FormatText(languageNameKey, NameOf(language));
}

// The body's colour tells what the button does, as on the pause card.
void AddButton(ComposedContainer& list, std::string_view body, const char* key,
               std::function<void()> onClick) {
    const auto button = list.AddElement<ComposedButton>(body);
    if (!button)
        return;
    button->SetLabel(Localization::Translate(key));
    button->onClick = std::move(onClick);
}

} // namespace

std::vector<std::string> SettingsPage::Keys() {
    std::vector<std::string> keys{titleKey,   languageKey, musicKey,   soundsKey,       vibeKey,
                                  restartKey, closeKey,    supportKey, privacyPolicyKey};
    for (const Language language : LanguageContent::GetSupportedLanguages())
        keys.push_back(LanguageNameKey(language));
    return keys;
}

void SettingsPage::Building() {
    // A refresh builds the same object again, so what the last build left is cleared first.
    // Without this, an early return below would keep the old languages and address.
    languageSelector = nullptr;
    languages.clear();
    currentLanguage = -1;
    audioSettings = GameSettings::Instance().GetModule<AudioSettings>();
    privacyPolicyURL.clear();

    if (const auto title = AddElement<ComposedTitle>())
        title->SetTitle(Localization::Translate(titleKey));
    const auto list = AddElement<ComposedContainer>("ComposedScroll");
    if (!list)
        return;
    list->GetLayout().SetFlexible(HeightAxis, 1);

    AddLanguageSelector(*list);
    AddAudio(*list);
    AddLevelButtons(*list);
    AddAddresses(*list);
}

void SettingsPage::AddLanguageSelector(ComposedContainer& list) {
    languageSelector = list.AddElement<ComposedValueSelector>();
    if (!languageSelector)
        return;
    languageSelector->SetTitle(Localization::Translate(languageKey));
    languageSelector->onSelect = [this](int id) {
        // Ids outside the list are ignored: with three languages, -1 and 3 do nothing. Choosing
        // the current language again does not reload it either.
        if (id >= 0 && id < static_cast<int>(languages.size()) && id != currentLanguage) {
            // Set before the routine starts, so a repeated selection of the same entry is already
            // seen as current.
            currentLanguage = id;
            // A new language rebuilds the interface, this page included, so the change runs on the
            // global coroutine and does not depend on the page.
            GlobalCoroutine::Run(Localization::LearnLanguage(languages[id]));
        }
    };
    // The list comes from a file; this build may have been cleared by the time it is read.
    const std::weak_ptr<Page> weakSelf = weak_from_this();
    GlobalCoroutine::Run(
        LanguageContent::GetSupportedLanguagesProgess([weakSelf](std::vector<Language> list) {
            if (const auto self = std::static_pointer_cast<SettingsPage>(weakSelf.lock()))
                self->OnLanguages(std::move(list));
        }));
}

void SettingsPage::OnLanguages(std::vector<Language> list) {
    // The selector may be gone or may never have been created, in which case the list has nowhere
    // to go.
    if (!languageSelector)
        return;
    languages = std::move(list);
    std::vector<std::string> texts;
    // Each entry has two lines: the name translated into the current language and, below it at 60%
    // size, the name from NameOf. The texts keep the order of languages, so the selector's index
    // can be used in both.
    for (const Language language : languages)
        texts.push_back(fmt::format("{}<br><size=60%>{}</size>",
                                    Localization::Translate(LanguageNameKey(language)),
                                    NameOf(language)));
    languageSelector->SetValues(std::move(texts));
    const auto current = std::ranges::find(languages, Localization::GetLanguage());
    // The position in the list, so the third language gives 2, or -1 when the current language is
    // not among the supported ones.
    currentLanguage =
        current == languages.end() ? -1 : static_cast<int>(current - languages.begin());
    // currentLanguage is set before this call, so if the selector reports the value through
    // onSelect, the handler sees no change and loads nothing.
    languageSelector->SetValue(currentLanguage);
}

void SettingsPage::AddAudio(ComposedContainer& list) {
    if (const auto music = list.AddElement<ComposedSlider>()) {
        music->SetTitle(Localization::Translate(musicKey));
        // The slider gets its range and stored volume before the handler is attached, so filling
        // it in does not write the setting back. The sounds slider and the vibration toggle keep
        // the same order.
        music->SetRange(FloatRange(0, 1), audioSettings->MusicVolume());
        music->onValueChanged = [this](float volume) { audioSettings->SetMusicVolume(volume); };
    }
    if (const auto sounds = list.AddElement<ComposedSlider>()) {
        sounds->SetTitle(Localization::Translate(soundsKey));
        sounds->SetRange(FloatRange(0, 1), audioSettings->SoundVolume());
        sounds->onValueChanged = [this](float volume) { audioSettings->SetSoundVolume(volume); };
    }
    // The toggle is the last element added here, so a device without a vibrator skips only that.
    if (!Vibrator::HasVibrator())
        return;
    if (const auto vibe = list.AddElement<ComposedToggle>()) {
        vibe->SetTitle(Localization::Translate(vibeKey));
        vibe->SetValue(GameSettings::Instance().GetModule<VibratorSettings>()->VibeEnabled(),
                       false);
        vibe->onValueChanged = [](bool value) {
            GameSettings::Instance().GetModule<VibratorSettings>()->SetVibeEnable(value);
        };
    }
}

void SettingsPage::AddLevelButtons(ComposedContainer& list) {
    // Checked when the page is built: the two buttons exist only if a level space was there at
    // that moment.
    if (!Space::Find<Meta::PuzzleSpace>())
        return;
    // The drawer goes first, so that the lose-life question shows on its own.
    AddButton(list, "ComposedButtonOrange", restartKey, [this] {
        Close();
        // Restarting is static and uses nothing of the page, so it can go on after the drawer has
        // closed. The same holds for Closing.
        GlobalCoroutine::Run(Meta::PuzzleSpace::Restarting());
    });
    AddButton(list, "ComposedButtonRed", closeKey, [this] {
        Close();
        GlobalCoroutine::Run(Meta::PuzzleSpace::Closing());
    });
}

void SettingsPage::AddAddresses(ComposedContainer& list) {
    // The button depends on the project having a support address, though the click opens the help
    // pop-up and not the address itself.
    if (!PropertyStorage::Load<Kovalt::Core::ProjectSettings>().supportEmail.empty())
        AddButton(list, "ComposedButtonBlue", supportKey,
                  [] { Kovalt::Core::App::OpenHelpPopup(); });
    // Without the module the address stays empty, as Building left it, and the button is not
    // added.
    if (const auto general = GameParameters::GetModule<GameParametersGeneral>())
        privacyPolicyURL = general->privacyPolicyURL;
    if (privacyPolicyURL.empty())
        return;
    // The handler reads the member when clicked, so the address has to stay in the page and not in
    // a local.
    AddButton(list, "ComposedButtonBlue", privacyPolicyKey,
              [this] { Platform::Current().OpenAddress(privacyPolicyURL); });
}

} // namespace KMatchThree
