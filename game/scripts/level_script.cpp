/*
 * Loads a level's document in one or two stages and launches its nodes. LoadScript reads it whole
 * or as a preview, which is the header plus the kept text, and LoadCompletely later fills the same
 * object, so pointers to it stay good. The preview flag decides how far Deserialize reads and must
 * be right before reading starts; preloadMode does the same for writing. Launch works on the
 * nodes, which a preview has yet to read.
 */
#include "game/scripts/level_script.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "base/utilities/extension_string.h"
#include "base/utilities/routine_extensions.h"
#include "engine/core/errors.h"
#include "engine/reflection/class_registry.h"
#include "framework/contexts/live_context.h"
#include "framework/nodes/basic_nodes.h"
#include "framework/routines/global_coroutine.h"
#include "framework/storage/object_list.h"
#include "framework/storage/text_data.h"
#include "game/board/content_info.h"
#include "game/board/level_color_settings.h"
#include "game/scripts/level_script_node.h"
#include "game/scripts/level_script_ordered.h"

#include <iterator>
#include <utility>

namespace KMatchThree::inline Core {

LevelScriptBase::LevelScriptBase() = default;
LevelScriptBase::~LevelScriptBase() = default;

// The callback sets the flag and the text on the new object before its entries are read, as
// Deserialize already depends on the flag. An object of another class is left alone there, and the
// cast at the end turns it into null.
std::shared_ptr<LevelScriptBase> LevelScriptBase::LoadScript(std::string raw, bool preview) {
    if (raw.empty())
        return nullptr;
    const auto object = Reader(raw).ReadSerializable([&raw, preview](ISerializable& prepared) {
        if (auto* const script = dynamic_cast<LevelScriptBase*>(&prepared)) {
            script->preview = preview;
            script->raw = raw;
        }
    });
    return std::dynamic_pointer_cast<LevelScriptBase>(object);
}

// Keys are gathered node by node and not compared, so a key that two nodes need appears twice.
std::vector<std::string> LevelScriptBase::GetLocalizationKeys() {
    const std::string path = std::string(LevelScriptOrdered::previewsFolder) + '/' +
                             std::string(LevelScriptOrdered::previewsFile);
    LevelScriptOrderedPreviews previews;
    Serializator::FromTextData(previews, TextData::LoadText(path));
    std::vector<std::string> keys;
    for (const auto& level : previews.scripts) {
        if (!level->IsLocalized())
            continue;
        // A level that cannot be loaded is logged, and stays a preview without nodes.
        GlobalCoroutine::Run(Complete(level->LoadCompletely()));
        for (const auto& node : level->GetNodes<ILocalizedLevelScriptNode>())
            std::ranges::move(node->GetLocalizationKeys(*level), std::back_inserter(keys));
    }
    return keys;
}

Routine LevelScriptBase::LoadCompletely() {
    // A complete document has nothing left to load, so asking again costs no second read.
    if (!preview)
        co_return;
    if (raw.empty()) {
        std::string text;
        // The callback writes to a local of this routine, which lives in the routine's frame
        // through the wait. The member takes the text only once the wait is over.
        co_yield TextData::LoadTextProcess(
            FilePath(), [&text](std::string result) { text = std::move(result); });
        raw = std::move(text);
    }
    // Both sources gave nothing. The preview flag is still set at this point, so the document
    // stays a preview and can be tried again.
    if (raw.empty())
        throw NullReferenceError("The design doesn't have raw data for loading");
    // Cleared before the reading, as Deserialize would otherwise stop after the header again.
    preview = false;
    // Moving the text to a local leaves raw empty after a success, while the catch below can still
    // put it back.
    std::string text = std::exchange(raw, {});
    try {
        Serializator::FromTextData(*this, text);
    } catch (...) {
        // A document read in part must not pass for a whole one: it stays a preview, and the
        // next try fails as this one did.
        preview = true;
        raw = std::move(text);
        throw;
    }
}

// The folder comes from the object's actual class, so a derived script has a folder of its own.
// The ID "12" gives "level_12.ks" in it.
std::string LevelScriptBase::FilePath() const {
    return std::string(TypeOf(*this).Name()) + '/' + FormatText(fileNameFormat, ID);
}

// The context must not be null, and a shared pointer must already own the document, or
// shared_from_this throws. The nodes get the context in a pass of their own because a launched
// node may push into another at once; that one would otherwise start its work on the global core
// or in the space of an earlier launch.
void LevelScriptBase::Launch(const std::shared_ptr<LiveContext>& context) {
    context->SetArgument<LevelScriptBase>(shared_from_this());
    const auto scriptNodes = GetNodes<LevelScriptNode>();
    for (const auto& node : scriptNodes)
        node->context = context;
    for (const auto& node : scriptNodes)
        node->OnLauch();
}

std::string LevelScriptBase::GetFullLocalizationKey(std::string_view key) const {
    return FormatText("Levels/{0}/{1}", LocalizationPath(), key);
}

std::string LevelScriptBase::ToString() const {
    return name.empty() ? NameFormat(TypeOf(*this).Name()) : name;
}

std::vector<const Type*> LevelScriptBase::GetSupportedNodeTypes() const {
    return {&TypeOf<LevelScriptNode>(), &TypeOf<BasicNode>()};
}

void LevelScriptBase::Serialize(Writer& writer) const {
    writer.Write("id", ID);
    writer.Write("name", name);
    writer.Write("stars", stars);
    writer.Write("colorSettings", colorSettings);
    writer.Write("localizationKey", localizationKey);
    // The entries above this stop are the ones that Deserialize reads before its own stop for a
    // preview. An entry moved across one stop has to move across the other.
    if (preloadMode)
        return;
    writer.Write("chipBody", chipBody);
    writer.Write("extensions", extensions);
    NodeSystem::Serialize(writer);
}

// LoadCompletely runs this a second time on a preview, so the header entries are read again over
// their earlier values.
void LevelScriptBase::Deserialize(const Reader& reader) {
    reader.Read("id", ID);
    reader.Read("name", name);
    reader.Read("stars", stars);
    // The entry may leave the pointer null, and stars must never be.
    if (!stars)
        stars = std::make_shared<LevelStars>();
    reader.Read("colorSettings", colorSettings);
    reader.Read("localizationKey", localizationKey);
    if (preview)
        return;
    reader.Read("chipBody", chipBody);
    extensions = ReadObjects<ContentInfo>(reader, "extensions");
    NodeSystem::Deserialize(reader);
}

} // namespace KMatchThree::inline Core
