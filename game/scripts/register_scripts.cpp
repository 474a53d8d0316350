/*
 * Registers the level script classes with the game's module: plain classes, components and an
 * interface, under text names and with their parent types. RegisterScripts is the single entry
 * point; it adds the bases of scripts and nodes itself and calls the helpers for goals, flow
 * nodes, stage nodes and dialogues. A parent that is registered here comes before the classes that
 * name it, so a new class belongs after its parent. NodeSystem, GameEntity and Behaviour are named
 * as parents but not added here.
 */
#include "game/scripts/register_scripts.h"

#include "engine/scene/component_class.h"
#include "game/board/slot_rating_provider.h"
#include "game/game_module.h"
#include "game/scripts/bombs_bonus.h"
#include "game/scripts/collection_goal.h"
#include "game/scripts/combinations_goal.h"
#include "game/scripts/complete_bonus.h"
#include "game/scripts/dialogue/dialogue.h"
#include "game/scripts/dialogue/dialogue_node.h"
#include "game/scripts/dialogue/instructions.h"
#include "game/scripts/emit_bombs_node.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/helper_hand.h"
#include "game/scripts/layers_controller_node.h"
#include "game/scripts/level_complete_node.h"
#include "game/scripts/level_goal.h"
#include "game/scripts/level_goal_counter.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script.h"
#include "game/scripts/level_script_node.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/level_script_pipeline.h"
#include "game/scripts/level_stars.h"
#include "game/scripts/moves_node.h"
#include "game/scripts/star_goal.h"
#include "game/scripts/swap_help_node.h"
#include "game/scripts/wait_nodes.h"

