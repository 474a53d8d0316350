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

} // namespace KMatchThree::inline Core
