/*
 * Leads a slot content from joining a space, through its hits, to its removal. OnAddToSpace gives
 * it a slot module, its look and, where matches beside it count, a subscription to the hit event.
 * Hit then takes a layer or starts DestroyingBase, a coroutine on the field that raises the level
 * events, emits the effect and kills the content. What a content can do is found by dynamic_cast
 * to interfaces such as ILayered and IColored. The flags destroying and destroyed join these
 * steps: once they are set, further hits and a second destruction are turned away.
 */
#include "game/board/slot_content.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/type_discovery.h"
#include "framework/colors/repaint.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_object.h"
#include "framework/spaces/space_time.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/score.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_providers.h"
#include "game/presentation/layer_trigger.h"
#include "game/presentation/set_sprite_repaint.h"
#include "game/presentation/slot_content_body.h"

namespace KMatchThree::inline Core {

int SlotContent::BaseOrderOf(const Type& type) {
    const auto* const mark = Utils::GetAttribute<BaseContentOrderAttribute>(type);
    return mark ? mark->order : BaseContentOrder::none;
}

int SlotContent::BaseOrder() const {
    return BaseOrderOf(TypeOf(*this));
}

int SlotContent::Hit(std::shared_ptr<HitContext> hit) {
    auto* const destroyable = dynamic_cast<IDestroyable*>(this);
    // HideAndKill and MarkAsDestroyed set destroyed without destroying, so both are asked.
    if (!IsAlive() || !destroyable || IsDestroying() || destroyed)
        return 0;
    // Whatever a match pass makes is safe from that pass, but not from the player.
    const auto turnLoop = Gameplay();
    const bool byPlayer = hit && hit->reason == HitReason::Player;
    // With matchDate 5, a content of birthDate 5 refuses the hit, and one of birthDate 4 or -1
    // takes it. A null hit does not count as the player's.
    if (turnLoop && birthDate >= turnLoop->matchDate && !byPlayer)
        return 0;
    // The filter may get null, as OnNearHit hits without a context, so an override must check the
    // pointer.
    if (!CanBeHit(hit.get()))
        return 0;
    // Stored after the last refusal, so a refused hit leaves the context of the last accepted one
    // in place.
    hitContext = std::move(hit);

    if (auto* const layered = dynamic_cast<ILayered*>(this)) {
        // From 3 layers a hit leaves 2 and pays LayerScoreReward. From 1 it leaves 0 and falls
        // through to the destruction, which pays ScoreReward, with no layer effect and no
        // OnChangeLayer.
        layered->SetLayer(layered->Layer() - 1);
        if (layered->Layer() > 0) {
            if (const auto body = Body().ToHandle())
                LayerTrigger::Trigger(body->Object(), layered->Layer());
            if (const auto board = GetField())
                std::ignore = Effect::Emit(
                    *board, layered->LayerDownEffect(), Position(),
                    MakeEffectCallbacks(RepaintEffectLogicProvider::Callback(ColorInfo())));
            layered->OnChangeLayer(layered->Layer());
            return layered->LayerScoreReward();
        }
    }
    // The flag destroying is read right after Run, so the points depend on Run taking the routine
    // to its first yield at once. Without a field nothing starts and the hit earns 0.
    if (const auto board = GetField())
        board->coroutine.Run(DestroyingBase());
    // A destruction that could not begin, such as one outside the matching phase, earns nothing.
    return destroying ? destroyable->ScoreReward() : 0;
}

int SlotContent::HitAndScore(std::shared_ptr<HitContext> hit) {
    const int points = Hit(std::move(hit));
    // An accepted hit whose reward is 0 ends here too, just like a refused one: nothing is booked
    // or shown.
    if (points <= 0)
        return points;
    if (const auto turnLoop = Gameplay(); turnLoop && turnLoop->GetScore())
        turnLoop->GetScore()->AddScore(points);
    ShowScoreEffect(points, ColorInfo());
    return points;
}

// Repeats the checks of Hit because it is public and can be run without a hit; hitContext may then
// be null or come from an earlier hit.
Routine SlotContent::DestroyingBase() {
    auto* const destroyable = dynamic_cast<IDestroyable*>(this);
    if (!destroyable || IsDestroying() || destroyed)
        co_return;
    // Held for the whole run, also when the routine is stopped, so the turn loop waits for it.
    // It is taken first: a closed pool raises, and the content must then stay as it was.
    const MatchingPool::Lease ticket = MatchingPool::Get(*RequireContext())->Use();
    // Both are set before the first yield, so a hit that comes during the delay is refused and
    // cannot start a second run.
    destroying = true;
    destroyed = true;

    // A simulation that may not wait gets a single step in place of the delay. A delay of 0 skips
    // both.
    if (destroyingDelay > 0) {
        if (!Simulation() || Simulation()->AllowToWait())
            co_yield Time().Wait(destroyingDelay);
        else
            co_yield NextStep;
    }
    OnStartDestroying();
    if (Animator())
        Animator()->PlaySound("Destroying");
    co_yield NextStep;

    // Held in a local across the yields, so the closing events go to the same hub as the opening
    // one.
    const auto hub = Events();
    if (hub)
        hub->onStartDestroying.Raise(*this, hitContext.get());
    if (const auto board = GetField(); board && (!Simulation() || Simulation()->AllowEffects()) &&
                                       !destroyable->DestroyingEffect().empty())
        if (const auto effect = Effect::Emit(*board, destroyable->DestroyingEffect(), Position(),
                                             GetDestroyingEffectCallbacks()))
            OnCreateDestroyingEffect(effect);
    // Cuts off whatever still plays, such as the selection or flashing layers, before the
    // content's own destruction begins.
    if (Animator())
        Animator()->StopAllImmediate();
    co_yield destroyable->Destroying();

    OnEndDestroying();
    // The slots are left before the events are raised, so listeners find them without this
    // content. Kill comes last because the listeners are still given *this.
    BreakParent();
    if (hub) {
        hub->onSlotContentDestroyed.Raise(*this);
        hub->onSomeContentDestroyed.Raise();
    }
    Kill();
}

EffectCallbacks SlotContent::GetDestroyingEffectCallbacks() const {
    return MakeEffectCallbacks(RepaintEffectLogicProvider::Callback(ColorInfo()));
}

void SlotContent::HideAndKill() {
    // Set first and without destroying: a later Hit or DestroyingBase turns back, and this path
    // itself books no score and raises no destruction event.
    destroyed = true;
    BreakParent();
    LevelContent::HideAndKill();
}

void SlotContent::BreakParent() {
    if (!slotModule)
        return;
    // Keeps the content alive through the loop, even if a slot held the last other reference to
    // it.
    const auto self = std::static_pointer_cast<SlotContent>(shared_from_this());
    for (const auto& slot : slotModule->Slots())
        slot->RemoveContent(self);
}

// With the module at (3, 2), a content at (3.5, 2) gives (0.5, 0). SetLocalPosition adds the same
// origin back, so the two must change together.
Vector2 SlotContent::LocalPosition() const {
    return Position() - (slotModule ? slotModule->Position() : Vector2());
}

void SlotContent::SetLocalPosition(Vector2 value) {
    SetPosition((slotModule ? slotModule->Position() : Vector2()) + value);
}

void SlotContent::Repaint(const ItemColorPalette* palette, SlotContent& content,
                          ItemColorInfo colorInfo) {
    if (!dynamic_cast<IColored*>(&content))
        return;
    // Stored before the body is looked up, so a content without one, as in a simulation that
    // allows no bodies, still takes the colour.
    content.SetColorInfo(colorInfo);
    const auto body = content.Body().ToHandle();
    if (!body)
        return;
    if (palette)
        ItemColorPaletteExtensions::Repaint(body->Object(), *palette, colorInfo);
    // Also runs when the palette is null, so an override has to accept that.
    content.OnRepaint(palette);
    SetSpriteRepaint::Repaint(body->Object(), colorInfo.ID);
}

void SlotContent::OnSelect() {
    // The held layer blocks a second start, so repeated selection does not stack animations.
    if (!selectionAnimationLayer && Animator())
        selectionAnimationLayer =
            Animator()->PlayOpenLoopClose("OnSelect", "Selected", "OnUnselect", 1);
}

void SlotContent::OnUnselect() {
    // The exchange empties the member even without an animator, so a repeated call does nothing
    // and the next OnSelect can start afresh.
    if (const auto layer = std::exchange(selectionAnimationLayer, {}); layer && Animator())
        Animator()->Stop(layer);
}

void SlotContent::Flashing() {
    // IsFlashing reads this handle, so without an animator it stays false after this call.
    if (!flashingAnimationLayer && Animator())
        flashingAnimationLayer = Animator()->PlayOpenLoopClose("", "Flashing", "", 2);
}

void SlotContent::StopFlashing() {
    if (const auto layer = std::exchange(flashingAnimationLayer, {}); layer && Animator())
        Animator()->Stop(layer);
}

std::vector<const Type*> SlotContent::GetVariblesTypes() const {
    std::vector<const Type*> types = LevelContent::GetVariblesTypes();
    if (dynamic_cast<const IColored*>(this))
        types.push_back(&TypeOf<ColoredVariable>());
    if (dynamic_cast<const ILayered*>(this))
        types.push_back(&TypeOf<LayeredVariable>());
    return types;
}

void SlotContent::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelContent::SetupVariable(variable);
    // The colour is stored without asking for IColored, whereas layers need an ILayered content
    // and are otherwise ignored.
    if (const auto* const colored = dynamic_cast<const ColoredVariable*>(variable.get()))
        SetColorInfo(colored->info);
    if (const auto* const layers = dynamic_cast<const LayeredVariable*>(variable.get()))
        if (auto* const layered = dynamic_cast<ILayered*>(this))
            layered->SetLayer(layers->count);
}

