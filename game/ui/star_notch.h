#pragma once

#include "framework/behaviours/behaviour.h"

#include <cstdint>

namespace KMatchThree::inline Core {
class LevelStars;
} // namespace KMatchThree::inline Core

namespace KMatchThree::UI {

using namespace Kovalt;

// The mark of one star's threshold on the score bar. It stands at its threshold's share of the
// bar and plays "Fill" when the shown score reaches it, "Rollback" when it falls below again.
class StarNotch final : public Behaviour {
public:
    static constexpr std::string_view fillClip = "Fill";
    static constexpr std::string_view rollbackClip = "Rollback";

    static void Describe(FieldTable<StarNotch>& table);

    // Takes the threshold of its star, shows it unreached, and moves to its place on the bar,
    // the third threshold being the bar's end.
    void Place(const LevelStars& stars);
    // Plays a clip only when the score crosses the threshold.
    void OnChangeScore(std::int32_t score);

    void Initialize() override;

    Handle<ContentAnimator> animator;
    // Which star, 1 to 3.
    int index = 1;
    std::int32_t targetScore = 0;
    bool fill = false;
};

} // namespace KMatchThree::UI
