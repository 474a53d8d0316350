/*
 * Carries two chips through a mix, from joining the board to the mix's own end. Joining starts a
 * routine that prepares the chips, waits for the matching task, takes a matching ticket, shows the
 * effect and runs the subclass's logic before killing the mix. The chips must therefore be set
 * before that routine takes its first step. The mixable variant picks one chip as the centre and
 * delegates both preparation and logic to it.
 */
#include "game/content/chip_mix.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/log.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/score.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_providers.h"

namespace KMatchThree::inline Core {
bool ChipMixRecipe::Equals(const std::string& a, const std::string& b) const {
    return (firstChip == a && secondChip == b) || (firstChip == b && secondChip == a);
}

void ChipMixRecipe::Serialize(Writer& writer) const {
    writer.Write("first", firstChip);
    writer.Write("second", secondChip);
    writer.Write("mix", mix);
}

void ChipMixRecipe::Deserialize(const Reader& reader) {
    reader.Read("first", firstChip);
    reader.Read("second", secondChip);
    reader.Read("mix", mix);
}

const Type& ChipMix::GetContentBaseType() const {
    return TypeOf<ChipMix>();
}

void ChipMix::SetChips(std::shared_ptr<Chip> centerChip, std::shared_ptr<Chip> secondChip) {
    // The list gets two entries even when a pointer is null, so BaseLogic tests the entries as
    // well as the size.
    mixedChips = {std::move(centerChip), std::move(secondChip)};
}

namespace {

// A chip without a colour of the palette has none, whatever its content holds.
ItemColorInfo ColourOf(const Chip& chip) {
    const auto* const coloured = dynamic_cast<const IColored*>(&chip);
    return coloured ? coloured->ColorInfo() : ItemColorInfo::None;
}

} // namespace

void ChipMix::ApplyColor(const Chip& first, const Chip& second) {
    // The order of the arguments matters: of two known colours the first wins, and the second
    // counts only when the first is not known.
    if (const ItemColorInfo colour = ColourOf(first); colour.IsKnown())
        colorInfo = colour;
    else if (const ItemColorInfo other = ColourOf(second); other.IsKnown())
        colorInfo = other;
    else
        colorInfo = ItemColorInfo::Unknown;
}

void ChipMix::OnAddToSpace(Space& space) {
    LevelContent::OnAddToSpace(space);
    // Without a field no routine starts, so nothing here would make the mix act or end.
    if (const auto board = GetField())
        board->coroutine.Run(BaseLogic(std::static_pointer_cast<ChipMix>(shared_from_this())));
}

void ChipMix::OnRemoveFromSpace(Space& space) {
    LevelContent::OnRemoveFromSpace(space);
    // A chip that the mix has hidden and killed already is left as it is.
    for (const auto& chip : std::vector(mixedChips))
        if (chip)
            chip->Kill();
}

void ChipMix::Serialize(Writer& writer) const {
    LevelContent::Serialize(writer);
    // Only the effect name joins the base data; the chips and the colour are set while the mix
    // runs and are not written.
    writer.Write("effectName", effectName);
}

void ChipMix::Deserialize(const Reader& reader) {
    LevelContent::Deserialize(reader);
    reader.Read("effectName", effectName);
}

std::shared_ptr<Score> ChipMix::FindScore() const {
    if (const auto home = Context())
        if (auto score = home->Get<Score>())
            return score;
    const auto space = GetSpace();
    return space ? space->GetContext()->Get<Score>() : nullptr;
}

void ChipMix::ScoreChips(std::initializer_list<const Chip*> chips) const {
    int points = 0;
    // A bomb is tested first, so it counts by scorePoints even if it is destroyable too. A bomb
    // with 50 points and a chip rewarding 10 book 60 in one call; a null entry fails both casts
    // and adds nothing.
    for (const Chip* const chip : chips)
        if (const auto* const bomb = dynamic_cast<const Bomb*>(chip))
            points += bomb->scorePoints;
        else if (const auto* const destroyable = dynamic_cast<const IDestroyable*>(chip))
            points += destroyable->ScoreReward();
    if (const auto score = FindScore())
        score->AddScore(points);
}

std::vector<std::shared_ptr<IEffectCallback>> ChipMix::GetEffectCallbacks() const {
    return MakeEffectCallbacks(RepaintEffectLogicProvider::Callback(colorInfo));
}

Routine ChipMix::BaseLogic(std::weak_ptr<ChipMix> owner) {
    // From here the routine owns the mix across every wait, so the object outlives its removal
    // from the board. That is why the check after the wait asks IsAlive rather than testing for
    // null.
    const auto self = owner.lock();
    if (!self)
        co_return;
    if (self->mixedChips.size() != 2 || !self->mixedChips[0] || !self->mixedChips[1]) {
        self->Kill();
        co_return;
    }
    // Preparation comes before the wait, so what it does to the chips is already done when
    // matching begins.
    self->Prepare(self->mixedChips[0], self->mixedChips[1]);

    const auto turnLoop = self->Gameplay();
    if (!turnLoop) {
        self->Kill();
        co_return;
    }
    // A mix made during the swap acts in the turn's matching, never before it.
    co_yield turnLoop->WaitForTask<MatchingTask>();
    if (!self->IsAlive())
        co_return;
    // Taken only after the alive check, so a mix killed while waiting never holds a ticket.
    MatchingPool::Lease ticket = MatchingPool::Get(*self->RequireContext())->Use();

    if (const auto board = self->GetField();
        board && !self->effectName.empty() && self->EmitsOwnEffect())
        if (const auto effect = Effect::Emit(*board, self->effectName, self->Position(),
                                             self->GetEffectCallbacks()))
            self->OnCreateEffect(*effect);
    // The effect exists by now, so Logic can rely on whatever OnCreateEffect has set up, provided
    // an effect was emitted.
    co_yield self->Logic();

    // The mix is killed while the ticket is still held; the ticket is given back last.
    self->Kill();
    ticket.Reset();
}

void MixableChipMix::Prepare(const std::shared_ptr<Chip>& chipA,
                             const std::shared_ptr<Chip>& chipB) {
    auto* const mixableA = dynamic_cast<IMixableChip*>(chipA.get());
    auto* const mixableB = dynamic_cast<IMixableChip*>(chipB.get());
    // On this path mixable stays null, and Logic then skips the mix routine.
    if (!mixableA && !mixableB) {
        KDebug::Log::Error("At least one of the chips must be mixable with the second one");
        return;
    }
    // The lower priority leads; on a tie the second chip does.
    const bool aLeads =
        mixableA && (!mixableB || mixableA->MixPriority() < mixableB->MixPriority());
    // Priorities 1 and 3 make chipA the centre, while 2 and 2 make it chipB. If only one chip is
    // mixable it leads whatever its number, so mixable is not null below.
    center = aLeads ? chipA : chipB;
    second = aLeads ? chipB : chipA;
    // This plain pointer refers into the centre chip and stays valid because center shares
    // ownership of that chip.
    mixable = aLeads ? mixableA : mixableB;

    int points = 0;
    for (const auto& chip : {center, second})
        if (auto* const destroyable = dynamic_cast<IDestroyable*>(chip.get())) {
            destroyable->MarkAsDestroyed();
            points += destroyable->ScoreReward();
        }
    if (const auto score = FindScore())
        score->AddScore(points);
    ApplyColor(*center, *second);
    // The centre must see the second chip before the next line hides and kills it.
    mixable->PrepareMixWith(second);
    second->HideAndKill();
}

Routine MixableChipMix::Logic() {
    if (mixable)
        co_yield mixable->MixLogic();
    // A centre already being destroyed is left to finish by itself; one that still exists
    // otherwise is removed here.
    const auto* const destroyable = dynamic_cast<const IDestroyable*>(center.get());
    if (Exists(center) && !(destroyable && destroyable->IsDestroying()))
        center->HideAndKill();
}

} // namespace KMatchThree::inline Core
