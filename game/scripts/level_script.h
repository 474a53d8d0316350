#pragma once

#include "base/utilities/routine.h"
#include "framework/contexts/live_context.h"
#include "framework/nodes/node_system.h"
#include "game/meta/level_background_info.h"
#include "game/scripts/level_stars.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class ContentInfo;
class LevelColorSettings;

// The complete design of one level: its header (identity, name, star thresholds, colours and
// localization key), the body of its plain chips, the contents that the level run puts into the
// level's space, and the graph of nodes that runs the level. A document read from the previews
// file holds its header only until its level is first played.
class LevelScriptBase : public NodeSystem, public std::enable_shared_from_this<LevelScriptBase> {
public:
    // "level_{0}.ks" with the level's ID, in a folder named after the document's class.
    static constexpr std::string_view fileNameFormat = "level_{0}.ks";

    LevelScriptBase();
    ~LevelScriptBase() override;

    // Reads an S from the text. With `preview` set only the header is read, and the whole text
    // is kept for LoadCompletely. Null for empty text or text that names another class.
    template <std::derived_from<LevelScriptBase> S>
    static std::shared_ptr<S> Load(std::string raw, bool preview) {
        return std::dynamic_pointer_cast<S>(LoadScript(std::move(raw), preview));
    }
    static std::shared_ptr<LevelScriptBase> LoadScript(std::string raw, bool preview);

    // Every localization key that the nodes of the localized levels need, in the order of the
    // previews file. For the tools; it loads every such level completely.
    static std::vector<std::string> GetLocalizationKeys();

    void MarkAsPreview() { preview = true; }
    bool IsPreview() const { return preview; }
    // Turns a preview into the whole document, from the kept text or else from its file. Without
    // either it raises, and the document stays a preview.
    Routine LoadCompletely();
    // The packaged file of the whole document: "<class>/level_<ID>.ks".
    std::string FilePath() const;

    // Stores itself in the context as its LevelScriptBase, gives every level script node the
    // context, then launches them in the order of the node list.
    void Launch(const std::shared_ptr<LiveContext>& context);

    // The level's part of its localization keys.
    virtual std::string LocalizationPath() const { return localizationKey; }
    virtual bool IsLocalized() const { return !localizationKey.empty(); }
    // "Levels/<LocalizationPath>/<key>".
    std::string GetFullLocalizationKey(std::string_view key) const;

    // The name, or else the words of the class's short name.
    virtual std::string ToString() const;

    std::vector<const Type*> GetSupportedNodeTypes() const override;

    // The header first: "id", "name", "stars", "colorSettings" and "localizationKey". The rest
    // follows unless only the header is written, or read for a preview.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // While set, writing stops after the header.
    bool preloadMode = false;
    // Never stored: the level map fills it for the level of each button it places.
    Meta::LevelBackgroundInfo background;
    // Never null.
    std::shared_ptr<LevelStars> stars = std::make_shared<LevelStars>();
    std::vector<std::shared_ptr<ContentInfo>> extensions;
    // The board's settings are a copy of these.
    std::shared_ptr<LevelColorSettings> colorSettings;
    // Names the level's file and keys its saved progress.
    std::string ID;
    std::string name;
    // The body of the level's plain chips; empty for the catalogue's own.
    std::string chipBody;
    std::string localizationKey;
    // While set, the document holds its header only.
    bool preview = false;
    // The whole text of a preview, kept so that loading it completely reads no file.
    std::string raw;
};

} // namespace KMatchThree::inline Core
