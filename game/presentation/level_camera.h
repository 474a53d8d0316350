#pragma once

#include "base/utilities/easing.h"
#include "engine/math/rect.h"
#include "engine/scene/handle.h"
#include "framework/cameras/space_camera.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class Field;
class UIAreaRect;

// A space camera that frames the board instead of moving it: it takes the position and view size
// at which the board's rectangle is seen inside the interface's "FieldRect" area, follows changes
// of those areas, and can glide to a new framing. Only test scenes and tools use it; the game's
// own level spaces place the board in its area instead.
class LevelCamera final : public SpaceCamera {
public:
    // The areas are taken over from whoever listened to them, the board's own fitting included.
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    void SetField(const std::shared_ptr<Field>& value);
    std::shared_ptr<Field> GetField() const { return field.lock(); }
    // The board's rectangle; raises NullReferenceError without a board or its slots.
    Rect GetFieldRect() const;
    // Frames the board at once, unless there is none or a glide runs.
    void OnUIRectChanged();

    // With a null area, the first active area found on joining, else the first of them.
    void AlignToFieldEdge(const Rect& edge, UIAreaRect* area);
    // The half height and the position at which `edge` fills the area in its tighter direction,
    // with its centre at the area's centre. False, with nothing written, when there is no area.
    bool EdgeToPositionAndSize(UIAreaRect* area, const Rect& edge, float& size,
                               Vector2& position) const;
    // Glides there over `duration` seconds of the engine's frame time. Glides run one after the
    // other, and area changes do not frame the camera while one runs.
    Routine MoveTo(Rect edge, Handle<UIAreaRect> area, float duration,
                   EasingFunctions::Easing easing);
    // A glide of a second to the board's framing; without a board it ends at once.
    Routine RefreshPositionSmooth();

    bool IsAnimating() const { return animate; }
    const std::vector<Handle<UIAreaRect>>& AreaRects() const { return uiAreaRects; }

private:
    // Sets the engine camera's half height without a zoom event, then the position, and raises
    // onMove once.
    void Place(Vector2 position, float halfHeight);
    void RaiseMove(Vector2 before);

    std::vector<Handle<UIAreaRect>> uiAreaRects;
    std::vector<Subscription> areaListeners;
    bool animate = false;
    std::weak_ptr<Field> field;
};

} // namespace KMatchThree::inline Core
