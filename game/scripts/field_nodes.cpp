/*
 * Builds a level's board and shows it, clears it of chips or kills it, as steps of a level script.
 * The routines here may outlast the board, so they keep a weak pointer and check the board again
 * after a wait; WaitOnBoard is the common way to wait for a condition on it. To change the board,
 * a routine takes an external task, waits for the grant, queues the turn loop's next task and only
 * then lets the lease go. BuildLevelNode remembers its board in a field, which keeps a second
 * trigger from building another.
 */
#include "game/scripts/field_nodes.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "engine/core/errors.h"
#include "framework/debug/debug_panel.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/page.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/routines/waits.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/content/chip.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/meta/puzzle_space.h"

#include <vector>

namespace KMatchThree::inline Core {
namespace {

constexpr std::string_view fieldPage = "Field";

// True while the turn loop's current task is a T. It is false without a turn loop, so waiting on
// it would then last until the board is gone.
template <class T>
bool Runs(const Field& board) {
    const auto gameplay = board.Gameplay();
    return gameplay && std::dynamic_pointer_cast<T>(gameplay->GetCurrentTask()) != nullptr;
}

// Asks the turn loop for the board and waits until it is granted, or the board is gone.
Routine WaitForAccess(std::weak_ptr<Field> board, std::shared_ptr<ExternalTaskLease> lease) {
    co_yield WaitOnBoard(std::move(board), [lease](Field&) { return lease->IsGranted(); });
}

// Hits the slot of every chip on the board at once. Destruction needs the matching pool open, so
// it asks for the board between turns, has the turn loop match next and hits under a ticket.
Routine HittingAllChips(std::weak_ptr<Field> board) {
    if (const auto live = board.lock(); !Exists(live) || !live->Gameplay())
        co_return;
    {
        const auto lease =
            std::make_shared<ExternalTaskLease>(board.lock()->Gameplay()->NewExternalTask());
        co_yield WaitForAccess(board, lease);
        const auto live = board.lock();
        if (!Exists(live) || !lease->IsGranted())
            co_return;
        // Queued while the lease still holds the loop. Leaving the block gives the loop back, and
        // it goes on to matching, during which the pool can open.
        live->Gameplay()->NextTask<MatchingTask>();
    }
    const auto pool = MatchingPool::Get(*board.lock()->GetContext());
    co_yield WaitOnBoard(board, [pool](Field&) { return pool->IsOpen(); });
    const auto live = board.lock();
    if (!Exists(live) || !pool->IsOpen())
        co_return;
    // The ticket lives to the end of the routine, so it covers every hit below.
    const MatchingPool::Lease ticket = pool->Use();
    // The slots are collected before the first hit, because hits destroy chips and so change the
    // set being walked. A chip that sits in no slot is skipped.
    std::vector<std::shared_ptr<Slot>> slots;
    for (const auto& chip : live->GetContext()->GetAll<Chip>())
        if (const auto* module = chip->GetSlotModule())
            if (auto slot = module->Slot())
                slots.push_back(std::move(slot));
    const auto hit = std::make_shared<HitContext>(*live->GetContext(), slots, HitReason::Unknown);
    for (const auto& slot : slots)
        slot->Hit(hit);
}

} // namespace

// The condition is tested before the first step, so one that already holds costs no wait. The
// strong pointer is dropped before each yield, so waiting does not keep the board alive. A met
// condition and a lost board end it alike; callers must check which it was.
Routine WaitOnBoard(std::weak_ptr<Field> board, std::function<bool(Field&)> condition) {
    for (;;) {
        {
            const auto live = board.lock();
            if (!Exists(live) || condition(*live))
                co_return;
        }
        co_yield NextStep;
    }
}

Node::Values BuildLevelNode::OnPortPulled(const Port& /*sourcePort*/, const Port& targetPort) {
    if (targetPort == outputPort)
        return WithField(field.lock());
    return {};
}

// Lets the old board finish its turn, plays its hiding and only then kills it. If the board is
// already gone, the wait returns at once and nothing else happens.
Routine BuildLevelNode::Replace(std::weak_ptr<Field> board) {
    // A board without a turn loop has nothing to finish.
    if (const auto live = board.lock(); live && !live->Gameplay())
        co_yield NextStep;
    else
        co_yield WaitOnBoard(board, Runs<WaitTask>);
    if (const auto live = board.lock(); Exists(live))
        co_yield live->Hiding();
    if (const auto live = board.lock())
        live->Kill();
}

Routine BuildLevelNode::Logic(Values args) {
    // While the board this node built still exists, a further trigger is dropped and pushes
    // nothing.
    if (Exists(field))
        co_return;
    // From here on the incoming board is held weakly: the routine outlives it.
    const std::weak_ptr<Field> incoming = FieldOf(args);
    args.clear();
    if (Exists(incoming)) {
        co_yield Replace(incoming);
        // Another trigger may have built meanwhile.
        if (Exists(field))
            co_return;
    }

    // The level's own space; a plain one serves a script that runs outside a level run.
    std::shared_ptr<Space> space = context ? context->GetArgument<Meta::PuzzleSpace>() : nullptr;
    if (!space && context)
        space = context->GetArgument<Space>();
    if (!space)
        throw InvalidOperationError("A level's board is built only in the level's space");
    // The strong pointer stays inside the lambda, so only a weak one is left for the waits below.
    // The field is set before the first of them, which lets a trigger arriving meanwhile see that
    // a board exists. The level is cloned, so the board does not work on the node's own copy.
    const std::weak_ptr<Field> board = [&] {
        const auto made = Field::Create(Clone(level), space);
        field = made;
        space->AddItem(made);
        return made;
    }();
    if (const auto live = board.lock(); Exists(live))
        co_yield live->BuildStage();
    if (!Exists(board))
        co_return;

    if (const auto events = context->GetArgument<LevelScriptEvents>())
        events->onPlayerAttention.Raise();
    // The showing has to wait for the page that displays the board; no current page counts as not
    // yet.
    co_yield WaitOnBoard(board, [](Field&) {
        const auto page = Page::GetCurrent();
        return page && page->ID() == fieldPage;
    });
    if (const auto live = board.lock(); Exists(live))
        co_yield live->Showing();
    const auto live = board.lock();
    if (!Exists(live))
        co_return;

    // This node alone answers a lost level.
    auto& failed = live->Events()->onLevelFailed;
    // This drops every handler subscribed so far, so another listener for a lost level must
    // subscribe after this point, for example in a node reached by the push below.
    failed.Clear();
    failed.Subscribe(weak_from_this(), [this] { OnLevelFail(); }).Detach();

    // The push comes before Start so that the nodes behind it can still subscribe to the level's
    // start, as OnFieldStartNode does. One of them may also kill the board, hence the check that
    // follows.
    Push(outputPort, WithField(live));
    if (!live->IsAlive())
        co_return;
    // The panel's action holds the board weakly and does nothing once the board is gone.
    DebugPanel::Log("Hit All Chips", "Gameplay", [board] {
        if (const auto target = board.lock(); Exists(target))
            target->coroutine.Run(HittingAllChips(board));
    });
    live->Start();
    UIRefresh::Invoke();
}

// The hiding runs on the space core, not on the board's own coroutine, since it ends by killing
// the board. The page does not wait for it.
void BuildLevelNode::OnLevelFail() {
    if (const auto board = field.lock(); Exists(board))
        SpaceCore().Run(ContinueWith(board->Hiding(), [weak = std::weak_ptr<Field>(board)] {
            if (const auto live = weak.lock())
                live->Kill();
        }));
    if (const auto page = Page::Get("LevelFailed"))
        page->Show();
}

void BuildLevelNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("level", level);
}

void BuildLevelNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    reader.Read("level", level);
}

Routine ClearFieldNode::Logic(Values args) {
    const std::weak_ptr<Field> board = FieldOf(args);
    args.clear();
    if (const auto live = board.lock(); !live || !live->Gameplay())
        co_return;
    {
        const auto lease =
            std::make_shared<ExternalTaskLease>(board.lock()->Gameplay()->NewExternalTask());
        co_yield WaitForAccess(board, lease);
        if (const auto live = board.lock(); Exists(live) && lease->IsGranted()) {
            // Copied to a list first, since killing a chip changes the set it comes from.
            const auto chips = live->GetContext()->GetAll<Chip>().ToList();
            for (const auto& chip : chips)
                chip->HideAndKill();
        } else {
            co_return;
        }
        // The lease is still held during this pause, so the turn loop does not act on the emptied
        // board until the chips have had time to hide.
        co_yield Wait(.3f);
        const auto live = board.lock();
        if (!Exists(live))
            co_return;
        live->Gameplay()->NextTask<GravityTask>();
    }
    // The board is passed on once gravity has become the current task, not when it has finished.
    co_yield WaitOnBoard(board, Runs<GravityTask>);
    if (const auto live = board.lock(); Exists(live))
        Push(outputPort, WithField(live));
}

// Pushes without a board, whether or not there was one to kill, so the nodes behind it receive no
// field. Nothing here waits; the co_return is what makes the function a coroutine.
Routine DestroyFieldNode::Logic(Values args) {
    if (const auto board = FieldOf(args))
        board->Kill();
    Push(outputPort, {});
    co_return;
}

} // namespace KMatchThree::inline Core
