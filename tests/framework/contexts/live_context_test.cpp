/*
 * Checks LiveContext, a registry that owns the items added to it, with small fakes as the items.
 * Once added and initialized, an item can be found or caught by class, and killing it takes it out
 * again. The tests stress changes in the midst of such work: handlers that add and kill, an item
 * that dies while it initializes, a Kill that throws.
 */
#include "framework/contexts/live_context.h"
#include "framework/framework_module.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

struct Thing : ILiveContexted {
    explicit Thing(int kind = 0) : kind(kind) {}

    std::shared_ptr<LiveContext> Context() const override { return context.lock(); }
    void SetContext(const std::shared_ptr<LiveContext>& value) override { context = value; }
    void Initialize() override { ++initializations; }
    void Kill() override {
        if (kind < 0)
            throw Error("stubborn");
        Context()->Remove(*this);
    }
    bool EqualContent(const ILiveContexted& item) const override {
        return dynamic_cast<const Thing&>(item).kind == kind;
    }

    int kind;
    int initializations = 0;
    std::weak_ptr<LiveContext> context;
};

// As first base with a virtual function, it pushes Thing off the start of Jar. A Thing pointer and
// a Jar pointer to one object then differ, so a lookup without a proper cast fails.
struct Padding {
    virtual ~Padding() = default;
};

struct Jar : Padding, Thing {
    using Thing::Thing;
};

class LiveContextTest : public FrameworkTest {
protected:
    template <class T>
    std::shared_ptr<T> Add(int kind) {
        const auto item = std::make_shared<T>(kind);
        context->Add(item, true);
        return item;
    }

    std::shared_ptr<LiveContext> context = LiveContext::Create("Test");
};

TEST_F(LiveContextTest, FindsItemsByClassContentAndConditionWhileTheyAreKilled) {
    const auto thing = Add<Thing>(1);
    const auto first = Add<Jar>(2), second = Add<Jar>(1);
    EXPECT_FALSE(context->Add(thing, true));
    EXPECT_EQ(thing->initializations, 1);

    EXPECT_EQ(context->Get<Jar>(), first);
    // thing is the pattern, matched through EqualContent: first has kind 2 and thing is no Jar,
    // which leaves second.
    EXPECT_EQ(context->Get<Jar>({}, thing.get()), second);
    EXPECT_EQ(context->Count<Thing>([](Thing& item) { return item.kind == 1; }), 2);
    for (const auto& jar : context->GetAll<Jar>())
        jar->Kill();
    EXPECT_THAT(context->GetAll<Thing>().ToList(), testing::ElementsAre(thing));
}

TEST_F(LiveContextTest, ACatchWaitsForTheFirstItemThatItAccepts) {
    std::vector<int> offered, all;
    Add<Jar>(1);
    EXPECT_FALSE(context->Catch<Jar>([](const auto&) {}));
    context->CatchAll<Jar>([&](const auto& jar) { all.push_back(jar->kind); });
    // Jar 1 is offered at once, then 2 and 3 as they are added. Accepting 3 ends the catch, so 4
    // is not offered.
    const Routine wait = context->Catch<Jar>([&](const auto& jar) {
        offered.push_back(jar->kind);
        return jar->kind == 3;
    });

    Add<Thing>(3), Add<Jar>(2);
    EXPECT_TRUE(wait.Step());
    Add<Jar>(3), Add<Jar>(4);
    EXPECT_FALSE(wait.Step());
    EXPECT_EQ(offered, (std::vector{1, 2, 3}));
    EXPECT_EQ(all, (std::vector{1, 2, 3, 4}));
}

TEST_F(LiveContextTest, ACatcherMayAddAndKillItems) {
    int catches = 0;
    const Routine wait = context->Catch<Jar>();
    // A handler that returns nothing accepts its first item, so the jar it adds must not come back
    // to it. The limit of 5 only stops a runaway.
    std::ignore = context->Catch<Jar>([&](const auto&) {
        if (++catches < 5)
            Add<Jar>(2);
    });
    Add<Jar>(1);
    EXPECT_EQ(catches, 1);
    EXPECT_FALSE(wait.Step());

    std::vector<int> seen;
    context->CatchAll<Jar>([&](const auto& jar) {
        seen.push_back(jar->kind);
        if (jar->kind == 1) {
            // Jar 2 dies before its turn and jar 3 joins during the walk, hence 1 and 3.
            context->Get<Jar>([](Jar& other) { return other.kind == 2; })->Kill();
            Add<Jar>(3);
        }
    });
    EXPECT_EQ(seen, (std::vector{1, 3}));
}

TEST_F(LiveContextTest, AnItemThatIsKilledAsItInitializesIsNeverListed) {
    struct Dud : Thing {
        // Kill reaches for Context(), so Add must set the context before it initializes the item.
        void Initialize() override { Kill(); }
    };
    EXPECT_FALSE(context->Add(std::make_shared<Dud>(), true));
    EXPECT_FALSE(context->Contains<Dud>());
}

TEST_F(LiveContextTest, ArgumentsAreKeptByType) {
    FrameworkModule().AddClass<Thing>("Test.Thing");
    FrameworkModule().AddClass<Jar, Thing>("Test.Jar");
    const auto jar = std::make_shared<Jar>();
    // The first argument is filed under its real class Jar, not Thing, and the later Jar does not
    // replace it.
    context = LiveContext::Create("Test", std::shared_ptr<Thing>(jar), std::make_shared<Jar>());
    EXPECT_EQ(context->GetArgument<Jar>(), jar);
    EXPECT_FALSE(context->GetArgument<Thing>());

    context->SetArgument(&TypeOf<Thing>(), jar);
    EXPECT_EQ(context->GetArgument<Thing>(), jar);
    context->RemoveArgument<Thing>(*jar);
    EXPECT_TRUE(context->GetAllArguments().empty());

    // Filed under Thing by name, so a Jar is found only by the wider search that true asks for. A
    // plain Thing found that way cannot be cast.
    context->SetArgument<Thing>(jar);
    EXPECT_EQ(context->GetArgument<Jar>(true), jar);
    context->SetArgument(std::make_shared<Thing>());
    EXPECT_THROW(context->GetArgument<Jar>(true), InvalidCastError);
    EXPECT_THROW(context->SetArgument(&TypeOf<Jar>(), std::make_shared<Thing>()), ArgumentError);
    EXPECT_THROW(context->SetArgument<Jar>(nullptr), NullReferenceError);
}

TEST_F(LiveContextTest, DestroyingKillsAllItemsEvenPastOneThatThrows) {
    // Its Kill throws before it reaches Remove. That must end as one reported error and not keep
    // the jar after it alive.
    Add<Thing>(-1);
    const std::weak_ptr<Jar> jar = Add<Jar>(1);
    context->SetArgument(jar.lock());

    context->Destroy();
    EXPECT_TRUE(jar.expired());
    EXPECT_THAT(LiveContext::Contexts(), testing::Not(testing::Contains(context)));
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

} // namespace
} // namespace Kovalt
