#include "game/board/level_content.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/device/vibrator.h"
#include "framework/localization/localized_text.h"
#include "framework/spaces/space.h"
#include "game/board/content_info.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/gameplay/level_gameplay.h"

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
}

void LevelContent::Show() {
    SetEnabled(true);
}

void LevelContent::Hide() {
    if (!IsEnabled())
        return;
    if (const auto board = GetField())
        board->coroutine.Run(Hiding());
}

void LevelContent::HideAndKill() {
    if (const auto board = GetField())
        board->coroutine.Run(HidingAndKill());
    else
        Kill();
}

Routine LevelContent::Hiding() {
    if (!IsAlive())
        co_return;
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
