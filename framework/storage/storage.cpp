/*
 * Loads a storage by fetching its file's text and deserializing the whole object from it, over
 * launch steps through Load or at once through LoadFast. Derived classes hold the items; the two
 * predicates here judge one item at a time by its flags.
 */
#include "framework/storage/storage.h"

#include "base/serialization/serializator.h"
#include "base/utilities/extensions_other.h"
#include "base/utilities/routine_extensions.h"
#include "engine/platform/platform.h"
#include "framework/storage/crypt_key.h"
#include "framework/storage/text_keys.h"

namespace Kovalt {
namespace {

bool IsFlagged(const ISerializable& item, StorageElementFlags flag) {
    // An item whose class carries no flags counts as unflagged.
    const auto* const element = dynamic_cast<const IStorageElementExtraData*>(&item);
    return element && OverlapFlag(element->storageElementFlags, flag);
}

} // namespace

Routine StorageBase::OnLaunch() {
    co_return;
}

StorageBase::StorageBase(std::string_view name, TextCatalog catalog, bool encrypted)
    : file{std::string(name) + DataFile::extension, catalog,
           encrypted ? &CryptKey::Get(TextKeys::storage) : nullptr} {}

Routine StorageBase::Load() {
    // Set before the text is read, so IsLoaded() is already true while the items are being
    // deserialized.
    isLoaded = true;
    std::string text;
    co_yield GetSource([&text](std::string source) { text = std::move(source); });
    Serializator::FromTextData(*this, text);
}

void StorageBase::LoadFast() {
    Complete(Load()).Step();
}

Routine StorageBase::GetSource(TextData::TextReceiver getResult) const {
    getResult(file.ReadText());
    co_return;
}

bool StorageBase::IsDefault(const ISerializable& item) {
    return IsFlagged(item, StorageElementFlags::DefaultElement);
}

bool StorageBase::BelongsInThisBuild(const ISerializable& item) {
    using enum StorageElementFlags;
    const ApplicationInfo& info = Platform::Current().Info();
    // The flag tested is the opposite one: a development build drops ReleaseOnly items, a release
    // build DebugOnly ones, and the editor keeps both.
    return info.isEditor || !IsFlagged(item, info.isDevelopmentBuild ? ReleaseOnly : DebugOnly);
}

} // namespace Kovalt
