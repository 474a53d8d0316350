/*
 * Strikes scattered board contents by sending a node to the slot of each and hitting that slot
 * when its node lands. Plain explosions and mixes both go through EmitNodes, which is given the
 * action to perform on landing: Exploding passes the virtual OnReachedTheTarget, while MixWithBomb
 * passes one that plants copies of the partner. PrepareMixWith has to run before MixLogic, because
 * it stores the partner, its slot and its colour for the mix to read. Targets are kept as contents
 * and turned into slots just before the nodes leave. The nodes of one emission share a HitContext
 * and a counter of those still flying, which holds the routine until it falls to zero.
 */
#include "game/content/node_bomb.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "base/utilities/shuffle.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space_time.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/item_color_palette.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_body.h"
#include "game/presentation/effect_target_providers.h"
#include "game/presentation/node_effect.h"
#include "game/presentation/node_effect_interpolators.h"

#include <algorithm>
#include <climits>

namespace KMatchThree::inline Core {
namespace {

// The main slot of a content, or null once it has left the board.
std::shared_ptr<Slot> MainSlotOf(const SlotContent& content) {
    const SlotModule* const module = content.GetSlotModule();
    return module ? module->Slot() : nullptr;
}

// Drops a null item as quietly as a repeated one, so callers can pass the result of MainSlotOf
// unchecked. The order of first sight is kept: adding A, B, A and null leaves A, B.
template <class T>
void AddOnce(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    if (item && std::ranges::find(list, item) == list.end())
        list.push_back(item);
}

// One node in flight. Its arrival and its completion count once, whoever calls them.
struct Node {
    // Weak, because the callbacks handed to the effect hold this node, and a strong pointer back
    // could close an ownership cycle.
    std::weak_ptr<Effect> effect;
    bool arrived = false;
    bool completed = false;
};

// Puts a copy of the partner bomb where the node landed, in the colour of the chip it replaces.
void PlaceCopy(Field& board, const Chip& partner, Slot& slot,
               std::vector<std::shared_ptr<Chip>>& copies) {
    const auto copy = Clone(partner);
    if (!copy)
        return;
    // Read while the old content still lies in the slot, since it is killed just below. With an
    // unknown colour the copy gets no colour variable.
    if (const ItemColorInfo colour = slot.GetCurrentColor(); colour.IsKnown()) {
        auto variable = std::make_shared<ColoredVariable>();
        variable->info = colour;
        copy->SetupVariable(variable);
    }
    if (const auto current = slot.GetCurrentContent())
        current->HideAndKill();
    board.AddContent(copy);
    slot.AddContent(copy);
    copy->SetLocalPosition({});
    copies.push_back(copy);
}

} // namespace

void NodeBombBase::Serialize(Writer& writer) const {
    BombChipBase::Serialize(writer);
    writer.Write("nodeEffect", nodeEffect);
    writer.Write("explosion", explosion);
}

void NodeBombBase::Deserialize(const Reader& reader) {
    BombChipBase::Deserialize(reader);
    reader.Read("nodeEffect", nodeEffect);
    reader.Read("explosion", explosion);
}

bool NodeBombBase::EffectsAllowed() const {
    return !Simulation() || Simulation()->AllowEffects();
}

bool NodeBombBase::WaitAllowed() const {
    return !Simulation() || Simulation()->AllowToWait();
}

std::vector<std::shared_ptr<SlotContent>> NodeBombBase::StrikableContents() const {
    std::vector<std::shared_ptr<SlotContent>> found;
    const auto home = Context();
    const auto slots = home ? home->Get<Slots>() : nullptr;
    if (!slots)
        return found;
    // Without a gameplay the limit is INT_MAX, so in practice age rules nothing out. With a
    // matchDate of 7, a content born at 6 may be struck and one born at 7 is spared.
    const auto turnLoop = Gameplay();
    // Whatever the current match made is never struck by it.
    const int matchDate = turnLoop ? turnLoop->matchDate : INT_MAX;
    // A content that covers several slots may be found more than once here; EmitNodes folds such
    // repeats together by main slot.
    for (const auto& [coordinate, slot] : slots->all) {
        const auto content = slot ? slot->GetCurrentContent() : nullptr;
        if (!content || content.get() == this || !dynamic_cast<IDestroyable*>(content.get()))
            continue;
        if (content->birthDate < matchDate)
            found.push_back(content);
    }
    return found;
}

Routine NodeBombBase::Exploding() {
    // The action owns a share of the bomb, so a node that lands late still finds it alive.
    const auto self = std::static_pointer_cast<NodeBombBase>(shared_from_this());
    return EmitNodes([self](const std::shared_ptr<Effect>& effect,
                            const std::shared_ptr<Slot>& slot,
                            const std::shared_ptr<HitContext>& hit) {
        self->OnReachedTheTarget(effect, slot, hit);
    });
}

Routine NodeBombBase::EmitNodes(ReachAction onReachTarget) {
    const auto home = RequireContext();
    SlotModule* const module = GetSlotModule();
    // The bomb's own slots join the highlight and the hit context, but they are kept apart from
    // the targets, which alone are sent nodes.
    std::vector<std::shared_ptr<Slot>> group;
    if (module)
        group = module->Slots();

    // A list already set by a mix wins over GetNodeTargets, and with it over the colour test.
    if (nodeTargets.empty())
        nodeTargets = GetNodeTargets();
    // A target that has left the board since it was chosen has no main slot and drops out here.
    // Two contents with the same main slot get one node between them.
    std::vector<std::shared_ptr<Slot>> listed;
    for (const auto& target : nodeTargets)
        if (target && target.get() != this)
            AddOnce(listed, MainSlotOf(*target));
    std::vector<std::shared_ptr<Slot>> targets;
    for (const auto& slot : Shuffle(listed, &Random()))
        targets.push_back(slot);
    group.insert(group.end(), targets.begin(), targets.end());

    std::vector<std::shared_ptr<Slot>> distinct;
    for (const auto& slot : group)
        AddOnce(distinct, slot);
    const auto hit = std::make_shared<HitContext>(*home, distinct, HitReason::BombExplosion);
    const auto board = GetField();
    if (board)
        board->Highlight(group, module ? module->Slot() : nullptr);

    // Without flight the whole explosion happens in one step: first every push, then every hit,
    // each with a null effect.
    if (nodeEffect.empty() || !EffectsAllowed()) {
        if (board)
            for (const auto& slot : targets)
                board->Explode(slot->Position(), explosion);
        for (const auto& slot : targets)
            onReachTarget(nullptr, slot, hit);
        co_return;
    }

    // Held jointly with the completion callbacks, which may be called when this routine's own
    // frame is already gone.
    const auto flying = std::make_shared<int>(0);
    const std::weak_ptr<Field> weakBoard = board;
    for (std::size_t index = 0; index < targets.size(); ++index) {
        const std::shared_ptr<Slot>& slot = targets[index];
        const auto node = std::make_shared<Node>();
        const ExplosionParameters push = explosion;
        // Captures by value, since it is called after the loop has moved on from this slot and
        // node. The push comes before the action, as in the branch without flight.
        const auto arrive = [node, weakBoard, slot, hit, push, onReachTarget] {
            if (std::exchange(node->arrived, true))
                return;
            if (const auto field = weakBoard.lock())
                field->Explode(slot->Position(), push);
            onReachTarget(node->effect.lock(), slot, hit);
        };
        // The counter follows completion, not arrival, so the routine also outlasts the hit until
        // the effect has finished. Were a node counted off twice, the wait below could end with
        // another still in the air.
        const auto complete = [node, flying] {
            if (!std::exchange(node->completed, true))
                --*flying;
        };

        EffectCallbacks callbacks = SetupNodeEffect();
        callbacks.push_back(std::make_shared<CompleteCallback>(complete));
        // Counted before the emission, which might complete the node inside the call: the counter
        // then goes from 0 to 1 and back to 0 instead of below zero.
        ++*flying;
        auto provider = std::make_shared<NodeEffectItemProvider>(slot, nullptr);
        provider->onReachTarget = arrive;
        callbacks.push_back(std::move(provider));

        const auto effect =
            board ? Effect::Emit(*board, nodeEffect, Position(), callbacks) : nullptr;
        // An effect that has already come and gone inside Emit has its node marked as completed,
        // and neither branch touches it again.
        if (Exists(effect)) {
            node->effect = effect;
            OnCreateNodeEffect(*effect);
        } else if (!node->completed) {
            // A node that cannot fly, for want of its body, lands at once: nobody else would ever
            // complete it.
            arrive();
            complete();
        }
        // A step between two nodes; after the last one only the wait for those still flying.
        if (WaitAllowed() && index + 1 < targets.size())
            co_yield NextStep;
    }
    // This wait does not ask WaitAllowed; the counter alone ends it, at once when there were no
    // targets.
    while (*flying > 0)
        co_yield NextStep;
}

// The partner's slot is noted now because the partner may have left it by the time MixWithBomb
// runs. A partner without a matchable colour leaves targetColor alone, so TargetFilter may still
// draw one.
void NodeBomb::PrepareMixWith(const std::shared_ptr<Chip>& secondChip) {
    secondMixChip = secondChip;
    partnerSlot = secondChip ? MainSlotOf(*secondChip) : nullptr;
    if (const auto* const coloured = dynamic_cast<const IColored*>(secondChip.get()))
        if (const ItemColorInfo colour = coloured->ColorInfo(); colour.IsMatchableColor())
            targetColor = colour;
}

Routine NodeBomb::MixLogic() {
    // The narrower type is tested first: a node bomb is also a BombChipBase, and in the other
    // order it would be copied like an ordinary bomb.
    if (dynamic_cast<const NodeBombBase*>(secondMixChip.get())) {
        nodeTargets = StrikableContents();
        co_yield Exploding();
    } else if (dynamic_cast<const BombChipBase*>(secondMixChip.get())) {
        co_yield MixWithBomb();
    } else {
        co_yield Exploding();
    }
    if (!IsDestroying())
        HideAndKill();
}

// Works in two stages: every node lands and plants its copy first, and only then do the copies go
// off, so no blast disturbs a planting still under way.
Routine NodeBomb::MixWithBomb() {
    const std::shared_ptr<const Chip> partner = secondMixChip;
    const auto copies = std::make_shared<std::vector<std::shared_ptr<Chip>>>();
    const std::weak_ptr<Slot> skipped = partnerSlot;
    const std::weak_ptr<Field> weakBoard = GetField();
    co_yield EmitNodes([partner, copies, skipped, weakBoard](const std::shared_ptr<Effect>&,
                                                             const std::shared_ptr<Slot>& slot,
                                                             const std::shared_ptr<HitContext>&) {
        const auto board = weakBoard.lock();
        if (board && slot && slot != skipped.lock())
            PlaceCopy(*board, *partner, *slot, *copies);
    });

    // The slots are asked of the copies only after the last landing, so the shared hit covers
    // where they lie now; a copy already gone adds nothing.
    const auto home = RequireContext();
    std::vector<std::shared_ptr<Slot>> cells;
    for (const auto& copy : *copies)
        AddOnce(cells, MainSlotOf(*copy));
    const auto hit = std::make_shared<HitContext>(*home, cells, HitReason::BombExplosion);
    if (WaitAllowed())
        co_yield Time().Wait(copiesDelay);
    std::vector<std::shared_ptr<Chip>> waiting = *copies;
    while (!waiting.empty()) {
        // One copy's blast may destroy others, so the dead are cleared out before each draw rather
        // than once at the start.
        std::erase_if(waiting, [](const std::shared_ptr<Chip>& copy) {
            return !Exists(copy) || copy->IsDestroying();
        });
        if (waiting.empty())
            break;
        // Both ends of the range are meant to be drawn: with three copies waiting the index is 0,
        // 1 or 2, and with one it is 0.
        const int drawn = Random().Range(0, static_cast<int>(waiting.size()) - 1);
        const auto bomb = waiting[static_cast<std::size_t>(drawn)];
        // Taken out at once: a bomb that refused the hit must not be drawn for ever.
        waiting.erase(waiting.begin() + drawn);
        bomb->HitAndScore(hit);
        if (WaitAllowed())
            co_yield Time().Wait(copiesInterval);
    }
}

void NodeBomb::Serialize(Writer& writer) const {
    NodeBombBase::Serialize(writer);
    writer.Write("MixPriority", mixPriority);
}

void NodeBomb::Deserialize(const Reader& reader) {
    NodeBombBase::Deserialize(reader);
    // Reset first, so that no earlier value survives a read that sets nothing.
    mixPriority = 0;
    reader.Read("MixPriority", mixPriority);
}

EffectCallbacks NodeBomb::SetupNodeEffect() {
    // Drawn anew for each node, so that nodes cover equal distances in different times.
    const float speed = Random().Range(3.f, 9.f);
    return MakeEffectCallbacks(
        std::make_shared<NodeEffectLinearInterpolator>(FloatRange(speed), 0));
}

std::vector<std::shared_ptr<SlotContent>> NodeBomb::GetNodeTargets() {
    std::vector<std::shared_ptr<SlotContent>> targets;
    for (const auto& content : StrikableContents())
        if (TargetFilter(*content))
            targets.push_back(content);
    return targets;
}

// Besides testing, the first call may settle targetColor for good. The list holds one entry per
// visible coloured slot, so frequent colours weigh more: six red chips and two blue ones give red
// six of the eight entries. If no slot qualifies, the colour stays None and the next call looks
// again.
bool NodeBomb::TargetFilter(const SlotContent& content) {
    if (targetColor == ItemColorInfo::None) {
        std::vector<ItemColorInfo> colours;
        const auto home = Context();
        if (const auto slots = home ? home->Get<Slots>() : nullptr)
            for (const auto& [coordinate, slot] : slots->all) {
                if (!slot || !slot->Visible())
                    continue;
                const auto current = slot->GetCurrentContent();
                const auto* const coloured = dynamic_cast<const IColored*>(current.get());
                if (coloured && coloured->ColorInfo().IsMatchableColor())
                    colours.push_back(coloured->ColorInfo());
            }
        if (!colours.empty())
            targetColor = Random().ValueRange(colours);
    }
    const auto* const coloured = dynamic_cast<const IColored*>(&content);
    return coloured && coloured->ColorInfo().IsMatchWith(targetColor);
}

void NodeBomb::OnCreateNodeEffect(Effect& effect) {
    const ItemColorInfo colour = NodeColor();
    const auto body = effect.GetEffectBody();
    const auto home = Context();
    const auto palette = home ? home->Get<ItemColorPalette>() : nullptr;
    if (body && palette && colour.IsKnown())
        ItemColorPaletteExtensions::Repaint(body->Object(), *palette, colour);
}

void NodeBomb::OnReachedTheTarget(const std::shared_ptr<Effect>& /*effect*/,
                                  const std::shared_ptr<Slot>& target,
                                  const std::shared_ptr<HitContext>& hitContext) {
    if (target)
        target->HitAndScore(hitContext);
}

EffectCallbacks ColorNodeBomb::SetupNodeEffect() {
    const float duration = Random().Range(.2f, .3f);
    return MakeEffectCallbacks(std::make_shared<NodeEffectCurveInterpolator>(duration, 0, 0));
}

// Neither reads nor draws targetColor, so a colour taken from a partner in PrepareMixWith does not
// change what this bomb strikes.
bool ColorNodeBomb::TargetFilter(const SlotContent& content) {
    const auto* const coloured = dynamic_cast<const IColored*>(&content);
    return coloured && coloured->ColorInfo().IsMatchWith(ColorInfo());
}

} // namespace KMatchThree::inline Core
