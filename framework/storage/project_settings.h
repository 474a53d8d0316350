#pragma once

#include "framework/storage/property_storage.h"

namespace Kovalt::Core {

// What the publisher says of this release. PropertyStorage::Load gives it.
class ProjectSettings final : public IPropertyStorage {
public:
    std::string Version() const;

    std::string FileName() const override { return "ProjectSettings.ks"; }
    TextCatalog Catalog() const override { return TextCatalog::Packaged; }
    bool Encrypted() const override { return true; }
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int buildCode = 0;
    std::string versionName;
    std::string storeAppID;
    std::string supportEmail;
};

} // namespace Kovalt::Core
