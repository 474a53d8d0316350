#pragma once

#include "framework/localization/language.h"
#include "framework/storage/game_settings.h"

namespace Kovalt {

// The language that the player has chosen. Change it through Localization.
class LocalizationSettings final : public SettingsModule {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    Language language = Language::Unknown;
};

} // namespace Kovalt
