#include "game/content/bomb.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_time.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/gameplay/score.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>

namespace KMatchThree::inline Core {

void PlaceScriptBomb(Field& board, Slot& slot, const std::shared_ptr<SlotContent>& bomb,
                     const ItemColorInfo& colour, int birthDate) {
    if (colour.type == ItemColor::Known) {
        auto variable = std::make_shared<ColoredVariable>();
        variable->info = colour;
        bomb->SetupVariable(variable);
    }
    bomb->emitType = SlotContent::EmitType::Script;
    bomb->birthDate = birthDate;
    bomb->SetPosition(slot.Position());
    board.AddContent(bomb);
    slot.AddContent(bomb);
    bomb->SetLocalPosition({0, 0});
}
namespace {

// How long the board settles after a blast before the destruction ends.
constexpr float settleTime = .1f;

// A slot whose content a blast may still destroy.
bool IsBlastable(const Slot& slot) {
    const auto current = slot.GetCurrentContent();
    const auto* const destroyable = dynamic_cast<const IDestroyable*>(current.get());
    return destroyable && !destroyable->IsDestroying();
}

} // namespace

Routine BombChipBase::Destroying() {
    co_yield Exploding();
}

bool BombChipBase::Accepts(BombActivationType action) const {
    const int wanted = static_cast<int>(action);
    return (static_cast<int>(activationType) & wanted) == wanted;
}

void BombChipBase::Serialize(Writer& writer) const {
    Chip::Serialize(writer);
    writer.Write("overlay", overlayID);
    writer.Write("activationType", activationType);
}

void BombChipBase::Deserialize(const Reader& reader) {
    Chip::Deserialize(reader);
    reader.Read("overlay", overlayID);
    reader.Read("activationType", activationType);
}

void Bomb::OnAddToSpace(Space& space) {
    BombChipBase::OnAddToSpace(space);
    scorePoints = ScoreReward();
    SetScoreReward(0);
}

void Bomb::Serialize(Writer& writer) const {
    BombChipBase::Serialize(writer);
    writer.Write("explosion", explosion);
}

void Bomb::Deserialize(const Reader& reader) {
    BombChipBase::Deserialize(reader);
    reader.Read("explosion", explosion);
}

Routine Bomb::Exploding() {
    const auto home = RequireContext();
    const auto slots = home->Get<Slots>();
    SlotModule* const module = GetSlotModule();
    const auto own = module ? module->Slots() : std::vector<std::shared_ptr<Slot>>();

    // The neighbours that the blast can still destroy, then the bomb's own slots, whose modifiers
    // take the hit while the bomb itself, already going, refuses it.
    std::vector<std::shared_ptr<Slot>> area;
    if (slots && module)
        for (const Side side : Sides::all) {
            const auto found = slots->all.find(module->Center() + side);
            if (found != slots->all.end() && found->second && IsBlastable(*found->second))
                area.push_back(found->second);
        }
    area.insert(area.end(), own.begin(), own.end());

    std::vector<std::shared_ptr<Slot>> distinct;
    for (const auto& slot : area)
        if (std::ranges::find(distinct, slot) == distinct.end())
            distinct.push_back(slot);
    const auto hit = std::make_shared<HitContext>(*home, distinct, HitReason::BombExplosion);

    if (const auto board = GetField()) {
        board->Explode(Position(), explosion);
        board->Highlight(area, module ? module->Slot() : nullptr);
    }

    // A bomb among the neighbours starts its own blast here, and brings nothing to this sum: it
    // books its points itself.
    int points = 0;
    for (const auto& slot : area)
        points += slot->Hit(hit);
    scorePoints += points;

    if (const auto space = GetSpace())
        if (const auto score = space->GetContext()->Get<Score>())
            score->AddScore(scorePoints);
    if (!own.empty())
        own.front()->ShowScoreEffect(scorePoints, ColorInfo());

    // Chips may fall into its slots while it is still seen going.
    BreakParent();
    if (const auto animator = Animator())
        co_yield animator->PlayClipAndWait("Destroying");
    if (!Simulation() || Simulation()->AllowToWait())
        co_yield Time().Wait(settleTime);
}

} // namespace KMatchThree::inline Core
