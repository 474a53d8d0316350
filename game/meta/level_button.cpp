/*
 * Shows one level on the map and leads a tap on it to the level's start. The map sets the level
 * before the button joins a space, where the body gets its number, and then picks the locked,
 * current or completed look. A tap runs Clicking, which resets the page's stars, points the page's
 * start button at this level, shows the page and then awards the stars earned. The body is pooled,
 * so its handles are used only while the button still has a body.
 */
#include "game/meta/level_button.h"

#include "base/utilities/k_math.h"
#include "engine/scene/field_table.h"
#include "framework/behaviours/button.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/meta/level_progress.h"
#include "game/meta/puzzle_space.h"
#include "game/presentation/level_complete_star.h"
#include "game/scripts/level_script_ordered.h"

namespace KMatchThree::Meta {

void LevelButtonBody::Describe(FieldTable<LevelButtonBody>& table) {
    table.Field("stars", &LevelButtonBody::stars);
}

void LevelButtonBody::Awake() {
    SpaceObject::Awake();
    labels = Object().GetComponentsInChildren<LabelFormat>(Inactive::Include);
}

void LevelButtonBody::SetText(const std::string& text) {
    for (const Handle<LabelFormat>& label : labels)
        if (label)
            label->SetWord("number", text);
}

void LevelButtonBody::SetStars(int count) {
    // A count of 5 lights three stars and -1 lights none; a body with fewer star objects simply
    // shows fewer.
    count = KMath::Clamp(count, 0, 3);
    for (std::size_t index = 0; index < stars.size(); ++index)
        if (stars[index])
            stars[index]->SetActive(static_cast<int>(index) < count);
}

void LevelButton::SetStars(int count) {
    if (buttonBody && Body())
        buttonBody->SetStars(count);
}

void LevelButton::Lock() {
    // Set even without an animator, since this flag alone decides whether taps are taken. The
    // start of the clip is the locked look, its end the unlocked one.
    locked = true;
    if (const auto player = OwnAnimator())
        player->Rewind(unlockClip);
}

void LevelButton::UnlockFast() {
    locked = false;
    if (const auto player = OwnAnimator())
        player->RewindEnd(unlockClip);
}

void LevelButton::UnlockCurrent() {
    locked = false;
    if (const auto player = OwnAnimator())
        player->Play(currentClip);
}

Handle<ContentAnimator> LevelButton::OwnAnimator() const {
    // A body back in the pool may already show another button.
    return Body() ? animator : nullptr;
}

void LevelButton::StartLevel() {
    if (level)
        PuzzleSpace::TryToStart(level);
}

Vector2 LevelButton::ClickPosition() const {
    const auto body = Body().ToHandle();
    return body ? Vector2(body->Object().Position()) : Position();
}

void LevelButton::OnClick(int /*mode*/) {
    // A button that is in no space ignores the tap.
    if (const auto space = GetSpace())
        space->coroutine.Run(Clicking());
}

void LevelButton::OnPress(bool down) {
    // The clips move the parts of the body and leave its own scale alone, which the map sets.
    const auto body = Body().ToHandle();
    if (!body) {
        restScale.reset();
        return;
    }
    SceneObject& object = body->Object();
    // A second press without a release keeps the first scale, so the squash does not compound.
    if (down && !restScale)
        restScale = object.LocalScale();
    if (!restScale)
        return;
    // A rest scale of (2, 2, 1) becomes (2.16, 1.76, 1) while pressed, and the release restores
    // the stored value exactly rather than dividing it back.
    object.SetLocalScale(down ? *restScale * Vector3(1.08f, 0.88f, 1) : *restScale);
    if (!down)
        restScale.reset();
}

void LevelButton::OnAddToSpace(Space& space) {
    SpacePhysicalItem::OnAddToSpace(space);
    const auto body = Body().ToHandle();
    buttonBody = body.As<LevelButtonBody>();
    if (buttonBody) {
        buttonBody->SetText(level ? std::to_string(level->order) : std::string());
        // A pooled body may still show another button's stars, and the map sets them only for
        // levels below the current one.
        buttonBody->SetStars(0);
    }
    animator = body ? body->Object().GetComponent<ContentAnimator>() : nullptr;
}

Routine LevelButton::Clicking() {
    const auto shown = Behaviour::GetAll<LevelCompleteStar>();
    // Stars of the level tapped before are cleared first, so that they do not show when the page
    // opens.
    for (const Handle<LevelCompleteStar>& star : shown)
        star->No();

    std::vector<Handle<LevelCompleteStar>> earned;
    if (level) {
        level->OnSelect();
        const auto world = LevelProgressModule::Get()->GetWorldPropgress(level->worldName, true);
        // The best score becomes a count of stars: with 2, the stars numbered 1 and 2 are
        // collected for the award.
        const int stars = level->stars->GetCount(world->GetBestScore(level->ID));
        for (const Handle<LevelCompleteStar>& star : shown)
            if (star->number <= stars)
                earned.push_back(star);
    }

    // Whatever it held, the page's button starts the level of the button tapped last.
    if (const Handle<Button> start = Behaviour::GetByID<Button>("StartLevel"))
        start->SetAction([button = SharedFrom(this)] { button->StartLevel(); });

    // The awards wait until the page has been shown. A star may go away meanwhile, so its handle
    // is tested again below.
    if (const auto page = Page::Get("LevelSelected"))
        co_yield page->ShowAndWait();
    for (const Handle<LevelCompleteStar>& star : earned)
        if (star)
            star->Award();
}

} // namespace KMatchThree::Meta
