#pragma once

#include "engine/math/color.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/spaces/game_entity.h"
#include "framework/storage/storage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {
class LevelScriptOrdered;
class LevelWorld;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Meta {

using namespace Kovalt;

class LevelProgressModule;

// The levels of one world as buttons along a path through a stack of authored locations, each
// brought into the space only while the camera is near it. The map states its buttons from the
// saved progress, draws a line through them, limits the camera to its height and a fixed width,
// and gives the pages the world's accent colour.
class LevelMap final : public GameEntity, public ISerializableID {
public:
    // The plain packaged catalogue "LevelMaps". Clone a map before using it.
    static Storage<LevelMap>& GetStorage();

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

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }

    std::shared_ptr<CameraOperator> GetCameraOperator() const { return cameraOperator.lock(); }
    std::shared_ptr<SpaceCamera> GetCamera() const { return camera.lock(); }

    std::string worldName;
    std::string levelButtonName;
    std::string levelLineName;
    // From the bottom of the map upwards.
    std::vector<std::string> locations;
    Color fieldColor = Color(1, 1, 1, 1);
    float currentLevelPosition = 0;

private:
    std::string id;
    std::weak_ptr<SpaceCamera> camera;
    std::weak_ptr<CameraOperator> cameraOperator;
};

} // namespace KMatchThree::Meta
