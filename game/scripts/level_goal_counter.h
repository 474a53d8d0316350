#pragma once

#include "framework/behaviours/behaviour.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Kovalt::inline Engine {
class ImageView;
class Label;
struct Sprite;
} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Shows one goal in a goal area of the interface: its icon in every image, and what is left of it
// in the label. Its clips give it its look: "Awake" as it appears, "Complete" once the goal is
// reached, "Hide" before it goes.
class LevelGoalCounter final : public Behaviour {
public:
    static constexpr std::string_view completeClip = "Complete";
    static constexpr std::string_view awakeClip = "Awake";
    static constexpr std::string_view hideClip = "Hide";

    static void Describe(FieldTable<LevelGoalCounter>& table);

    // Null clears the images.
    void SetIcon(const std::shared_ptr<const Sprite>& sprite);
    void SetText(std::string text);
    // Empties the label, takes back the complete look and switches the object on.
    void Show();
    // Plays "Hide" to its end, if it can, and switches the object off, which frees it for reuse.
    void Hide();
    // Empties the label and takes back the complete look.
    void Rollout();

    std::vector<Handle<ImageView>> iconRenderers;
    Handle<Label> label;

private:
    static Routine Hiding(Handle<LevelGoalCounter> counter, Routine hiding);
};

// A goal area of the interface. Every goal of a board asks each area for a counter, which the area
// copies from its template, or takes back from the goals of an earlier board.
class LevelGoalContainer final : public Behaviour {
public:
    static void Describe(FieldTable<LevelGoalContainer>& table);

    // A counter that is switched off, or else a new copy of the template under the container.
    // Null without a template.
    Handle<LevelGoalCounter> GetNewCounter();

    Handle<LevelGoalCounter> counter;
    std::vector<Handle<LevelGoalCounter>> counters;
};

} // namespace KMatchThree::inline Core
