#include "game/scripts/level_script.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/storage/object_list.h"
#include "game/board/content_info.h"
#include "game/board/level_color_settings.h"

namespace KMatchThree::inline Core {

LevelScriptBase::~LevelScriptBase() = default;

void LevelScriptBase::Serialize(Writer& writer) const {
    writer.Write("id", ID);
    writer.Write("name", name);
    writer.Write("colorSettings", colorSettings);
    writer.Write("localizationKey", localizationKey);
    if (preloadMode)
        return;
    writer.Write("chipBody", chipBody);
    writer.Write("extensions", extensions);
    NodeSystem::Serialize(writer);
}

void LevelScriptBase::Deserialize(const Reader& reader) {
    reader.Read("id", ID);
    reader.Read("name", name);
    reader.Read("colorSettings", colorSettings);
    reader.Read("localizationKey", localizationKey);
    if (preview)
        return;
    reader.Read("chipBody", chipBody);
    extensions = ReadObjects<ContentInfo>(reader, "extensions");
    NodeSystem::Deserialize(reader);
}

} // namespace KMatchThree::inline Core
