#include "base/serialization/serializator.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "framework/behaviours/button.h"
#include "framework/bodies/asset_manager.h"
#include "framework/labels/label_format.h"
#include "framework/localization/localization.h"
#include "framework/pages/page.h"
#include "framework/pages/ui_panel.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/presentation/level_complete_star.h"
#include "game/presentation/ui_area_rect.h"
#include "game/scripts/level_goal_counter.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_stars.h"
#include "game/ui/score_bar.h"
#include "game/ui/star_notch.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

namespace KMatchThree {
namespace {

// The screens of a level over a board that waits for a move, drawn as a phone shows them, in
// the language of the phone.
class LevelScreens : public BoardGame, public testing::WithParamInterface<SystemLanguage> {
protected:
    LevelScreens()
        : BoardGame("{type: KMatchThree.Core.LevelMovements, ID: ScreenMoves, body: MovesCounter}",
                    {}, {.draw = true, .language = GetParam()}) {}

    static Rect OnScreen(const SceneObject& object) {
        const Camera& camera = *object.GetComponentInParent<Canvas>()->CurrentCamera();
        const auto corners = object.Rectangle()->WorldCorners();
        return Rect::FromCorners(camera.WorldToScreen(corners[0]),
                                 camera.WorldToScreen(corners[2]));
    }

    static bool Inside(const Rect& inner, const Rect& outer) {
        const Rect grown(outer.x - 1, outer.y - 1, outer.width + 2, outer.height + 2);
        return grown.Contains(inner.Min()) && grown.Contains(inner.Max());
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }

    static void Fill(std::string_view id, const std::string& value) {
        for (const Handle<LabelFormat>& label : Behaviour::GetAllByID<LabelFormat>(id))
            label->SetWord("value", value);
    }

    // Three goals in every goal area, as many as a level has at most: two under way and one
    // reached, with numbers as wide as they come.
    static void ShowGoals() {
        for (const Handle<LevelGoalContainer>& container : Behaviour::GetAll<LevelGoalContainer>())
            for (const auto& [sprite, left] :
                 {std::pair{"Strawberry", "120"}, {"Crate3", "88"}, {"Blueberry", "0"}}) {
                const Handle<LevelGoalCounter> counter = container->GetNewCounter();
                ASSERT_TRUE(counter);
                counter->SetIcon(AssetManager::GetAsset<Sprite>(sprite));
                counter->Show();
                counter->SetText(left);
            }
    }

    // The board on the screen, from the outer edges of its corner cells.
    Rect BoardOnScreen() const {
        const int2 size = field->GetLevel().size;
        return Rect::FromCorners(ScreenPoint(Vector2(-.5f, -.5f)),
                                 ScreenPoint(Vector2(size.X() - .5f, size.Y() - .5f)));
    }

