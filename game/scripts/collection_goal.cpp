/*
 * Keeps a level goal's tally of destroyed board contents. The subscriptions made in OnAddToSpace
 * feed OnStartDestroying, which filters a content and then either flies its picture to a counter
 * or counts it at once; both ways end in Collect. Completion is worked out on demand in
 * IsComplete, from the tally or, with `all`, from a scan of the board, and is then kept. The
 * concrete goals supply the filter and take their colour or ID from the design variables. These
 * must be set before the goal joins its space, since that step reads `all` and the colour.
 */
#include "game/scripts/collection_goal.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/scene_extensions.h"
#include "engine/drawing/sprite.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/ui/image_view.h"
#include "framework/bodies/asset_manager.h"
#include "framework/spaces/space.h"
#include "game/board/design_variables.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/presentation/effect.h"
#include "game/presentation/set_sprite_repaint.h"
#include "game/presentation/transition_effect.h"
#include "game/scripts/level_goal_counter.h"
#include "game/scripts/level_script.h"

namespace KMatchThree::inline Core {
namespace {

constexpr int collectableRating = 10;

// Null stands both for a body without an "Icon" child and for an icon without a sprite renderer,
// so callers test one handle only.
Handle<SpriteRenderer> IconOf(const SceneObject& body) {
    const Handle<SceneObject> icon = GetChildByName(body, "Icon");
    return icon ? icon->GetComponent<SpriteRenderer>() : nullptr;
}

} // namespace

int CollectionGoal::RateSlot(const Slot& slot) {
    if (isComplete)
        return 0;
    const auto content = slot.GetCurrentContent();
    // The filter alone is not enough: a content of the right kind that is not IDestroyable rates 0
    // too.
    return content && dynamic_cast<const IDestroyable*>(content.get()) && ContentFilter(*content)
               ? collectableRating
               : 0;
}

bool CollectionGoal::IsComplete() {
    if (isComplete)
        return true;
    if (all) {
        const auto home = Context();
        // Completion is assumed, and the first content that still counts refutes it. A board with
        // nothing left to collect therefore completes the goal on the first call.
        isComplete = true;
        if (home)
            for (const auto& content : home->GetAll<LevelContent>())
                if (ValidateExistedContent(*content)) {
                    isComplete = false;
                    break;
                }
    } else {
        isComplete = collected >= count;
    }
    if (isComplete) {
        // From here on the early return at the top answers every call, so nothing more has to be
        // heard. Flights already under way are not cancelled and still call Collect as they land.
        destructions.Cancel();
        tasks.Cancel();
    }
    return isComplete;
}

std::string CollectionGoal::GetCounterValue() {
    // With a count of 10 and 3 collected this gives "7". Collect stops at the count, which keeps
    // the difference from falling below 0 for a count of 0 or more.
    if (!all)
        return std::to_string(count - collected);
    int left = 0;
    if (const auto home = Context())
        for (const auto& content : home->GetAll<LevelContent>())
            if (ValidateExistedContent(*content))
                ++left;
    return std::to_string(left);
}

// IsComplete and GetCounterValue both scan with this test, so with `all` the counter shows "0"
// exactly when the scan finds the goal complete. A content whose destruction has begun is already
// left out, so the number falls as the destruction starts and not when the content leaves the
// space.
bool CollectionGoal::ValidateExistedContent(const LevelContent& content) const {
    const auto* const slotted = dynamic_cast<const SlotContent*>(&content);
    if (!slotted || !slotted->GetSlotModule() || !slotted->GetSlotModule()->HasSlot())
        return false;
    if (const auto* const destroyable = dynamic_cast<const IDestroyable*>(&content);
        destroyable && destroyable->IsDestroying())
        return false;
    return ContentFilter(content);
}

std::vector<const Type*> CollectionGoal::GetVariblesTypes() const {
    std::vector<const Type*> types = LevelGoal::GetVariblesTypes();
    types.push_back(&TypeOf<CollectionSizeVariable>());
    return types;
}

void CollectionGoal::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    // The base sees every variable first; one that is not a collection size changes nothing here.
    LevelGoal::SetupVariable(variable);
    if (const auto* const size = dynamic_cast<const CollectionSizeVariable*>(variable.get())) {
        count = size->count;
        all = size->all;
    }
}

