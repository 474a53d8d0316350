/*
 * Runs the boosters that a player uses on the board, from the list item pressed to the panel that
 * describes them. A press starts a routine on the board that waits for other busy boosters, marks
 * itself activated, runs the booster's logic and then its deactivation. Cancelling only sets a
 * flag, which the logic must notice and end by itself, so that the clean-up follows on one path.
 * The slot-based kind fills the logic with a wait for a tap. A board that is removed skips this
 * path, so the removal methods release the lists, the panel and the controls directly.
 */
#include "game/content/field_booster.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "base/utilities/scene_extensions.h"
#include "engine/scene/field_table.h"
#include "engine/text/label.h"
#include "framework/animation/content_animator.h"
#include "framework/cameras/camera_operator.h"
#include "framework/controls/touch_control.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/page.h"
#include "framework/routines/global_coroutine.h"
#include "framework/scroll/virtualized_scroll.h"
#include "framework/spaces/space.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/field_rect_controller.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

constexpr std::string_view selectedClip = "Selected";
constexpr float tapReach = .7f;

// The enum is scoped, so its flags are combined and tested as plain integers.
int Bits(FieldBooster::State state) {
    return static_cast<int>(state);
}

// The boosters that the lists show, so that a board that goes without sliding out can tell
// whether they are its own.
std::vector<std::weak_ptr<FieldBooster>>& Listed() {
    return Global<std::vector<std::weak_ptr<FieldBooster>>>();
}

void SetLists(const std::vector<std::shared_ptr<FieldBooster>>& boosters) {
    for (const Handle<VirtualizedScroll>& list :
         Behaviour::GetAllByID<VirtualizedScroll>(FieldBooster::boosterListID))
        if (list)
            list->SetList(boosters);
}

std::shared_ptr<FieldRectController> RectController(const GameEntity& entity) {
    const auto space = entity.GetSpace();
    return space ? space->GetContext()->Get<FieldRectController>() : nullptr;
}

} // namespace

void FieldBooster::FillBoosterLists(Field& field) {
    const auto home = field.GetContext();
    const auto set = home ? home->Get<FieldBoosterSetBase>() : nullptr;
    if (!set)
        return;
    std::vector<std::shared_ptr<FieldBooster>> boosters;
    for (const auto& item : LevelContent::GetStorage().Items<FieldBooster>()) {
        if (!set->Filter(*item))
            continue;
        // Each board works with its own copies, so that state and busy flags never reach the
        // catalogue's items.
        auto copy = Clone(std::static_pointer_cast<const FieldBooster>(item));
        if (!copy)
            continue;
        // The copy joins the board before it is listed, because a press finds the board through
        // the booster.
        field.AddContent(copy);
        boosters.push_back(std::move(copy));
    }
    Listed().assign(boosters.begin(), boosters.end());
    SetLists(boosters);
}

void FieldBooster::ClearBoosterLists() {
    Listed().clear();
    SetLists({});
}

void FieldBooster::BoosterUI(const std::function<void(FieldBoosterUI&)>& action) {
    for (const Handle<FieldBoosterUI>& panel : Behaviour::GetAll<FieldBoosterUI>())
        if (panel)
            action(*panel);
}

bool FieldBooster::IsActivated() const {
    // Deactivating overrules Activated: state 1 counts as activated, state 3 (both flags) does
    // not.
    return (Bits(state) & Bits(State::Activated)) != 0 &&
           (Bits(state) & Bits(State::Deactivating)) == 0;
}

bool FieldBooster::IsWorking() const {
    // Working is 3, both other flags together, so the test holds when either is set: Activated
    // alone gives 1 & 3 = 1.
    return (Bits(state) & Bits(State::Working)) != 0;
}

void FieldBooster::AddState(State flags) {
    // Flags are only added here; the activation routine clears them by assigning the whole state.
    state = static_cast<State>(Bits(state) | Bits(flags));
}

void FieldBooster::OnClick() {
    if (IsActivated()) {
        AddState(State::Deactivating);
        return;
    }
    if (CanBeRedeemed())
        Activate();
    else
        GlobalCoroutine::Run(ShowInStore());
}

void FieldBooster::Activate() {
    // A booster that is still waiting its turn has no flag set yet and passes this test; the busy
    // check in the routine stops its second activation.
    if (state != State::None)
        return;
    if (const auto board = GetField())
        board->coroutine.Run(Activation());
}

void FieldBooster::Deactivate() {
    if (IsActivated())
        AddState(State::Deactivating);
}

