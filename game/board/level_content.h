#pragma once

#include "base/utilities/routine.h"
#include "framework/spaces/space_physical_item.h"
#include "framework/storage/storage.h"
#include "game/board/item_color.h"
#include "game/gameplay/puzzle_simulation.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt {

class ILocalized;

} // namespace Kovalt

namespace KMatchThree::inline Core {

using namespace Kovalt;

class ContentInfo;
class ContentInfoVariable;
class Field;
class LevelContentAnimator;
class LevelEvents;
class LevelGameplay;
class LevelScriptEvents;

// The base of everything that a board holds or a level configures: slots and what lies in them,
// the gameplay, palettes, goals and effects. Every kind is a catalogue item, and a board uses only
// copies of the catalogue's prototypes, each given the design of its use in the level.
class LevelContent : public SpacePhysicalItem,
                     public ISerializableID,
                     public IPuzzleSimulationSensitive {
public:
    // The content catalogue: the plain packaged file "LevelContent", read on first use.
    static Storage<LevelContent>& GetStorage();

    // The first catalogue item that is a C, or null. Clone it before changing anything.
    template <std::derived_from<LevelContent> C>
    static std::shared_ptr<C> GetItem() {
        return GetStorage().GetItem<C>();
    }
    // The first catalogue item that is a C and has exactly that ID, or null.
    template <std::derived_from<LevelContent> C>
    static std::shared_ptr<C> GetItem(std::string_view id) {
        return GetStorage().GetItemByID<C>(id);
    }
    // The catalogue items that show texts by key, for the tools that check the languages.
    static std::vector<std::shared_ptr<ILocalized>> GetKeys();

    // On Android a short buzz, on iOS a light pattern up to a power of 0.7 and a stronger one from
    // there. Animation events of bodies call it.
    static void VibrateWithPower(float power);

    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }

    // The kind under which slots and level data file it, such as a chip or a block.
    virtual const Type& GetContentBaseType() const = 0;

    // The kinds of design variable that it accepts, in the order in which a reference holds them.
    // An override adds its own after those of its base class.
    virtual std::vector<const Type*> GetVariblesTypes() const { return {}; }
    std::vector<const Type*> GetVariables() const { return GetVariblesTypes(); }
    // One new default variable of every accepted kind.
    std::vector<std::shared_ptr<ContentInfoVariable>> EmitVariables() const;
    // Hands every variable of the design, in its order, to SetupVariable.
    void ApplyDesign(ContentInfo& design);
    // Takes the kinds of variable it knows; the others pass it by.
    virtual void SetupVariable(const std::shared_ptr<ISerializable>& /*variable*/) {}

    // Stores the switches of the board's simulation.
    void OnChangeSimulation(std::shared_ptr<PuzzleSimulation> value) override;
    const std::shared_ptr<PuzzleSimulation>& Simulation() const { return simulation; }

    // True while it is enabled.
    virtual bool Visible() const { return IsEnabled(); }
    // Enables it.
    virtual void Show();
    // Hides an enabled content on the board's core.
    void Hide();
    // Hides it on the board's core and then kills it.
    virtual void HideAndKill();
    // Disables a live content; a dead one does nothing.
    virtual Routine Hiding();
    virtual Routine HidingAndKill();

    // Floats the points up from the content with the gameplay's score effect, in the palette's
    // colour for a known colour and in white otherwise.
    void ShowScoreEffect(int points, ItemColorInfo colorInfo);

    // The board it is on, or null. The board sets it when it adds the content.
    std::shared_ptr<Field> GetField() const { return field.lock(); }
    void SetField(const std::shared_ptr<Field>& value) { field = value; }
    // The board's hub, and that of the level run, taken when it joins a space.
    const std::shared_ptr<LevelEvents>& Events() const { return events; }
    const std::shared_ptr<LevelScriptEvents>& ScriptEvents() const { return scriptEvents; }
    std::shared_ptr<LevelGameplay> Gameplay() const { return gameplay.lock(); }
    const std::shared_ptr<LevelContentAnimator>& Animator() const { return lcAnimator; }

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // The entries of a physical item, then "ID" once more.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

protected:
    LevelContent() = default;

    // Shows the last pose of "Awake", or plays it once the turn loop is playing, and blinks.
    void OnEnable() override;
    void OnKill() override;

private:
    // Blinks now and then while it is enabled. It holds the content weakly, as it never ends.
    static Routine Blinking(std::weak_ptr<LevelContent> content);

    std::string id;
    std::shared_ptr<LevelContentAnimator> lcAnimator;
    std::shared_ptr<LevelEvents> events;
    std::shared_ptr<LevelScriptEvents> scriptEvents;
    std::weak_ptr<LevelGameplay> gameplay;
    std::weak_ptr<Field> field;
    std::shared_ptr<PuzzleSimulation> simulation;
};

} // namespace KMatchThree::inline Core
