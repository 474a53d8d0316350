#include "game/meta/level_map.h"
#include "game/meta/level_map_location.h"
#include "game/meta/level_map_space.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

namespace KMatchThree {
namespace {

using Meta::LevelMapSpace;

// The shipped map on a 9:16 phone, where the view is ten units wide and 17.8 high.
class MapPicture : public GameTest {
protected:
    static constexpr int width = 1080;
    static constexpr int height = 1920;
    static constexpr float pixelsPerUnit = width / 10.f;

    MapPicture() : GameTest({.width = width, .height = height, .draw = true}) {
        LaunchGame();
        Meta::LevelMapShowButton::Show("Orchard");
        for (int frame = 0; frame < 600 && !IsOpen(); ++frame)
            RunFrames();
        space = Space::Find<LevelMapSpace>();
    }

    static bool IsOpen() {
        const auto map = Space::Find<LevelMapSpace>();
        return map && !map->IsBusy() && map->levelMap;
    }

    // Puts the middle of the view at that height of the map, and lets the strips come.
    Image ViewAt(float y) {
        const auto mover = space->levelMap->GetCameraOperator();
        mover->SetPosition({0, y});
        mover->Crop();
        RunFrames(10);
        return platform->Capture();
    }

    float ViewY() const { return space->camera->Position().y; }

    // The screen row of a map height while the view stands at `viewY`.
    static int RowOf(float mapY, float viewY) {
        return static_cast<int>(std::lround(height / 2.f - (mapY - viewY) * pixelsPerUnit));
    }

    std::shared_ptr<LevelMapSpace> space;
};

TEST_F(MapPicture, TheStripsStackWithoutASeamAndEveryViewIsFilledWithLand) {
    ASSERT_TRUE(space);
    const auto& infos = space->levelMap->LocationInfos();
    ASSERT_EQ(infos.size(), 6u);

    std::vector<int> points;
    for (const auto& info : infos)
        points.push_back(
            static_cast<int>(info.locationTemplate->pointsProvider->GetPoints().size()));
    EXPECT_THAT(points, testing::Each(10)) << "60 levels in all, ten to a location";

    for (std::size_t index = 0; index < infos.size(); ++index) {
        const auto& info = infos[index];
        // Each strip alone, and then its top edge with the strip above across the middle.
        for (const float y : {(info.bottom + info.top) / 2, info.top}) {
            const Image picture = ViewAt(y);
            const float viewY = ViewY();
            KeepPicture(picture,
                        fmt::format("map_{}_{}", info.name, y == info.top ? "top" : "middle"));
            // No row below the orchard's far hill is left to the camera's clear colour.
            const int skyRows =
                index + 1 == infos.size() ? std::max(0, RowOf(info.bottom + 22, viewY)) : 0;
            for (int row = skyRows; row < height; row += 8) {
                bool empty = true;
                for (int x = 2; x < width && empty; x += 30)
                    empty = testing::Value(picture.At(x, row), IsColor("7cd0f8"));
                EXPECT_FALSE(empty) << info.name << " at " << y << ", row " << row;
            }
            if (index + 1 == infos.size() || y != info.top)
                continue;
            // Across the edge the grass of the two strips is alike: only the scenery that stands
            // over it changes from row to row.
            const int edge = RowOf(info.top, viewY);
            ASSERT_GT(edge, 8);
            ASSERT_LT(edge, height - 8);
            int changed = 0;
            std::string where;
            for (int x = 0; x < width; ++x) {
                const Color32 above = picture.At(x, edge - 8);
                const Color32 below = picture.At(x, edge + 8);
                if (std::max({std::abs(above.r - below.r), std::abs(above.g - below.g),
                              std::abs(above.b - below.b)}) > 10) {
                    if (changed++ % 8 == 0)
                        where += fmt::format(" {}", x);
                }
            }
            EXPECT_LT(changed, width / 4)
                << info.name << "'s top edge at row " << edge << ", x" << where;
        }
    }
}

} // namespace
} // namespace KMatchThree
