/*
 * Queues animation requests for one content's body and plays them one at a time. PlayClip and
 * PlayOpenLoopClose put a layer into the sorted list, and Animate starts the Logic routine if it
 * is not running. Logic takes the first layer, runs its Play as a separate routine in `current`
 * and meanwhile watches the list through `isDirty`. The Stop methods take layers out of the list,
 * and waiting callers poll a layer's `isComplete`, so a layer that leaves the queue has to be
 * completed by its own Play, by Drop or by Release.
 */
#include "game/presentation/level_content_animator.h"

#include "base/utilities/shared_from.h"
#include "framework/animation/content_animator.h"
#include "framework/animation/content_sound.h"
#include "framework/routines/coroutine_extensions.h"
#include "game/board/level_content.h"
#include "game/gameplay/puzzle_simulation.h"

#include <algorithm>

namespace KMatchThree::inline Core {

// The break signal is ignored: a layer that moves ahead of a one-shot has to wait until its clip
// ends.
Routine LevelContentAnimator::OneShotLayer::Play(std::shared_ptr<LevelContentAnimator> lca,
                                                 IsBroken /*isBroken*/) {
    if (clip.empty()) {
        isComplete = true;
        co_return;
    }
    lca->PlaySound(clip);
    // A clip that the body lacks still takes the layer a step.
    ContentAnimator* const player = lca->Player();
    co_yield player ? player->PlayAndWait(clip) : Routine();
    isComplete = true;
}

Routine LevelContentAnimator::OpenLoopCloseLayer::Play(std::shared_ptr<LevelContentAnimator> lca,
                                                       IsBroken isBroken) {
    // PlayClipAndWaitInternal makes no sound, so the opening and closing clips are sounded here;
    // PlayClipInternal sounds the loop itself.
    if (lca->HasClip(open)) {
        lca->PlaySound(open);
        co_yield lca->PlayClipAndWaitInternal(open);
    }
    if (lca->HasClip(loop)) {
        lca->PlayClipInternal(loop, WrapMode::Loop);
        for (;;) {
            // Fetched anew at each step, because Release may take the body away between steps. The
            // loop also ends when the player no longer plays this clip, for instance after
            // StopAllImmediate.
            ContentAnimator* const player = lca->Player();
            if (!player || !player->IsPlaying(loop) || isBroken() || toComplete) {
                // The loop runs to the end of its cycle, so that the closing clip starts from
                // the pose in which the loop began.
                if (player)
                    co_yield player->CompleteAndWait(loop);
                break;
            }
            co_yield NextStep;
        }
    } else {
        while (!isBroken() && !toComplete)
            co_yield NextStep;
    }
    if (lca->HasClip(close)) {
        lca->PlaySound(close);
        co_yield lca->PlayClipAndWaitInternal(close);
    }
    // One that only gave way plays again later.
    if (toComplete)
        isComplete = true;
}

LevelContentAnimator::LevelContentAnimator(LevelContent& levelContent,
                                           std::shared_ptr<CoroutineCore> core)
    : levelContent(SharedFrom(&levelContent)), core(core), body(levelContent.Body()) {
    if (const Handle<SpaceObject> root = body.ToHandle()) {
        animator = root->GetAnimator();
        sound = root->Object().GetComponent<ContentSound>();
    }
}

bool LevelContentAnimator::HasClip(std::string_view clipName) const {
    const ContentAnimator* const player = Player();
    return player && !clipName.empty() && player->HasClip(clipName);
}

void LevelContentAnimator::PlaySound(std::string_view clipName) const {
    if (ContentSound* const speaker = Sound(); speaker && AllowsSounds())
        speaker->Play(clipName);
}

std::shared_ptr<LevelContentAnimator::OneShotLayer>
LevelContentAnimator::PlayClip(std::string clipName) {
    PlaySound(clipName);
    // With the core gone no routine could run the layer, and a caller waiting on it would wait
    // forever. The sound has been requested by now even when null is returned.
    if (!AllowsAnimations() || !Player() || core.expired())
        return nullptr;
    // Compares with the current layer alone: the same clip still waiting in the queue does not
    // prevent a second layer.
    if (const auto playing = std::dynamic_pointer_cast<OneShotLayer>(currentLayer);
        playing && playing->Clip() == clipName && !playing->IsComplete())
        return playing;
    auto layer = std::make_shared<OneShotLayer>(std::move(clipName));
    Add(layer);
    return layer;
}

Routine LevelContentAnimator::PlayClipAndWait(std::string clipName) {
    const std::shared_ptr<OneShotLayer> layer = PlayClip(std::move(clipName));
    while (layer && !layer->IsComplete())
        co_yield NextStep;
}

std::shared_ptr<LevelContentAnimator::OpenLoopCloseLayer>
LevelContentAnimator::PlayOpenLoopClose(std::string openClip, std::string loopClip,
                                        std::string closeClip, int priority) {
    if (!AllowsAnimations() || !Player() || core.expired())
        return nullptr;
    auto layer = std::make_shared<OpenLoopCloseLayer>(std::move(openClip), std::move(loopClip),
                                                      std::move(closeClip), priority);
    Add(layer);
    return layer;
}

void LevelContentAnimator::Stop(const std::shared_ptr<IAnimationLayer>& layer) {
    if (!Holds(layer))
        return;
    std::erase(layers, layer);
    layer->Stop();
    Drop(layer);
    // Logic compares the first layer with the playing one only while this is set, so without it a
    // stopped layer would not be told to give way.
    isDirty = true;
}

Routine LevelContentAnimator::StopAndWait(std::shared_ptr<IAnimationLayer> layer) {
    if (!Holds(layer))
        co_return;
    Stop(layer);
    // Drop has already completed a layer that was not playing, so there is nothing to wait for.
    if (layer != currentLayer)
        co_return;
    while (!layer->IsComplete())
        co_yield NextStep;
}

void LevelContentAnimator::StopLoops() {
    // Walks a copy, because Stop erases from the list.
    for (const auto& layer : std::vector(layers))
        if (std::dynamic_pointer_cast<OpenLoopCloseLayer>(layer))
            Stop(layer);
}

Routine LevelContentAnimator::StopAllAndWait() {
    for (const auto& layer : std::exchange(layers, {})) {
        layer->Stop();
        Drop(layer);
    }
    isDirty = true;
    while (currentLayer && !currentLayer->IsComplete())
        co_yield NextStep;
}

void LevelContentAnimator::StopAllImmediate() {
    for (const auto& layer : std::exchange(layers, {})) {
        layer->Stop();
        Drop(layer);
    }
    if (ContentAnimator* const player = Player())
        player->Stop();
    // Logic ends, but the layer's own routine goes on. Moving it to `leftovers` frees `current`
    // for the next request and still lets Release end it.
    End(logic);
    if (current.IsRunning())
        leftovers.push_back(std::exchange(current, {}));
}

// The player is stopped first, while `body` still gives access to it. Logic ends before the
// playing routine, so that it cannot pick another layer.
void LevelContentAnimator::Release() {
    if (ContentAnimator* const player = Player())
        player->Stop();
    End(logic);
    End(current);
    for (RunningRoutine& leftover : std::exchange(leftovers, {}))
        End(leftover);
    for (const auto& layer : std::exchange(layers, {}))
        layer->isComplete = true;
    // The playing layer may have been taken out of the list by Stop, so the loop above does not
    // reach it for certain.
    if (currentLayer)
        currentLayer->isComplete = true;
    body = nullptr;
    animator = nullptr;
    sound = nullptr;
}

ContentAnimator* LevelContentAnimator::Player() const {
    // A pooled body may already serve another content.
    return body ? animator.Get() : nullptr;
}

ContentSound* LevelContentAnimator::Sound() const {
    return body ? sound.Get() : nullptr;
}

bool LevelContentAnimator::AllowsAnimations() const {
    return !simulation || simulation->AllowAnimations();
}

bool LevelContentAnimator::AllowsSounds() const {
    return !simulation || simulation->AllowSounds();
}

void LevelContentAnimator::PlayClipInternal(std::string_view clipName, WrapMode wrapMode) const {
    PlaySound(clipName);
    if (ContentAnimator* const player = Player(); player && AllowsAnimations())
        player->Play(clipName, wrapMode);
}

Routine LevelContentAnimator::PlayClipAndWaitInternal(std::string clipName) {
    if (ContentAnimator* const player = Player(); player && AllowsAnimations())
        co_yield player->PlayAndWait(clipName);
}

void LevelContentAnimator::Add(std::shared_ptr<IAnimationLayer> layer) {
    layers.push_back(std::move(layer));
    // One-shots have priority 999, so a loop requested with priority 10 goes ahead of those that
    // wait. The stable sort keeps equal priorities in the order of their requests.
    std::ranges::stable_sort(layers, {}, &IAnimationLayer::Priority);
    Animate();
}

void LevelContentAnimator::Animate() {
    isDirty = true;
    // A running Logic notices the new layer through `isDirty`; a second one would play two layers
    // at once.
    if (const auto runner = core.lock(); runner && !logic.IsRunning())
        logic = runner->Run(Logic());
}

Routine LevelContentAnimator::Logic() {
    // Shared, because the playing layer keeps a copy of `isBroken` and may outlive this routine
    // after StopAllImmediate.
    const auto broken = std::make_shared<bool>(false);
    const IsBroken isBroken = [broken] { return *broken; };
    while (!layers.empty()) {
        // A clip that other code started on the body ends first, at the end of its cycle.
        if (ContentAnimator* const player = Player(); player && player->IsPlaying()) {
            player->Complete();
            co_yield player->WaitPlaying();
        }
        // The wait above may have let a Stop call empty the list, and front() needs an element.
        if (layers.empty())
            continue;
        currentLayer = layers.front();
        if (currentLayer->IsComplete()) {
            std::erase(layers, currentLayer);
            continue;
        }

        const auto completed = std::make_shared<bool>(false);
        *broken = false;
        const auto runner = core.lock();
        if (!runner)
            co_return;
        // Run beside this routine instead of being yielded to, so that the list can be watched
        // while the layer plays. If a loop of priority 5 plays and one of priority 1 arrives, the
        // first is broken and closes; it is not complete and stays in the list, so it plays again
        // after the other.
        current = runner->Run(ContinueWith(currentLayer->Play(shared_from_this(), isBroken),
                                           [completed] { *completed = true; }));
        while (!*completed) {
            // Only a different first layer breaks the one that plays: one that comes before it,
            // or the next after it was stopped.
            if (isDirty && (layers.empty() || layers.front() != currentLayer))
                *broken = true;
            co_yield NextStep;
        }
        isDirty = false;
        // A layer that only gave way is kept for another turn.
        if (currentLayer->IsComplete())
            std::erase(layers, currentLayer);
    }
}

bool LevelContentAnimator::Holds(const std::shared_ptr<IAnimationLayer>& layer) const {
    return layer && std::ranges::find(layers, layer) != layers.end();
}

void LevelContentAnimator::Drop(const std::shared_ptr<IAnimationLayer>& layer) {
    // Nothing would ever complete a layer that is not playing, and its waits would last forever.
    if (layer != currentLayer || !current.IsRunning())
        layer->isComplete = true;
}

void LevelContentAnimator::End(RunningRoutine& routine) {
    // A routine that has already finished is merely let go of.
    if (CoroutineCore::Routine* const running = routine.Get(); running && !running->IsComplete()) {
        // At once, even in the middle of a pass, in which the core would stop it only at the end.
        running->Destroy();
        if (const auto runner = core.lock())
            runner->Stop(routine);
    }
    routine = {};
}

} // namespace KMatchThree::inline Core
