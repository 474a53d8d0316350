#pragma once

#include "framework/behaviours/behaviour.h"

namespace KMatchThree::UI {

using namespace Kovalt;

// The bar under the level's score, which fills towards the third star's threshold.
class ScoreBar final : public Behaviour {
public:
    static void Describe(FieldTable<ScoreBar>& table);

    // A fraction of the frame, 1 and above as the whole of it. The fill keeps widthMin for the
    // smallest share and is hidden for none, for less, and for what is not a number.
    void SetFillValue(float value);

    // A child of the bar's frame, whose width it measures.
    Handle<RectTransform> fillRect;
    // Below 0 it counts as none.
    float widthMin = 0;
};

} // namespace KMatchThree::UI
