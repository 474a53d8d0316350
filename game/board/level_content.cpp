#include "game/board/level_content.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/text/text_model.h"
#include "framework/animation/content_animator.h"
#include "framework/device/vibrator.h"
#include "framework/localization/localized_text.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_object.h"
#include "framework/spaces/space_time.h"
#include "game/board/content_info.h"
#include "game/board/field.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_events.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/effect.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>
#include <cmath>

namespace KMatchThree::inline Core {

Storage<LevelContent>& LevelContent::GetStorage() {
    return Storage<LevelContent>::Packaged("LevelContent", false);
}

std::vector<std::shared_ptr<ILocalized>> LevelContent::GetKeys() {
    return GetStorage().Items<ILocalized>();
}

void LevelContent::VibrateWithPower(float power) {
    Vibrator::AndroidVibrate(.02f);
    Vibrator::iOSVibrate(power < .7f ? Vibrator::iOSVibrateType::Pop
                                     : Vibrator::iOSVibrateType::Peek);
}

std::vector<std::shared_ptr<ContentInfoVariable>> LevelContent::EmitVariables() const {
    std::vector<std::shared_ptr<ContentInfoVariable>> variables;
    for (const Type* type : GetVariables())
        variables.push_back(type->Create<ContentInfoVariable>());
    return variables;
}

void LevelContent::ApplyDesign(ContentInfo& design) {
    for (const auto& variable : design.Variables())
        SetupVariable(variable);
}

void LevelContent::OnChangeSimulation(std::shared_ptr<PuzzleSimulation> value) {
    simulation = std::move(value);
    if (lcAnimator)
        lcAnimator->SetSimulation(simulation);
}

void LevelContent::OnAddToSpace(Space& space) {
    // The board's hub is an argument of the board's context, in which the content lives; that of
    // the level run is one of the space's.
    if (const auto home = Context()) {
        events = home->GetArgument<LevelEvents>();
        // None before the gameplay itself has joined.
        gameplay = home->Get<LevelGameplay>();
    }
    if (const auto shared = space.GetContext())
        scriptEvents = shared->GetArgument<LevelScriptEvents>();
    SpacePhysicalItem::OnAddToSpace(space);
    const auto board = GetField();
    lcAnimator = std::make_shared<LevelContentAnimator>(*this, board ? board->Core() : nullptr);
    lcAnimator->SetSimulation(simulation);
}

void LevelContent::OnRemoveFromSpace(Space& space) {
    // While the body is still its own.
    if (lcAnimator)
        lcAnimator->Release();
    SpacePhysicalItem::OnRemoveFromSpace(space);
}

void LevelContent::OnEnable() {
    SpacePhysicalItem::OnEnable();
    const auto board = GetField();
    const auto body = Body().ToHandle();
    if (!board || !body)
        return;
    const auto turnLoop = Gameplay();
    if (turnLoop && turnLoop->IsPlaying()) {
        if (lcAnimator)
            std::ignore = lcAnimator->PlayClip("Awake");
    } else if (const auto player = body->Object().GetComponent<ContentAnimator>()) {
        player->RewindEnd("Awake");
    }
    board->coroutine.Run(Blinking(std::static_pointer_cast<LevelContent>(shared_from_this())));
}

Routine LevelContent::Blinking(std::weak_ptr<LevelContent> content) {
    for (;;) {
        Routine blink;
        if (const auto self = content.lock()) {
            if (!Exists(self) || !self->IsEnabled() || !self->lcAnimator ||
                !self->lcAnimator->HasClip("Blink"))
                co_return;
            if (!self->lcAnimator->IsPlaying())
                blink = self->lcAnimator->PlayClipAndWait("Blink");
        } else {
            co_return;
        }
        if (blink)
            co_yield std::move(blink);
        // Decorative, so from the main generator: blinking never changes a board's results.
        const float pause = KRandom::Main().Range(2.f, 6.f);
        Routine wait;
        if (const auto self = content.lock(); Exists(self))
            wait = self->Time().Wait(pause);
        else
            co_return;
        co_yield std::move(wait);
    }
}

void LevelContent::ShowScoreEffect(int points, ItemColorInfo colorInfo) {
    const auto turnLoop = Gameplay();
    const auto board = GetField();
    if (!turnLoop || !board || turnLoop->scoreEffect.empty())
        return;
    const auto effect = Effect::Emit(*board, turnLoop->scoreEffect, Position());
    const auto body = effect ? effect->Body().ToHandle() : nullptr;
    if (!body)
        return;
    const auto label = body->Object().GetComponentInChildren<ILabel>(Inactive::Include);
    if (!label)
        return;
    // The points of one chip that a bomb breaks rise smaller than those of a match, so that a
    // blast of many cells stays readable: 20 at 0.7 of the label's size, 140 at its full size,
    // larger sums up to 1.25 of it.
    const float weight = std::clamp(
        0.7f + 0.3f * std::log2(static_cast<float>(points) / 20) / std::log2(7.f), 0.7f, 1.25f);
    body->Object().SetLocalScale(Vector3(weight));
    label->SetText(std::to_string(points));
    const auto palette = board->GetContext()->Get<ItemColorPalette>();
    label->SetTextColor(colorInfo.type == ItemColor::Known && palette ? palette->Get(colorInfo.ID)
                                                                      : Color::white);
}

void LevelContent::Show() {
    SetEnabled(true);
    if (lcAnimator)
        std::ignore = lcAnimator->PlayClip("Awake");
}

void LevelContent::Hide() {
    if (!IsEnabled())
        return;
    if (const auto board = GetField())
        board->coroutine.Run(Hiding());
}

void LevelContent::HideAndKill() {
    // A selection or hint loop that nobody will end must not hold the last clip back.
    if (lcAnimator)
        lcAnimator->StopLoops();
    if (const auto board = GetField())
        board->coroutine.Run(HidingAndKill());
    else
        Kill();
}

Routine LevelContent::Hiding() {
    if (!IsAlive())
        co_return;
    if (lcAnimator) {
        lcAnimator->StopLoops();
        co_yield lcAnimator->PlayClipAndWait("Hide");
    }
    SetEnabled(false);
}

Routine LevelContent::HidingAndKill() {
    co_yield Hiding();
    Kill();
}

void LevelContent::OnKill() {
    // Kill has already taken it out of its space and its context. A killed content keeps no
    // board, so that routines which go on reading it find none.
    if (!field.expired()) {
        field.reset();
        SetSpace(nullptr);
    }
    SpacePhysicalItem::OnKill();
}

void LevelContent::Serialize(Writer& writer) const {
    SpacePhysicalItem::Serialize(writer);
    writer.Write("ID", id);
}

void LevelContent::Deserialize(const Reader& reader) {
    SpacePhysicalItem::Deserialize(reader);
    id = reader.Read<std::string>("ID");
}

} // namespace KMatchThree::inline Core
