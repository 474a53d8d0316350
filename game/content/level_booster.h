#pragma once

#include "game/board/level_extension.h"
#include "game/content/booster.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KMatchThree::Meta {
class PuzzleSpace;
} // namespace KMatchThree::Meta

namespace KMatchThree::inline Core {

// A booster that the player picks on the page "Boosters" before the board starts. A picked one
// joins the level's space, acts once at the start of the level and then spends itself; picking
// spends nothing.
class LevelBooster : public Booster {
public:
    // The lists that show the offered boosters, and the buttons that close the choice.
    static constexpr std::string_view boosterListID = "LevelBoosterList";
    static constexpr std::string_view waitButtonID = "LevelBoosterContinue";

    // Offers the boosters that the level's booster set admits and adds the picked ones to the
    // space. Without the page, a set or an admitted booster it ends at once.
    static Routine ShowLevelBoosters(std::shared_ptr<Space> space);

    // Unpicks a picked one. Otherwise picks it when some are held, or opens the store at it.
    void OnClick() override;
    // The booster's list item, with its texts and whether it is picked.
    void SetupBody(VirtualizedScrollItemBody& body) override;
    // Those of a booster, then the title's, then the description's.
    std::vector<std::string> GetLocalizationKeys() const override;
    // Starts Logic on the space's core.
    void OnAddToSpace(Space& space) override;
    // What it does to the level once it has joined the level's space.
    virtual Routine Logic() = 0;

    // After the entries of a booster: "titleText", "descriptionText".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Only while the page is open.
    bool selected = false;
    std::weak_ptr<Meta::PuzzleSpace> puzzleSpace;
    LocalizedText titleText;
    LocalizedText descriptionText;
};

// Turns three random plain chips into the catalogue's node bomb "ChocolateBomb", 0.2 s apart,
// while the turn loop waits for it.
class BombsBooster final : public LevelBooster {
public:
    static constexpr std::string_view bombID = "ChocolateBomb";
    static constexpr int bombCount = 3;
    static constexpr float interval = .2f;

    Routine Logic() override;
};

// The extension of a level script that says which level boosters the level offers.
class LevelBoosterSetBase : public LevelScriptExtension {
public:
    virtual bool Filter(const LevelBooster& booster) const = 0;
};

// Offers every level booster.
class LevelBoosterSetAll final : public LevelBoosterSetBase {
public:
    bool Filter(const LevelBooster& /*booster*/) const override { return true; }
};

// Offers the level boosters whose IDs its BoosterSetVariable lists.
class LevelBoosterSet final : public LevelBoosterSetBase {
public:
    bool Filter(const LevelBooster& booster) const override;

    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    std::vector<std::string> boosterIDs;
};

} // namespace KMatchThree::inline Core