void CollectionGoal::OnAddToSpace(Space& space) {
    LevelGoal::OnAddToSpace(space);
    const auto& hub = Events();
    if (!hub)
        return;
    destructions = hub->onStartDestroying.Subscribe(
        weak_from_this(),
        [this](SlotContent& content, HitContext*) { OnStartDestroying(content); });
    // Only `all` listens to tasks: its number comes from the board, which can change without a
    // call of Collect. A goal with a count changes its number in Collect alone, which refreshes
    // the counter itself.
    if (all)
        tasks = hub->onStartTask.Subscribe(weak_from_this(),
                                           [this](LevelGameplayTask& task) { OnStartTask(task); });
}

void CollectionGoal::OnStartDestroying(SlotContent& content) {
    if (!ContentFilter(content))
        return;
    // Exactly one of the two ways counts the content: true from Fly leaves it to the landing,
    // false leaves it to this call. A change that let both happen would count it twice.
    if (!Fly(content))
        Collect();
}

void CollectionGoal::OnStartTask(LevelGameplayTask& task) {
    if (dynamic_cast<const WaitTask*>(&task))
        UIRefresh::Invoke();
}

// Every way to return false comes before a flight exists, so the caller can count the content at
// once without a second count from a landing.
bool CollectionGoal::Fly(SlotContent& content) {
    // A body without the flight's info would never land, and the content would never count.
    if (collectingEffect.empty() ||
        !AssetManager::GetTemplate<TransitionEffectInfo>(collectingEffect))
        return false;
    Handle<LevelGoalCounter> shown;
    for (const Handle<LevelGoalCounter>& counter : counterBodies)
        if (counter && counter->IsActiveAndEnabled()) {
            shown = counter;
            break;
        }
    const Handle<ImageView> image =
        shown && !shown->iconRenderers.empty() ? shown->iconRenderers.front() : nullptr;
    const Lease<SpaceObject>& picture = content.Body();
    const auto space = GetSpace();
    if (!image || !picture || !space)
        return false;

    // Both ends are read once, at the launch, so a counter that moves afterwards does not change
    // the destination.
    const Vector3 target = image->Object().Position();
    const Vector3 from = picture->Object().Position();
    TransitionEffectLogicProvider::Callback flight;
    flight.destinationPoint = Vector2(target.x, target.y);
    // The end of the level waits for the pages, and so for every flight, which counts as it lands.
    flight.holdPages = true;
    flight.atLeastRealTime = true;
    // The lambda keeps its own copy of the lease and tests it again when it is called, as the
    // content's body may be gone by then. In that case the flying body keeps the sprite and colour
    // of its template.
    flight.setupBody = [picture](EffectBody& body) {
        const Handle<SpriteRenderer> icon = IconOf(body.Object());
        const Handle<SpriteRenderer> source = picture ? IconOf(picture->Object()) : nullptr;
        if (!icon || !source)
            return;
        icon->sprite = source->sprite;
        icon->color = source->color;
    };
    // The flight may outlast the goal, so it holds the goal weakly; a landing after the goal is
    // gone counts nothing.
    flight.onComplete =
        [goal = std::weak_ptr(std::static_pointer_cast<CollectionGoal>(shared_from_this()))] {
            if (const auto self = goal.lock())
                self->Collect();
        };
    const auto effect = Effect::Emit(*space, collectingEffect, Vector2(from.x, from.y),
                                     MakeEffectCallbacks(std::move(flight)));
    if (!Exists(effect))
        return false;
    // The flying body starts at the picture's world scale along x. The lease is tested once more
    // because it may have ended while the effect was emitted; the size is then 1.
    effect->SetSize(picture ? picture->Object().WorldScale().x : 1);
    return true;
}

void CollectionGoal::Collect() {
    // Flights that land after the goal was reached count no further than its size.
    if (!all && collected < count)
        ++collected;
    // The refresh comes after the tally, so that the counter reads the new number. With `all`
    // nothing is tallied, and only this line has an effect.
    UIRefresh::Invoke();
}

void CollectionGoal::Serialize(Writer& writer) const {
    LevelGoal::Serialize(writer);
    writer.Write("collectingEffect", collectingEffect);
}

void CollectionGoal::Deserialize(const Reader& reader) {
    LevelGoal::Deserialize(reader);
    reader.Read("collectingEffect", collectingEffect);
}

