/*
 * Lays map locations on top of one another in a column and keeps alive only those the camera can
 * see. Layout measures the templates and gives each location its span and its first level; camera
 * moves then reach LocationInfo, which creates or removes the location. A new location has its
 * buttons filled, and the line through the buttons is rebuilt. Best scores decide which level is
 * current, and so the state of the buttons and where the map opens. Levels are matched to points
 * by their place in the world's list, but locked and unlocked by their order number.
 */
#include "game/meta/level_map.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/app/app.h"
#include "framework/bodies/asset_manager.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/labels/ui_refresh.h"
#include "framework/localization/localization.h"
#include "framework/shapes/k_line_2d.h"
#include "framework/spaces/space.h"
#include "game/meta/level_button.h"
#include "game/meta/level_map_location.h"
#include "game/meta/level_progress.h"
#include "game/scripts/level_script_ordered.h"

namespace KMatchThree::Meta {
namespace {

// A missing template or one without a points provider counts as 0 points, so it takes up no
// levels.
int PointCount(const Handle<LevelMapLocationBody>& body) {
    return body && body->pointsProvider ? static_cast<int>(body->pointsProvider->points.size()) : 0;
}

} // namespace

// Returns whether a location was created or removed. IsVisible runs first because it also
// refreshes the visible flag, which the second test and BuildLine read.
bool LevelMap::LocationInfo::OnCameraMove(const SpaceCamera& camera) {
    if (IsVisible(camera) && !location) {
        Create();
        return true;
    }
    if (!visible && location) {
        Remove();
        return true;
    }
    return false;
}

bool LevelMap::LocationInfo::IsVisible(const SpaceCamera& camera) {
    // Touching counts as visible. The span tested is the one of the visible edges, which may reach
    // beyond the location's own place in the column.
    visible = locationTemplate && topVisible >= camera.Bottom() && bottomVisible <= camera.Top();
    return visible;
}

void LevelMap::LocationInfo::Create() {
    const auto owner = map.lock();
    const auto space = owner ? owner->GetSpace() : nullptr;
    if (location || !locationTemplate || !space)
        return;
    // The origin goes where the template's lower edge meets the bottom of the span: a bottom of 10
    // and a lower edge of -5 give y 15.
    auto created = LevelMapLocation::New<LevelMapLocation>(name);
    // Placed before its body is made, which therefore appears where it belongs.
    created->SetPosition({0, bottom - locationTemplate->Edges().min});
    // Stored before the item is added, because handlers of that addition may come back to this
    // entry; the test at the top then stops a second creation.
    location = created;
    space->AddItem(created);
    // An item that did not survive the addition is forgotten, which leaves the entry free to try
    // again at the next camera move.
    if (!Exists(created)) {
        location = nullptr;
        return;
    }
    // The buttons come first, as the line takes its points from them.
    owner->FillButtons(*this);
    owner->BuildLine();
}

void LevelMap::LocationInfo::Remove() {
    // The entry is emptied before the kill, so that code reached from it finds no location here,
    // and the rebuilt line leaves its buttons out.
    if (const auto gone = std::exchange(location, nullptr)) {
        gone->Kill();
        if (const auto owner = map.lock())
            owner->BuildLine();
    }
}

// The width is 0, so the camera's x is held at 0 and the map scrolls only vertically. The height
// is copied here, so a limiter made before a new layout keeps the old one.
LevelMap::CameraLimiter::CameraLimiter(const LevelMap& map) : edges{0, 0, 0, map.Height()} {}

std::optional<Vector2> LevelMap::CameraLimiter::CropPosition(Vector2 position, Vector2 viewSize,
                                                             float /*allowedOffset*/) const {
    const float halfView = viewSize.y / 2;
    Vector2 cropped(KMath::Clamp(position.x, edges.x, edges.x + edges.width), position.y);
    // For a map 30 high, a view 10 high keeps its centre within 5 to 25, so y 2 becomes 5. A view
    // 40 high cannot be filled and rests on the middle, 15. This case has to be split off, as the
    // clamp's lower limit would otherwise exceed its upper one.
    if (edges.height <= viewSize.y)
        cropped.y = edges.Center().y;
    else
        cropped.y = KMath::Clamp(position.y, edges.y + halfView, edges.y + edges.height - halfView);
    // An empty result means that the position needs no correction.
    return cropped == position ? std::nullopt : std::optional(cropped);
}

void LevelMap::CameraLimiter::SetupCamera(SpaceCamera& camera) {
    // The setting is half the view's width, so the view is exactly one location wide.
    camera.SetViewSizeHorizontal(LevelMapLocationBody::Width / 2);
}

Storage<LevelMap>& LevelMap::GetStorage() {
    return Storage<LevelMap>::Packaged("LevelMaps", false);
}

// A failed search is not remembered: while no world is held, the next call looks again, which
// matters as the level list is built in the background.
std::shared_ptr<LevelWorld> LevelMap::GetWorld() {
    if (!world)
        world = LevelWorld::Find(worldName);
    return world;
}

// Picks the lowest order among the levels without a score above 0, whatever their place in the
// list; of two equal orders the earlier one wins. Null when there is no world or nothing is left
// to complete.
std::shared_ptr<LevelScriptOrdered> LevelMap::GetCurrentLevel() {
    const auto levels = GetWorld();
    if (!levels)
        return nullptr;
    // Before the map has joined a space it holds no progress of its own, so the shared one is
    // asked.
    const auto progress = (levelProgress ? levelProgress : LevelProgressModule::Get())
                              ->GetWorldPropgress(worldName, true);
    std::shared_ptr<LevelScriptOrdered> current;
    for (const auto& level : levels->levels)
        if (level && progress->GetBestScore(level->ID) <= 0 &&
            (!current || level->order < current->order))
            current = level;
    return current;
}

int LevelMap::GetCurrentOrder() {
    if (const auto current = GetCurrentLevel())
        return current->order;
    int highest = 0;
    if (const auto levels = GetWorld())
        for (const auto& level : levels->levels)
            if (level)
                highest = std::max(highest, level->order);
    // One past the last level, so that StateButtons finds no current button and unlocks them all:
    // with orders up to 20 it gives 21. Without levels it gives 1.
    return highest + 1;
}

// Works from the templates, so it also answers for locations that do not exist at the moment.
// Empty when the level is not in the world or no location has a point for it.
std::optional<float> LevelMap::GetLevelPosition(const LevelScriptOrdered& level) {
    const auto levels = GetWorld();
    if (!levels)
        return std::nullopt;
    const auto found = std::ranges::find_if(levels->levels, [&level](const auto& candidate) {
        return candidate.get() == &level || (candidate && candidate->ID == level.ID);
    });
    if (found == levels->levels.end())
        return std::nullopt;
    const int place = static_cast<int>(found - levels->levels.begin());
    for (const LocationInfo& info : locationInfos) {
        // The level at place 7, in a location whose first level is 5, stands on point 2. If that
        // location has fewer points, the search goes on and a later one takes it.
        const int point = place - info.firstLevel;
        if (point < 0 || point >= PointCount(info.locationTemplate))
            continue;
        const auto& body = info.locationTemplate;
        return info.bottom - body->Edges().min +
               body->pointsProvider->points[static_cast<std::size_t>(point)].y;
    }
    return std::nullopt;
}

void LevelMap::ShowCurrentLevel() {
    const auto mover = GetCameraOperator();
    if (!mover)
        return;
    mover->SetPosition({0, currentLevelPosition});
    // A level near either end of the map would show what lies beyond, so the position is cropped
    // before the locations are brought up to date.
    mover->Crop();
    OnMove(mover->Position());
}

void LevelMap::OnMove(Vector2 /*position*/) {
    const auto view = GetCamera();
    if (!view)
        return;
    // Creating a location adds items to the space, whose handlers may reach back here.
    for (std::size_t index = 0; index < locationInfos.size(); ++index)
        locationInfos[index].OnCameraMove(*view);
}

void LevelMap::OnScreenResize() {
    const auto mover = GetCameraOperator();
    const auto view = GetCamera();
    // A disabled map skips the resize; OnEnable calls this again and catches up.
    if (!IsEnabled() || !mover || !view)
        return;
    // The crop needs the height of the new view.
    view->SetViewSizeHorizontal(LevelMapLocationBody::Width / 2);
    mover->Crop();
    OnMove(view->Position());
}

void LevelMap::SetupField(Space& /*space*/) {
    ApplyAccent();
}

void LevelMap::ApplyAccent() {
    // The colour goes in before the refresh, which otherwise would redraw with the previous
    // accent.
    FillColorScheme(UIColorScheme::Current());
    UIRefresh::Invoke();
}

void LevelMap::FillColorScheme(UIColorScheme& scheme) const {
    scheme.SetColor(std::string(accentKey), fieldColor);
}

void LevelMap::OnAddToSpace(Space& space) {
    GameEntity::OnAddToSpace(space);
    const auto home = RequireContext();
    if (auto present = home->Get<SpaceCamera>())
        CatchCamera(std::move(present));
    // The operator may be absent here; the watch below then takes the first one added. A camera or
    // operator already held is not replaced.
    cameraOperator = home->Get<CameraOperator>();
    // A camera that comes later is caught once it is in the space with its body.
    itemWatch = space.onAddItem.Subscribe(
        weak_from_this(), [this](const std::shared_ptr<GameEntity>& item) {
            if (auto added = std::dynamic_pointer_cast<SpaceCamera>(item); added && !GetCamera())
                CatchCamera(std::move(added));
            if (auto added = std::dynamic_pointer_cast<CameraOperator>(item);
                added && !GetCameraOperator())
                cameraOperator = added;
        });

    levelProgress = LevelProgressModule::Get();
    levelProgress->GetWorldPropgress(worldName, true);
    // Needs the progress to find the current level, and must come before the first OnMove, which
    // walks the entries it builds.
    Layout();

    if (!levelLineName.empty())
        line = AssetManager::Create<KLine2D>(levelLineName);
    if (line)
        line->Object().SetParent(space.Root().Get());
    screenResize = Kovalt::Core::App::OnScreenResize().Subscribe(weak_from_this(),
                                                                 [this] { OnScreenResize(); });

    // Creates the locations in view at once, without waiting for the camera to move. The line
    // exists by now, as BuildLine does nothing without one.
    if (const auto view = GetCamera())
        OnMove(view->Position());
}

// Stacks the templates upwards from y 0. With lengths 10 and 20 and with 5 and 8 points, the first
// spans 0 to 10 from level place 0, the second 10 to 30 from place 5, and the height is 30. A name
// without a template keeps its entry but has no height and no levels.
void LevelMap::Layout() {
    locationInfos.clear();
    locationTemplates.clear();
    height = 0;
    int levelCount = 0;
    for (std::size_t index = 0; index < locations.size(); ++index) {
        LocationInfo& info = locationInfos.emplace_back();
        // The entry reaches its map through a handle it must lock, since the creation and the
        // removal of a location call back into the map.
        info.map = SharedFrom(this);
        info.name = locations[index];
        info.locationTemplate = AssetManager::GetTemplate<LevelMapLocationBody>(info.name);
        info.index = static_cast<int>(index);
        info.firstLevel = levelCount;
        info.bottom = height;
        info.top = height;
        if (const auto& body = info.locationTemplate) {
            locationTemplates.push_back(body);
            info.top = height + body->Length();
            const FloatRange visible = body->VisibleEdges();
            // Moves the span's ends by what the visible edges add. For a span of 0 to 10, edges of
            // -5 and 5 and visible edges of -6 and 7 give -1 to 12.
            info.bottomVisible = info.bottom - (body->Edges().min - visible.min);
            info.topVisible = info.top + (visible.max - body->Edges().max);
            levelCount += PointCount(body);
        }
        height = info.top;
    }

    currentLevelPosition = 0;
    const auto current = GetCurrentLevel();
    const auto levels = GetWorld();
    // With all levels completed the map opens at the level of order 1, and at 0 if that has no
    // point.
    if (const auto target = levels ? levels->FindByOrder(current ? current->order : 1) : nullptr)
        currentLevelPosition = GetLevelPosition(*target).value_or(0);
}

void LevelMap::CatchCamera(std::shared_ptr<SpaceCamera> caught) {
    camera = caught;
    cameraMove =
        caught->onMove.Subscribe(weak_from_this(), [this](Vector2 position) { OnMove(position); });
}

void LevelMap::OnRemoveFromSpace(Space& space) {
    GameEntity::OnRemoveFromSpace(space);
    if (line)
        line->Object().Destroy();
    line = nullptr;
    cameraMove.Cancel();
    itemWatch.Cancel();
    screenResize.Cancel();
}

void LevelMap::OnEnable() {
    GameEntity::OnEnable();
    // The order is worked out anew, as scores may have changed while the map was disabled.
    // Locations created later get their states from FillButtons.
    const int order = GetCurrentOrder();
    for (const LocationInfo& info : locationInfos)
        if (info.visible && info.location)
            StateButtons(*info.location, order);
    OnScreenResize();
}

void LevelMap::FillButtons(LocationInfo& info) {
    const auto levels = GetWorld();
    // Adding the buttons may reach back here, so it works on its own copy.
    const auto location = info.location;
    const auto space = GetSpace();
    const auto body = Exists(location) ? location->LocationBody() : nullptr;
    if (!levels || !space || !body || !body->pointsProvider)
        return;
    const std::vector<Vector2>& points = body->pointsProvider->points;
    const int first = info.firstLevel;
    // Points and levels need not match in number: 12 levels, a first place of 8 and 10 points give
    // the places 8 to 11, and the other points stay bare.
    const int end =
        std::min(static_cast<int>(levels->levels.size()), first + static_cast<int>(points.size()));
    for (int place = first; place < end; ++place) {
        const Vector2 point = points[static_cast<std::size_t>(place - first)];
        const auto button = LevelButton::New<LevelButton>(levelButtonName);
        button->level = levels->levels[static_cast<std::size_t>(place)];
        // The point's height becomes the offset of LevelBackground, so behind the board the same
        // spot of the location lies at the camera's centre at size 1, before any crop.
        if (button->level)
            button->level->background = {location->BodyName(), point.y};
        button->SetPosition(location->Position() + point);
        // Listed before it is added, so that a handler which rebuilds the line already finds it.
        location->buttons.push_back(button);
        space->AddItem(button);
        // Without a body the button is of no use, and the rest would be made from the same name,
        // so the loop ends here. Buttons added before stay.
        if (!button->Body()) {
            location->buttons.pop_back();
            button->Kill();
            break;
        }
    }
    // Runs after the loop, once the buttons have their bodies, because the states are shown by
    // animators taken from those.
    StateButtons(*location, GetCurrentOrder());
}

void LevelMap::StateButtons(const LevelMapLocation& location, int currentOrder) {
    const auto progress = levelProgress->GetWorldPropgress(worldName, true);
    for (const auto& button : location.buttons) {
        if (!button->level)
            continue;
        const int order = button->level->order;
        // With current order 7, button 7 plays the current clip, 8 and above are locked, and 6 and
        // below are unlocked with their stars.
        if (order == currentOrder) {
            button->UnlockCurrent();
        } else if (order > currentOrder) {
            button->Lock();
        } else {
            button->UnlockFast();
            button->SetStars(
                button->level->stars->GetCount(progress->GetBestScore(button->level->ID)));
        }
    }
}

void LevelMap::BuildLine() {
    if (!line)
        return;
    // Built afresh from the entries, bottom to top, so the points keep the order of the levels
    // however the locations came and went.
    line->Clear();
    for (const LocationInfo& info : locationInfos)
        if (info.visible && info.location)
            for (const auto& button : info.location->buttons)
                line->AddPoint(button->Position());
}

std::string LevelMap::TitleKey(std::string_view worldName) {
    // The world "Desert" gives the key "Worlds/Desert/title".
    return "Worlds/" + std::string(worldName) + "/title";
}

std::string LevelMap::Title(std::string_view worldName) {
    return Localization::Translate(TitleKey(worldName));
}

void LevelMap::Serialize(Writer& writer) const {
    // The keys "levelButton" and "levelLine" differ from the field names and must stay the same
    // here and in Deserialize, or stored maps lose these values.
    GameEntity::Serialize(writer);
    writer.Write("worldName", worldName);
    writer.Write("levelButton", levelButtonName);
    writer.Write("levelLine", levelLineName);
    writer.Write("locations", locations);
    writer.Write("fieldColor", fieldColor);
}

void LevelMap::Deserialize(const Reader& reader) {
    GameEntity::Deserialize(reader);
    reader.Read("worldName", worldName);
    reader.Read("levelButton", levelButtonName);
    reader.Read("levelLine", levelLineName);
    locations = reader.ReadCollection<std::string>("locations").ToList();
    reader.Read("fieldColor", fieldColor);
}

} // namespace KMatchThree::Meta
