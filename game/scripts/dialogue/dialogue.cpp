/*
 * Stages a conversation with character bodies on tagged side anchors, one speech bubble whose
 * arrow follows the speaker, and a shared button that waits for a tap. Show, Hide, Say and
 * TapToContinue are coroutines, so what they use may be gone or replaced when they resume;
 * handles, leases and IsAlive are tested again after waits. `characters` and `bubble` are the
 * state they share, and a routine clears an entry only while it is still its own. Joining and
 * leaving the space each run AnimateRects, which takes its turn through Act and Dispose.
 */
#include "game/scripts/dialogue/dialogue.h"

#include "base/utilities/vector_extensions.h"
#include "engine/core/errors.h"
#include "engine/core/global.h"
#include "engine/core/scope_exit.h"
#include "engine/math/quaternion.h"
#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/label.h"
#include "framework/animation/content_animator.h"
#include "framework/app/app.h"
#include "framework/behaviours/behaviour.h"
#include "framework/behaviours/button.h"
#include "framework/behaviours/object_tag.h"
#include "framework/bodies/asset_manager.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/presentation/field_rect_controller.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>

namespace Kovalt::inline Dialogues {
namespace {

constexpr std::string_view showClip = "Show";
constexpr std::string_view hideClip = "Hide";

Handle<ContentAnimator> ClipsOf(const Handle<SceneObject>& object) {
    return object ? object->GetComponent<ContentAnimator>() : nullptr;
}

// The tap button is shared by every dialogue there is. Only the latest wait for it may put it
// away, so that a wait dropped late cannot hide the button from the one that took it over.
struct TapWaits {
    std::uint64_t latest = 0;
};

// The last step of a wait for the tap, on every way out of it: a tap, a dialogue that died, or a
// routine stopped with its space.
void PutAway(const Handle<Button>& button, std::uint64_t wait) {
    // If wait 3 unwinds after wait 4 has begun, 3 differs from the latest number and the button
    // stays up for wait 4.
    if (button && Global<TapWaits>().latest == wait)
        button->Object().SetActive(false);
}

} // namespace

std::string_view Dialogue::NameOf(Side side) {
    switch (side) {
    case Side::Left: return "Left";
    case Side::Right: return "Right";
    case Side::LeftBack: return "LeftBack";
    case Side::RightBack: return "RightBack";
    }
    return {};
}

void Dialogue::OnAddToSpace(Space& space) {
    GameEntity::OnAddToSpace(space);
    // Every character anchor starts out of sight.
    for (const Side side : sides)
        for (const Handle<SceneObject>& anchor : GetParents(NameOf(side)))
            if (const Handle<ContentAnimator> clips = ClipsOf(anchor))
                clips->Rewind(showClip);

    // The callback holds the dialogue weakly and does nothing if the dialogue has gone by the time
    // a controller is found.
    const std::weak_ptr<Dialogue> self = std::static_pointer_cast<Dialogue>(shared_from_this());
    std::ignore = space.GetContext()->Catch<KMatchThree::FieldRectController>(
        [self](const std::shared_ptr<KMatchThree::FieldRectController>& controller) {
            const auto dialogue = self.lock();
            if (!Exists(dialogue))
                return;
            dialogue->fieldRectController = controller;
            if (const auto home = dialogue->GetSpace())
                home->coroutine.Run(dialogue->AnimateRects(true));
        });
    resizeListener = Core::App::OnScreenResize().Subscribe(self, [this] { Refresh(); });
}

void Dialogue::OnRemoveFromSpace(Space& space) {
    space.coroutine.Run(AnimateRects(false));
    resizeListener = {};
    GameEntity::OnRemoveFromSpace(space);
    for (auto& [side, character] : characters)
        if (character)
            character->Kill();
    characters.clear();
    if (bubble)
        bubble->Kill();
    bubble = nullptr;
}

// Lets one actor in at a time. Each call needs its Dispose: while `acting` is set, another Act
// throws and AnimateRects keeps waiting.
Dialogue& Dialogue::Act() {
    if (acting)
        throw InvalidOperationError("It already acting!");
    acting = true;
    return *this;
}

void Dialogue::Dispose() {
    acting = false;
}

void Dialogue::Release() {
    // An entry whose lease has ended counts as empty, so stale entries do not keep the dialogue
    // alive. A bubble on its own does not keep it either.
    const bool shows = std::ranges::any_of(
        characters, [](const auto& entry) { return static_cast<bool>(entry.second); });
    if (!shows)
        Kill();
}

// With A on the left, a character of another ID first plays A's hide clip and then its own show
// clip. One of the same ID takes A's place without clips. A name without a template just removes
// A.
Routine Dialogue::Show(Side side, std::string characterName) {
    const Handle<Character> source = AssetManager::GetTemplate<Character>(characterName);
    bool replacement = false;
    if (const auto found = characters.find(side); found != characters.end()) {
        const Lease<Character> shown = found->second;
        if (!shown) {
            characters.erase(found);
        } else if (source && source->characterID != shown->characterID) {
            co_yield Hide(side);
        } else {
            // The same character again, or none: the side changes hands without a clip.
            if (bubble && bubble->character.Get() == shown.Get())
                bubble->character = nullptr;
            // The bubble has already let go of this character, so LateUpdate stops steering the
            // arrow by it before its body goes.
            shown->Kill();
            characters.erase(found);
            replacement = true;
        }
    }
    // Tested only after the old character has left, so that a name without a template still
    // empties the side. Hide may have taken many frames, hence the test of IsAlive.
    if (!source || !IsAlive())
        co_return;
    const Handle<SceneObject> anchor = GetParent(side);
    if (!anchor)
        co_return;

    const Handle<Character> character = AssetManager::Emit<Character>(characterName);
    if (!character)
        co_return;
    // Another Show may have filled the side while this one waited in Hide. Its character goes, so
    // that the side does not keep two bodies with only one in the map.
    if (const auto other = characters.find(side); other != characters.end() && other->second)
        other->second->Kill();
    // Entered before the waits below, so that a Hide or a removal from the space in the meantime
    // finds the character.
    characters[side] = character;
    character->Link(anchor);

    co_yield Page::WaitAnimation();
    // A replacement finds its anchor already in its shown pose.
    if (replacement)
        co_return;
    if (const Handle<ContentAnimator> clips = ClipsOf(anchor))
        co_yield clips->PlayAndWait(showClip);
}

Routine Dialogue::Hide(Side side) {
    const auto found = characters.find(side);
    if (found == characters.end())
        co_return;
    // A copy of the lease, because the map's entry may be erased or replaced during the waits.
    const Lease<Character> character = found->second;
    if (character) {
        if (bubble && bubble->character.Get() == character.Get())
            co_yield HideBubble();
        // The clip belongs to the anchor, not to the character. `parent` is read after the
        // bubble's wait, as Refresh may have linked the character to another anchor by then.
        if (character)
            if (const Handle<ContentAnimator> clips = ClipsOf(character->parent))
                co_yield clips->PlayAndWait(hideClip);
        // This lease and the map's are copies, so they still compare equal after the kill unless
        // the side holds a newer character.
        if (character)
            character->Kill();
    }
    // Unless the side has been given to another since.
    if (const auto now = characters.find(side);
        now != characters.end() && now->second.Get() == character.Get())
        characters.erase(now);
}

Routine Dialogue::Say(Side side, std::string text) {
    if (bubble)
        co_yield HideBubble();
    if (!IsAlive())
        co_return;
    const Handle<SceneObject> anchor = GetParent(bubbleAnchor);
    if (!anchor)
        co_return;
    const Handle<SpeachBubble> shown = AssetManager::Emit<SpeachBubble>();
    if (!shown)
        co_return;
    // A second Say may have put up its bubble while this one waited for the old one to hide; the
    // later to resume wins.
    if (bubble)
        bubble->Kill();
    bubble = shown;
    shown->Link(anchor);
    if (shown->label)
        shown->label->SetText(text);
    // Without a live character on the side the bubble is still shown, but its arrow has nobody to
    // follow.
    if (const auto speaker = characters.find(side); speaker != characters.end() && speaker->second)
        shown->character = speaker->second;
    co_yield shown->Show();
}

Routine Dialogue::HideBubble() {
    const Lease<SpeachBubble> shown = bubble;
    if (shown)
        co_yield shown->Hide();
    // A bubble said since stays, even on the same pooled object: its lease is another.
    if (!bubble || bubble.Get() == shown.Get())
        bubble = nullptr;
}

Routine Dialogue::TapToContinue() {
    const Handle<Button> button = Behaviour::GetByID<Button>(tapButtonID);
    // A missing button ends the wait at once, so the conversation goes on without a tap.
    if (!button)
        co_return;
    const Handle<ContentAnimator> clips = button->Object().GetComponent<ContentAnimator>();
    if (clips) {
        // Lets a clip that is still running, such as the hide clip of an earlier wait, finish
        // before the show clip starts.
        co_yield clips->WaitPlaying();
        if (clips)
            co_yield clips->PlayAndWait(showClip);
    }
    if (!button || !IsAlive())
        co_return;

    // Taking a new number makes every earlier wait outdated, so none of them can switch the button
    // off after the next lines switch it on.
    const std::uint64_t wait = ++Global<TapWaits>().latest;
    bool clicked = false;
    button->Object().SetActive(true);
    // Whichever way the wait ends, the listener goes with the frame and the button with the guard.
    const ScopeExit putAway([button, wait] { PutAway(button, wait); });
    // The callback writes to a local of this coroutine, so the listener is declared after
    // `clicked` and is destroyed before it when the frame is dropped in the loop.
    Subscription listener = button->onClick.AddListener([&clicked] { clicked = true; });
    while (!clicked && button && IsAlive())
        co_yield NextStep;
    // Taps during the hide clip are no longer heard. The guard runs at the end of the scope, so
    // the button is switched off only after that clip.
    listener.Cancel();
    if (clicked && clips)
        co_yield clips->PlayAndWait(hideClip);
}

Routine Dialogue::AnimateRects(bool state) {
    // The move back outlives the dialogue's removal: it holds the dialogue until it ends.
    const std::shared_ptr<GameEntity> keep = weak_from_this().lock();
    while (acting)
        co_yield NextStep;
    // There is no co_yield between the loop and this call. Of two routines waiting for their turn,
    // the one resumed first takes it and the other finds `acting` set again, so Act does not throw
    // here.
    Act();
    // Gives the turn back even if the routine is stopped in the loop below; otherwise the next
    // AnimateRects would wait for good.
    const ScopeExit release([this] { Dispose(); });
    // The local pointer keeps the controller alive until its animation ends. Without a controller
    // the turn is given back at once.
    if (const auto controller = fieldRectController.lock()) {
        controller->SetMessageState(this, state);
        while (controller->IsAnimating())
            co_yield NextStep;
    }
}

std::vector<Handle<SceneObject>> Dialogue::GetParents(std::string_view name) {
    return ObjectTag::GetAll(std::string(anchorTag) + std::string(name));
}

Handle<SceneObject> Dialogue::GetParent(std::string_view name) {
    // Several anchors may carry the same tag; the first active one is used, and none active gives
    // null. Refresh asks again after a resize, as another may be active then.
    for (const Handle<SceneObject>& anchor : GetParents(name))
        if (anchor && anchor->IsActiveInHierarchy())
            return anchor;
    return nullptr;
}

Handle<SceneObject> Dialogue::GetParent(Side side) {
    return GetParent(NameOf(side));
}

void Dialogue::Refresh() {
    for (const auto& [side, character] : characters) {
        const Handle<SceneObject> anchor = GetParent(side);
        // A character whose side has no active anchor stays where it is.
        if (!character || !anchor)
            continue;
        character->Link(anchor);
        // The new anchor jumps to the end of its show clip, so that the character stays in view
        // without the clip being played again.
        if (const Handle<ContentAnimator> clips = ClipsOf(anchor))
            clips->RewindEnd(showClip);
    }
    if (bubble)
        if (const Handle<SceneObject> anchor = GetParent(bubbleAnchor))
            bubble->Link(anchor);
}

void Character::Describe(FieldTable<Character>& table) {
    table.Field("characterID", &Character::characterID);
    table.Field("speachSource", &Character::speachSource);
}

void Character::Link(const Handle<SceneObject>& anchor) {
    // Remembered for Hide, which plays its clip on this anchor.
    parent = anchor;
    // Position, rotation and scale are reset after the change of parent, so that the character
    // takes its pose from the anchor alone and carries nothing over from an earlier place.
    SceneObject& object = Object();
    object.SetParent(anchor.Get());
    if (RectTransform* const rectangle = object.Rectangle())
        rectangle->SetAnchoredPosition({});
    else
        object.SetLocalPosition({});
    object.SetLocalRotation(Quaternion(1, 0, 0, 0));
    object.SetLocalScale(Vector3(1));
}

void Character::Rollout() {
    parent = nullptr;
}

void SpeachBubble::Describe(FieldTable<SpeachBubble>& table) {
    table.Field("label", &SpeachBubble::label);
    table.Field("arrow", &SpeachBubble::arrow);
    table.Field("arrowOffset", &SpeachBubble::arrowOffset);
    table.Field("arrowSpread", &SpeachBubble::arrowSpread);
}

void SpeachBubble::Initialize() {
    ContextedBehaviour::Initialize();
    // Looked up once and possibly null: showing then does nothing more, and hiding goes straight
    // to the kill.
    animator = Object().GetComponent<ContentAnimator>();
}

void SpeachBubble::Link(const Handle<SceneObject>& anchor) {
    SceneObject& object = Object();
    object.SetParent(anchor.Get());
    object.SetLocalRotation(Quaternion(1, 0, 0, 0));
    object.SetLocalScale(Vector3(1));
    if (RectTransform* const rectangle = object.Rectangle()) {
        // Corners at 0 and 1 with no offsets stretch the bubble over the anchor's whole rectangle.
        rectangle->SetAnchorMin(Vector2(0));
        rectangle->SetAnchorMax(Vector2(1));
        rectangle->SetOffsets(Vector2(0), Vector2(0));
    }
}

// Both wait through a lease, which ends when the bubble goes back to the pool: a bubble that has
// been said again since is no longer theirs.
Routine SpeachBubble::Showing(Lease<SpeachBubble> self) {
    if (!self || !self->animator)
        co_return;
    // Posed at once: it is drawn before the clip's first update.
    self->animator->Rewind(showClip);
    co_yield self->animator->PlayAndWait(showClip);
}

Routine SpeachBubble::Hiding(Lease<SpeachBubble> self) {
    if (!self)
        co_return;
    // Dropped before the clip, so that the arrow no longer follows the speaker while the bubble
    // goes away.
    self->character = nullptr;
    if (self->animator)
        co_yield self->animator->PlayAndWait(hideClip);
    // The bubble may have been killed during the clip; the ended lease then prevents a kill of its
    // next use.
    if (self)
        self->Kill();
}

Routine SpeachBubble::Show() {
    // The lease is a parameter and so lives in the coroutine's frame. A coroutine on `this` could
    // not tell this use of the pooled bubble from the next one.
    return Showing(Handle<SpeachBubble>(this));
}

Routine SpeachBubble::Hide() {
    return Hiding(Handle<SpeachBubble>(this));
}

// Takes the world offset from the arrow to the speaker. An offset of (3, 4) is 5 long; at a scale
// of .5 that is 10 local units, and an arrowOffset of 2 leaves 8. With an arrowSpread of .25 the
// height is 2, which a bubble 2 high cuts to 1.5.
void SpeachBubble::ApplyArrow(Vector2 position) {
    if (!arrow)
        return;
    SceneObject& object = arrow->Object();
    const float scale = object.WorldScale().z;
    const float length = (scale != 0 ? glm::length(position) / scale : 0) - arrowOffset;
    if (length <= .1f) {
        object.SetActive(false);
        return;
    }
    object.SetActive(true);
    // Read before the first SetSize below overwrites it; a negative value means that it has not
    // been read yet. It is the least height, and it also wins over the bubble's limit.
    if (arrowHeight < 0)
        arrowHeight = arrow->Size().y;
    float height = length * arrowSpread;
    // However far the speaker stands, the broad end stays within the bubble that hides it.
    if (const RectTransform* const bubble = Object().Rectangle())
        height = std::min(height, bubble->Size().y * .75f);
    arrow->SetSize({length, std::max(arrowHeight, height)});
    object.SetAngle(GetArrowAngle(position));
}

float SpeachBubble::GetArrowAngle(Vector2 position) {
    return ExtensionsEngine::Angle(position, true);
}

void SpeachBubble::Rollout() {
    character = nullptr;
    // A zero offset leaves a length of -arrowOffset, which for an arrowOffset of 0 or more is
    // under the limit and hides the arrow until the bubble has a speaker again.
    ApplyArrow(Vector2(0));
}

void SpeachBubble::LateUpdate() {
    if (!arrow || !character || !character->speachSource)
        return;
    // Measured anew each time, since the speaker and the bubble may both move. Without a speaker
    // the arrow keeps its last pose.
    const Vector3 toSpeaker = character->speachSource->Position() - arrow->Object().Position();
    ApplyArrow(Vector2(toSpeaker));
}

} // namespace Kovalt::inline Dialogues
