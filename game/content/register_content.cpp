/*
 * Registers the game's content classes, each with a string name, its bases and, where needed,
 * marks for its order or tag among slot contents. RegisterContent is the single entry point and
 * calls one function per family. The sequence matters to a reader adding classes: wherever a base
 * or interface is registered here, that happens before the classes that list it, both within a
 * function and across them. Core classes and interfaces go through AddCoreClass and
 * AddCoreInterface, while scene components go through AddComponentClass with the game module and a
 * longer, prefixed name.
 */
#include "game/content/register_content.h"

#include "engine/scene/component_class.h"
#include "game/board/level_extension.h"
#include "game/content/block.h"
#include "game/content/bomb.h"
#include "game/content/booster.h"
#include "game/content/chip.h"
#include "game/content/chip_generator.h"
#include "game/content/chip_limiter.h"
#include "game/content/chip_mix.h"
#include "game/content/explosion_mix.h"
#include "game/content/extended_chip_generator.h"
#include "game/content/field_booster.h"
#include "game/content/ingredient.h"
#include "game/content/jelly.h"
#include "game/content/jumping_bomb.h"
#include "game/content/jumping_mix.h"
#include "game/content/ladybird.h"
#include "game/content/level_booster.h"
#include "game/content/line_explosion_mix.h"
#include "game/content/lined_bomb.h"
#include "game/content/lollipop_booster.h"
#include "game/content/node_bomb.h"
#include "game/content/shuffle_booster.h"
#include "game/content/slot_modifier.h"
#include "game/content/teleport.h"
#include "game/content/virus.h"
#include "game/game_module.h"
#include "game/gameplay/chip_physic.h"

