#include "game/scripts/level_script_pipeline.h"

#include "framework/labels/label_format.h"
#include "framework/spaces/space.h"
#include "game/board/level_events.h"
#include "game/gameplay/score.h"
#include "game/ui/score_bar.h"
#include "game/ui/star_notch.h"

#include <algorithm>
#include <vector>

namespace KMatchThree::inline Core {
namespace {

// The widgets of the level's screen that show the score, as they were when the level started.
struct ScoreWidgets {
    std::vector<Handle<UI::ScoreBar>> bars;
    std::vector<Handle<LabelFormat>> labels;
    std::vector<Handle<UI::StarNotch>> notches;

    void Show(std::int32_t value, const LevelStars& stars) const {
        for (const auto& label : labels)
            if (label)
                label->SetWord("value", std::to_string(value));
        // The bar ends at the third star; a bar without a positive end is full for any points.
        const float share = stars.Third > 0
                                ? static_cast<float>(value) / static_cast<float>(stars.Third)
                                : (value > 0 ? 1.f : 0.f);
        for (const auto& bar : bars)
            if (bar)
                bar->SetFillValue(share);
        for (const auto& notch : notches)
            if (notch)
                notch->OnChangeScore(value);
    }
};

// Counts the shown score up to the real one, a twentieth of the gap and one more in each step,
// so that a large gain runs up quickly and a small one point by point. It runs for as long as its
// space does, and holds the score weakly.
Routine ScoreDisplay(std::weak_ptr<Score> owner, LevelStars stars) {
    ScoreWidgets widgets{
        .bars = Behaviour::GetAllByID<UI::ScoreBar>("Field.ScoreBar"),
        .labels = Behaviour::GetAllByID<LabelFormat>("Field.Score"),
        .notches = Behaviour::GetAllByID<UI::StarNotch>("Field.StarNotch"),
    };
    for (const auto& notch : widgets.notches)
        if (notch)
            notch->Place(stars);
    std::int32_t shown = 0;
    if (const auto score = owner.lock())
        shown = score->Value();
    widgets.Show(shown, stars);
    for (;;) {
        co_yield NextStep;
        const auto score = owner.lock();
        if (!score)
            co_return;
        const std::int32_t gap = score->Value() - shown;
        if (gap == 0)
            continue;
        shown += std::min(gap / 20 + 1, gap);
        widgets.Show(shown, stars);
    }
}

} // namespace

void LevelScriptPipeline::OnAddToSpace(Space& space) {
    GameEntity::OnAddToSpace(space);
    space.GetContext()->SetArgument(std::make_shared<LevelScriptEvents>());
    const auto score = GameEntity::New<Score>();
    score->SetStars(*stars);
    space.coroutine.Run(ScoreDisplay(score, *stars));
    space.AddItem(score);
}

} // namespace KMatchThree::inline Core
