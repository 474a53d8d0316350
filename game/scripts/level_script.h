#pragma once

#include "framework/nodes/node_system.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class ContentInfo;
class LevelColorSettings;

// The complete design of one level: its header, the body of its plain chips, the contents that
// the level run puts into the level's space, and the graph of nodes that runs the level. A level
// run keeps it in the level space's context, where the board finds it as it builds.
class LevelScriptBase : public NodeSystem {
public:
    LevelScriptBase() = default;
    ~LevelScriptBase() override;

    // The header first: "id", "name", "colorSettings" and "localizationKey". The rest follows
    // unless only the header is written, or read for a preview.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // While set, writing stops after the header.
    bool preloadMode = false;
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
};

} // namespace KMatchThree::inline Core
