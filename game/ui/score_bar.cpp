/*
 * Shows a fraction as the width of a fill, stretching it over its parent frame and pulling in its
 * right edge.
 */
#include "game/ui/score_bar.h"

#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>

namespace KMatchThree::UI {

void ScoreBar::Describe(FieldTable<ScoreBar>& table) {
    table.Field("fillRect", &ScoreBar::fillRect);
    table.Field("widthMin", &ScoreBar::widthMin);
}

void ScoreBar::SetFillValue(float value) {
    if (!fillRect)
        return;
    SceneObject& fill = fillRect->Object();
    value = std::min(value, 1.f);
    // Negated so that NaN, which fails any such comparison, also hides the fill.
    if (!(value > 0)) {
        fill.SetActive(false);
        return;
    }
    // Without a frame there is no width to share out; the fill keeps its own layout.
    if (const RectTransform* const frame = fill.Parent() ? fill.Parent()->Rectangle() : nullptr) {
        const float width = frame->Size().x;
        const float least = std::max(widthMin, 0.f);
        fillRect->SetAnchorMin({0, 0});
        fillRect->SetAnchorMax({1, 1});
        // For a width of 200, a least of 20 and a value of 0.5, the edge moves in by 90 and leaves
        // 110.
        fillRect->SetOffsets({0, 0}, {-(width - least) * (1 - value), 0});
    }
    fill.SetActive(true);
}

} // namespace KMatchThree::UI