namespace KMatchThree::inline Core {
namespace {

// The strings are written out separately from the C++ names, so renaming a class does not change
// the name it is registered under.
void RegisterBlocks() {
    AddCoreInterface<IChipContainerBlock>("IChipContainerBlock");
    // The order mark sits on the abstract root of the family and is not repeated on the blocks
    // registered below it.
    AddCoreClass<Block, SlotContent, IBlocking>("Block").Abstract().Mark(
        BaseContentOrderAttribute(BaseContentOrder::block));
    AddCoreClass<BigBlock, Block, IBigSlotContent>("BigBlock").Abstract();
    AddCoreClass<BigSimpleBlock, BigBlock, INearHitDestroyable>("BigSimpleBlock");
    AddCoreClass<LayoutBlock, Block>("LayoutBlock");
    AddCoreClass<SimpleBlock, Block, ILayered, INearHitDestroyable, ILineBreaker>("SimpleBlock");
}

// The interfaces come first because the chips below list them as bases.
void RegisterChips() {
    AddCoreInterface<IShuffled>("IShuffled");
    AddCoreInterface<IDefaultSlotContent>("IDefaultSlotContent");
    AddCoreInterface<IContentWithOverlay>("IContentWithOverlay");
    AddCoreClass<Chip, SlotContent, IPushable>("Chip").Abstract().Mark(
        BaseContentOrderAttribute(BaseContentOrder::chip));
    // SimpleChip and CoconutCandy get IDestroyable and IShuffled through this class. BlockChip
    // hangs directly from Chip and is therefore registered with neither.
    AddCoreClass<WhiteChip, Chip, IDestroyable, IShuffled>("WhiteChip").Abstract();
    AddCoreClass<SimpleChip, WhiteChip, IColored, IDefaultSlotContent, IContentWithOverlay>(
        "SimpleChip");
    AddCoreClass<CoconutCandy, WhiteChip, IColored>("CoconutCandy");
    AddCoreClass<BlockChip, Chip, INearHitDestroyable, ILineBreaker>("BlockChip");
}

void RegisterBombs() {
    // The colour interface is left to the concrete bombs, because some have no colour of their
    // own: NodeBomb also descends from this class and is registered without IColored.
    AddCoreClass<BombChipBase, Chip, IDestroyable>("BombChipBase").Abstract();
    AddCoreClass<Bomb, BombChipBase, IColored>("Bomb");
}

// IMixableChip and ChipMix are listed as bases by the jumping, node and line families, so this
// function runs ahead of all three.
void RegisterMixes() {
    AddCoreClass<ChipMixRecipe, ISerializable>("ChipMixRecipe");
    AddCoreInterface<IMixableChip>("IMixableChip");
    AddCoreClass<ChipMix, LevelContent>("ChipMix").Abstract();
    AddCoreClass<MixableChipMix, ChipMix>("MixableChipMix");
}

void RegisterJumpingBombs() {
    AddCoreClass<JumpingBomb, BombChipBase, IMixableChip>("JumpingBomb");
    AddCoreClass<JumpingColoredBomb, JumpingBomb, IColored>("JumpingColoredBomb");
    // A nested class is registered under its outer class's name and its own, joined by a plus
    // sign. This one is a GameEntity, not a slot content like the bomb around it.
    AddCoreClass<JumpingBomb::SlotRating, GameEntity, ISlotRatingProvider>(
        "JumpingBomb+SlotRating");
    AddCoreClass<JumpingMix, ChipMix>("JumpingMix");
}

// The template arguments repeat by hand the bases declared in the header: a base added to a class
// there has to be added here too. ColorNodeBomb lists IColored but not IMixableChip, which reaches
// it through NodeBomb.
void RegisterNodeBombs() {
    // Abstract since it leaves GetNodeTargets and OnReachedTheTarget pure virtual, so no object of
    // exactly this class can exist. NodeBomb is concrete even though another class derives from
    // it.
    AddCoreClass<NodeBombBase, BombChipBase>("NodeBombBase").Abstract();
    AddCoreClass<NodeBomb, NodeBombBase, IMixableChip>("NodeBomb");
    AddCoreClass<ColorNodeBomb, NodeBomb, IColored>("ColorNodeBomb");
}

void RegisterLineBombs() {
    AddCoreClass<LinedBomb, BombChipBase, IColored>("LinedBomb");
    AddCoreClass<ExplosionMix, ChipMix>("ExplosionMix");
    AddCoreClass<LineExplosionMix, ChipMix>("LineExplosionMix");
}

// The tags whose first number is 15 differ in the second: 0 and 2 are given here and 1 in
// RegisterFlow. Anyone adding another must look in both places to see which pairs are taken.
void RegisterGenerators() {
    AddCoreClass<ChipGenerator, SlotContent>("ChipGenerator")
        .Abstract()
        .Mark(BaseContentOrderAttribute(BaseContentOrder::chipGenerator));
    AddCoreClass<ChipGeneratorController, LevelContent>("ChipGeneratorController");
    // It lies among the modifiers of its cell.
    AddCoreClass<ChipGeneratorCharge, SlotContent>("ChipGeneratorCharge")
        .Mark(BaseContentOrderAttribute(BaseContentOrder::slotModifier))
        .Mark(SlotTagAttribute(15, 2));
    AddCoreClass<DefaultChipGenerator, ChipGenerator, IDefaultSlotContent>("DefaultChipGenerator")
        .Mark(SlotTagAttribute(15, 0));
    AddComponentClass<ChipGeneratorBody, SpaceObject>(GameModule(),
                                                      "KMatchThree.Core.ChipGeneratorBody");
}

void RegisterModifiers() {
    // Jelly, IngredientTarget and Teleport derive from this class too, though they are registered
    // in later functions, so this one has to stay ahead of them.
    AddCoreClass<SlotModifier, SlotContent>("SlotModifier")
        .Abstract()
        .Mark(BaseContentOrderAttribute(BaseContentOrder::slotModifier));
    AddCoreClass<SimpleModifier, SlotModifier, ILayered>("SimpleModifier");
    AddCoreClass<SlotTag, SlotModifier>("SlotTag").Mark(SlotTagAttribute(14, 4));
}

// Mixes two lines of descent: Jelly and IngredientTarget are slot modifiers, whereas Ingredient,
// Ladybird and Virus are chips, the last by way of BlockChip.
void RegisterObstacles() {
    AddCoreClass<Jelly, SlotModifier, ILayered>("Jelly");
    AddCoreClass<Ingredient, Chip, IDestroyable>("Ingredient");
    AddCoreClass<IngredientTarget, SlotModifier>("IngredientTarget");
    AddCoreClass<IngredientTarget::IngredientTargetReaction, Reaction>(
        "IngredientTarget+IngredientTargetReaction");
    AddCoreClass<Ladybird, Ingredient>("Ladybird");
    AddCoreClass<Ladybird::LadybirdMoveReaction, Reaction>("Ladybird+LadybirdMoveReaction");
    AddCoreClass<Virus, BlockChip>("Virus");
    AddCoreClass<VirusReaction, Reaction>("VirusReaction");
}

// Generators that choose by weight, the caps on what they make, and teleports.
void RegisterFlow() {
    AddCoreClass<ExtendedChipGenerator, ChipGenerator>("ExtendedChipGenerator")
        .Mark(SlotTagAttribute(15, 1));
    AddCoreClass<ExtendedChipGenerator::ECGCase, ISerializable>("ExtendedChipGenerator+ECGCase");
    AddCoreClass<ECGCasesVariable, ContentInfoVariable>("ECGCasesVariable");
    AddCoreClass<ChipLimiter, LevelExtension>("ChipLimiter");
    AddCoreClass<Teleport, SlotModifier>("Teleport").Mark(SlotTagAttribute(11, 5));
}

void RegisterPhysics() {
    // A plain serializable value rather than a content: NodeBombBase, for one, keeps it as a field
    // for the push at its targets.
    AddCoreClass<ExplosionParameters, ISerializable>("ExplosionParameters");
    AddCoreClass<ChipPhysic, LevelContent>("ChipPhysic").Abstract();
    AddCoreClass<StraightChipPhysic, ChipPhysic>("StraightChipPhysic");
    AddCoreClass<RealisticChipPhysic, ChipPhysic>("RealisticChipPhysic");
}

void RegisterBoosters() {
    // The common root of level and field boosters, which is why RegisterFieldBoosters is called
    // after this function.
    AddCoreClass<Booster, LevelContent>("Booster").Abstract();
    AddComponentClass<BoosterButton, VirtualizedScrollItemBody>(GameModule(),
                                                                "KMatchThree.Core.BoosterButton");
    AddComponentClass<BoosterAnimationBody, SpaceObject>(GameModule(),
                                                         "KMatchThree.Core.BoosterAnimationBody");
    AddCoreClass<LevelBooster, Booster>("LevelBooster").Abstract();
    AddCoreClass<BombsBooster, LevelBooster>("BombsBooster");
    AddCoreClass<LevelBoosterSetBase, LevelScriptExtension>("LevelBoosterSetBase").Abstract();
    AddCoreClass<LevelBoosterSetAll, LevelBoosterSetBase>("LevelBoosterSetAll");
    AddCoreClass<LevelBoosterSet, LevelBoosterSetBase>("LevelBoosterSet");
}

// The boosters used on the board, their panel and the sets that offer them.
void RegisterFieldBoosters() {
    AddCoreClass<FieldBooster, Booster>("FieldBooster").Abstract();
    // Both boosters that work through a chosen slot hang from this class, including
    // ShuffleBooster, whose logic then ignores which slot it was.
    AddCoreClass<FieldBoosterSlotBased, FieldBooster>("FieldBoosterSlotBased").Abstract();
    AddCoreClass<LollipopBooster, FieldBoosterSlotBased>("LollipopBooster");
    AddCoreClass<ShuffleBooster, FieldBoosterSlotBased>("ShuffleBooster");
    AddCoreClass<FieldBoosterSetBase, LevelExtension>("FieldBoosterSetBase").Abstract();
    AddCoreClass<FieldBoosterSetAll, FieldBoosterSetBase>("FieldBoosterSetAll");
    AddCoreClass<FieldBoosterSet, FieldBoosterSetBase>("FieldBoosterSet");
    AddComponentClass<FieldBoosterUI, Behaviour>(GameModule(), "KMatchThree.Core.FieldBoosterUI");
}

} // namespace

// A new family belongs after the functions that register its bases; for example, RegisterNodeBombs
// follows RegisterBombs for BombChipBase and RegisterMixes for IMixableChip.
void RegisterContent() {
    RegisterBlocks();
    RegisterChips();
    RegisterBombs();
    RegisterMixes();
    RegisterJumpingBombs();
    RegisterNodeBombs();
    RegisterLineBombs();
    RegisterGenerators();
    RegisterModifiers();
    RegisterObstacles();
    RegisterFlow();
    RegisterPhysics();
    RegisterBoosters();
    RegisterFieldBoosters();
}

} // namespace KMatchThree::inline Core