    // What the player can see and touch of a page must keep to the safe area, and its words to
    // their boxes.
    void ExpectFits(const SceneObject& panel, const Rect& safe, const std::string& name) {
        for (const Handle<Label>& label : panel.GetComponentsInChildren<Label>())
            if (label->IsActiveAndEnabled() && !label->Text().empty()) {
                EXPECT_FALSE(label->Overflows()) << name << ": " << label->Text();
                EXPECT_TRUE(Inside(OnScreen(label->Object()), safe))
                    << name << ": " << label->Text();
            }
        for (const Handle<Button>& button : panel.GetComponentsInChildren<Button>())
            if (button->IsActiveAndEnabled()) {
                const Vector2 size = button->Object().Rectangle()->Size();
                EXPECT_GE(std::min(size.x, size.y), 132) << name << ": " << button->Object().name;
                EXPECT_TRUE(Inside(OnScreen(button->Object()), safe))
                    << name << ": " << button->Object().name;
            }
    }
};

TEST_P(LevelScreens, FitEveryShapeOfScreen) {
    Page::Get("Field")->Show();
    Build({
        "? ? ? ? ? ? ? ? ?", //
        "? ? ? ? ? ? ? ? ?", //
        "? ? ? ? ? ? ? ? ?", //
        "? ? ? ? ? ? ? ? ?", //
        "? ? ? ? ? ? ? ? ?", //
        "? ? ? ? ? ? ? ? ?", //
        "? ? ? ? ? ? ? ? ?", //
        "? ? ? ? ? ? ? ? ?", //
        "? ? ? ? ? ? ? ? ?", //
    });
    ShowGoals();
    const auto moves = Clone(LevelContent::GetItem<LevelMovements>("ScreenMoves"));
    ASSERT_TRUE(moves);
    space->AddItem(moves);
    // The score display between the first and the second star.
    const LevelStars stars(2000, 5000, 9000);
    for (const Handle<UI::StarNotch>& notch : Behaviour::GetAll<UI::StarNotch>()) {
        notch->Place(stars);
        notch->OnChangeScore(3456);
    }
    for (const Handle<UI::ScoreBar>& bar : Behaviour::GetAll<UI::ScoreBar>())
        bar->SetFillValue(3456.f / 9000);
    Fill("Field.Score", "123450");
    Fill("LevelNumber", "128");
    Fill("WorldName", "Orchard");
    Fill("Score", "123450");
    Fill("LevelFailed.Reason", "Collect all the strawberries and clear every crate");

    SceneObject& hud = ObjectAt("Screen/Level/Hud");
    // As the bonus shows it.
    hud.Find("Safe/FastForward")->SetActive(true);
    const SceneObject& area = Behaviour::GetByID<UIAreaRect>("FieldRect")->Object();
    // A phone, a tall phone with a notch and rounded corners, and a tablet.
    struct Shape {
        int width, height, top, bottom;
    };
    for (const auto& [width, height, top, bottom] :
         {Shape{1080, 1920, 0, 0}, Shape{1080, 2520, 110, 70}, Shape{1536, 2048, 0, 0}}) {
        platform->Resize(width, height);
        const Rect safe(0, static_cast<float>(bottom), static_cast<float>(width),
                        static_cast<float>(height - top - bottom));
        platform->SetSafeArea(safe);
        for (const std::string_view page :
             {"Field", "GoalsAreReached", "LevelComplete", "LevelFailed", "Pause"}) {
            Page::Get(page)->Show();
            if (page == "LevelComplete")
                for (const Handle<LevelCompleteStar>& star : Behaviour::GetAll<LevelCompleteStar>())
                    star->Award();
            // Long enough for a page to come in, and short of the banner's end.
            Frame(50);
            const std::string name = fmt::format(
                "level_{}_{}_{}x{}", page, NameOf(Localization::GetLanguage()), width, height);
            KeepPicture(platform->Capture(), name);
            ExpectFits(hud, safe, name);
            for (const Handle<UIPanel>& panel : Behaviour::GetAll<UIPanel>())
                if (panel->IsActive() && &panel->Object() != &hud)
                    ExpectFits(panel->Object(), safe, name);
        }

        // The board fills its area one way and stays clear of the counters and the buttons.
        const Rect board = BoardOnScreen();
        const Rect room = OnScreen(area);
        EXPECT_TRUE(Inside(board, room)) << width << 'x' << height;
        EXPECT_TRUE(std::abs(board.width - room.width) < 2 ||
                    std::abs(board.height - room.height) < 2)
            << width << 'x' << height;
        for (const char* part : {"Top/Tray", "Top/Jar", "Top/Pause", "FastForward"})
            EXPECT_FALSE(Overlap(OnScreen(*hud.Find(std::string("Safe/") + part)), board))
                << part << ' ' << width << 'x' << height;
    }
}

INSTANTIATE_TEST_SUITE_P(, LevelScreens,
                         testing::Values(SystemLanguage::English, SystemLanguage::German),
                         [](const auto& info) {
                             return info.param == SystemLanguage::German ? "German" : "English";
                         });

} // namespace
} // namespace KMatchThree