Routine FieldBooster::Activation() {
    if (busy)
        co_return;
    // Set before the wait, so that a booster started meanwhile sees this one and queues behind it.
    busy = true;

    // Only those found busy now are waited for, and each only until it is first seen idle: a
    // booster that began later cannot hold up one that began before it, so no two wait for each
    // other.
    std::vector<std::weak_ptr<FieldBooster>> others;
    if (const auto home = Context())
        for (const auto& other : home->GetAll<FieldBooster>())
            if (other.get() != this && other->busy) {
                // One that is busy but not activated is still waiting or already winding down, so
                // it is only waited for.
                if (other->IsActivated())
                    other->AddState(State::Deactivating);
                others.push_back(other);
            }
    for (;;) {
        // With A working, a press on B and then on C makes B wait for A, and C for both A and B. A
        // booster that has been destroyed counts as finished.
        std::erase_if(others, [](const std::weak_ptr<FieldBooster>& other) {
            const auto found = other.lock();
            return !found || !found->busy;
        });
        if (others.empty())
            break;
        co_yield NextStep;
    }

    AddState(State::Activated);
    UIRefresh::Invoke();
    const auto self = std::static_pointer_cast<FieldBooster>(shared_from_this());
    BoosterUI([&self](FieldBoosterUI& panel) { panel.Setup(self); });

    co_yield Logic();

    // Assigned, not added: this drops Activated, so the booster no longer counts as activated
    // however its logic ended.
    state = State::Deactivating;
    BoosterUI([](FieldBoosterUI& panel) { panel.Setup(nullptr); });
    co_yield Deactivation();

    state = State::None;
    UIRefresh::Invoke();
    co_yield Page::WaitAnimation();
    // Busy outlasts the state, so the next booster starts only after the page animations have
    // finished too.
    busy = false;
}

void FieldBooster::SetupBody(VirtualizedScrollItemBody& body) {
    Booster::SetupBody(body);
    // Below the item's root, whose own animator, if any, is its button's.
    Handle<ContentAnimator> clips;
    // The first child with an animator at or below it ends the search.
    for (const SceneObject* child : body.Object().Children())
        if ((clips = child->GetComponentInChildren<ContentAnimator>(Inactive::Include)))
            break;
    if (!clips)
        return;
    if (IsActivated()) {
        // A clip that already loops is left alone, so that setting up the item again does not
        // restart it.
        if (!clips->IsPlaying(selectedClip))
            clips->Play(selectedClip, WrapMode::Loop);
    } else {
        clips->Rewind(selectedClip);
    }
}

std::vector<std::string> FieldBooster::GetLocalizationKeys() const {
    std::vector<std::string> keys = Booster::GetLocalizationKeys();
    for (std::string& key : descriptionText.GetLocalizationKeys())
        keys.push_back(std::move(key));
    return keys;
}

void FieldBooster::OnRemoveFromSpace(Space& space) {
    // A newer board may have filled the lists already, and its boosters must stay in them.
    const bool listed = std::ranges::any_of(
        Listed(), [this](const auto& item) { return item.lock().get() == this; });
    if (listed)
        ClearBoosterLists();
    BoosterUI([this](FieldBoosterUI& panel) {
        if (panel.booster.get() == this)
            panel.Forget();
    });
    Booster::OnRemoveFromSpace(space);
}

void FieldBooster::Serialize(Writer& writer) const {
    Booster::Serialize(writer);
    writer.Write("descriptionText", descriptionText);
}

void FieldBooster::Deserialize(const Reader& reader) {
    Booster::Deserialize(reader);
    reader.Read("descriptionText", descriptionText);
}

void FieldBoosterSlotBased::OnClick(const TouchStory& touch) {
    const auto space = GetSpace();
    if (!space)
        return;
    const auto slot = space->clickables.Cast<Slot>(touch.currentWorldPosition, tapReach);
    // A tap that finds no slot, or one that the filter refuses, leaves an earlier choice in place.
    if (slot && FilterSlot(*slot))
        targetSlot = slot;
}

// Every early return here leads on to Deactivation, since the activation routine runs that next;
// nothing taken needs to be given back in this method.
Routine FieldBoosterSlotBased::Logic() {
    const auto gameplay = Gameplay();
    if (gameplay)
        gameplay->ClearControl();

    if (const auto controller = RectController(*this)) {
        controller->SetMessageState(this, true);
        // Taps are requested only after the board has settled in its new place, so that none is
        // matched against a moving one.
        while (controller->IsAnimating())
            co_yield NextStep;
    }

    // The operator may turn up after this booster has stopped. The callback returns true once it
    // is done, and false to be called again while the operator has no controls.
    if (const auto space = GetSpace())
        std::ignore = space->GetContext()->Catch<CameraOperator>(
            [owner = weak_from_this(),
             request = controlRequests](const std::shared_ptr<CameraOperator>& cameraOperator) {
                const auto self = std::static_pointer_cast<FieldBoosterSlotBased>(owner.lock());
                // A release raises the counter: a request made at 0 finds 1 afterwards and ends
                // without subscribing.
                if (!self || self->controlRequests != request)
                    return true;
                if (!cameraOperator->GetControls())
                    return false;
                self->control = cameraOperator->GetControls();
                // The handler captures a plain pointer so that it does not keep the booster alive;
                // the owner passed along ties it to the booster's lifetime.
                self->tap = self->control->onTouchClick.Subscribe(
                    owner, [raw = self.get()](const TouchStory& touch) { raw->OnClick(touch); });
                return true;
            });

    while (IsActivated() && !targetSlot)
        co_yield NextStep;
    if (!targetSlot)
        co_return;

    // The game may have moved on during the wait for a tap. Unless the current task still waits
    // for a move and a booster is still held, the tap is dropped and nothing is spent.
    const auto wait =
        gameplay ? std::dynamic_pointer_cast<WaitTask>(gameplay->GetCurrentTask()) : nullptr;
    if (!wait || !wait->waitMove || !CanBeRedeemed())
        co_return;
    // Redeemed before the slot logic runs, so the booster is already spent while its effect plays.
    if (IsAutoredeem())
        Redeem();
    gameplay->HideHint();
    co_yield SlotLogic(targetSlot);
}

