#pragma once

#include "base/utilities/easing.h"
#include "base/utilities/ranges.h"
#include "engine/math/rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "framework/cameras/space_camera.h"
#include "framework/contexts/live_context.h"
#include "framework/jobs/self_update.h"
#include "framework/localization/localized_text.h"
#include "framework/routines/coroutine_core.h"
#include "framework/spaces/game_entity.h"
#include "game/board/explosion_parameters.h"
#include "game/board/item_color.h"
#include "game/gameplay/puzzle_simulation.h"

#include <memory>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class Level;
class LevelContent;
class UIAreaRect;
class LevelEvents;
class LevelGameplay;
class Slot;
class SlotInfo;
class SlotLayerBase;
class Slots;

// The running board of one level. It owns the context in which every board content lives, its
// own routine core, on which all board logic runs, the board's generator, the event hub and the
// simulation switches, and it places its scene root in the screen area given to the board.
class Field final : public GameEntity, public ISelfUpdate, public ILiveContextHolder {
public:
    // Where the root must stand, and how large it must be.
    struct FieldTransform {
        Vector2 position;
        float scale = 0;

        void Apply(SceneObject& transform) const;
    };

    // Seeds the board's generator from the level, drawing a seed for the level when it has none,
    // and makes the context with its arguments, the event hub and the switches.
    static std::shared_ptr<Field> Create(std::shared_ptr<Level> level,
                                         const std::shared_ptr<Space>& space);
    Field() = default;
    ~Field() override;

    std::shared_ptr<LiveContext> GetContext() const override { return fieldContext; }

    // Stores the switches and tells every content of the board that minds them.
    void SetSimulation(std::shared_ptr<PuzzleSimulation> value);
    const std::shared_ptr<PuzzleSimulation>& Simulation() const { return simulation; }

    const Level& GetLevel() const { return *level; }
    Level& GetLevel() { return *level; }
    const std::shared_ptr<LevelEvents>& Events() const { return events; }
    std::shared_ptr<LevelGameplay> Gameplay() const { return gameplay; }
    std::shared_ptr<Slots> GetSlots() const { return slots; }
    const Handle<SceneObject>& Root() const { return root; }
    // The space's camera, caught when the board joins the space.
    std::shared_ptr<SpaceCamera> Camera() const { return camera.lock(); }

    // Builds the board over several steps: it yields after the first slot, and from then on
    // whenever 0.025 s of wall-clock time have passed.
    Routine BuildStage();

    // Starts the turn loop of the board's gameplay.
    void Start();

    // The fitting transform of the board's rectangle in the area; false without slots.
    bool GetTransform(FieldTransform& result, const Rect& area, const FloatRange& scales) const;
    // The same in the given area, or else in the first of the board's areas that is active and
    // enabled; false without slots or such an area.
    bool GetTransform(FieldTransform& result, const UIAreaRect* area = nullptr) const;
    // Fits the root at once to its area, unless a slide runs.
    void OnUIRectChanged();
    // Slides in from the right into the areas registered as "FieldRect", then follows them.
    Routine Showing();
    // Slides out to the left. A second one, or one of a dead board, starts no slide: it waits
    // until the slide already asked for has ended.
    Routine Hiding();
    // Slides to the fitting place; one at a time, as Hiding.
    Routine RefreshPositionSmooth();
    // Slides the root to the target. Slides run one at a time.
    Routine Move(FieldTransform target, float duration, EasingFunctions::Easing easing);
    bool IsAnimating() const { return animate; }

    void UpdateFrame(Updater& updater) override;
    // Steps the space's clock once, then the board's core.
    void ForceUpdate();

    std::shared_ptr<Slot> CreateSlot(const SlotInfo& slotInfo);
    // Adds and puts the described contents into the slot; it kills nothing that lies there.
    void FillSlot(const std::shared_ptr<Slot>& slot, const SlotInfo& slotInfo);
    std::shared_ptr<Slot> CreateAndFillSlot(const SlotInfo& slotInfo);

    // A content that is here already is left as it is.
    void AddContent(const std::shared_ptr<LevelContent>& content);
    void RemoveContent(LevelContent& content);

    // Flashes the slots with the gameplay's slot highlighter, spreading from the centre slot. A
    // colour that is not known takes that of the centre slot. Nothing happens while effects are
    // off or the gameplay names no highlighter.
    void Highlight(const std::vector<std::shared_ptr<Slot>>& highlighted,
                   const std::shared_ptr<Slot>& center,
                   ItemColorInfo colorInfo = ItemColorInfo::None);
    // Shows a short text on the label tagged "Feedback" and waits while it shows: for its "Show"
    // clip, or else for 1 s of the board's clock. Without such a label it ends at once.
    Routine Feedback(LocalizedText text);
    // Pushes chips away from the point, in board units.
    void Explode(Vector2 center, const ExplosionParameters& parameters);
    // True everywhere while no interaction layer is set.
    bool IsInteractable(const Slot& slot) const;

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // The board's core, shared for as long as the board lives.
    std::shared_ptr<CoroutineCore> Core() {
        return {std::static_pointer_cast<Field>(shared_from_this()), &coroutine};
    }

    CoroutineCore coroutine;
    // Set when the level is won; script steps that would still act on the board then do nothing.
    bool complete = false;
    std::shared_ptr<SlotLayerBase> interactionLayer;

private:
    std::shared_ptr<LiveContext> fieldContext;
    std::weak_ptr<Space> space;
    std::shared_ptr<Level> level;
    std::weak_ptr<SpaceCamera> camera;
    std::shared_ptr<LevelEvents> events;
    std::shared_ptr<LevelGameplay> gameplay;
    std::shared_ptr<Slots> slots;
    Handle<SceneObject> root;
    // Lets go of the areas and their change events.
    void RectClear();

    bool animate = false;
    std::vector<Handle<UIAreaRect>> uiAreaRects;
    std::vector<Subscription> areaListeners;
    // The hidings and refreshes that are running.
    int hidings = 0;
    int refreshes = 0;
    std::shared_ptr<PuzzleSimulation> simulation;
};

} // namespace KMatchThree::inline Core
