/*
 * Runs one level's board from creation to teardown. Create makes the context, generator and event
 * hub; joining a space gives the board its root object; BuildStage then fills it, and Showing
 * slides it into view. Contents enter through AddContent, which hands each one the space, the
 * field, a random stream and the current simulation. The routines share the root, the animate flag
 * and the hidings and refreshes counters, by which slides wait for one another. Leaving the space
 * destroys the context, drops the routines and destroys the root.
 */
#include "game/board/field.h"

#include "base/serialization/serializator.h"
#include "base/utilities/delayed_access.h"
#include "base/utilities/k_random.h"
#include "base/utilities/scene_extensions.h"
#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_model.h"
#include "framework/animation/content_animator.h"
#include "framework/behaviours/behaviour.h"
#include "framework/behaviours/object_tag.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_object.h"
#include "framework/spaces/space_time.h"
#include "game/board/content_info.h"
#include "game/board/item_color_palette.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/content/chip_generator.h"
#include "game/content/field_booster.h"
#include "game/gameplay/chip_physic.h"
#include "game/gameplay/level_gameplay.h"
#include "game/meta/puzzle_space.h"
#include "game/presentation/effect.h"
#include "game/presentation/slot_highlighter.h"
#include "game/presentation/ui_area_rect.h"
#include "game/scripts/level_script.h"

#include <algorithm>
#include <cmath>

namespace KMatchThree::inline Core {
namespace {

// Clears the board's slide mark however the slide ends.
struct SlideMark {
    // Inside the body mark means the parameter, so this raises the caller's flag and not the
    // member pointer.
    explicit SlideMark(bool& mark) : mark(&mark) { mark = true; }
    SlideMark(const SlideMark&) = delete;
    SlideMark& operator=(const SlideMark&) = delete;
    ~SlideMark() { *mark = false; }

    bool* mark;
};

// Counts a routine as running for as long as its frame lives.
struct RunMark {
    explicit RunMark(int& count) : count(&count) { ++count; }
    // A copy would count down a second time for a single count up.
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;
    ~RunMark() { --*count; }

