#pragma once

#include "base/utilities/routine.h"
#include "framework/localization/localized_text.h"
#include "game/board/level_content.h"

#include <vector>

namespace KMatchThree::inline Core {

// A reward for the moves that the player did not need, which the level's completion adds to the
// board once the goals are reached and runs, a pass at a time while it holds the board, until it
// reports that it is complete.
class CompleteBonus : public LevelContent, public ILocalized {
public:
    const Type& GetContentBaseType() const override;

    virtual bool IsComplete() = 0;
    // One pass, run while the bonus holds an external task of the turn loop.
    virtual Routine Logic() = 0;

    // The most units that any limitation of the space still gives, up to `max`; 0 without one.
    int GetBonusUnits(int max) const;

    std::vector<std::string> GetLocalizationKeys() const override;

    // "feedback" after the entries of a content.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Shown on the board as the bonus starts.
    LocalizedText feedback;
};

} // namespace KMatchThree::inline Core
