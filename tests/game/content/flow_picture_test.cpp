/*
 * Builds a four by four board with a mixed generator and a teleport, lets it settle and captures
 * the screen. The level is edited through the adjust callback, where each extra content is wrapped
 * in its own ContentInfo and given its variables before it joins a slot. The picture is kept for
 * viewing, and pixels at both ends of the teleport are compared with those of neighbouring cells.
 */
#include "engine/image/image.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/slot_info.h"
#include "game/content/extended_chip_generator.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// Two special chips for the generator's shelf.
constexpr auto items = R"(
    {type: KMatchThree.Core.BlockChip, ID: Jam, body: Fruit, miniIcon: AreaBombStrawberry},
    {type: KMatchThree.Core.BlockChip, ID: Rainbow, body: Fruit, miniIcon: ColorBomb})";

std::shared_ptr<ContentInfo> Design(const std::string& id) {
    return std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
}

class FlowPictures : public BoardGame {
protected:
    FlowPictures() : BoardGame(items, {}, {.width = 720, .height = 1280, .draw = true}) {}
};

// A mixed generator heads the first column and shows what it mixes in; a teleport at the foot of
// the last column sends its chips to the top of the second.
TEST_F(FlowPictures, AMixedGeneratorAndATeleportShowTheirMarks) {
    // Rows run from the top down, so the first string is y = 3 and its two blanks are cells (0, 3)
    // and (1, 3), the generator's place and the teleport's exit.
    Build({"_ _ C W", "N R P O", "R O B A", "C W P N"},
          {.generators = false, .adjust = [](Level& level) {
               for (const auto& slot : level.slots) {
                   if (slot->coordinate == int2(0, 3)) {
                       auto generator = Design("MixedGenerator");
                       // The reference matters: the cases pushed below must land in the
                       // generator's own variable, not in a copy.
                       auto& cases = generator->GetVariable<ECGCasesVariable>()->value;
                       for (const auto& [id, weight] :
                            {std::pair{"Fruit", 8.f}, {"Jam", 2.f}, {"Rainbow", 1.f}}) {
                           cases.push_back(std::make_shared<ExtendedChipGenerator::ECGCase>());
                           cases.back()->info = Design(id);
                           cases.back()->weight = weight;
                       }
                       slot->AddContent(generator);
                   }
                   if (slot->coordinate == int2(3, 0)) {
                       auto teleport = Design("Teleport");
                       teleport->GetVariable<CoordinateVariable>()->value = int2(1, 3);
                       slot->AddContent(teleport);
                   }
               }
           }});
    ASSERT_TRUE(Settle());
    const Image picture = platform->Capture();
    KeepPicture(picture, "flow_marks");
    // The swirls differ from the tiles they lie on.
    const auto pixel = [&picture](Vector2 point) {
        // Screen points count y from the bottom and image rows from the top, so in a picture 1280
        // rows high y = 0 reads row 1279.
        return picture.At(static_cast<int>(point.x),
                          picture.Height() - 1 - static_cast<int>(point.y));
    };
    const Vector2 rim(.3f, 0);
    EXPECT_NE(pixel(ScreenPoint(Vector2(3, 0) + rim)), pixel(ScreenPoint(Vector2(2, 0) + rim)));
    EXPECT_NE(pixel(ScreenPoint(Vector2(1, 3) + rim)), pixel(ScreenPoint(Vector2(2, 3) + rim)));
}

} // namespace
} // namespace KMatchThree
