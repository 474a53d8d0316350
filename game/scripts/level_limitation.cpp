/*
 * Shows what is left of a level's allowance in the interface and counts the moves down. EmitBody
 * makes the counters, and OnAddToSpace writes the text of those made by then. Each method here
 * that changes the count ends in UpdateCounters, which hands the live counters to the derived
 * class for their text.
 */
#include "game/scripts/level_limitation.h"

#include "base/utilities/scene_extensions.h"
#include "base/utilities/shared_from.h"
#include "engine/scene/field_table.h"
#include "engine/text/text_model.h"
#include "framework/behaviours/object_tag.h"
#include "framework/bodies/asset_manager.h"
#include "game/board/design_variables.h"

#include <algorithm>

namespace KMatchThree::inline Core {

const Type& LevelLimitation::GetContentBaseType() const {
    return TypeOf<LevelLimitation>();
}

const Type& LevelLimitation::BodyType() const {
    return TypeOf<LevelLimitationBody>();
}

// The size is read anew on each pass and the lease is copied out of the list, so a call that grows
// or empties the list leaves the loop valid.
void LevelLimitation::UpdateCounters() {
    // By index: a counter may write a label that calls out.
    for (std::size_t index = 0; index < bodies.size(); ++index)
        if (const Lease<LevelLimitationBody> body = bodies[index])
            UpdateCounter(*body);
}

Handle<SpaceObject> LevelLimitation::EmitBody() {
    for (const Handle<RectTransform>& area : ObjectTag::GetAll<RectTransform>(areaTag)) {
        if (!area)
            continue;
        const Handle<LevelLimitationBody> body =
            AssetManager::Emit<LevelLimitationBody>(BodyName(), Context());
        if (!body)
            continue;
        // The parent is set first, as the placing that follows is relative to it.
        body->Object().SetParent(&area->Object());
        if (RectTransform* const rectangle = body->Object().Rectangle())
            Maximize(*rectangle);
        else
            Reset(body->Object());
        body->SetItem(SharedFrom(this));
        bodies.emplace_back(body);
    }
    // Null is the regular result and no sign of failure: the counters are kept in bodies, and
    // OnRemoveFromSpace has to kill them itself.
    return nullptr;
}

void LevelLimitation::OnAddToSpace(Space& space) {
    LevelScriptExtension::OnAddToSpace(space);
    UpdateCounters();
}

void LevelLimitation::OnRemoveFromSpace(Space& space) {
    LevelScriptExtension::OnRemoveFromSpace(space);
    // The list is emptied before the first Kill, so an update that arrives meanwhile finds no
    // counter to write to. A lease that has run out tests false, which spares a counter that now
    // serves another limitation.
    for (const Lease<LevelLimitationBody>& body : std::exchange(bodies, {}))
        if (body)
            body->Kill();
}

void LevelLimitationBody::Describe(FieldTable<LevelLimitationBody>& table) {
    table.Field("label", &LevelLimitationBody::label);
}

void LevelLimitationBody::SetText(std::string text) {
    if (label)
        label->SetText(std::move(text));
}

void LevelLimitationBody::Rollout() {
    SetText({});
}

std::vector<const Type*> LevelMovements::GetVariblesTypes() const {
    auto types = LevelLimitation::GetVariblesTypes();
    types.push_back(&TypeOf<CountVariable>());
    return types;
}

// A variable of another type fails the cast and changes nothing here. The smallest count taken is
// 2: a design of 20 sets 20 moves, while 1, 0 or a negative number leaves movesLeft alone.
void LevelMovements::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelLimitation::SetupVariable(variable);
    const auto count = std::dynamic_pointer_cast<CountVariable>(variable);
    if (!count || count->value < 2)
        return;
    movesLeft = count->value;
    UpdateCounters();
}

// With 7 moves left, a max of 5 gives 5 and a max of 10 gives 7. The count itself is not reduced.
int LevelMovements::GetUnits(int max) const {
    return std::min(movesLeft, max);
}

// At 0 the result is max(-1, 0), so the count stays 0 and AllowToMove stays false.
void LevelMovements::OnMove() {
    movesLeft = std::max(movesLeft - 1, 0);
    UpdateCounters();
}

void LevelMovements::SetMoves(int count) {
    movesLeft = std::max(count, 0);
    UpdateCounters();
}

void LevelMovements::UpdateCounter(LevelLimitationBody& body) {
    body.SetText(std::to_string(movesLeft));
}

} // namespace KMatchThree::inline Core
