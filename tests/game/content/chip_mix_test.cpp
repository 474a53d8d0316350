/*
 * Checks how a mix of two chips chooses its leader, when it acts within a turn, how it ends or
 * fails, and how recipes for mixes compare and are stored. The helper chips and mixes record the
 * calls they get, and the fixture registers them, places them in the bottom row and adds a mix to
 * the field as the last step of making it. Leadership is settled by then, but acting waits for the
 * matching, so tests that need it start the mode, settle, place chips, make the mix and then call
 * OnNextTurn.
 */
#include "../gameplay/turn_loop_fixture.h"
#include "base/utilities/log.h"
#include "engine/assets/asset_library.h"
#include "engine/core/errors.h"
#include "engine/scene/object_template.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/score.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_providers.h"

#include <unordered_set>

namespace KMatchThree::GameplayTesting {
namespace {

using testing::ElementsAre;

// A chip that mixes itself: it writes down what the mix asks of it, and its own mix lasts for as
// long as the test holds it.
struct Jar : WhiteChip, IMixableChip {
    int MixPriority() const override { return priority; }
    void SetMixPriority(int value) override { priority = value; }
    void PrepareMixWith(const std::shared_ptr<Chip>& secondChip) override {
        preparedWith = secondChip;
    }
    Routine MixLogic() override {
        // Counted before the first wait, so a test can see that the logic has begun while hold
        // still keeps it running. With hold false the routine ends in its first step.
        ++mixes;
        while (hold)
            co_yield NextStep;
    }

    int priority = 0;
    std::shared_ptr<Chip> preparedWith;
    int mixes = 0;
    bool hold = false;
};

// A chip that does not.
struct Pip : WhiteChip {};

// One that does not either, and has a colour.
struct Currant : WhiteChip, IColored {
    // The interface and the content base share one stored colour. The qualified call matters:
    // without it the override would call itself.
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }
};

// A mix of its own kind, which takes the colour of its chips and writes down what it did.
struct Stir : ChipMix {
    void Prepare(const std::shared_ptr<Chip>& centerChip,
                 const std::shared_ptr<Chip>& secondChip) override {
        // The colour is taken while the mix is prepared, before any effect exists, so the effect
        // can already be created in it.
        ApplyColor(*centerChip, *secondChip);
    }
    Routine Logic() override {
        ++acts;
        co_return;
    }
    void OnCreateEffect(Effect& effect) override {
        // Shares ownership of the effect, so a test can still look at its position and callbacks
        // after the mix has ended.
        created = std::static_pointer_cast<Effect>(effect.shared_from_this());
    }

    int acts = 0;
    std::shared_ptr<Effect> created;
};

// A mix that fails as its effect comes out, once it holds its ticket.
struct Spill : Stir {
    // Throws before Logic is reached, so acts stays 0 for a mix that fails here.
    void OnCreateEffect(Effect& /*effect*/) override { throw Error("Spilt"); }
};

// Keeps the texts of the errors logged.
struct ErrorNotes : KDebug::ILogger {
    void OnLogMessage(const KDebug::IMessage& message) override {
        // Only error messages pass the cast; warnings and plain messages are dropped.
        if (dynamic_cast<const KDebug::ErrorMessage*>(&message))
            errors.push_back(message.Head());
    }

    std::vector<std::string> errors;
};

class ChipMixes : public TurnLoop {
protected:
    ChipMixes() {
        GameModule().AddClass<Jar, WhiteChip, IMixableChip>("Test.Jar");
        GameModule().AddClass<Pip, WhiteChip>("Test.Pip");
        GameModule().AddClass<Currant, WhiteChip, IColored>("Test.Currant");
        GameModule().AddClass<Stir, ChipMix>("Test.Stir");
        GameModule().AddClass<Spill, Stir>("Test.Spill");
        // Gives the name Swirl a template, which a mix can then use as its effectName.
        AddFile("bodies/mixes.yaml", "Swirl: {EffectBody: {}}");
        AssetLibrary::Instance().DeclareEntries<ObjectTemplate>(
            AssetLibrary::ReadDocument("bodies/mixes.yaml"));
        space->AddItem(score);
    }