void SlotContent::OnAddToSpace(Space& space) {
    LevelContent::OnAddToSpace(space);
    // Shows the starting layer on the body, since Hit triggers it only when a layer goes.
    if (const auto* const layered = dynamic_cast<const ILayered*>(this))
        if (const auto body = Body().ToHandle())
            LayerTrigger::Trigger(body->Object(), layered->Layer());
    if (dynamic_cast<const IBigSlotContent*>(this))
        slotModule = &AddModule<MultipleSlotModule>();
    else
        slotModule = &AddModule<SingleSlotModule>();

    ItemColorInfo own = ColorInfo();
    if (dynamic_cast<const IColored*>(this) && own.IsKnown()) {
        // A random colour is drawn once and written back, so later readers of ColorInfo see the
        // colour that was painted. Without settings it stays KnownRandom and the repaint below is
        // skipped.
        if (own.type == ItemColor::KnownRandom) {
            const auto home = Context();
            const auto settings = home ? home->GetArgument<LevelColorSettings>() : nullptr;
            if (settings)
                own = ItemColorInfo::ByID(settings->GetRandomColorID(Random()));
            SetColorInfo(own);
        }
        if (own.type == ItemColor::Known && Body()) {
            const auto turnLoop = Gameplay();
            Repaint(turnLoop ? turnLoop->ColorPalette().get() : nullptr, *this, own);
        }
    } else if (const auto body = Body().ToHandle()) {
        // Without a colour of the palette, the content wears its plain tint.
        RepaintExtensions::Repaint(body->Object(), color);
    }

    // The handler captures a bare this, so the subscription is tied to a weak pointer and is given
    // up in OnRemoveFromSpace.
    if (dynamic_cast<const INearHitDestroyable*>(this))
        if (const auto hub = Events())
            nearHit =
                hub->onHit.Subscribe(weak_from_this(), [this](HitContext& hit) { OnNearHit(hit); });
}

