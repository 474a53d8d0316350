#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/routine.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "framework/spaces/space_object.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace Kovalt::inline Engine {

class SpriteRenderer;

} // namespace Kovalt::inline Engine

namespace Kovalt {

class ContentAnimator;

} // namespace Kovalt

namespace KMatchThree::inline Core {

using namespace Kovalt;

class SlotRenderer;

// The body that draws a board's slot area: the mesh of its cells, with the rim meshes stacked under
// it, and a background tile on each cell in two alternating tints. It shows and hides the board.
class SlotsBody final : public SpaceObject, public IReserved {
public:
    static constexpr std::string_view showClip = "Show";
    static constexpr std::string_view hideClip = "Hide";

    static void Describe(FieldTable<SlotsBody>& table);

    void Initialize() override;

    // While it shows or hides, only the last of these is kept, and drawn once a show has ended.
    void Rebuild(std::span<const int2> points);
    // Neither does anything while the body is already showing or hiding. The tiles appear after the
    // body's own clip, and go before it.
    Routine Show();
    Routine Hide();
    Routine PlaySlots(std::string_view clip);
    // With the clip player of each active tile that has one, in order.
    void AnimateSlots(const std::function<void(ContentAnimator&)>& action) const;
    void ClearSlots() const;
    // The first tile is the template itself; the others are its copies, made as they are needed.
    Handle<SpriteRenderer> EmitSlot(int index);
    // It also lets go of a show or hide that is still running, which would otherwise keep the
    // body busy under its next owner, so that the next board could never be drawn.
    void Rollout() override;

    bool IsAnimating() const { return animate; }
    const std::vector<Handle<SpriteRenderer>>& Slots() const { return slots; }

    Handle<SlotRenderer> slotRenderer;
    Handle<SpriteRenderer> slotBackground;
    Color oddSlotColor{.23f, .38f, 1, 1};
    Color evenSlotColor{.23f, .32f, .55f, 1};

private:
    static Routine Showing(Handle<SlotsBody> body);
    static Routine Hiding(Handle<SlotsBody> body);
    static Routine PlayingSlots(Handle<SlotsBody> body, std::string clip);

    Handle<ContentAnimator> animator;
    // The rim meshes below the slot renderer, which follow the same cells.
    std::vector<Handle<SlotRenderer>> rims;
    bool animateSlots = false;
    bool animate = false;
    std::vector<Handle<SpriteRenderer>> slots;
    std::optional<std::vector<int2>> rebuildRequest;
};

} // namespace KMatchThree::inline Core
