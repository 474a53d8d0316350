#include "game/scripts/dialogue/dialogue.h"

#include "game/presentation/field_rect_controller.h"

namespace Kovalt::inline Dialogues {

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
}
void Dialogue::OnRemoveFromSpace(Space& space) {
    GameEntity::OnRemoveFromSpace(space);
}
Dialogue& Dialogue::Act() {
    return *this;
}
void Dialogue::Dispose() {}
void Dialogue::Release() {}
Routine Dialogue::Show(Side /*side*/, std::string /*characterName*/) {
    co_return;
}
Routine Dialogue::Hide(Side /*side*/) {
    co_return;
}
Routine Dialogue::Say(Side /*side*/, std::string /*text*/) {
    co_return;
}
Routine Dialogue::HideBubble() {
    co_return;
}
Routine Dialogue::TapToContinue() {
    co_return;
}
Routine Dialogue::AnimateRects(bool /*state*/) {
    co_return;
}
std::vector<Handle<SceneObject>> Dialogue::GetParents(std::string_view /*name*/) {
    return {};
}
Handle<SceneObject> Dialogue::GetParent(std::string_view /*name*/) {
    return {};
}
Handle<SceneObject> Dialogue::GetParent(Side side) {
    return GetParent(NameOf(side));
}
void Dialogue::Refresh() {}

void Character::Link(const Handle<SceneObject>& anchor) {
    parent = anchor;
}
void Character::Rollout() {
    parent = {};
}

void SpeachBubble::Initialize() {
    ContextedBehaviour::Initialize();
}
void SpeachBubble::Link(const Handle<SceneObject>& /*anchor*/) {}
Routine SpeachBubble::Show() {
    co_return;
}
Routine SpeachBubble::Hide() {
    co_return;
}
void SpeachBubble::ApplyArrow(Vector2 /*position*/) {}
float SpeachBubble::GetArrowAngle(Vector2 /*position*/) {
    return 0;
}
void SpeachBubble::Rollout() {}

} // namespace Kovalt::inline Dialogues
