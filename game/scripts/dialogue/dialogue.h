#pragma once

#include "base/utilities/routine.h"
#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/handle.h"
#include "framework/bodies/contexted_behaviour.h"
#include "framework/spaces/game_entity.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::inline Engine {
class Label;
class RectTransform;
class SceneObject;
} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {
class FieldRectController;
} // namespace KMatchThree::inline Core

namespace Kovalt {
class ContentAnimator;
} // namespace Kovalt

namespace Kovalt::inline Dialogues {

class Character;
class SpeachBubble;

// The dialogue of a level's space while characters are shown: up to four characters at the
// anchors of the screen, one speech bubble whose arrow points at its speaker, and the tap that
// goes on. While it lives, the board's areas keep the layout that leaves room for the characters.
// The dialogue does not stop the turn loop.
class Dialogue final : public GameEntity {
public:
    enum class Side : int { Left = 0, Right = 1, LeftBack = 2, RightBack = 3 };
    static constexpr std::array<Side, 4> sides{Side::Left, Side::Right, Side::LeftBack,
                                               Side::RightBack};
    static std::string_view NameOf(Side side);

    // The anchors carry this tag followed by a side's name, or by "Bubble".
    static constexpr std::string_view anchorTag = "Character.";
    static constexpr std::string_view bubbleAnchor = "Bubble";
    static constexpr std::string_view tapButtonID = "Dialogue.TapToContinue";

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // Brackets a busy stretch; a second Act while acting raises "It already acting!".
    Dialogue& Act();
    void Dispose();
    bool IsActing() const { return acting; }
    // Kills the dialogue when it shows no character.
    void Release();

    Routine Show(Side side, std::string characterName);
    Routine Hide(Side side);
    Routine Say(Side side, std::string text);
    Routine HideBubble();
    Routine TapToContinue();
    // Registers (true) or unregisters the dialogue with the board's areas, and waits for them.
    Routine AnimateRects(bool state);

    // Every object tagged with the anchor tag and the name, active or not.
    static std::vector<Handle<SceneObject>> GetParents(std::string_view name);
    // The first of them that is active in the hierarchy.
    static Handle<SceneObject> GetParent(std::string_view name);
    static Handle<SceneObject> GetParent(Side side);

    // Re-attaches the characters and the bubble to the anchors in use.
    void Refresh();

    const std::map<Side, Lease<Character>>& Characters() const { return characters; }
    const Lease<SpeachBubble>& Bubble() const { return bubble; }

private:
    std::map<Side, Lease<Character>> characters;
    Lease<SpeachBubble> bubble;
    std::weak_ptr<KMatchThree::FieldRectController> fieldRectController;
    bool acting = false;
    Subscription resizeListener;
};

// A character's view, emitted from its template and pooled.
class Character : public ContextedBehaviour, public IReserved {
public:
    static void Describe(FieldTable<Character>& table);

    void Link(const Handle<SceneObject>& anchor);
    void Rollout() override;

    // The anchor it is attached to; none while pooled.
    Handle<SceneObject> parent;
    // Compared when a side is shown again; set on the template.
    std::string characterID;
    // The point at which the bubble's arrow aims.
    Handle<SceneObject> speachSource;
};

// The speech bubble: a label with the line and an arrow that points at the speaker.
class SpeachBubble : public ContextedBehaviour, public IReserved {
public:
    static void Describe(FieldTable<SpeachBubble>& table);

    void Initialize() override;
    // Attaches it to the anchor and stretches it over the anchor.
    void Link(const Handle<SceneObject>& anchor);
    Routine Show();
    // Loses its speaker, plays "Hide", then goes back to the pool.
    Routine Hide();
    // Points the arrow along the vector from its base to the speaker, or hides it when that is
    // too short.
    void ApplyArrow(Vector2 position);
    // Counter-clockwise from the x axis, 0 to 360 degrees.
    static float GetArrowAngle(Vector2 position);
    void Rollout() override;

    Handle<Label> label;
    // Its width is its length.
    Handle<RectTransform> arrow;
    // Kept free between the arrow's base and the speaker, in the arrow's own units.
    float arrowOffset = 10;
    // The least height of the arrow as a share of its length, so that a speaker far from the
    // bubble is pointed at by a broad tail rather than a needle; at most three quarters of the
    // bubble's height. Below the authored height the arrow keeps that; 0 keeps it always.
    float arrowSpread = 0;
    Lease<Character> character;

private:
    static Routine Showing(Lease<SpeachBubble> self);
    static Routine Hiding(Lease<SpeachBubble> self);
    // Keeps the arrow on its speaker, after the clips of the frame have moved either.
    void LateUpdate() override;

    Handle<ContentAnimator> animator;
    // The arrow's height as authored; negative until it is first read.
    float arrowHeight = -1;
};

} // namespace Kovalt::inline Dialogues