    // A chip of the kind in the cell of the bottom row, in place of the bead there.
    template <class C>
    std::shared_ptr<C> Put(int x, int reward = 0, int priority = 0) {
        // Cells are looked up with at, so an x outside the built row throws instead of giving an
        // empty slot.
        auto chip = std::make_shared<C>();
        chip->SetScoreReward(reward);
        // Decided at compile time because the other chip kinds have no priority member; for them
        // the argument is ignored.
        if constexpr (std::is_same_v<C, Jar>)
            chip->priority = priority;
        const auto slot = field->GetSlots()->all.at({x, 0});
        if (const auto bead = slot->GetCurrentContent())
            bead->Kill();
        field->AddContent(chip);
        slot->AddContent(chip);
        return chip;
    }

    // Mixes the two chips as a gameplay mode does, the first as the centre.
    template <class M = MixableChipMix>
    std::shared_ptr<M> Mix(const std::shared_ptr<Chip>& centre, const std::shared_ptr<Chip>& other,
                           const std::string& effectName = {}) {
        auto mix = std::make_shared<M>();
        mix->effectName = effectName;
        mix->SetPosition(centre->Position());
        // Read before the mix enters the field: if the second chip leads, the centre is the one
        // that loses its slot, and this would then give null.
        mix->slot = centre->GetSlotModule()->Slot();
        // The chips must be set before AddContent, since a mix that enters the field with fewer
        // than two ends at once.
        mix->SetChips(centre, other);
        ++mode->matchDate;
        field->AddContent(mix);
        return mix;
    }

