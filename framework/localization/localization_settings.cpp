#include "framework/localization/localization_settings.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

namespace Kovalt {

void LocalizationSettings::Serialize(Writer& writer) const {
    writer.Write("language", NameOf(language));
}

void LocalizationSettings::Deserialize(const Reader& reader) {
    if (std::string name; reader.Read("language", name))
        language = ParseLanguage(name);
}

} // namespace Kovalt