    int* count;
};

// In the local units of the root's parent. Showing starts this far to the right of the target, and
// Hiding ends this far to the left of it.
constexpr float slideDistance = 10;

} // namespace

void Field::FieldTransform::Apply(SceneObject& transform) const {
    transform.SetLocalPosition({position.x, position.y, 0});
    transform.SetLocalScale({scale, scale, 1});
}

std::shared_ptr<Field> Field::Create(std::shared_ptr<Level> level,
                                     const std::shared_ptr<Space>& space) {
    if (!level)
        throw NullReferenceError("level");
    if (!space)
        throw NullReferenceError("space");
    const auto field = std::make_shared<Field>();
    field->space = space;
    field->level = std::move(level);

    // A level without a seed gets one for this run, which its copy keeps.
    if (field->level->randomSeed == 0)
        field->level->randomSeed = KRandom::Main().Seed();
    field->SetRandom(KRandom(field->level->randomSeed));

    field->fieldContext = LiveContext::Create("LevelField");
    field->fieldContext->SetArgument(field);
    field->fieldContext->SetArgument(field->level);
    field->fieldContext->SetArgument(space->time);
    // Script steps on the board ask for the level's space by its own kind.
    if (auto level = std::dynamic_pointer_cast<Meta::PuzzleSpace>(space))
        field->fieldContext->SetArgument(std::move(level));
    field->fieldContext->SetArgument(space);

    field->events = std::make_shared<LevelEvents>();
    field->fieldContext->SetArgument(field->events);

    field->SetSimulation(std::make_shared<GeneralPuzzleSimulation>());
    return field;
}

Field::~Field() = default;

area Field::Area() const {
    return level->Area();
}

// This reaches the contents present now; AddContent passes the stored switches to those that come
// later. It needs the context, so Create calls it after making that.
void Field::SetSimulation(std::shared_ptr<PuzzleSimulation> value) {
    simulation = std::move(value);
    for (const auto& item : fieldContext->GetAll<IPuzzleSimulationSensitive>())
        item->OnChangeSimulation(simulation);
}

Routine Field::BuildStage() {
    // The board stays inactive while it is built over several steps and is switched on again at
    // the end.
    if (root)
        root->SetActive(false);
    // The first check already grants, so the build yields after its first piece of work.
    DelayedAccess gate(.025f, DelayedAccess::AccessMoment::Delayed);

    // The level script is one of the space's, and the gameplay colours the level with a copy of
    // its colour settings, so both come before the gameplay.
    if (const auto home = Context())
        if (const auto script = home->GetArgument<LevelScriptBase>()) {
            fieldContext->SetArgument(script);
            if (const auto settings = Clone(script->colorSettings)) {
                // A copy even of a palette that the settings name: a catalogue item never joins
                // a board, for the board kills its contents when it ends.
                settings->colorPalette =
                    Clone(settings->colorPalette
                              ? settings->colorPalette
                              : LevelContent::GetStorage().GetDefault<ItemColorPalette>());
                settings->Initialize();
                fieldContext->SetArgument(settings);
                AddContent(settings->colorPalette);
            }
        }

    // The board works on a copy, as the catalogue item is shared. A gameplay that cannot be found
    // stops the build, while a missing physic further down is just left out.
    gameplay = Clone(LevelContent::GetItem<LevelGameplay>(level->gamePlay));
    if (!gameplay)
        throw InvalidOperationError("The level names no gameplay of the catalogue: " +
                                    level->gamePlay);
    AddContent(gameplay);
    // CreateSlot throws until this set is there, so the gameplay has to be added before the first
    // slot.
    slots = gameplay->GetSlots();
    if (auto physic = Clone(LevelContent::GetItem<ChipPhysic>(level->physic)))
        AddContent(physic);
    // Before the slots are filled, so that every generator of the level finds it.
    AddContent(GameEntity::New<ChipGeneratorController>());

    const auto defaultLayer = std::ranges::find_if(
        level->layers, [](const auto& layer) { return layer && layer->isDefault; });
    if (defaultLayer == level->layers.end())
        throw InvalidOperationError("The level has no default slot layer");
    // The loop walks a copy of the list, because the routine yields inside it and a change to the
    // level's own list meanwhile would invalidate the iteration.
    for (const auto& description : std::vector(level->slots)) {
        if (!(*defaultLayer)->Contains(*level, *description))
            continue;
        CreateSlot(*description);
        if (gate.GetAccess())
            co_yield NextStep;
    }
    // Filling is a second pass, so every slot of the default layer stands before the first slot
    // content arrives. Descriptions outside that layer got no slot above and are skipped here.
    for (const auto& description : std::vector(level->slots)) {
        const auto found = slots->all.find(description->coordinate);
        if (found == slots->all.end())
            continue;
        FillSlot(found->second, *description);
        if (gate.GetAccess())
            co_yield NextStep;
    }
    slots->FirstBake();

    for (const auto& extension : std::vector(level->extensions)) {
        const auto copy = extension ? Clone(extension->Reference()) : nullptr;
        if (!copy)
            continue;
        // The design values go in before the content joins the board, so its joining hooks already
        // see them.
        copy->ApplyDesign(*extension);
        AddContent(copy);
        if (gate.GetAccess())
            co_yield NextStep;
    }

    if (root) {
        root->SetActive(true);
        if (const auto home = space.lock())
            home->clickables.SetCoordinateSystem(root);
    }
}

void Field::Start() {
    if (const auto found = fieldContext->Get<LevelGameplay>())
        found->Start();
}

bool Field::GetTransform(FieldTransform& result, const Rect& area, const FloatRange& scales) const {
    result = {};
    if (!slots)
        return false;
    const Rect& edge = slots->edge;
    // The smaller ratio lets the whole board fit. An area of 12 by 8 and an edge of 6 by 8 give 2
    // and 1, so the scale is 1 if the range admits it. A range that starts above the fitting scale
    // makes the board overhang the area.
    result.scale = scales.Clamp(std::min(area.width / edge.width, area.height / edge.height));
    // The root scales about its own origin, so the board's centre lands at edge.Center() times the
    // scale, and this offset brings it onto the area's centre. With scale 1, an edge centre of
    // (3,4) and an area centre of (0,0), the root goes to (-3,-4).
    result.position = area.Center() - edge.Center() * result.scale;
    return true;
}

bool Field::GetTransform(FieldTransform& result, const UIAreaRect* area) const {
    result = {};
    if (!slots)
        return false;
    // A given area that is inactive or disabled is treated like none, and the first usable
    // registered one takes its place.
    if (!area || !area->IsActiveAndEnabled()) {
        area = nullptr;
        for (const auto& candidate : uiAreaRects)
            if (candidate && candidate->IsActiveAndEnabled()) {
                area = candidate.Get();
                break;
            }
    }
    if (!area || !area->Object().Rectangle())
        return false;
    return GetTransform(result, GetWorldRect(*area->Object().Rectangle()), area->camSizeRange);
}

void Field::OnUIRectChanged() {
    FieldTransform fit;
    // While a slide runs, its next frame would overwrite this placement.
    if (!animate && root && GetTransform(fit))
        fit.Apply(*root);
}

void Field::RectClear() {
    for (const auto& area : uiAreaRects)
        if (area)
            area->onChanged.RemoveAllListeners();
    areaListeners.clear();
    uiAreaRects.clear();
}

Routine Field::Showing() {
    uiAreaRects = Behaviour::GetAllByID<UIAreaRect>("FieldRect");
    // The default transform has scale 0, which keeps the board out of sight while the loop below
    // waits for slots and a usable area.
    if (root)
        FieldTransform{}.Apply(*root);
    FieldTransform target;
    while (!GetTransform(target))
        co_yield NextStep;
    // The root gets its final scale here, so only its position changes during the slide.
    if (root)
        FieldTransform{{target.position.x + slideDistance, target.position.y}, target.scale}.Apply(
            *root);
    co_yield Move(target, 1, EasingFunctions::Easing::InCubic);
    FieldBooster::FillBoosterLists(*this);
    areaListeners.clear();
    for (const auto& area : uiAreaRects)
        if (area) {
            area->onChanged.RemoveAllListeners();
            // The listener holds the board weakly, so an area that outlives the board does not
            // keep it alive.
            areaListeners.push_back(area->onChanged.AddListener([board = weak_from_this()] {
                if (const auto self = std::static_pointer_cast<Field>(board.lock()))
                    self->OnUIRectChanged();
            }));
        }
    // The listeners were added after the slide, so a change of area during it went unheard. This
    // call catches up with it.
    OnUIRectChanged();
}

Routine Field::Hiding() {
    // The first hiding lets go of the areas, so no later slide could find its place.
    if (hidden || !IsAlive()) {
        while (hidings > 0)
            co_yield NextStep;
        co_return;
    }
    // Set before the first yield, so that another Hiding started meanwhile takes the waiting
    // branch above.
    hidden = true;
    const RunMark running(hidings);
    FieldBooster::ClearBoosterLists();
    FieldTransform target;
    while (!GetTransform(target))
        co_yield NextStep;
    // The target has to be found first, since GetTransform searches these areas. Clearing them
    // before the slide also stops area changes from calling back into the board.
    RectClear();
    co_yield Move({{target.position.x - slideDistance, target.position.y}, target.scale}, 1,
                  EasingFunctions::Easing::InCubic);
}

Routine Field::RefreshPositionSmooth() {
    // A call made during another refresh or after a hiding has begun only waits for the running
    // ones to end; it does not slide afterwards.
    if (hidden || refreshes > 0 || !IsAlive()) {
        while (hidings > 0 || refreshes > 0)
            co_yield NextStep;
        co_return;
    }
    const RunMark running(refreshes);
    FieldTransform target;
    while (!GetTransform(target))
        co_yield NextStep;
    co_yield Move(target, 1, EasingFunctions::Easing::InOutQuad);
}

Routine Field::Move(FieldTransform target, float duration, EasingFunctions::Easing easing) {
    while (animate || Page::IsAnimating())
        co_yield NextStep;
    if (!root)
        co_return;
    // The start is read after the wait, because the slide before this one may have moved the root.
    const Vector3 place = root->LocalPosition();
    const FieldTransform current{{place.x, place.y}, root->LocalScale().x};
    const Page::ActiveAnimation pagesWait = Page::NewActiveAnimation();
    // Raised only after the wait loop, which would otherwise wait for this very slide. It falls
    // again on each way out of the routine, also when the frame is destroyed midway.
    const SlideMark mark(animate);

    const auto frame = [&](float t) {
        const float e = EasingFunctions::Ease(t, easing);
        // The position stops at the target even if the easing overshoots, but the scale follows
        // the overshoot. For e = 1.1, a scale going from 1 to 2 reads 2.1. With InCubic at t =
        // 0.5, e is 0.125, so a slide from x = 10 to 0 stands at 8.75.
        const FieldTransform at{current.position +
                                    (target.position - current.position) * std::clamp(e, 0.f, 1.f),
                                current.scale + (target.scale - current.scale) * e};
        at.Apply(*root);
    };
    frame(0);
    for (float t = 0;;) {
        co_yield NextStep;
        // The board may have left its space during the yield, and its root with it.
        if (!root)
            co_return;
        // A pause must not freeze a slide: the pause page itself waits for it to end.
        t += std::max(Time().Delta(), Time().RealDelta()) / duration;
        if (t >= 1) {
            // The last step sets the target itself, so neither a long frame nor rounding leaves
            // the root beside it.
            target.Apply(*root);
            co_return;
        }
        frame(t);
    }
}

void Field::UpdateFrame(Updater& /*updater*/) {
    coroutine.Update(CoroutineCore::Loop::Update);
}

void Field::ForceUpdate() {
    // The clock goes first, so the routines stepped next see the new delta. UpdateFrame leaves the
    // clock alone.
    Time().Update();
    coroutine.Update(CoroutineCore::Loop::Update);
}

std::shared_ptr<Slot> Field::CreateSlot(const SlotInfo& slotInfo) {
    if (!slots)
        throw InvalidOperationError("The board has no slot set before its gameplay is added");
    if (slots->all.contains(slotInfo.coordinate))
        throw InvalidOperationError("A slot stands at " + slotInfo.coordinate.ToString() +
                                    " already");
    const auto slot = GameEntity::New<Slot>();
    slot->coordinate = slotInfo.coordinate;
    // The half puts the slot at the middle of its cell: coordinate (2,3) lies at 2.5 and 3.5 times
    // Slot::Offset.
    slot->SetPosition(Vector2(slotInfo.coordinate.X() + .5f, slotInfo.coordinate.Y() + .5f) *
                      Slot::Offset);
    // Entered in the set before it joins the board, so whatever reacts to the new slot can already
    // find it by its coordinate.
    slots->all[slot->coordinate] = slot;
    AddContent(slot);
    return slot;
}

void Field::FillSlot(const std::shared_ptr<Slot>& slot, const SlotInfo& slotInfo) {
    for (const auto& info : slotInfo.Content()) {
        // A slot takes only SlotContent. This check also covers a missing reference and makes the
        // static cast below valid.
        if (!info || !dynamic_cast<const SlotContent*>(info->Reference().get()))
            continue;
        const auto copy = Clone(std::static_pointer_cast<const SlotContent>(info->Reference()));
        copy->ApplyDesign(*info);
        copy->SetPosition(slot->Position());
        // The content gets its space, field and generator here, before the slot receives it.
        AddContent(copy);
        slot->AddContent(copy);
    }
}

std::shared_ptr<Slot> Field::CreateAndFillSlot(const SlotInfo& slotInfo) {
    auto slot = CreateSlot(slotInfo);
    FillSlot(slot, slotInfo);
    return slot;
}

// Each accepted content draws one child stream from the board's generator, so adding, dropping or
// reordering a content in the build changes the draws of those after it. A content that the
// context refuses draws nothing.
void Field::AddContent(const std::shared_ptr<LevelContent>& content) {
    const auto home = space.lock();
    if (!content || !home || !fieldContext->Add(content, true))
        return;
    // Space and field are set before OnAddToSpace, which may ask for them, and the content is
    // enabled only once the space's listeners have heard of it.
    content->SetSpace(home);
    content->SetField(std::static_pointer_cast<Field>(shared_from_this()));
    // One child stream per content, in the order they come, fixes every content's draws.
    content->SetRandom(Random().NewRandom());
    content->OnChangeSimulation(simulation);
    content->OnAddToSpace(*home);
    home->onAddItem.Raise(content);
    content->SetEnabled(true);
    // The body becomes a child of the root with a neutral local transform, so it moves and scales
    // with the board. Without a root it keeps the parent it has.
    if (const auto body = content->Body().ToHandle(); body && root) {
        SceneObject& object = body->Object();
        object.SetParent(root.Get());
        object.SetLocalPosition({});
        object.SetLocalRotation({1, 0, 0, 0});
        object.SetLocalScale({1, 1, 1});
    }
}

void Field::RemoveContent(LevelContent& content) {
    const auto home = space.lock();
    if (!home || content.GetSpace() != home)
        return;
    // The context may hold the last reference, so this one keeps the content alive until its links
    // are cleared below.
    const auto held = content.shared_from_this();
    content.SetEnabled(false);
    // The hook runs while the content still knows its field and space; both are cleared after it.
    content.OnRemoveFromSpace(*home);
    fieldContext->Remove(content);
    content.SetField(nullptr);
    content.SetSpace(nullptr);
}

void Field::Explode(Vector2 center, const ExplosionParameters& parameters) {
    // A radius of zero or less ends here, which also keeps the division by reach below from
    // dividing by zero.
    if (!simulation || !simulation->AllowEffects() || !slots || parameters.radius <= 0)
        return;
    const float reach = parameters.radius * Slot::Offset;
    for (const auto& [coordinate, slot] : Slots::Map(slots->all)) {
        const auto current = slot->GetCurrentContent();
        auto* const chip = dynamic_cast<IPushable*>(current.get());
        // An empty slot gives a null content, whose cast is null too, so the first test guards the
        // read of current.
        if (!chip || current->BaseOrder() != BaseContentOrder::chip)
            continue;
        const Vector2 away = current->Position() - center;
        const float distance = std::sqrt(away.x * away.x + away.y * away.y);
        if (distance > reach)
            continue;
        // The factor falls from 1 at the centre to 0 at the reach and is then squared: at half the
        // reach k is 0.5 and the factor 0.25. Since away is not normalised, a chip exactly at the
        // centre gets no push, and the push is strongest at a third of the reach.
        const float k = (reach - distance) / reach;
        chip->AddImpuls(away * parameters.force * (k * k));
    }
}

void Field::Highlight(const std::vector<std::shared_ptr<Slot>>& highlighted,
                      const std::shared_ptr<Slot>& center, ItemColorInfo colorInfo) {
    if (!simulation || !simulation->AllowEffects() || !gameplay || !center ||
        gameplay->slotHighlighter.empty())
        return;
    std::ignore = Effect::Emit(*this, gameplay->slotHighlighter, center->Position(),
                               MakeEffectCallbacks(SlotHighlighterLogicProvider::Callback(
                                   highlighted, center, colorInfo)));
}

Routine Field::Feedback(LocalizedText text) {
    const Handle<SceneObject> tagged = ObjectTag::Get("Feedback");
    const Handle<ILabel> label = ComponentOf<ILabel>(tagged);
    if (!label)
        co_return;
    label->SetText(text.GetText());
    if (const auto animator = ComponentOf<ContentAnimator>(tagged))
        co_yield animator->PlayAndWait("Show");
    else
        co_yield Time().Wait(1);
}

bool Field::IsInteractable(const Slot& slot) const {
    return !interactionLayer || interactionLayer->Contains(*level, slot.coordinate);
}

void Field::OnAddToSpace(Space& home) {
    GameEntity::OnAddToSpace(home);
    SceneObject& object = SceneObject::Create("Field", home.Root().Get());
    object.SetLocalPosition({});
    object.SetLocalRotation({1, 0, 0, 0});
    // Scale 0 hides the new root until a transform is applied to it. Contents added before this
    // point find no root to hang their bodies on.
    object.SetLocalScale({0, 0, 0});
    root = &object;
    std::ignore = home.GetContext()->Catch<SpaceCamera>(
        [board = weak_from_this()](const std::shared_ptr<SpaceCamera>& caught) {
            const auto self = std::static_pointer_cast<Field>(board.lock());
            if (!self || !Exists(caught))
                return false;
            self->camera = caught;
            return true;
        });
}

void Field::OnRemoveFromSpace(Space& home) {
    GameEntity::OnRemoveFromSpace(home);
    fieldContext->Destroy();
    // Nothing steps the core of a board that has left its space. Its routines hold the board, and
    // their frames hold page tokens, so they must go now or freeze the pages for good.
    coroutine.Clear();
    if (root)
        root->Destroy();
    // An empty handle tells the code that tests root that there is nothing left to move.
    root = {};
    RectClear();
}

} // namespace KMatchThree::inline Core
