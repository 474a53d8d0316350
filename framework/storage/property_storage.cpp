#include "framework/storage/property_storage.h"

#include "base/serialization/serializator.h"
#include "framework/storage/crypt_key.h"
#include "framework/storage/data_file.h"
#include "framework/storage/text_keys.h"

namespace Kovalt::PropertyStorage {
namespace {

DataFile FileOf(const IPropertyStorage& storage) {
    return {storage.FileName(), storage.Catalog(),
            storage.Encrypted() ? &CryptKey::Get(TextKeys::property) : nullptr};
}

} // namespace

Routine OnLaunch() {
    co_return;
}

void Load(IPropertyStorage& storage) {
    Serializator::FromTextData(storage, FileOf(storage).ReadText());
}

void Load(IPropertyStorage& storage, std::string_view raw) {
    Serializator::FromTextData(storage, FileOf(storage).Open(raw));
}

Routine LoadProcess(std::shared_ptr<IPropertyStorage> storage) {
    const DataFile file = FileOf(*storage);
    co_yield TextData::LoadTextProcess(
        file.Path(), [storage](const std::string& raw) { Load(*storage, raw); }, file.catalog);
}

void Save(const IPropertyStorage& storage) {
    FileOf(storage).Write(storage);
}

} // namespace Kovalt::PropertyStorage