bool ColorCollectionGoal::ContentFilter(const LevelContent& content) const {
    const auto* const colored = dynamic_cast<const IColored*>(&content);
    if (!colored)
        return false;
    const ItemColorInfo color = colored->ColorInfo();
    // The ID counts only for a colour of type Known; another type with an equal ID is refused.
    return color.type == ItemColor::Known && color.ID == colorInfo.ID;
}

void ColorCollectionGoal::OnCounterCreated(LevelGoalCounter& counter) {
    const auto home = Context();
    // The palette's repaint is skipped without a context or a palette, while the repaint by sprite
    // below needs only the colour's ID.
    if (const auto palette = home ? home->Get<ItemColorPalette>() : nullptr)
        ItemColorPaletteExtensions::Repaint(counter.Object(), *palette, colorInfo);
    SetSpriteRepaint::Repaint(counter.Object(), colorInfo.ID);
}

std::vector<const Type*> ColorCollectionGoal::GetVariblesTypes() const {
    std::vector<const Type*> types = CollectionGoal::GetVariblesTypes();
    types.push_back(&TypeOf<ColoredVariable>());
    return types;
}

void ColorCollectionGoal::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    CollectionGoal::SetupVariable(variable);
    if (const auto* const colored = dynamic_cast<const ColoredVariable*>(variable.get()))
        colorInfo = colored->info;
}

void ColorCollectionGoal::OnAddToSpace(Space& space) {
    const auto home = Context();
    // The level names its logical colour; the board's chips wear the palette's.
    const auto settings = home ? home->GetArgument<LevelColorSettings>() : nullptr;
    // The board's colour replaces the design's in the same field, so that ContentFilter can
    // compare it directly with the chips. Without settings the ID stays as the design gave it.
    colorInfo = ItemColorInfo::ByID(settings ? settings->Convert(colorInfo.ID) : colorInfo.ID);

    std::string chipBody;
    if (const auto script = home ? home->GetArgument<LevelScriptBase>() : nullptr)
        chipBody = script->chipBody;
    // The level script's chip body comes first; the catalogue's default simple chip is asked only
    // when the script names none.
    if (chipBody.empty())
        if (const auto chip = LevelContent::GetStorage().GetDefault<SimpleChip>())
            chipBody = chip->BodyName();
    // Stays null when the body, its template or the repaint component is not found. Inactive
    // children are searched too, so a repaint on a switched-off child still gives the icon.
    icon = nullptr;
    if (!chipBody.empty())
        if (const Handle<SceneObject> chip = AssetManager::GetTemplate(chipBody))
            if (const auto repaint =
                    chip->GetComponentInChildren<SetSpriteRepaint>(Inactive::Include))
                icon = repaint->GetSprite(colorInfo.ID);

    // The base comes last because it subscribes to destructions, and from then on the filter must
    // already hold the board's colour.
    CollectionGoal::OnAddToSpace(space);
}

bool ContentCollectionGoal::ContentFilter(const LevelContent& content) const {
    return content.ID() == contentID;
}

std::vector<const Type*> ContentCollectionGoal::GetVariblesTypes() const {
    std::vector<const Type*> types = CollectionGoal::GetVariblesTypes();
    types.push_back(&TypeOf<ContentIDVariable>());
    return types;
}

void ContentCollectionGoal::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    // A content ID variable is used up here and does not reach the base classes; every other
    // variable goes on to them, the collection's size among them.
    const auto* const named = dynamic_cast<const ContentIDVariable*>(variable.get());
    if (!named) {
        CollectionGoal::SetupVariable(variable);
        return;
    }
    contentID = named->id;
    const auto contents = LevelContent::GetStorage().Items<SlotContent>();
    if (contentID.empty())
        for (const auto& content : contents)
            if (dynamic_cast<const IDestroyable*>(content.get())) {
                contentID = content->ID();
                break;
            }
    for (const auto& content : contents)
        if (ContentFilter(*content)) {
            if (!content->miniIcon.empty())
                icon = AssetManager::GetAsset<Sprite>(content->miniIcon);
            // The search ends at the first content of the ID even when that one has no small icon;
            // `icon` then keeps the value it had.
            break;
        }
}

void ContentCollectionGoal::Serialize(Writer& writer) const {
    CollectionGoal::Serialize(writer);
    writer.Write("contentID", contentID);
}

void ContentCollectionGoal::Deserialize(const Reader& reader) {
    CollectionGoal::Deserialize(reader);
    reader.Read("contentID", contentID);
}

} // namespace KMatchThree::inline Core
