#include "framework/storage/project_settings.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

#include <fmt/core.h>

namespace Kovalt::Core {

std::string ProjectSettings::Version() const {
    return fmt::format("{0}.{1}", versionName, buildCode);
}

void ProjectSettings::Serialize(Writer& writer) const {
    writer.Write("buildCode", buildCode);
    writer.Write("versionName", versionName);
    writer.Write("storeAppID", storeAppID);
    writer.Write("supportEmail", supportEmail);
}

void ProjectSettings::Deserialize(const Reader& reader) {
    reader.Read("buildCode", buildCode);
    reader.Read("versionName", versionName);
    reader.Read("storeAppID", storeAppID);
    reader.Read("supportEmail", supportEmail);
}

} // namespace Kovalt::Core
