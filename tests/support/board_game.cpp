/*
 * Drives a headless game for tests: the constructor launches it and lays out a screen, and
 * NewSpace gives it a level space with a camera. Build then makes a board straight from rows,
 * while Play launches a script and picks up the boards that join the space. Touches go from cells
 * through the board and camera to screen points, and the finger that makes them advances the game
 * through Frame, as the waiting helpers do. The board, gameplay and score held here belong to the
 * current space and are dropped when it is replaced.
 */
#include "tests/support/board_game.h"

#include "base/serialization/serializator.h"
#include "engine/drawing/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/framework_module.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "framework/storage/crypt_key.h"
#include "framework/storage/data_file.h"
#include "framework/storage/text_keys.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/content/block.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/score.h"
#include "game/presentation/field_rect_controller.h"
#include "game/presentation/ui_area_rect.h"
#include "game/scripts/level_script.h"
#include "tests/support/empty_level.h"
#include "tests/support/fingerprint.h"
#include "tools/levels/board_grid.h"
#include "tools/play/board_watch.h"
#include "tools/play/fingers.h"

#include <fmt/format.h>

#include <string_view>

namespace KMatchThree {
namespace {

// A level's space: the harness hands it everything it holds.
struct PlaySpace : Space {
    Routine Complete() override { return {}; }
};

// The shipped catalogue with the items added before its closing braces.
std::string CatalogueWith(std::string_view name, const std::string& items, bool encrypted) {
    std::string text = DataFile{std::string(name) + ".ks", TextCatalog::Packaged,
                                encrypted ? &CryptKey::Get(TextKeys::storage) : nullptr}
                           .ReadText();
    // The second brace from the end closes the list of items, and the last one closes the whole
    // text. With "{items: {a}}" and an item b, the text becomes "{items: {a, b}}", with line
    // breaks around b. A text without braces comes back unchanged.
    const std::size_t items_end = text.rfind('}', text.rfind('}') - 1);
    if (items_end == std::string::npos)
        return text;
    // After a last item that ends in a comma, or in an empty list, no comma of its own.
    const std::size_t last = text.find_last_not_of(" \n", items_end - 1);
    const bool separated = last == std::string::npos || text[last] == ',' || text[last] == '{';
    text.insert(items_end, (separated ? "\n" : ",\n") + items + "\n");
    return text;
}

} // namespace

BoardGame::BoardGame(const std::string& items, const std::function<void()>& classes,
                     HeadlessOptions options, const std::string& pages)
    : GameTest(std::move(options)) {
    // Registered before the launch, ahead of NewSpace, which creates a space of this class.
    FrameworkModule().AddClass<PlaySpace, Space>("Test.PlaySpace");
    if (classes)
        classes();
    if (!items.empty())
        AddData("LevelContent", CatalogueWith("LevelContent", items, false));
    if (!pages.empty())
        AddData("Pages", CatalogueWith("Pages", pages, true));
    LaunchGame();
    // The level's screen stands where the title was; its panel would take the touches.
    ObjectAt("Screen/Title").SetActive(false);

    // The board's area, as a level's screen lays it out: the full width but for a margin, with a
    // band for the goals above it, so the board stands off the origin and is scaled down.
    SceneObject& screen = SceneObject::Create("BoardScreen");
    // Kept for NewSpace, which points the canvas at the camera of each new space, so it has to be
    // set before the call below.
    screenCanvas = &screen.AddComponent<Canvas>();
    NewSpace();
    SceneObject& area = SceneObject::Create("BoardArea", &screen);
    auto& rectangle = area.AddComponent<RectTransform>();
    rectangle.SetSize({960, 1150});
    rectangle.SetAnchoredPosition({20, -180});
    area.AddComponent<UIAreaRect>().contextTag.ID = FieldRectController::fieldRect;
    RunFrames();
}

// The first call comes from the constructor and finds no space to destroy. Later calls destroy the
// old space and let a frame pass before the references to its board are dropped. The points start
// again from 0 along with a new event hub.
void BoardGame::NewSpace() {
    if (space) {
        space->Destroy();
        Frame();
    }
    field = nullptr;
    gameplay = nullptr;
    score = nullptr;
    announcedPoints = 0;
    space = Space::Create<PlaySpace>();
    scriptEvents = std::make_shared<LevelScriptEvents>();
    space->GetContext()->SetArgument(scriptEvents);
    pointsWatch =
        scriptEvents->onAddScore.Subscribe([this](int points) { announcedPoints += points; });
    space->SetEnabled(true);
    const auto camera = SpaceCamera::New<SpaceCamera>("SpaceCamera");
    space->AddItem(camera);
    cameraOperator = GameEntity::New<CameraOperator>();
    // A level's camera stands still: a swipe over the board is a move, not a drag of the view.
    cameraOperator->allowToMove = false;
    cameraOperator->allowToZoom = false;
    cameraOperator->allowToRotate = false;
    space->AddItem(cameraOperator);
    // The canvas outlives the space, so it has to be moved from the old space's camera to the new
    // one.
    screenCanvas->SetCamera(camera->EngineCamera());
}

BoardGame::~BoardGame() {
    if (field)
        field->Kill();
}

std::shared_ptr<Level> BoardGame::LevelOf(const std::vector<std::string>& rows,
                                          const Setup& setup) const {
    auto level = EmptyLevel(setup.gameplay, {}, setup.seed);
    level->physic = setup.physic;
    Levels::BoardGrid grid{.rows = rows};
    grid.generators = setup.generators ? Levels::BoardGrid::Generators::TopRow
                                       : Levels::BoardGrid::Generators::None;
    grid.Fill(*level);
    // Runs last, so it sees the filled board and can override anything set above.
    if (setup.adjust)
        setup.adjust(*level);
    return level;
}

void BoardGame::SetColours(LevelScriptBase& script, const Setup& setup) const {
    auto colours = std::make_shared<FixedSizeColorSettings>();
    colours->colorPalette = LevelContent::GetItem<ItemColorPalette>("FruitColours");
    colours->count = setup.colours;
    script.colorSettings = std::move(colours);
}

// The script must have stars, as they are read without a check. Both subscriptions are made before
// the launch, so that a board joining the space during it is not missed.
void BoardGame::Play(const std::shared_ptr<LevelScriptBase>& script) {
    score = GameEntity::New<Score>();
    score->SetStars(*script->stars);
    space->AddItem(score);
    for (const auto& extension : script->extensions)
        if (const auto copy = extension ? Clone(extension->Reference()) : nullptr) {
            // The copy takes its settings from the script's extension before it joins the space.
            // An empty extension is skipped.
            copy->ApplyDesign(*extension);
            space->AddItem(copy);
        }
    attentionWatch = scriptEvents->onPlayerAttention.Subscribe([this] {
        // The page is looked up when the event comes, so a test may change its ID after Play. An
        // ID without a page shows nothing.
        if (const auto page = Page::Get(attentionPage))
            page->Show();
    });
    // A board's contents join the space too, its gameplay among them.
    boardWatch = space->onAddItem.Subscribe([this](const std::shared_ptr<GameEntity>& item) {
        if (auto board = std::dynamic_pointer_cast<Field>(item)) {
            field = std::move(board);
            // The old gameplay is dropped with the old board. The new one has to join after its
            // board, or it would be cleared here.
            gameplay = nullptr;
        } else if (auto mode = std::dynamic_pointer_cast<LevelGameplay>(item)) {
            gameplay = std::move(mode);
        }
    });
    script->Launch(space->GetContext());
}

// A failed assertion here returns from Build but does not stop the calling test, which may then go
// on with no gameplay.
void BoardGame::Build(const std::vector<std::string>& rows, const Setup& setup) {
    // The level run puts its script and the score into the space before the board is built.
    auto script = std::make_shared<LevelScriptBase>();
    SetColours(*script, setup);
    space->GetContext()->SetArgument(std::move(script));
    score = GameEntity::New<Score>();
    space->AddItem(score);
    field = Field::Create(LevelOf(rows, setup), space);
    space->AddItem(field);
    // As a level starts: the build over a few frames, then the slide into the area.
    RunningRoutine build = field->coroutine.Run(field->BuildStage());
    ASSERT_TRUE(FrameUntil([&] { return !build.IsRunning(); }, 120)) << "The board was not built";
    gameplay = field->Gameplay();
    ASSERT_TRUE(gameplay);
    RunningRoutine showing = field->coroutine.Run(field->Showing());
    // The caller then has to start the field itself once it wants the turn loop to run.
    if (!setup.settle)
        return;
    ASSERT_TRUE(FrameUntil([&] { return !showing.IsRunning(); }, 240))
        << "The board did not slide in";
    field->Start();
}

void BoardGame::Frame(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrames(1, delta);
        // Errors are collected after every single frame, and a failure does not cut the remaining
        // frames short.
        for (const auto& error : TakeErrors())
            ADD_FAILURE() << error;
    }
}

