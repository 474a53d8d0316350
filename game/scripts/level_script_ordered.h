#pragma once

#include "game/scripts/level_script.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KMatchThree::inline Core {

// A level of the game: a document that also knows its world and its place in that world. The
// next level of a world is the one whose order is one more.
class LevelScriptOrdered final : public LevelScriptBase {
public:
    // "LevelsPreview.ks" in the folder "LevelScriptOrdered" of the packaged data.
    static constexpr std::string_view previewsFolder = "LevelScriptOrdered";
    static constexpr std::string_view previewsFile = "LevelsPreview.ks";

    // Fills the labels "LevelNumber" with the order and "Score" with the best score.
    void OnSelect();

    // "<world>/<localization key>".
    std::string LocalizationPath() const override;
    // "<order>. <base text>".
    std::string ToString() const override;

    // "order", "world" and "path" before the entries of the base. A stored path is not read.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int order = 0;
    std::string worldName;
    // Where the authoring tools keep the level; the game never reads it.
    std::string path;
};

// The levels of one world, in the order of the previews file.
class LevelWorld final {
public:
    // The game's worlds, in the order in which their names first appear in the previews file.
    static std::vector<std::shared_ptr<LevelWorld>>& All();
    // The first world of that name, or null.
    static std::shared_ptr<LevelWorld> Find(std::string_view name);
    // Groups the scripts into worlds by their world names, in order.
    static std::vector<std::shared_ptr<LevelWorld>>
    Group(const std::vector<std::shared_ptr<LevelScriptOrdered>>& scripts);

    explicit LevelWorld(std::string name) : name(std::move(name)) {}

    // The level at the place from 1, or null outside 1 to the number of levels.
    std::shared_ptr<LevelScriptOrdered> GetLevel(int number) const;
    // The first level of that order, or null.
    std::shared_ptr<LevelScriptOrdered> FindByOrder(int order) const;

    std::string name;
    std::vector<std::shared_ptr<LevelScriptOrdered>> levels;
};

// The headers of all levels, which the game reads at start-up.
class LevelScriptOrderedPreviews final : public ISerializable {
public:
    // Writes every script's header only; reading marks every script a preview.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::vector<std::shared_ptr<LevelScriptOrdered>> scripts;
};

} // namespace KMatchThree::inline Core