Routine FieldBoosterSlotBased::Deactivation() {
    // Released first, so that a tap during the animation below cannot choose a slot.
    ReleaseControl();
    if (const auto controller = RectController(*this)) {
        controller->SetMessageState(this, false);
        while (controller->IsAnimating())
            co_yield NextStep;
    }
    // The normal controls return last, once the board is back in place.
    if (const auto gameplay = Gameplay())
        gameplay->SetupControl();
}

void FieldBoosterSlotBased::ReleaseControl() {
    // Invalidates a request for the camera's controls that has not been answered yet.
    ++controlRequests;
    tap = {};
    control = nullptr;
    targetSlot = nullptr;
}

// No routine can be awaited here, so the room is given back without waiting for its animation. The
// space comes from the argument.
void FieldBoosterSlotBased::OnRemoveFromSpace(Space& space) {
    ReleaseControl();
    if (const auto controller = space.GetContext()->Get<FieldRectController>())
        controller->SetMessageState(this, false);
    FieldBooster::OnRemoveFromSpace(space);
}

void FieldBoosterUI::Describe(FieldTable<FieldBoosterUI>& table) {
    table.Field("desctiption", &FieldBoosterUI::desctiption);
    table.Method("Cancel", &FieldBoosterUI::Cancel);
}

void FieldBoosterUI::Initialize() {
    Behaviour::Initialize();
    animator = Object().GetComponent<ContentAnimator>();
}

void FieldBoosterUI::OnEnable() {
    Behaviour::OnEnable();
    // Jumps to the end of the clip that matches the present state, so the panel appears settled
    // without playing it.
    if (animator)
        animator->RewindEnd(booster ? showClip : hideClip);
}

void FieldBoosterUI::Setup(std::shared_ptr<FieldBooster> shown) {
    const RunningRoutine started = GlobalCoroutine::Run(Showing(std::move(shown)));
    // A dropped request ends at once and is not running here. Storing it would lose the handle of
    // the animation still in progress, which Forget needs to stop it.
    if (started.IsRunning())
        showing = started;
}

Routine FieldBoosterUI::Showing(std::shared_ptr<FieldBooster> shown) {
    if (!animator || busy || !IsActiveAndEnabled())
        co_return;
    // The panel can be destroyed during any wait below. The handle then turns null, and the
    // routine must leave without touching a member.
    const Handle<FieldBoosterUI> self = this;
    busy = true;
    // The token lives as long as the routine, so both clips count as one page animation.
    const Page::ActiveAnimation pagesWait = Page::NewActiveAnimation();
    if (booster) {
        // Cleared before the clip plays, so that the cancel button has no booster to stop while
        // the panel leaves.
        booster = nullptr;
        co_yield animator->PlayAndWait(hideClip);
        if (!self)
            co_return;
    }
    if (shown && animator) {
        if (desctiption)
            desctiption->SetText(shown->descriptionText.GetText());
        // Set before the clip plays, so that the button already works while the panel comes in.
        booster = std::move(shown);
        co_yield animator->PlayAndWait(showClip);
        if (!self)
            co_return;
        // A booster put back while its panel came in has had its hiding dropped; the panel must
        // not stay behind with a cancel button that no longer does anything.
        if (booster && !booster->IsActivated() && animator) {
            booster = nullptr;
            co_yield animator->PlayAndWait(hideClip);
            if (!self)
                co_return;
        }
    }
    busy = false;
}

void FieldBoosterUI::Cancel() {
    if (booster && booster->IsActivated())
        booster->Deactivate();
}

void FieldBoosterUI::Forget() {
    // Stopping the animation also gives back its page token.
    if (showing.IsRunning())
        GlobalCoroutine::Stop(showing);
    showing = {};
    booster = nullptr;
    // A stopped routine never reaches its own reset, and a flag left set would make the panel drop
    // every later request.
    busy = false;
    if (animator)
        animator->RewindEnd(hideClip);
}

bool FieldBoosterSet::Filter(const FieldBooster& booster) const {
    // An empty list admits no booster.
    return std::ranges::find(boosterIDs, booster.ID()) != boosterIDs.end();
}

std::vector<const Type*> FieldBoosterSet::GetVariblesTypes() const {
    auto types = FieldBoosterSetBase::GetVariblesTypes();
    types.push_back(&TypeOf<BoosterSetVariable>());
    return types;
}

void FieldBoosterSet::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    FieldBoosterSetBase::SetupVariable(variable);
    // Variables of other types are left to the base; a matching one replaces the IDs held so far.
    if (const auto* const set = dynamic_cast<const BoosterSetVariable*>(variable.get()))
        boosterIDs = set->IDs;
}

} // namespace KMatchThree::inline Core