    // One score serves the whole test, even when it builds several fields, so its value adds up
    // from case to case.
    std::shared_ptr<Score> score = std::make_shared<Score>();
};

TEST_F(ChipMixes, LetTheMixableChipOfLowerPriorityLeadAndTheSecondOneOnATie) {
    struct Case {
        bool firstMixable;
        int firstPriority;
        bool secondMixable;
        int secondPriority;
        bool firstLeads;
    };
    // The lower number leads: 1 against 2 gives the first chip, 2 against 1 the second, and 2
    // against 2 the second. Against a chip that cannot mix, priority plays no part: 5 still leads
    // although the other side has 0.
    const std::vector<Case> cases{
        {true, 1, true, 2, true},  {true, 2, true, 1, false},  {true, 2, true, 2, false},
        {true, 5, false, 0, true}, {false, 0, true, 5, false},
    };
    for (const Case& c : cases) {
        Build({0, 1});
        // The return type is spelled out because the two branches return pointers to different
        // kinds. The rewards differ, 10 and 11, so the expected 21 cannot come from counting one
        // chip twice.
        const auto make = [this](int x, bool mixable, int priority) -> std::shared_ptr<Chip> {
            if (mixable)
                return Put<Jar>(x, 10 + x, priority);
            return Put<Pip>(x, 10 + x);
        };
        const auto first = make(0, c.firstMixable, c.firstPriority);
        const auto second = make(1, c.secondMixable, c.secondPriority);
        const int before = score->Value();
        const auto mix = Mix(first, second);
        const auto& [leader, other] =
            c.firstLeads ? std::pair(first, second) : std::pair(second, first);
        EXPECT_EQ(mix->center, leader);
        EXPECT_EQ(mix->second, other);
        // The cast gives null for a Pip, but in each case above the leader is a Jar.
        EXPECT_EQ(std::dynamic_pointer_cast<Jar>(leader)->preparedWith, other);
        EXPECT_TRUE(first->IsDestroyed() && second->IsDestroyed()) << "no hit reaches them now";
        EXPECT_EQ(score->Value() - before, 10 + 11);
        EXPECT_EQ(other->GetSlotModule()->Slot(), nullptr) << "the other chip leaves at once";
        EXPECT_NE(leader->GetSlotModule()->Slot(), nullptr);
        // Clears the field away before the next case builds its own.
        field->Kill();
    }
}

TEST_F(ChipMixes, OfTwoChipsThatCannotMixLogAndKillBothWhenItEnds) {
    Build({0, 1});
    mode->Start();
    ASSERT_TRUE(Settle());
    const auto first = Put<Pip>(0, 10);
    const auto second = Put<Pip>(1, 10);
    const auto notes = std::make_shared<ErrorNotes>();
    // Listens only while the mix is made, so the list holds just what making it logs.
    KDebug::Log::AddLogger(notes);
    const auto mix = Mix(first, second);
    KDebug::Log::RemoveLogger(notes);
    EXPECT_THAT(notes->errors,
                ElementsAre("At least one of the chips must be mixable with the second one"));
    // The error is logged, not thrown, and the chips stay unhit and unscored until the matching
    // ends the mix.
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(score->Value(), 0);

    mode->OnNextTurn();
    ASSERT_TRUE(StepUntil([&] { return !mix->IsAlive(); }));
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(second->IsAlive());
}

TEST_F(ChipMixes, WithoutTwoChipsEndAtOnce) {
    Build({0, 1});
    const auto chip = Put<Jar>(0);
    for (const auto& chips : std::vector<std::vector<std::shared_ptr<Chip>>>{{}, {chip}}) {
        auto mix = std::make_shared<MixableChipMix>();
        // Filled in directly because SetChips takes two chips, and the cases here are none and
        // one.
        mix->mixedChips = chips;
        field->AddContent(mix);
        EXPECT_FALSE(mix->IsAlive()) << chips.size();
        EXPECT_EQ(chip->mixes, 0);
    }
}

TEST_F(ChipMixes, ActInTheTurnsMatchingAndHoldItUntilTheyEnd) {
    Build({0, 1, 2});
    mode->Start();
    ASSERT_TRUE(Settle());
    const auto centre = Put<Jar>(0);
    const auto other = Put<Jar>(1);
    // Both priorities are 0, so this second chip leads and its logic is the one that keeps the mix
    // going.
    other->hold = true;
    // Made during the swap, it waits for the move's matching.
    const auto mix = Mix(centre, other);
    Step(10);
    EXPECT_EQ(mix->center, other) << "on a tie the second chip leads";
    EXPECT_EQ(other->mixes, 0);

    // Forgets the tasks of the first settling, so the lists below start with this turn.
    tasks.clear();
    mode->OnNextTurn();
    ASSERT_TRUE(StepUntil([&] { return other->mixes == 1; }));
    Step(10);
    EXPECT_THAT(tasks, ElementsAre("MatchingTask"));
    // The mix's ticket is what keeps the pool filled, and the matching cannot end before it is
    // given back.
    EXPECT_FALSE(MatchingPool::Get(*field->GetContext())->IsEmpty());
    EXPECT_TRUE(mix->IsAlive());

    other->hold = false;
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(mix->IsAlive());
    EXPECT_FALSE(other->IsAlive());
    EXPECT_FALSE(centre->IsAlive());
    EXPECT_THAT(tasks, ElementsAre("MatchingTask", "GravityTask", "MatchingTask", "ReactionTask",
                                   "WaitTask"));

    // One made while the matching runs starts acting in its next step.
    mode->holdMatching = true;
    mode->matches.push_back({2});
    mode->OnNextTurn();
    // Waits until the matching is really under way; a mix made earlier would only repeat the case
    // above.
    ASSERT_TRUE(StepUntil([&] { return MatchingPool::Get(*field->GetContext())->IsDirty(); }));
    const auto late = Put<Jar>(0);
    const auto lateOther = Put<Jar>(1);
    Mix(late, lateOther);
    EXPECT_EQ(lateOther->mixes, 0);
    Step();
    EXPECT_EQ(lateOther->mixes, 1);
    // Must be released before settling, or the turn could not finish.
    mode->holdMatching = false;
    EXPECT_TRUE(Settle());
}

TEST_F(ChipMixes, GiveTheirTicketBackWhenTheyFail) {
    Build({0, 1});
    mode->Start();
    ASSERT_TRUE(Settle());
    // Pips will do, as Stir prepares itself from colours alone and asks for no mixable chip. The
    // effect name is needed: without an effect OnCreateEffect is not called and nothing fails.
    const auto mix = Mix<Spill>(Put<Pip>(0), Put<Pip>(1), "Swirl");
    mode->OnNextTurn();
    std::vector<std::string> errors;
    ASSERT_TRUE(StepUntil([&] {
        // Stored outside the lambda so that the texts found in the last step are still there for
        // the checks below.
        errors = TakeErrors();
        return !errors.empty();
    }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Spilt"), std::string::npos) << errors[0];
    EXPECT_EQ(mix->acts, 0);
    EXPECT_TRUE(Settle()) << "the matching does not wait for it for ever";
    EXPECT_TRUE(MatchingPool::Get(*field->GetContext())->IsEmpty());
}

TEST_F(ChipMixes, ShowTheirEffectInTheirColourWhenTheyStartActingAndActWithoutOne) {
    for (const std::string name : {"Swirl", ""}) {
        Build({0, 1});
        mode->Start();
        ASSERT_TRUE(Settle());
        const auto centre = Put<Currant>(0);
        const auto other = Put<Currant>(1);
        // The centre has no colour, so the mix has to take colour 3 from the other chip, which the
        // effect's callback must then carry.
        centre->SetColorInfo(ItemColorInfo::None);
        other->SetColorInfo(ItemColorInfo::ByID(3));
        const auto mix = Mix<Stir>(centre, other, name);
        Step(5);
        EXPECT_EQ(mix->created, nullptr) << "not before the turn's matching";

        mode->OnNextTurn();
        ASSERT_TRUE(StepUntil([&] { return !mix->IsAlive(); }));
        // The logic runs once with or without an effect.
        EXPECT_EQ(mix->acts, 1) << name;
        if (name.empty()) {
            EXPECT_EQ(mix->created, nullptr);
        } else {
            ASSERT_NE(mix->created, nullptr);
            EXPECT_EQ(mix->created->Position(), mix->Position());
            EXPECT_EQ(
                FindEffectCallback<RepaintEffectLogicProvider::Callback>(*mix->created->Callbacks())
                    .colorInfo,
                ItemColorInfo::ByID(3));
        }
        field->Kill();
    }
}

TEST_F(ChipMixes, TakeTheFirstKnownColourOfTheirChips) {
    Build({0, 1});
    const ItemColorInfo three = ItemColorInfo::ByID(3);
    // The first colour that is neither None nor Universal wins, so Universal with 3 gives 3. If
    // both chips fail that test, as with None and Universal, the result is Unknown.
    const std::vector<std::tuple<ItemColorInfo, ItemColorInfo, ItemColorInfo>> cases{
        {ItemColorInfo::None, three, three},
        {ItemColorInfo::ByID(1), three, ItemColorInfo::ByID(1)},
        {ItemColorInfo::Universal, three, three},
        // A colour still to be chosen counts as known.
        {ItemColorInfo::Unknown, three, ItemColorInfo::Unknown},
        {ItemColorInfo::None, ItemColorInfo::Universal, ItemColorInfo::Unknown},
    };
    const auto first = Put<Currant>(0);
    const auto second = Put<Currant>(1);
    // Never added to a field: ApplyColor needs only the two chips.
    MixableChipMix mix;
    for (const auto& [a, b, expected] : cases) {
        first->SetColorInfo(a);
        second->SetColorInfo(b);
        mix.ApplyColor(*first, *second);
        EXPECT_EQ(mix.colorInfo, expected) << a.ToString() << " " << b.ToString();
    }
    // A chip without a colour of the palette has none, whatever its content holds.
    const auto plain = Put<Pip>(0);
    // Pip does not implement IColored, so its stored colour 1 is passed over and the second chip's
    // 3 is taken.
    plain->SetColorInfo(ItemColorInfo::ByID(1));
    second->SetColorInfo(three);
    mix.ApplyColor(*plain, *second);
    EXPECT_EQ(mix.colorInfo, ItemColorInfo::ByID(3));
}

TEST_F(ChipMixes, RecipesMatchTheirChipsInEitherOrderWhateverTheyMake) {
    ChipMixRecipe recipe;
    recipe.firstChip = "A";
    recipe.secondChip = "B";
    recipe.mix = "Blast";
    EXPECT_TRUE(recipe.Equals("A", "B"));
    EXPECT_TRUE(recipe.Equals("B", "A"));
    EXPECT_FALSE(recipe.Equals("A", "A"));
    EXPECT_FALSE(recipe.Equals("B", "C"));

    ChipMixRecipe mirror;
    mirror.firstChip = "B";
    mirror.secondChip = "A";
    mirror.mix = "Jump";
    EXPECT_EQ(recipe, mirror);
    // Equal recipes must hash alike whichever chip is named first, or a hashed lookup would miss
    // the mirrored one.
    EXPECT_EQ(recipe.GetHashCode(), mirror.GetHashCode());
    mirror.secondChip = "C";
    EXPECT_NE(recipe, mirror);

    const auto stored = Serializator::FromTextData<ChipMixRecipe>(Serializator::ToRaw(&recipe));
    ASSERT_NE(stored, nullptr);
    // Compared member by member, because recipe equality ignores both the order of the chips and
    // the mix.
    EXPECT_EQ(std::tuple(stored->firstChip, stored->secondChip, stored->mix),
              std::tuple("A", "B", "Blast"));
    // The stored keys are first and second, not the member names, so renaming the keys would break
    // data already written.
    const auto read = Serializator::FromTextData<ChipMixRecipe>(
        "{type: KMatchThree.Core.ChipMixRecipe, first: X, second: Y, mix: Z}");
    EXPECT_EQ(std::tuple(read->firstChip, read->secondChip, read->mix), std::tuple("X", "Y", "Z"));
}

} // namespace
} // namespace KMatchThree::GameplayTesting