// The condition is checked before each frame and once more after the last. One that already holds
// costs no frame, and a budget of 3 gives up to four checks.
bool BoardGame::FrameUntil(const std::function<bool()>& condition, int budget) {
    for (int frame = 0; frame < budget; ++frame) {
        if (condition())
            return true;
        Frame();
    }
    return condition();
}

bool BoardGame::IsSettled() const {
    // Without gameplay the board counts as unsettled, as between the moment a played board joins
    // the space and the moment its gameplay does.
    return gameplay && Play::IsSettled(*gameplay, *field);
}

bool BoardGame::Settle(int budget) {
    // A move that has just been made is taken on the next step of the turn loop.
    Frame();
    // The frame above comes on top of the budget. Zero or a negative budget means the default.
    if (FrameUntil([this] { return IsSettled(); }, budget > 0 ? budget : settleBudget))
        return true;
    ADD_FAILURE() << "The turn did not settle:\n" << Report();
    return false;
}

std::string BoardGame::Report() const {
    return gameplay ? Play::Report(*gameplay, *field) : "no board\n";
}

Vector2 BoardGame::ScreenPoint(int2 cell) const {
    // The overload for fractional cells makes no such check, so a drag may pass between cells or
    // leave the board.
    if (!At(cell))
        throw std::runtime_error("No slot at " + cell.ToString());
    return ScreenPoint(Vector2(static_cast<float>(cell.X()), static_cast<float>(cell.Y())));
}

