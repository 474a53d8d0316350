/*
 * Opens the settings page in the sidebar, on the map and inside a level, and checks which controls
 * it offers and what they do. A test changes the state the page depends on, calls Open, and then
 * reads the labels or taps a button. The host is set by Open, so the helpers that read the page
 * work only after it. What the page offers follows the state at the time it is opened, so tests
 * close and reopen it after a change.
 */
#include "engine/text/label.h"
#include "framework/behaviours/button.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/control_elements.h"
#include "framework/features/life_popups.h"
#include "framework/localization/localization.h"
#include "framework/storage/game_parameters.h"
#include "framework/storage/project_settings.h"
#include "framework/storage/property_storage.h"
#include "game/meta/initial_point.h"
#include "game/meta/puzzle_space.h"
#include "game/meta/settings_page.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace KMatchThree {
namespace {

using namespace ComposedPages;
using testing::ElementsAre;
using testing::IsEmpty;

class Settings : public GameTest {
protected:
    Settings() : GameTest({.draw = Drawn()}) { LaunchGame(); }

    // Setting the variable to an empty value also counts, since only its presence is checked.
    // Drawing is chosen at construction, and Picture asks the same question so that it captures
    // only from a platform that draws.
    static bool Drawn() { return std::getenv("JAMJAR_PICTURES") != nullptr; }

    void Picture(std::string_view name) const {
        if (Drawn())
            KeepPicture(platform->Capture(), name);
    }

    void Open() {
        host = ComposedPage::ByID("Sidebar");
        host->Show(std::make_shared<SettingsPage>());
        // 30 frames of 0.04 s give the drawer 1.2 s to slide in before anything is read or tapped.
        RunFrames(30, .04f);
    }

    template <class T>
    std::vector<Handle<T>> Shown() const {
        return host->Object().GetComponentsInChildren<T>();
    }

    // The labels of its buttons, top to bottom; the title's close button has none.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> labels;
        for (const auto& button : Shown<ComposedButton>())
            if (button->label)
                labels.push_back(button->label->Text());
        return labels;
    }

    // Taps the button of that label on the page shown in the container.
    void TapButton(std::string_view container, std::string_view label) {
        // The label must match exactly, and the first match wins. The search ends with the tap,
        // because the tap may replace the very page whose buttons are being walked. A missing
        // label marks the test as failed but lets it run on.
        for (const auto& button :
             ComposedPage::ByID(container)->Object().GetComponentsInChildren<ComposedButton>())
            if (button->label && button->label->Text() == label) {
                Tap(button->Object());
                RunFrames(60, .04f);
                return;
            }
        ADD_FAILURE() << "no button " << label;
    }

    void StartLevel() {
        RunFramesUntil([] { return Meta::InitialPoint::IsLevelsLoaded(); });
        Meta::PuzzleSpace::TryToStart(LevelWorld::All().front()->levels.front());
        RunFrames(120, .04f);
    }

    template <class Condition>
    void RunFramesUntil(Condition condition) {
        // The condition is checked before each frame, so one that already holds costs no frame.
        // The limit of 600 keeps a condition that never holds from hanging the test.
        for (int frame = 0; frame < 600 && !condition(); ++frame)
            RunFrames(1);
    }

    Handle<ComposedPage> host;
};

TEST_F(Settings, OffersTheWayOutOnlyInALevelAndEachAddressOnlyWhereThereIsOne) {
    Open();
    EXPECT_THAT(Buttons(), ElementsAre("Write to us", "Privacy policy"));
    EXPECT_EQ(Shown<ComposedSlider>().size(), 2u);
    EXPECT_EQ(Shown<ComposedToggle>().size(), 1u);
    Picture("settings_on_the_map");

    // Without a vibrator the page loses its toggle, and without a support address it loses "Write
    // to us". Both are changed before the page is opened again, this time in a level.
    platform->hasVibrator = false;
    PropertyStorage::Load<Kovalt::Core::ProjectSettings>().supportEmail.clear();
    host->Close();
    RunFrames(30, .04f);
    StartLevel();
    Open();
    EXPECT_THAT(Buttons(), ElementsAre("Restart level", "Leave level", "Privacy policy"));
    EXPECT_THAT(Shown<ComposedToggle>(), IsEmpty());
    Picture("settings_in_a_level");

    // The last button on the page is "Privacy policy", as the list above shows, so its tap must
    // open exactly the configured address.
    Tap(Shown<ComposedButton>().back()->Object());
    RunFrames(10, .04f);
    EXPECT_THAT(platform->openedAddresses,
                ElementsAre(GameParameters::GetModule<GameParametersGeneral>()->privacyPolicyURL));

    // The address is cleared only now, because the expectation above still compares with it.
    GameParameters::GetModule<GameParametersGeneral>()->privacyPolicyURL.clear();
    host->Close();
    RunFrames(30, .04f);
    Open();
    EXPECT_THAT(Buttons(), ElementsAre("Restart level", "Leave level"));
}

// Either way out closes the drawer first and asks about the level's life.
TEST_F(Settings, RestartsAndLeavesTheLevelOnceTheLifeIsGivenUp) {
    StartLevel();
    // Kept to compare with the space found after the restart: a different one proves that the
    // level was built anew and not merely resumed.
    const auto first = Space::Find<Meta::PuzzleSpace>();
    ASSERT_TRUE(first);
    Open();
    TapButton("Sidebar", "Restart level");
    EXPECT_FALSE(host->IsShown());
    ASSERT_TRUE(ComposedPage::ByID("Popup")->IsShown());
    EXPECT_TRUE(
        std::dynamic_pointer_cast<LoseLifePopup>(ComposedPage::ByID("Popup")->GetCurrentPage()));
    TapButton("Popup", "Give up");
    RunFrames(120, .04f);
    const auto second = Space::Find<Meta::PuzzleSpace>();
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);

    Open();
    TapButton("Sidebar", "Leave level");
    EXPECT_FALSE(host->IsShown());
    // Giving up the life is what carries out the choice; after a restart a new space exists, while
    // after leaving there is none.
    TapButton("Popup", "Give up");
    RunFrames(120, .04f);
    EXPECT_FALSE(Space::Find<Meta::PuzzleSpace>());
}

TEST_F(Settings, ShowsNoLanguageForOneThatTheGameDoesNotHave) {
    Localization::SetLanguage(Language::French);
    Open();
    const auto selector = Shown<ComposedValueSelector>();
    ASSERT_EQ(selector.size(), 1u);
    // French is not among the game's languages, so the selector stands on no entry, with -1 and an
    // empty text, instead of claiming one of the others.
    EXPECT_EQ(selector.front()->CurrentID(), -1);
    EXPECT_EQ(selector.front()->valueLabel->Text(), "");

    // Either arrow leads to a language the game has.
    Tap(selector.front()->rightButton->Object());
    RunFrames(60, .04f);
    EXPECT_EQ(Localization::GetLanguage(), Language::English);
}

} // namespace
} // namespace KMatchThree
