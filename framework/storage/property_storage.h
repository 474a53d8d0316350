#pragma once

#include "base/serialization/serializable.h"
#include "engine/core/global.h"
#include "framework/storage/text_data.h"

#include <optional>

namespace Kovalt {

// A configuration object that has a file of its own.
class IPropertyStorage : public virtual ISerializable {
public:
    // With its extension.
    virtual std::string FileName() const = 0;
    virtual TextCatalog Catalog() const = 0;
    virtual bool Encrypted() const = 0;
};

// Reads property files. One that is missing or does not decrypt leaves its object as it was.
namespace PropertyStorage {

// A launch step that loads nothing: each file is read when it is first needed.
Routine OnLaunch();

void Load(IPropertyStorage& storage);
// `raw` is the file's content.
void Load(IPropertyStorage& storage, std::string_view raw);
Routine LoadProcess(std::shared_ptr<IPropertyStorage> storage);
// For authoring tools: it raises for a packaged file.
void Save(const IPropertyStorage& storage);

// The process-wide M, read on the first request. Whoever asks meanwhile finds its defaults.
template <std::derived_from<IPropertyStorage> M>
M& Load() {
    auto& shared = Global<std::optional<M>>();
    if (!shared)
        Load(shared.emplace());
    return *shared;
}

} // namespace PropertyStorage
} // namespace Kovalt