void SlotContent::OnRemoveFromSpace(Space& space) {
    BreakParent();
    nearHit = {};
    LevelContent::OnRemoveFromSpace(space);
}

const Type& SlotContent::BodyType() const {
    return TypeOf<SlotContentBody>();
}

Handle<SpaceObject> SlotContent::EmitBody() {
    // The empty handle is why the other methods test Body() before they use it.
    if (Simulation() && !Simulation()->AllowBodies())
        return {};
    return LevelContent::EmitBody();
}

void SlotContent::OnNearHit(const HitContext& hit) {
    if (!Visible() || hit.reason != HitReason::Matching || !slotModule)
        return;
    const auto own = slotModule->Slots();
    for (const auto& hitSlot : hit.Slots()) {
        // A hit on one of the content's own slots is not a near hit, but the other slots of the
        // same hit may still count.
        if (!hitSlot || slotModule->Has(*hitSlot))
            continue;
        const auto current = hitSlot->GetCurrentContent();
        if (!current || current->BaseOrder() != BaseContentOrder::chip)
            continue;
        for (const auto& slot : own)
            if (slot->coordinate.FourSideDistanceTo(hitSlot->coordinate) == 1) {
                // One event costs at most one hit: three matched chips beside a content take one
                // layer, not three. The null context means that hitContext is cleared if the hit
                // is accepted.
                HitAndScore(nullptr);
                return;
            }
    }
}

