#pragma once

#include "framework/behaviours/base_behaviour.h"
#include "framework/cameras/space_camera.h"
#include "framework/spaces/space.h"

#include <memory>
#include <string>

namespace KMatchThree::Meta {

using namespace Kovalt;

class LevelMap;

// The space in which the map is shown: a camera, a copy of the chosen stored map, and a camera
// operator that only scrolls, within the map. Once made it is never destroyed by the game.
class LevelMapSpace final : public Space {
public:
    // The map that the next new map space shows; kept afterwards.
    static std::string& NextLevelMapID();

    // Forgets the routine that centres the map, if one is kept; nothing starts one.
    Routine CenterSeason(float inertia);

    std::shared_ptr<SpaceCamera> camera;
    std::shared_ptr<LevelMap> levelMap;

protected:
    // Adds the camera, then a copy of the stored map of NextLevelMapID (else the first stored
    // one) and the camera operator, and shows the current level.
    Routine Complete() override;

private:
    RunningRoutine centerSeasonLogic;
};

// Opens the map of its ID behind page "Loading", then shows page "Map". Once a map space exists
// it shows that one, whatever its ID. A framework button on its object gets Show as its action.
class LevelMapShowButton final : public BaseBehaviour {
public:
    static void Describe(FieldTable<LevelMapShowButton>& table);
    // Runs on the global core.
    static void Show(std::string ID);

    void Show() { Show(levelMapID); }

    std::string levelMapID;

protected:
    void OnEnable() override;

private:
    static Routine Showing(std::string ID);
};

} // namespace KMatchThree::Meta
