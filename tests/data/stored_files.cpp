/*
 * Collects the packaged data files as text, each with a function that turns a reader over that
 * text into objects. Storages, property files, languages and levels are loaded in different ways,
 * and the helpers bring them to the one StoredFile form. The text is fetched when the list is
 * built, while parsing waits until a caller runs `read`.
 */
#include "tests/data/stored_files.h"

#include "base/utilities/routine_extensions.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/integrations/integration.h"
#include "framework/localization/language_content.h"
#include "framework/offers/offer.h"
#include "framework/pages/page.h"
#include "framework/sound/sound_base.h"
#include "framework/storage/crypt_key.h"
#include "framework/storage/game_parameters.h"
#include "framework/storage/project_settings.h"
#include "framework/storage/text_keys.h"
#include "framework/store/store_item.h"
#include "framework/user_path/user_path.h"
#include "game/board/level_content.h"
#include "game/meta/level_map.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/data/data_check.h"

namespace KMatchThree {
namespace {

// Each call fills a new object, so reading a file leaves the instance that the game has loaded
// alone.
template <class T>
StoredFile::Objects ReadOne(const Reader& reader) {
    const auto object = std::make_shared<T>();
    object->Deserialize(reader);
    return {object};
}

template <class T>
StoredFile FileOf(const Storage<T>& storage) {
    StoredFile file{.path = "Data/" + storage.Name()};
    // The callback writes into the local `file` by reference, so it has to run before this
    // function returns. Completing the routine and stepping it here sees to that.
    Complete(storage.GetSource([&](std::string text) { file.text = std::move(text); })).Step();
    // The closure owns a copy of the storage and deserializes into that, not into the storage
    // passed in. It is mutable because Deserialize changes the copy.
    file.read = [copy = storage](const Reader& reader) mutable {
        copy.Deserialize(reader);
        return StoredFile::Objects(copy.begin(), copy.end());
    };
    return file;
}

template <std::derived_from<IPropertyStorage> T>
StoredFile PropertyFile() {
    const T& loaded = PropertyStorage::Load<T>();
    // The key goes along only for an encrypted file; a null key stands for plain text.
    const DataFile file{loaded.FileName(), loaded.Catalog(),
                        loaded.Encrypted() ? &CryptKey::Get(TextKeys::property) : nullptr};
    return {file.Path(), file.ReadText(), ReadOne<T>};
}

// The game never reads where the authoring tools kept a level.
void PassOverPath(const Reader& level) {
    // The value is dropped, since the call is made just to read the key.
    std::string path;
    level.Read("path", path);
}

StoredFile::Objects ReadLevel(const Reader& reader) {
    PassOverPath(reader);
    return {reader.ReadSerializable()};
}

StoredFile::Objects ReadPreviews(const Reader& reader) {
    const auto previews = reader.ReadSerializable();
    // The previews object comes from the whole document, then a second pass goes over its scripts
    // for their paths alone. A document without `scripts` skips that pass.
    if (const std::optional<Reader> scripts = reader.Subreader("scripts"))
        for (const Reader::Entry& script : scripts->Data().childs)
            PassOverPath(Reader(*scripts, script));
    return {previews};
}

// The previews file, then the document of every level.
std::vector<StoredFile> LevelFiles() {
    const std::string previews = std::string(LevelScriptOrdered::previewsFolder) + '/' +
                                 std::string(LevelScriptOrdered::previewsFile);
    std::vector<StoredFile> files = {{previews, TextData::LoadText(previews), ReadPreviews}};
    // The previews file lies in the same folder as the levels and is already in the list. The
    // joined path must be spelled as PackagedFiles spells it, or the file would come up again as a
    // level.
    for (const std::string& path : PackagedFiles(LevelScriptOrdered::previewsFolder))
        if (path != previews)
            files.push_back({path, TextData::LoadText(path), ReadLevel});
    return files;
}

} // namespace

std::vector<StoredFile> StoredFiles() {
    std::vector<StoredFile> files = {
        PropertyFile<GameParameters>(),
        PropertyFile<Kovalt::Core::ProjectSettings>(),
        FileOf(Integration::GetStorage()),
        FileOf(Page::GetStorage()),
        FileOf(SoundBase::GetStorage()),
        FileOf(UIColorScheme::GetStorage()),
        FileOf(Kovalt::Core::UserPath::GetStorage()),
        FileOf(LevelContent::GetStorage()),
        FileOf(Meta::LevelMap::GetStorage()),
        FileOf(StoreItem::GetStorage()),
        FileOf(Offer::GetStorage()),
    };
    for (const Language language : LanguageContent::GetSupportedLanguages()) {
        const std::string path = "Languages/" + NameOf(language) + DataFile::extension;
        files.push_back({path, TextData::LoadText(path), ReadOne<LanguageContent>});
    }
    // LevelFiles returns a temporary, so its texts can be moved over instead of copied.
    std::ranges::move(LevelFiles(), std::back_inserter(files));
    return files;
}

} // namespace KMatchThree