// Keys and capability checks must match those in Deserialize, or a value is written that is not
// read back.
void SlotContent::Serialize(Writer& writer) const {
    LevelContent::Serialize(writer);
    writer.Write("shortName", shortName);
    writer.Write("miniIcon", miniIcon);
    if (const auto* const destroyable = dynamic_cast<const IDestroyable*>(this)) {
        writer.Write("destroyingEffect", destroyable->DestroyingEffect());
        writer.Write("scoreReward", destroyable->ScoreReward());
        writer.Write("destroyingDelay", destroyingDelay);
    }
    if (const auto* const layered = dynamic_cast<const ILayered*>(this)) {
        writer.Write("layer", layered->Layer());
        writer.Write("layersCount", layered->LayersCount());
        writer.Write("layerScoreReward", layered->LayerScoreReward());
        writer.Write("layerDownEffect", layered->LayerDownEffect());
    }
    if (!dynamic_cast<const IColored*>(this))
        writer.Write("color", color);
    if (dynamic_cast<const ILineBreaker*>(this))
        writer.Write("breakLines", breakLines);
}

void SlotContent::Deserialize(const Reader& reader) {
    LevelContent::Deserialize(reader);
    reader.Read("shortName", shortName);
    reader.Read("miniIcon", miniIcon);
    if (auto* const destroyable = dynamic_cast<IDestroyable*>(this)) {
        destroyable->SetDestroyingEffect(reader.Read<std::string>("destroyingEffect"));
        destroyable->SetScoreReward(reader.Read<int>("scoreReward"));
        reader.Read("destroyingDelay", destroyingDelay);
    }
    if (auto* const layered = dynamic_cast<ILayered*>(this)) {
        // The layer is set before the count, so a SetLayer that limits its value by LayersCount
        // would still see the old count.
        layered->SetLayer(reader.Read<int>("layer"));
        layered->SetLayersCount(reader.Read<int>("layersCount"));
        layered->SetLayerScoreReward(reader.Read<int>("layerScoreReward"));
        layered->SetLayerDownEffect(reader.Read<std::string>("layerDownEffect"));
    }
    if (!dynamic_cast<const IColored*>(this))
        reader.Read("color", color);
    if (dynamic_cast<const ILineBreaker*>(this))
        reader.Read("breakLines", breakLines);
}

} // namespace KMatchThree::inline Core
