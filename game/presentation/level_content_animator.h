#pragma once

#include "base/utilities/routine.h"
#include "engine/animation/wrap_mode.h"
#include "framework/routines/coroutine_core.h"
#include "framework/spaces/space_object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt {

class ContentAnimator;
class ContentSound;

} // namespace Kovalt

namespace KMatchThree::inline Core {

using namespace Kovalt;

class LevelContent;
class PuzzleSimulation;

// Plays the clips of one board content's body as layers: one-shots, and loops with an opening and
// a closing clip. One layer plays at a time, the lowest priority number first; a layer that comes
// before the one playing makes it finish its cycle and give way, and it starts again from its
// opening once it is first again. Each clip sounds the body's sound of the same name.
//
// The content makes a new one each time it joins a space, and hands it the routine core on which
// its layers run. The simulation's switches decide whether anything sounds or plays.
class LevelContentAnimator final : public std::enable_shared_from_this<LevelContentAnimator> {
public:
    // Turns true when the animator wants the playing layer to give way.
    using IsBroken = std::function<bool()>;

    // One request: what plays, and how it ends.
    class IAnimationLayer : public std::enable_shared_from_this<IAnimationLayer> {
    public:
        virtual ~IAnimationLayer() = default;

        // Lower numbers play first.
        virtual int Priority() const = 0;
        // It has finished for good, and waits on it end.
        bool IsComplete() const { return isComplete; }
        virtual Routine Play(std::shared_ptr<LevelContentAnimator> lca, IsBroken isBroken) = 0;
        // Asks it to end.
        virtual void Stop() = 0;

    protected:
        bool isComplete = false;

    private:
        friend class LevelContentAnimator;
    };

    // A clip played once. It cannot be stopped once it plays, and is not queued twice while it
    // plays.
    class OneShotLayer final : public IAnimationLayer {
    public:
        static constexpr int priority = 999;

        explicit OneShotLayer(std::string clip) : clip(std::move(clip)) {}

        const std::string& Clip() const { return clip; }
        int Priority() const override { return priority; }
        Routine Play(std::shared_ptr<LevelContentAnimator> lca, IsBroken isBroken) override;
        void Stop() override {}

    private:
        std::string clip;
    };

    // An opening clip, a loop until it is stopped or gives way, and a closing clip. Any of them
    // may be empty; with no loop the layer holds its place, playing nothing, for as long.
    class OpenLoopCloseLayer final : public IAnimationLayer {
    public:
        OpenLoopCloseLayer(std::string open, std::string loop, std::string close, int priority)
            : open(std::move(open)),
              loop(std::move(loop)),
              close(std::move(close)),
              priority(priority) {}

        int Priority() const override { return priority; }
        Routine Play(std::shared_ptr<LevelContentAnimator> lca, IsBroken isBroken) override;
        void Stop() override { toComplete = true; }

    private:
        std::string open;
        std::string loop;
        std::string close;
        int priority;
        bool toComplete = false;
    };

    // Takes the clip player and the sound of the content's present body, if it has one. The
    // layers run on `core`.
    LevelContentAnimator(LevelContent& levelContent, std::shared_ptr<CoroutineCore> core);
    LevelContentAnimator(const LevelContentAnimator&) = delete;
    LevelContentAnimator& operator=(const LevelContentAnimator&) = delete;

    // Null once the content is freed.
    std::shared_ptr<LevelContent> Content() const { return levelContent.lock(); }
    // Consulted on every request. Without one everything is allowed.
    const std::shared_ptr<PuzzleSimulation>& Simulation() const { return simulation; }
    void SetSimulation(std::shared_ptr<PuzzleSimulation> value) { simulation = std::move(value); }

    bool HasClip(std::string_view clipName) const;
    void PlaySound(std::string_view clipName) const;

    // Sounds the clip at once. Null when nothing may play: no animations allowed, or no clip
    // player. A request for the one-shot that is playing gets that one.
    std::shared_ptr<OneShotLayer> PlayClip(std::string clipName);
    // Until the clip's layer is complete; at once when none was made.
    Routine PlayClipAndWait(std::string clipName);
    // Null when nothing may play. It plays no sound of its own at the request.
    std::shared_ptr<OpenLoopCloseLayer> PlayOpenLoopClose(std::string openClip,
                                                          std::string loopClip,
                                                          std::string closeClip, int priority);

    // Only a layer that it holds. One that is playing finishes in its own time.
    void Stop(const std::shared_ptr<IAnimationLayer>& layer);
    // Until the layer is complete, if it was playing.
    Routine StopAndWait(std::shared_ptr<IAnimationLayer> layer);
    // Stops every loop at once, so that a one-shot such as a content's last clip need not wait
    // for a selection or a hint that nobody else will end.
    void StopLoops();
    Routine StopAllAndWait();
    // Drops every layer and the clip, and ends the choice of layers. A layer that is playing runs
    // on in its own time.
    void StopAllImmediate();
    // Its content has left its space and its body goes elsewhere: stops the clip, ends every
    // routine, completes every layer, so that all waits on them end, and lets go of the body.
    // Call it while the body is still the content's.
    void Release();

    bool IsPlaying() const { return !layers.empty(); }
    // The layer chosen last. It stays after it has finished.
    const std::shared_ptr<IAnimationLayer>& CurrentLayer() const { return currentLayer; }

private:
    // Null once the body has gone, or when it has none.
    ContentAnimator* Player() const;
    ContentSound* Sound() const;
    bool AllowsAnimations() const;
    bool AllowsSounds() const;

    void PlayClipInternal(std::string_view clipName, WrapMode wrapMode) const;
    Routine PlayClipAndWaitInternal(std::string clipName);

    void Add(std::shared_ptr<IAnimationLayer> layer);
    void Animate();
    Routine Logic();
    bool Holds(const std::shared_ptr<IAnimationLayer>& layer) const;
    // A layer that is taken out and will not play again is complete; the one that plays is left
    // to finish.
    void Drop(const std::shared_ptr<IAnimationLayer>& layer);
    void End(RunningRoutine& routine);

    std::weak_ptr<LevelContent> levelContent;
    std::weak_ptr<CoroutineCore> core;
    Lease<SpaceObject> body;
    Handle<ContentAnimator> animator;
    Handle<ContentSound> sound;
    std::shared_ptr<PuzzleSimulation> simulation;
    // Sorted by priority, ties in the order of their requests.
    std::vector<std::shared_ptr<IAnimationLayer>> layers;
    bool isDirty = false;
    RunningRoutine logic;
    std::shared_ptr<IAnimationLayer> currentLayer;
    // What plays the current layer.
    RunningRoutine current;
    // Layers that StopAllImmediate left to finish by themselves.
    std::vector<RunningRoutine> leftovers;
};

} // namespace KMatchThree::inline Core
