#pragma once

#include "game/board/slot_content.h"

#include <string>
#include <utility>

namespace KMatchThree::inline Core {

// A kind of slot content that hits can destroy. It answers the members of IDestroyable with the
// destruction state, effect and mark that every slot content keeps, and holds a reward of its own;
// the kind supplies only its Destroying. Capabilities are the interfaces that the kind adds, among
// them IDestroyable or one that refines it.
template <class Base, class... Capabilities>
class Destroyable : public Base, public Capabilities... {
public:
    void MarkAsDestroyed() override { SlotContent::MarkAsDestroyed(); }
    int ScoreReward() const override { return scoreReward; }
    void SetScoreReward(int value) override { scoreReward = value; }
    bool IsDestroying() const override { return SlotContent::IsDestroying(); }
    const std::string& DestroyingEffect() const override { return SlotContent::DestroyingEffect(); }
    void SetDestroyingEffect(std::string value) override {
        SlotContent::SetDestroyingEffect(std::move(value));
    }

protected:
    Destroyable() = default;
    explicit Destroyable(int reward) : scoreReward(reward) {}

private:
    int scoreReward = 0;
};

// A destroyable kind that loses a layer to each hit before the last one destroys it. It keeps the
// layers and their reward and effect; the kind supplies OnChangeLayer and its Destroying.
template <class Base, class... Capabilities>
class Layered : public Destroyable<Base, ILayered, Capabilities...> {
public:
    int LayersCount() const override { return layersCount; }
    void SetLayersCount(int value) override { layersCount = value; }
    int Layer() const override { return layer; }
    void SetLayer(int value) override { layer = value; }
    int LayerScoreReward() const override { return layerScoreReward; }
    void SetLayerScoreReward(int value) override { layerScoreReward = value; }
    const std::string& LayerDownEffect() const override { return layerDownEffect; }
    void SetLayerDownEffect(std::string value) override { layerDownEffect = std::move(value); }

protected:
    Layered() = default;
    // The reward of the destruction, then the count of layers, those left and the reward of each.
    Layered(int reward, int count, int left, int layerReward)
        : Destroyable<Base, ILayered, Capabilities...>(reward),
          layersCount(count),
          layer(left),
          layerScoreReward(layerReward) {}

private:
    int layersCount = 0;
    int layer = 0;
    int layerScoreReward = 0;
    std::string layerDownEffect;
};

} // namespace KMatchThree::inline Core
