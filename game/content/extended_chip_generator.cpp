/*
 * Draws chips by weight from a list of cases that the level's design supplies, and dresses the
 * generator's body to match. Each draw first asks the limiters which cases are open, stores the
 * answer in the cases themselves and lets the picking walk them in list order. The body shows
 * icons of the special chips and is turned whenever the slot recalculates where its chips fall.
 */
#include "game/content/extended_chip_generator.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/extensions_other.h"
#include "base/utilities/sides.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/rect_transform.h"
#include "framework/bodies/asset_manager.h"
#include "framework/storage/object_list.h"
#include "framework/storage/storage_element.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/content/chip.h"
#include "game/content/chip_limiter.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

// An item without storage data counts as not default.
bool IsDefaultElement(const ISerializable& item) {
    const auto* const element = dynamic_cast<const IStorageElementExtraData*>(&item);
    return element &&
           OverlapFlag(element->storageElementFlags, StorageElementFlags::DefaultElement);
}

} // namespace

void ExtendedChipGenerator::ECGCase::Serialize(Writer& writer) const {
    writer.Write("info", info);
    writer.Write("weight", weight);
}

void ExtendedChipGenerator::ECGCase::Deserialize(const Reader& reader) {
    reader.Read("info", info);
    reader.Read("weight", weight);
}

std::shared_ptr<ContentInfo> ExtendedChipGenerator::GetNextChipInfo() {
    const auto own = controller.lock();
    float total = 0;
    for (const auto& entry : *cases) {
        // The flag is reset at each draw, since a limiter may have closed the case at the last
        // one. Without a controller or a reference chip there is nothing to ask, and the case
        // stays enabled.
        entry->enabled = true;
        const auto& reference = entry->info ? entry->info->Reference() : nullptr;
        if (own && reference)
            entry->enabled = std::ranges::all_of(own->limiters, [&reference](const auto& limiter) {
                return limiter->IsAllowed(*reference);
            });
        if (entry->enabled)
            total += entry->weight;
    }
    if (total <= 0)
        return nullptr;
    // With weights 3, 2 (disabled) and 1 the total is 4. A draw of 3.5 falls to 0.5 after the
    // first case, skips the second and reaches -0.5 at the third, which wins.
    return PickCase(Random().Range(0.f, total));
}

std::shared_ptr<ContentInfo> ExtendedChipGenerator::PickCase(float r) const {
    for (const auto& entry : *cases) {
        if (!entry->enabled)
            continue;
        r -= entry->weight;
        if (r <= 0)
            return entry->info;
    }
    // Reached when no case is enabled or r is greater than their total weight.
    return nullptr;
}

Handle<SpaceObject> ExtendedChipGenerator::EmitBody() {
    // Sorting a copy keeps the order of the shared list, which the design variable also holds.
    // Cases of equal weight stay in design order.
    auto ordered = *cases;
    std::ranges::stable_sort(ordered, std::ranges::greater{}, &ECGCase::weight);
    std::vector<std::shared_ptr<const Sprite>> icons;
    for (const auto& entry : ordered) {
        const auto& reference = entry->info ? entry->info->Reference() : nullptr;
        const auto* const chip = dynamic_cast<const Chip*>(reference.get());
        if (!chip || IsDefaultElement(*chip) || chip->miniIcon.empty())
            continue;
        if (auto icon = AssetManager::GetAsset<Sprite>(chip->miniIcon))
            icons.push_back(std::move(icon));
    }
    // This comes before the base call, so that no body is made only to be thrown away.
    if (icons.empty())
        return {};
    const Handle<SpaceObject> body = ChipGenerator::EmitBody();
    if (!body)
        return body;
    const Handle<SceneObject> strip = body->Object().Find("Icons");
    if (!strip)
        return body;
    // Inactive holders are included, so that one that starts switched off can still receive an
    // icon.
    const auto renderers = strip->GetComponentsInChildren<SpriteRenderer>(Inactive::Include);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        SceneObject& holder = renderers[i]->Object();
        holder.SetActive(i < icons.size());
        if (i >= icons.size())
            continue;
        renderers[i]->sprite = icons[i];
        // Three icons stand at 0, 0.5 and 1 of the width. A single one goes to the middle, which
        // also avoids dividing by zero.
        const float t =
            icons.size() == 1 ? .5f : static_cast<float>(i) / static_cast<float>(icons.size() - 1);
        if (RectTransform* const rectangle = holder.Rectangle()) {
            rectangle->SetAnchorMin({t, 0});
            rectangle->SetAnchorMax({t, 0});
            rectangle->SetOffsets({}, {});
        }
    }
    return body;
}

void ExtendedChipGenerator::OnChangeSlot() {
    ChipGenerator::OnChangeSlot();
    const auto main = GetSlotModule() ? GetSlotModule()->Slot() : nullptr;
    if (!main)
        return;
    falls = main->onCalculateFallingSlot.Subscribe(weak_from_this(), [this] { FollowFalls(); });
    // The event reports later calculations only, so the present direction is taken at once.
    FollowFalls();
}

void ExtendedChipGenerator::FollowFalls() {
    const auto main = GetSlotModule() ? GetSlotModule()->Slot() : nullptr;
    float angle = 0;
    if (main)
        for (const auto& [side, target] : main->falling)
            if (target.lock()) {
                // The angle is measured from 270 degrees: a side at 270 gives 0, one at 180 gives
                // -90. The first side with a live target decides.
                angle = static_cast<float>(Sides::ToAngle(side) - 270);
                break;
            }
    SetDirection(angle);
}

std::vector<const Type*> ExtendedChipGenerator::GetVariblesTypes() const {
    auto types = ChipGenerator::GetVariblesTypes();
    types.push_back(&TypeOf<ECGCasesVariable>());
    return types;
}

void ExtendedChipGenerator::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    ChipGenerator::SetupVariable(variable);
    if (auto design = std::dynamic_pointer_cast<ECGCasesVariable>(variable))
        cases = {design, &design->value};
}

void ECGCasesVariable::Serialize(Writer& writer) const {
    writer.Write("ECGCases", value);
}

void ECGCasesVariable::Deserialize(const Reader& reader) {
    value.clear();
    for (auto& entry : ReadObjects<ExtendedChipGenerator::ECGCase>(reader, "ECGCases"))
        value.push_back(std::move(entry));
}

} // namespace KMatchThree::inline Core
