#pragma once

#include "base/utilities/ranges.h"
#include "engine/scene/method_call.h"
#include "framework/animation/clip_component.h"
#include "framework/behaviours/behaviour.h"

namespace KMatchThree::inline Core {

using namespace Kovalt;

// A rectangle of the interface that reserves a part of the screen for the board, which fits itself
// into it. Readers call UpdateParameters first, and listen to onChanged for moves and resizes.
class UIAreaRect final : public UIBehaviour, public IOnAnimateHandler {
public:
    static void Describe(FieldTable<UIAreaRect>& table);

    void OnRegister() override;
    // Without a canvas above it, only its size is measured again.
    void UpdateParameters();
    // A clip above it has posed it.
    void OnAnimate() override { onChanged.Raise(); }

    // In the canvas's own units, from the canvas's centre.
    Vector2 Position() const { return position; }
    Vector2 Size() const { return size; }
    Vector2 ScreenSize() const { return screenSize; }

    // Whether its own picture, which shows it to authors, is hidden in play.
    bool hideImage = true;
    // The scales that the board may take in it.
    FloatRange camSizeRange{.1f, 100};
    UIEvent<> onChanged;

private:
    void OnEnable() override { UpdateParameters(); }
    void OnRectResized() override { onChanged.Raise(); }

    Vector2 position;
    Vector2 size;
    Vector2 screenSize;
};

} // namespace KMatchThree::inline Core