Vector2 BoardGame::ScreenPoint(Vector2 cells) const {
    return Play::OnScreen(*field, *cameraOperator->GetCamera()->EngineCamera(), cells);
}

void BoardGame::Swipe(int2 from, int2 to) {
    SwipeBy(from,
            Vector2(static_cast<float>(to.X() - from.X()), static_cast<float>(to.Y() - from.Y())));
}

void BoardGame::SwipeBy(int2 from, Vector2 offset) {
    ScreenPoint(from); // raises when there is no slot to start on
    const Vector2 cell(static_cast<float>(from.X()), static_cast<float>(from.Y()));
    // The point is worked out anew at each step, so it follows the board if that moves. For a
    // swipe from (2, 1) to (2, 0) the offset is (0, -1), and t = .5 aims at (2, .5).
    Finger().Drag([&](float t) { return ScreenPoint(cell + offset * t); });
}

// All points are fixed before the finger lands, so a cell without a slot raises before any touch
// is made.
void BoardGame::Draw(const std::vector<int2>& cells) {
    std::vector<Vector2> points;
    for (const int2 cell : cells)
        points.push_back(ScreenPoint(cell));
    Finger().DragAlong(points);
}

void BoardGame::Tap(int2 cell) {
    Finger().Tap(ScreenPoint(cell));
}

Play::Finger BoardGame::Finger() {
    return {*platform, [this](int frames) { Frame(frames); }};
}

std::shared_ptr<Slot> BoardGame::At(int2 cell) const {
    const auto& all = field->GetSlots()->all;
    const auto found = all.find(cell);
    return found == all.end() ? nullptr : found->second;
}

std::shared_ptr<Chip> BoardGame::ChipAt(int2 cell) const {
    const auto slot = At(cell);
    return slot ? slot->GetContent<Chip>() : nullptr;
}

int BoardGame::ColourAt(int2 cell) const {
    const auto chip = ChipAt(cell);
    // One value covers a missing slot, a slot without a chip and a chip whose colour is not known.
    return chip && chip->ColorInfo().IsKnown() ? chip->ColorInfo().ID : -1;
}

std::vector<std::string> BoardGame::Grid() const {
    return Play::Grid(*field);
}

std::uint64_t BoardGame::Hash() const {
    Fingerprint print;
    for (const std::string& row : Grid())
        for (const char cell : row)
            print.Add(cell);
    // A missing score or gameplay adds -1, which keeps it apart from a score or a turn count of 0.
    // The board itself must exist, as Grid reads it unchecked.
    print.Add(score ? score->Value() : -1);
    print.Add(gameplay ? gameplay->Turns() : -1);
    return print.Value();
}

std::vector<std::shared_ptr<Chip>> BoardGame::Chips() const {
    // Unlike Grid and At, this may be called before there is a board.
    return field ? Play::ChipsOf(*field) : std::vector<std::shared_ptr<Chip>>{};
}

} // namespace KMatchThree