namespace KMatchThree {
namespace {

// Puts the match-three prefix before a component's name, so the name HelperHand is registered as
// KMatchThree.Core.HelperHand. It takes exactly one parent, unlike AddDialogueClass, which takes a
// list of them.
template <class T, class Parent>
TypeBuilder<T> AddComponent(std::string_view name) {
    return AddComponentClass<T, Parent>(GameModule(), "KMatchThree.Core." + std::string(name));
}

// LevelGoal, LevelGoalWithIcon and CollectionGoal are marked abstract and serve as parents for the
// concrete goals. StarGoal and CollectionGoal name ISlotRatingProvider as a further parent; the
// two collection goals below get it through CollectionGoal.
void RegisterGoals() {
    AddCoreClass<LevelGoal, LevelExtension>("LevelGoal").Abstract();
    AddCoreClass<LevelGoalWithIcon, LevelGoal>("LevelGoalWithIcon").Abstract();
    AddCoreClass<CombinationsGoal, LevelGoalWithIcon>("CombinationsGoal");
    AddCoreClass<StarGoal, LevelGoalWithIcon, ISlotRatingProvider>("StarGoal");
    AddCoreClass<CollectionGoal, LevelGoal, ISlotRatingProvider>("CollectionGoal").Abstract();
    AddCoreClass<ColorCollectionGoal, CollectionGoal, IColored>("ColorCollectionGoal");
    AddCoreClass<ContentCollectionGoal, CollectionGoal>("ContentCollectionGoal");
    // The container and the counter are components, not goals: their parent is Behaviour, so they
    // go through AddComponent.
    AddComponent<LevelGoalContainer, Behaviour>("LevelGoalContainer");
    AddComponent<LevelGoalCounter, Behaviour>("LevelGoalCounter");
}

// The nodes that build, empty and remove the board, and the one that ends a won level.
void RegisterFlowNodes() {
    AddCoreClass<BuildLevelNode, ActionNode>("BuildLevelNode");
    AddCoreClass<ClearFieldNode, ActionNode>("ClearFieldNode");
    AddCoreClass<DestroyFieldNode, ActionNode>("DestroyFieldNode");
    // The parent is LevelScriptNode rather than ActionNode, so LevelCompleteNode is not registered
    // as an action node either.
    AddCoreClass<LevelFinalNode, LevelScriptNode>("LevelFinalNode").Abstract();
    AddCoreClass<LevelCompleteNode, LevelFinalNode>("LevelCompleteNode");
}

// The nodes that change the board while the level runs: its layers, its bombs, a lesson.
void RegisterStageNodes() {
    AddCoreClass<EmitBombsNode, ActionNode>("EmitBombsNode");
    AddCoreClass<MatchThreeSwapHelpNode, ActionNode>("MatchThreeSwapHelpNode");
    AddComponent<HelperHand, ContextedBehaviour>("HelperHand");
    AddCoreClass<LayersControllerNode, ActionNode>("LayersControllerNode");
    // A nested type is named by its outer type, a plus sign and its own name, as .NET reflection
    // writes it.
    AddCoreClass<LayersControllerNode::LayerAction, ISerializable>(
        "LayersControllerNode+LayerAction");
}

// Dialogue classes are named under Kovalt.Dialogues instead of the match-three prefix, so Dialogue
// becomes Kovalt.Dialogues.Dialogue.
template <class T, class... Parents>
TypeBuilder<T> AddDialogueClass(std::string_view name) {
    return GameModule().AddClass<T, Parents...>("Kovalt.Dialogues." + std::string(name));
}

void RegisterDialogues() {
    AddDialogueClass<Dialogue, GameEntity>("Dialogue");
    // The two dialogue components are added with their full names, since AddComponent would put
    // them under KMatchThree.Core.
    AddComponentClass<Character, ContextedBehaviour>(GameModule(), "Kovalt.Dialogues.Character");
    AddComponentClass<SpeachBubble, ContextedBehaviour>(GameModule(),
                                                        "Kovalt.Dialogues.SpeachBubble");
    AddDialogueClass<DialogueNode, ActionNode, ILocalizedLevelScriptNode>("DialogueNode");
    AddDialogueClass<Instruction, ISerializable>("Instruction").Abstract();
    // Parent of the show, hide and say instructions; the tap, hide-bubble and clear instructions
    // derive straight from Instruction.
    AddDialogueClass<CharacterInstruction, Instruction>("CharacterInstruction").Abstract();
    AddDialogueClass<TapToContinueInstruction, Instruction>("TapToContinueInstruction");
    AddDialogueClass<CharacterShowInstruction, CharacterInstruction>("CharacterShowInstruction");
    AddDialogueClass<CharacterHideInstruction, CharacterInstruction>("CharacterHideInstruction");
    AddDialogueClass<HideBubbleInstruction, Instruction>("HideBubbleInstruction");
    AddDialogueClass<ClearInstruction, Instruction>("ClearInstruction");
    AddDialogueClass<SayInstruction, CharacterInstruction>("SayInstruction");
}

} // namespace

void RegisterScripts() {
    AddCoreClass<LevelStars, ISerializable>("LevelStars");
    AddCoreClass<LevelScriptBase, NodeSystem>("LevelScriptBase");
    AddCoreClass<LevelLimitation, LevelScriptExtension>("LevelLimitation").Abstract();
    AddCoreClass<LevelMovements, LevelLimitation>("LevelMovements");
    AddComponent<LevelLimitationBody, SpaceObject>("LevelLimitationBody");
    AddCoreClass<CompleteBonus, LevelContent>("CompleteBonus").Abstract();
    AddCoreClass<BombsBonus, CompleteBonus>("BombsBonus");
    AddCoreClass<LevelScriptPipeline, GameEntity>("LevelScriptPipeline");
    RegisterGoals();
    AddCoreClass<LevelScriptOrdered, LevelScriptBase>("LevelScriptOrdered");
    AddCoreClass<LevelScriptOrderedPreviews, ISerializable>("LevelScriptOrderedPreviews");

    // Added before RegisterDialogues runs, because DialogueNode names this interface as a parent.
    AddCoreInterface<ILocalizedLevelScriptNode>("ILocalizedLevelScriptNode");
    AddCoreClass<LevelScriptNode, Node>("LevelScriptNode").Abstract();
    AddCoreClass<ActionNode, LevelScriptNode>("ActionNode");
    AddCoreClass<FieldEventNode, LevelScriptNode>("FieldEventNode");

    AddCoreClass<OnLaunchNode, LevelScriptNode>("OnLaunchNode");
    AddCoreClass<LevelStartNode, OnLaunchNode>("LevelStartNode");
    AddCoreClass<OnFieldStartNode, FieldEventNode>("OnFieldStartNode");
    AddCoreClass<WaitGoalsReachedNode, ActionNode>("WaitGoalsReachedNode");
    AddCoreClass<WaitTaskNode, ActionNode>("WaitTaskNode");
    AddCoreClass<WaitTurnNode, ActionNode>("WaitTurnNode");
    AddCoreClass<SetMovesNode, ActionNode>("SetMovesNode");
    // These helpers come last, after LevelScriptNode and ActionNode, which their nodes name as
    // parents.
    RegisterFlowNodes();
    RegisterStageNodes();
    RegisterDialogues();
}

} // namespace KMatchThree
