#pragma once

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/camera_operator_limiter.h"
#include "framework/cameras/space_camera.h"
#include "framework/localization/localized_text.h"
#include "framework/spaces/game_entity.h"
#include "framework/storage/storage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kovalt::inline Colors {
class UIColorScheme;
} // namespace Kovalt::inline Colors

namespace Kovalt::inline Shapes {
class KLine2D;
} // namespace Kovalt::inline Shapes

namespace KMatchThree::inline Core {
class LevelScriptOrdered;
class LevelWorld;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Meta {

using namespace Kovalt;

class LevelMap;
class LevelMapLocation;
class LevelMapLocationBody;
class LevelProgressModule;

// The levels of one world as buttons along a path through a stack of authored locations, each
// brought into the space only while the camera is near it. The map states its buttons from the
// saved progress, draws a line through them, limits the camera to its height and a fixed width,
// and gives the pages the world's accent colour.
class LevelMap final : public GameEntity, public ISerializableID, public ILocalized {
public:
    static constexpr std::string_view accentKey = "Main.Field";

    // The place of one location in the stack, made as the map joins its space. Map y counts from
    // the lower edge of the first location.
    class LocationInfo final {
    public:
        // Tests and stores whether the location is near the camera's view, then brings it into
        // the space or takes it out. True when that changed anything.
        bool OnCameraMove(const SpaceCamera& camera);
        bool IsVisible(const SpaceCamera& camera);
        void Create();
        void Remove();

        std::weak_ptr<LevelMap> map;
        // Null for a name that no template has; such a location is never made.
        Handle<LevelMapLocationBody> locationTemplate;
        std::string name;
        std::shared_ptr<LevelMapLocation> location;
        int index = 0;
        // The number of level points in all locations below.
        int firstLevel = 0;
        float bottom = 0;
        float top = 0;
        float bottomVisible = 0;
        float topVisible = 0;
        bool visible = false;
    };

    // Keeps the camera on the y axis within the map's height, and the view as wide as a location.
    // A map lower than the view keeps the camera at its middle.
    class CameraLimiter final : public CameraOperatorLimiter {
    public:
        explicit CameraLimiter(const LevelMap& map);

        std::optional<Vector2> CropPosition(Vector2 position, Vector2 viewSize,
                                            float allowedOffset) const override;
        Vector2 GetOffset(Vector2, Vector2) const override { return {}; }
        float CropZoom(float zoom) const override { return zoom; }
        float GetZoomTarget(float zoom) const override { return zoom; }
        void SetupCamera(SpaceCamera& camera) override;

        // No wider than the line x = 0.
        Rect edges;
    };

    // The plain packaged catalogue "LevelMaps". Clone a map before using it.
    static Storage<LevelMap>& GetStorage();
    // The text key of a world's name as the player reads it: "Worlds/<name>/title". The stored
    // name is an ID that levels and saved progress refer to, so it is never shown itself.
    static std::string TitleKey(std::string_view worldName);
    // The world's name in the current language.
    static std::string Title(std::string_view worldName);

    // The world's level with the lowest order that has no positive score, or null.
    std::shared_ptr<LevelScriptOrdered> GetCurrentLevel();
    // The map y at which the level's button stands, found as the layout finds it; empty when no
    // location holds the level's place.
    std::optional<float> GetLevelPosition(const LevelScriptOrdered& level);
    // Moves the camera to the current level's button.
    void ShowCurrentLevel();
    // Brings the locations near the camera into the space, and takes the others out.
    void OnMove(Vector2 position);
    void OnScreenResize();
    // Colour "Main.Field" of the current scheme becomes the accent, and the interface refreshes.
    void ApplyAccent();
    void FillColorScheme(UIColorScheme& scheme) const;
    // Gives a space's pages the accent of this map.
    void SetupField(Space& space);

    // Null until it is found, and then kept.
    std::shared_ptr<LevelWorld> GetWorld();
    // The order that the buttons are stated against: that of the current level, or one more
    // than the highest when every level is done.
    int GetCurrentOrder();
    // Empty before the map has joined a space.
    const std::vector<LocationInfo>& LocationInfos() const { return locationInfos; }
    // The height of all locations together.
    float Height() const { return height; }

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }

    std::shared_ptr<CameraOperator> GetCameraOperator() const { return cameraOperator.lock(); }
    std::shared_ptr<SpaceCamera> GetCamera() const { return camera.lock(); }
    // Null without a line template.
    Handle<KLine2D> Line() const { return line; }

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // The entity's entries, then "worldName", "levelButton", "levelLine", "locations" and
    // "fieldColor".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;
    // The title of the world.
    std::vector<std::string> GetLocalizationKeys() const override { return {TitleKey(worldName)}; }

    std::string worldName;
    std::string levelButtonName;
    std::string levelLineName;
    // From the bottom of the map upwards.
    std::vector<std::string> locations;
    Color fieldColor = Color(1, 1, 1, 1);
    float currentLevelPosition = 0;
    std::shared_ptr<LevelProgressModule> levelProgress;
    // The templates of `locations` that exist, in order.
    std::vector<Handle<LevelMapLocationBody>> locationTemplates;

protected:
    // Restates the buttons of the locations in view, so that the map shows the progress made
    // while it was hidden.
    void OnEnable() override;

private:
    friend class LocationInfo;

    void Layout();
    void CatchCamera(std::shared_ptr<SpaceCamera> caught);
    // Creates and places the buttons of a location that has just come, and states them.
    void FillButtons(LocationInfo& info);
    void BuildLine();
    void StateButtons(const LevelMapLocation& location, int currentOrder);

    std::string id;
    std::shared_ptr<LevelWorld> world;
    std::vector<LocationInfo> locationInfos;
    float height = 0;
    std::weak_ptr<SpaceCamera> camera;
    std::weak_ptr<CameraOperator> cameraOperator;
    Handle<KLine2D> line;
    Subscription cameraMove;
    Subscription itemWatch;
    Subscription screenResize;
};

} // namespace KMatchThree::Meta
