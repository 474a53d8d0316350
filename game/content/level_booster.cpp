/*
 * Runs the choice of boosters before a level and carries out what the picked ones do.
 * ShowLevelBoosters clones the catalogue entries that the level's set admits, and these clones
 * carry the pick: OnClick flips `selected`, SetupBody shows it, and after the continue button is
 * pressed the picked clones are added to the space. Joining the space starts Logic, which for the
 * bombs waits for the board and for access from the turn loop before it replaces chips and redeems
 * the booster.
 */
#include "game/content/level_booster.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "base/utilities/random_extensions.h"
#include "engine/text/label.h"
#include "framework/behaviours/button.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/page.h"
#include "framework/routines/global_coroutine.h"
#include "framework/routines/waits.h"
#include "framework/scroll/virtualized_scroll.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/content/node_bomb.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/level_gameplay.h"
#include "game/meta/puzzle_space.h"

namespace KMatchThree::inline Core {
namespace {

constexpr std::string_view pageID = "Boosters";

} // namespace

Routine LevelBooster::ShowLevelBoosters(std::shared_ptr<Space> space) {
    const auto page = Page::Get(pageID);
    const auto home = space ? space->GetContext() : nullptr;
    const auto set = home ? home->Get<LevelBoosterSetBase>() : nullptr;
    // A null space gives no set either, so past this check `space` is known to be there.
    if (!page || !set)
        co_return;

    std::vector<std::shared_ptr<LevelBooster>> offered;
    // Clones, because clicks change `selected` and the picked object itself joins the space; the
    // catalogue's entry has to stay unpicked for the next level.
    for (const auto& item : LevelContent::GetStorage().Items<LevelBooster>())
        if (set->Filter(*item))
            offered.push_back(Clone(item));
    if (offered.empty())
        co_return;

    for (const Handle<VirtualizedScroll>& list :
         Behaviour::GetAllByID<VirtualizedScroll>(boosterListID))
        list->SetList(offered);
    // Shared, so that a press after this routine has gone finds nothing to end.
    const auto pressed = std::make_shared<bool>(false);
    for (const Handle<Button>& button : Behaviour::GetAllByID<Button>(waitButtonID))
        button->SetAction([weak = std::weak_ptr<bool>(pressed)] {
            if (const auto flag = weak.lock())
                *flag = true;
        });

    co_yield page->ShowAndWait();
    while (!*pressed)
        co_yield NextStep;

    // The space may have ended while the player was choosing; then no pick is added.
    if (!space->IsActual())
        co_return;
    for (const auto& booster : offered)
        if (booster->selected)
            space->AddItem(booster);
}

// A pick is just the flag, so it can be taken back at no cost until the page closes. The refresh
// at the end follows all three outcomes.
void LevelBooster::OnClick() {
    if (selected)
        selected = false;
    else if (CanBeRedeemed())
        selected = true;
    else
        GlobalCoroutine::Run(ShowInStore());
    UIRefresh::Invoke();
}

// A body that is no BoosterButton gets the base part alone, and a button may lack any of the three
// elements set here.
void LevelBooster::SetupBody(VirtualizedScrollItemBody& body) {
    Booster::SetupBody(body);
    auto* const button = dynamic_cast<BoosterButton*>(&body);
    if (!button)
        return;
    if (button->title)
        button->title->SetText(titleText.GetText());
    if (button->description)
        button->description->SetText(descriptionText.GetText());
    if (button->selected)
        button->selected->SetActive(selected);
}

std::vector<std::string> LevelBooster::GetLocalizationKeys() const {
    auto keys = Booster::GetLocalizationKeys();
    for (const LocalizedText* const text : {&titleText, &descriptionText})
        for (auto& key : text->GetLocalizationKeys())
            keys.push_back(std::move(key));
    return keys;
}

// puzzleSpace has to be set before Logic starts, as Logic may lock it at once. In a space that is
// not a PuzzleSpace the cast gives null, and the Logic of BombsBooster then ends without
// redeeming.
void LevelBooster::OnAddToSpace(Space& space) {
    Booster::OnAddToSpace(space);
    puzzleSpace = std::dynamic_pointer_cast<Meta::PuzzleSpace>(space.shared_from_this());
    std::ignore = space.coroutine.Run(Logic());
}

void LevelBooster::Serialize(Writer& writer) const {
    Booster::Serialize(writer);
    writer.Write("titleText", titleText);
    writer.Write("descriptionText", descriptionText);
}

void LevelBooster::Deserialize(const Reader& reader) {
    Booster::Deserialize(reader);
    reader.Read("titleText", titleText);
    reader.Read("descriptionText", descriptionText);
}

Routine BombsBooster::Logic() {
    std::shared_ptr<Field> board;
    for (;;) {
        const auto space = puzzleSpace.lock();
        if (!space || !space->IsActual() || !IsAlive())
            co_return;
        // The board may not exist yet when the booster joins, so it is looked up again each step
        // until it appears, or until the space or the booster is gone.
        board = space->GetContext()->Get<Field>();
        if (board)
            break;
        co_yield NextStep;
    }
    const auto bomb = LevelContent::GetItem<NodeBomb>(bombID);
    const auto turnLoop = board->Gameplay();
    if (!turnLoop)
        co_return;
    const auto task = turnLoop->NewExternalTask();
    ExternalTaskLease lease(task);
    co_yield task->WaitAccess();
    // Either may have died during the wait for access. The same check follows each pause in the
    // loop below, since chips and slots must not be touched after that.
    if (!board->IsAlive() || !IsAlive())
        co_return;

    // Gathered once, before the first bomb; the list is not rebuilt between bombs.
    std::vector<std::shared_ptr<Slot>> targets;
    for (const auto& [coordinate, slot] : board->GetSlots()->all) {
        const auto chip = std::dynamic_pointer_cast<Chip>(slot->GetCurrentContent());
        if (chip && chip->IsDefault())
            targets.push_back(slot);
    }
    for (int placed = 0; placed < bombCount; ++placed) {
        const auto slot = GrabRandom(targets, &Random());
        if (!slot)
            break;
        if (const auto content = slot->GetCurrentContent())
            content->HideAndKill();
        if (const auto made = Clone(bomb)) {
            made->emitType = SlotContent::EmitType::Script;
            made->SetPosition(slot->Position());
            board->AddContent(made);
            slot->AddContent(made);
            made->SetLocalPosition({0, 0});
        }
        // The pause follows the last bomb too, so three bombs hold the task for 3 x 0.2 = 0.6 s.
        co_yield Wait(interval);
        if (!board->IsAlive() || !IsAlive())
            co_return;
    }
    lease.Release();
    // Reached with fewer than three bombs as well, since running out of slots merely breaks the
    // loop. The returns above skip it and leave the booster unspent.
    Redeem();
}

// The ID must match exactly. An empty list admits nothing, and ShowLevelBoosters then ends before
// it opens the page.
bool LevelBoosterSet::Filter(const LevelBooster& booster) const {
    return std::ranges::find(boosterIDs, booster.ID()) != boosterIDs.end();
}

std::vector<const Type*> LevelBoosterSet::GetVariblesTypes() const {
    auto types = LevelBoosterSetBase::GetVariblesTypes();
    types.push_back(&TypeOf<BoosterSetVariable>());
    return types;
}

// A BoosterSetVariable replaces the whole list rather than adding to it; a variable of another
// type leaves the list as it is.
void LevelBoosterSet::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelBoosterSetBase::SetupVariable(variable);
    if (const auto* const set = dynamic_cast<const BoosterSetVariable*>(variable.get()))
        boosterIDs = set->IDs;
}

} // namespace KMatchThree::inline Core
