/*
 * Finds level maps whose data names something that is not there or does not fit. A check walks the
 * stored maps or the authored buttons and adds a fault, with its place, for what it finds, then
 * goes on to the next item. MapChecks pairs each check with broken data and a piece of the fault
 * that this data should bring out. The wording of a fault and that piece therefore have to change
 * together.
 */
#include "engine/drawing/sprite_renderer.h"
#include "framework/animation/content_animator.h"
#include "framework/bodies/asset_manager.h"
#include "framework/shapes/k_line_2d.h"
#include "game/meta/level_button.h"
#include "game/meta/level_map.h"
#include "game/meta/level_map_location.h"
#include "game/meta/level_map_space.h"
#include "tests/data/data_check.h"

namespace KMatchThree {
namespace {

using namespace Meta;

// Without a body there is nothing to look for clips in, so the missing name gives one fault and
// the clips are not looked at.
void CheckButtonBody(const LevelMap& map, const std::string& place, Faults& faults) {
    const auto body = AssetManager::GetTemplate<LevelButtonBody>(map.levelButtonName);
    if (!body) {
        faults.Add(place, "there is no button body '{}'", map.levelButtonName);
        return;
    }
    const Handle<ContentAnimator> animator = body->Object().GetComponent<ContentAnimator>();
    // A body without an animator gets one fault for each of the two clips, the same as an animator
    // that has neither. The empty handle is tested first because HasClip is called through it.
    for (const std::string_view clip : {LevelButton::currentClip, LevelButton::unlockClip})
        if (!animator || !animator->HasClip(clip))
            faults.Add(place, "the button body '{}' has no clip '{}'", map.levelButtonName, clip);
}

// A name that leads nowhere leaves a map without a location, its buttons or its line.
void CheckMapBodies(Faults& faults) {
    for (const auto& map : LevelMap::GetStorage()) {
        const std::string place = "Level map " + map->ID();
        for (const std::string& name : map->locations) {
            const auto location = AssetManager::GetTemplate<LevelMapLocationBody>(name);
            if (!location)
                faults.Add(place, "there is no location '{}'", name);
            else if (!location->pointsProvider)
                faults.Add(place, "the location '{}' has no points for buttons", name);
        }
        CheckButtonBody(*map, place, faults);
        // A map may do without a line, so an empty name is no fault, while the button's name has
        // no such exception.
        if (!map->levelLineName.empty() && !AssetManager::GetTemplate<KLine2D>(map->levelLineName))
            faults.Add(place, "there is no line '{}'", map->levelLineName);
    }
}

// A missing child gives an empty handle, so the caller can test the result once instead of testing
// the child as well.
Handle<SpriteRenderer> RendererOf(const LevelMapLocationBody& body, std::string_view child) {
    const Handle<SceneObject> found = body.Object().Find(child);
    return found ? found->GetComponent<SpriteRenderer>() : nullptr;
}

// Behind a level a strip shorter than the view keeps to the view's top, and what shows below it is
// its `Below`: the ground of the strip under it on the map, as far down as that strip is high.
void CheckStripsBelow(Faults& faults) {
    for (const auto& map : LevelMap::GetStorage()) {
        const std::string place = "Level map " + map->ID();
        // Locations run from the bottom of the map upwards, so the first has no strip under it and
        // the pairs start at 1. A map with one location or none has no pairs.
        for (std::size_t index = 1; index < map->locations.size(); ++index) {
            const std::string& lowerName = map->locations[index - 1];
            const auto lower = AssetManager::GetTemplate<LevelMapLocationBody>(lowerName);
            const auto upper =
                AssetManager::GetTemplate<LevelMapLocationBody>(map->locations[index]);
            // CheckMapBodies already reports a name without a body, so the pair is passed over
            // here.
            if (!lower || !upper)
                continue;
            const auto ground = RendererOf(*lower, "Ground");
            const auto below = RendererOf(*upper, "Below");
            // The lower strip's length and the height of `Below` have to cancel out: with a length
            // of 24, a y of -24 gives 0 and passes, while -23.5 gives 0.5 and is a fault. The
            // small tolerance allows for float rounding. The handles are tested first, since the
            // rest reads through them.
            if (!ground || !below || below->sprite != ground->sprite ||
                std::abs(below->Object().LocalPosition().y + lower->Length()) > 1e-3f)
                faults.Add(place, "the location '{}' does not carry the ground of '{}' {} below it",
                           map->locations[index], lowerName, lower->Length());
        }
    }
}

// An ID that no map has opens the first map, with no word of it.
void CheckMapIDs(Faults& faults) {
    for (const auto& button : Authored<LevelMapShowButton>())
        if (!LevelMap::GetStorage().GetItemByID(button->levelMapID))
            faults.Add(PlaceOf(button->Object()), "there is no map '{}'", button->levelMapID);
}

// One map breaks three names at once, and each of the three breakages in MapChecks looks for a
// different fault from it.
constexpr auto brokenMap = "{type: KMatchThree.Meta.LevelMap, ID: X, levelButton: Nope, "
                           "levelLine: Nope, locations: {Nowhere}}";

} // namespace

std::vector<DataCheck> MapChecks() {
    return {
        {"MapsNameTheirBodies",
         CheckMapBodies,
         {BrokenStorage("LevelMaps", brokenMap, "no location 'Nowhere'"),
          BrokenStorage("LevelMaps", brokenMap, "no button body 'Nope'"),
          BrokenStorage("LevelMaps", brokenMap, "no line 'Nope'")}},
        {"StripsCarryTheOneBelow",
         CheckStripsBelow,
         {BrokenStorage("LevelMaps",
                        "{type: KMatchThree.Meta.LevelMap, ID: X, levelButton: LevelButton, "
                        "locations: {MeadowLocation, OrchardLocation}}",
                        "'OrchardLocation' does not carry the ground of 'MeadowLocation' 24")}},
        {"MapButtonsNameStoredMaps",
         CheckMapIDs,
         {BrokenBody("LevelMapShowButton: {levelMapID: Attic}", "no map 'Attic'")}},
    };
}

} // namespace KMatchThree
