#include "framework/localization/localized_text.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/localization/localization.h"

namespace Kovalt {

std::string LocalizedText::GetText() const {
    return localized ? Localization::Translate(key) : text;
}

std::vector<std::string> LocalizedText::GetLocalizationKeys() const {
    return localized ? std::vector{key} : std::vector<std::string>();
}

void LocalizedText::Serialize(Writer& writer) const {
    writer.Write("localized", localized);
    if (localized)
        writer.Write("key", key);
    else
        writer.Write("text", text);
}

void LocalizedText::Deserialize(const Reader& reader) {
    reader.Read("localized", localized);
    if (localized)
        reader.Read("key", key);
    else
        reader.Read("text", text);
}

} // namespace Kovalt
