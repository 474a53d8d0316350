#include "framework/localization/register_localization.h"

#include "framework/framework_module.h"
#include "framework/localization/language_content.h"
#include "framework/localization/localization_keys_provider.h"
#include "framework/localization/localization_settings.h"
#include "framework/localization/localized_text.h"

namespace Kovalt {

void RegisterLocalization() {
    CodeModule& module = FrameworkModule();
    module.AddClass<LanguageContent, ISerializable>("Kovalt.LanguageContent");
    module.AddClass<LocalizationSettings, SettingsModule>("Kovalt.LocalizationSettings");
    module.AddClass<LocalizedText, ISerializable>("Kovalt.LocalizedText");
    module.AddClass<LocalizationKeysProvider>("Kovalt.LocalizationKeysProvider");
}

} // namespace Kovalt
