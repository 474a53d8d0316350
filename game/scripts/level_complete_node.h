#pragma once

#include "game/scripts/level_script_node.h"

#include <functional>
#include <memory>
#include <string>

namespace KMatchThree::inline Core {

class Field;

// The last node of a level's graph: a push into its trigger ends the level. Every push starts a
// run of its own.
class LevelFinalNode : public LevelScriptNode {
public:
    std::vector<const Port*> GetPorts() const override { return {&triggerPort}; }
    void OnPortPushed(const Port& sourcePort, const Port& targetPort, const Values& args) override;

    // Starts Logic on the level space's core, whose first step runs inside the push.
    virtual void OnTrigger(Values args);

    const Port triggerPort{*this, 0, "Trigger", Port::Info::Input, Side::Top};

protected:
    virtual Routine Logic(Values args) = 0;
};

// Ends a won level: once the level is complete as it was told to wait for, it runs the completion
// bonus while the player may fast-forward it, slides the board away and kills it, keeps the best
// score and counts the win, fills the result labels, shows the page "LevelComplete" and awards the
// stars one after another.
class LevelCompleteNode final : public LevelFinalNode {
public:
    enum class CompleteType : int {
        // The turn loop has marked the level complete.
        ReachGoals = 0,
        // The turn loop has found no move and could not shuffle.
        NoMoves = 1,
        // At once, whatever the goals say.
        Force = 2,
    };

    // The button that fast-forwards the bonus.
    static constexpr std::string_view fastForwardButton = "Field.FastForward";
    // The ranks of a row of stars; any other number is never awarded.
    static constexpr int starCount = 3;

    // The catalogue's default bonus.
    void OnCreate() override;
    // Hides the fast-forward button.
    void OnLauch() override;

    // Shows the fast-forward button bound to the action, or hides it for none.
    static void SetFastForwardButton(std::function<void()> action);

    // "bonus" and "completeType" after the entries of a node.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The catalogue ID of the CompleteBonus to run; none for an ID that names none.
    std::string bonusID;
    CompleteType completeType = CompleteType::ReachGoals;

protected:
    Routine Logic(Values args) override;

private:
    struct Run;

    // Runs the bonus to its end on the board, a pass each time the board has settled.
    static Routine Bonus(std::weak_ptr<Field> board, std::shared_ptr<Run> run);
    // Slides the board away and lets the rest of the bonus run at speed without showing it.
    static Routine FastForwarding(std::weak_ptr<Field> board, std::weak_ptr<Run> run);
    Routine Results(std::weak_ptr<Field> board, std::shared_ptr<Run> run);
};

} // namespace KMatchThree::inline Core
