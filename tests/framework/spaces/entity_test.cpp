/*
 * Follows entities through their life in a space: being added, enabled, disabled, removed and
 * killed, and what they let go of on the way. Probe writes each hook into a trace, so a test can
 * check the order as one string, and reference counts show whether anything still holds a dead
 * entity. The physical item tests add the body: how it is placed, follows its item, and goes back
 * to the pool or is destroyed. Most tests act on the fixture's space and run frames where a change
 * reaches the body later.
 */
#include "base/serialization/serializator.h"
#include "framework/bodies/asset_manager.h"
#include "framework/labels/ui_refresh.h"
#include "tests/support/space_fixture.h"

namespace Kovalt::SpaceTesting {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using GameEntityTest = SpaceFixture;
using PhysicalItemTest = SpaceFixture;

struct Fruit : SpacePhysicalItem, ISerializableID {
    const std::string& ID() const override { return id; }
    void SetID(std::string value) override { id = std::move(value); }

    std::string id;
};

TEST_F(GameEntityTest, IsKilledOnceAndCountsAsKilledOnlyAfterItsHooks) {
    const auto probe = Add();
    // The handler captures the pointer by reference, so it adds no owner and leaves the count at
    // the end meaningful. Detach lets the subscription live on without a handle.
    probe->onKill.Subscribe([&] { probe->Note("event"); }).Detach();
    // Every hook sees a living entity and calls Kill again. The trace still names each step once,
    // so the nested calls do nothing.
    probe->onHook = [&](const std::string&) {
        EXPECT_TRUE(probe->IsAlive());
        probe->Kill();
    };
    probe->Kill();
    probe->Kill();

    EXPECT_EQ(probe->trace, "add on off remove event kill");
    EXPECT_FALSE(Exists(probe));
    EXPECT_FALSE(space->GetContext()->Contains(*probe));
    // Only the local pointer is left: the space and its context have both let go.
    EXPECT_EQ(probe.use_count(), 1);
}

TEST_F(GameEntityTest, OutlastsItsKillWhenNobodyElseHoldsIt) {
    const std::weak_ptr<Probe> watched = Add();
    // The raw pointer is good only while the space, or the handler below, owns the probe. Nothing
    // may use it after Kill.
    Probe* const probe = watched.lock().get();
    std::string trace;
    // Copies the trace out at each hook, because the probe is gone by the time it is checked.
    probe->onHook = [&](const std::string&) { trace = probe->trace; };
    // The probe's own event holds the probe, a cycle that Kill has to break for it to expire.
    probe->onKill.Subscribe([self = watched.lock()] {}).Detach();
    probe->Kill();

    EXPECT_EQ(trace, "add on off remove kill");
    EXPECT_TRUE(watched.expired());
}

TEST_F(GameEntityTest, HooksThatThrowDoNotLeaveItHalfKilled) {
    const auto probe = Add();
    // Set after Add, so the throwing starts with the hooks of Kill. The three errors are reported
    // in order, and none stops the next step.
    probe->onHook = [](const std::string& hook) { throw Error(hook); };
    probe->Kill();

    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("off"), HasSubstr("remove"), HasSubstr("kill")));
    EXPECT_FALSE(probe->IsAlive());
    EXPECT_EQ(probe.use_count(), 1);
}

TEST_F(GameEntityTest, FindsTheSpaceToLeaveAmongItsContextsArguments) {
    const auto stray = GameEntity::New<Probe>();
    EXPECT_THROW(stray->Time(), NullReferenceError);
    // Put straight into the context, past AddItem, so the entity never hears "add" or "on". Kill
    // still finds the space through the context's arguments, and "remove" is heard.
    space->GetContext()->Add(stray, true);
    stray->Kill();
    EXPECT_EQ(stray->trace, "remove kill");
}

TEST_F(GameEntityTest, IsClickableAndRefreshedWhileItIsInASpace) {
    struct Sign : GameEntity, ICastable, IUIRefresh {
        Vector2 ClickPosition() const override { return {}; }
        bool IsAvaliableForClick(int) const override { return true; }
        bool IsVisible() const override { return true; }
        void Refresh() override { ++refreshes; }
        int refreshes = 0;
    };
    const auto sign = Add<Sign>();
    UIRefresh::Invoke();
    EXPECT_EQ(space->clickables.Cast<Sign>({}, 1), sign);

    // Removal is not death: the sign stays alive but has no space, cannot be clicked and misses
    // the second refresh, so its count stays at 1.
    space->RemoveItem(*sign);
    UIRefresh::Invoke();
    EXPECT_EQ(space->clickables.Cast<Sign>({}, 1), nullptr);
    EXPECT_EQ(sign->refreshes, 1);
    EXPECT_TRUE(sign->IsAlive());
    EXPECT_EQ(sign->GetSpace(), nullptr);
}

TEST_F(GameEntityTest, DrawsItsGeneratorFromTheMainOneOnFirstUse) {
    // A copy of the main generator, to predict what it will do. Adding the probe must not advance
    // the main one.
    KRandom expected = KRandom::Main();
    const auto probe = Add();
    EXPECT_EQ(KRandom::Main(), expected);

    // Advances the copy just as the first call of Random should advance the main generator. The
    // second call draws from the child alone, so copy and main still agree.
    KRandom child = expected.NewRandom();
    EXPECT_EQ(probe->Random().Next(), child.Next());
    EXPECT_EQ(probe->Random().Next(), child.Next());
    EXPECT_EQ(KRandom::Main(), expected);
}

TEST_F(GameEntityTest, HasTheContentOfItsOriginalAndItsLivingSiblings) {
    const auto original = Add(), first = Add(), second = Add(), stranger = Add();
    first->SetOriginal(original);
    second->SetOriginal(original);
    EXPECT_TRUE(first->EqualContent(*second));
    EXPECT_TRUE(first->EqualContent(*original));
    EXPECT_TRUE(original->EqualContent(*first));
    EXPECT_FALSE(original->EqualContent(*stranger));

    // Equality rests on the original being alive. Once it is killed, the siblings no longer match
    // each other either.
    original->Kill();
    EXPECT_FALSE(first->EqualContent(*second));
    EXPECT_FALSE(first->EqualContent(*original));
}

TEST_F(GameEntityTest, FindsItsModulesByClass) {
    struct Stem : Module {};
    struct Seeds : Module {};
    const auto probe = Add();
    const Seeds& seeds = probe->AddModule<Seeds>();
    EXPECT_EQ(probe->GetModule<Seeds>(), &seeds);
    EXPECT_EQ(probe->GetModule<Stem>(), nullptr);
    EXPECT_EQ(&seeds.Entity(), probe.get());
}

TEST_F(PhysicalItemTest, StoresOnlyWhatDiffersAndComesBackFromText) {
    // Registers the class under a name along with its bases, which the text form needs to make a
    // Fruit again.
    FrameworkModule().AddClass<Fruit, SpacePhysicalItem, ISerializableID>("Test.Fruit");
    const auto fruit = GameEntity::New<Fruit>();
    const std::string plain = Serializator::ToTextData(*fruit);
    for (const char* key : {"random", "name", "body", "size", "position", "direction"})
        EXPECT_THAT(plain, Not(HasSubstr(key)));

    fruit->name = "Ripe";
    fruit->id = "Plum";
    fruit->storageElementFlags = StorageElementFlags::DefaultElement;
    fruit->SetRandom(KRandom(42));
    fruit->SetBodyName("Jar");
    fruit->SetSize(2);
    fruit->SetPosition({1, -2});
    fruit->SetDirection(30);
    const auto copy = Clone(*fruit);
    EXPECT_EQ(copy->ToString(), "Ripe (Fruit) r42");
    EXPECT_TRUE(copy->IsDefault());
    EXPECT_EQ(std::tuple(copy->id, copy->BodyName(), copy->Size(), copy->Direction()),
              std::tuple("Plum", "Jar", 2.f, 30.f));
    EXPECT_EQ(copy->Position(), Vector2(1, -2));

    // Keys that the plain text lacks put the ID, body and size back to their defaults. The name is
    // the exception and stays "Ripe".
    Serializator::FromTextData(*copy, plain);
    EXPECT_EQ(std::tuple(copy->name, copy->id, copy->BodyName(), copy->Size()),
              std::tuple("Ripe", "", "", 1.f));
}

TEST_F(PhysicalItemTest, GetsAPlacedBodyThatFollowsIt) {
    const auto leaf = SpacePhysicalItem::New<SpacePhysicalItem>("Leaf");
    // Set before there is a body, so AddItem has to apply the place and size when it makes one.
    leaf->SetPosition({1, 2});
    leaf->SetSize(3);
    space->AddItem(leaf);
    SceneObject& body = leaf->Body()->Object();
    EXPECT_EQ(body.Parent(), space->Root().Get());
    EXPECT_EQ(body.Position(), Vector3(1, 2, 0));
    EXPECT_EQ(body.LocalScale(), Vector3(3));
    EXPECT_EQ(leaf->Body()->Item(), leaf);

    // These changes are read from the body after a frame. The direction is kept within a full
    // turn, so -90 reads as 270.
    leaf->SetPosition({4, 5});
    leaf->SetDirection(-90);
    leaf->SetEnabled(false);
    leaf->Body()->SetColorBlind(false);
    RunFrames();
    EXPECT_EQ(body.Position(), Vector3(4, 5, 0));
    EXPECT_NEAR(leaf->Direction(), 270, 1e-3);
    EXPECT_FALSE(body.IsActiveSelf());
    EXPECT_FALSE(body.Find("Dot")->IsActiveSelf());

    // The item is still disabled, and its body must have the new angle all the same.
    leaf->SetDirection(0);
    RunFrames();
    EXPECT_EQ(body.LocalAngle(), 0);

    // The handle turns false once its object is destroyed. A Leaf body is destroyed, whereas a Jar
    // goes to the pool.
    const Handle<SceneObject> watched = body;
    leaf->Kill();
    RunFrames();
    EXPECT_FALSE(watched);
}

TEST_F(PhysicalItemTest, IgnoresATinyMove) {
    const auto item = Add<SpacePhysicalItem>();
    int moves = 0;
    const auto watch = item->onChangePosition.Subscribe([&](auto&) { ++moves; });
    // Just under the threshold of 1e-5 the position does not change at all. The next move reaches
    // it and is the one that is reported.
    item->SetPosition({0.9e-5f, 0});
    EXPECT_EQ(item->Position(), Vector2(0, 0));
    item->SetPosition({1e-5f, 0});
    EXPECT_EQ(moves, 1);
}

TEST_F(PhysicalItemTest, TellsOfANewBody) {
    struct Label : Component, IOnSetBodyHandler {
        void OnSetBody(GameEntity& entity) override { owner = &entity; }
        GameEntity* owner = nullptr;
    };
    const auto item = Add<SpacePhysicalItem>("Leaf");
    const Label& label = item->Body()->Object().Child(0).AddComponent<Label>();
    int calls = 0;
    const auto watch = item->onSetBody.Subscribe([&](SpaceObject&) { ++calls; });

    // Both calls hand over the body that the item already has. Between them they raise onSetBody
    // once, and the label on a child object learns its owner.
    item->SetBody(item->Body().ToHandle());
    item->SetBody(item->Body().ToHandle());
    EXPECT_EQ(label.owner, item.get());
    EXPECT_EQ(calls, 1);
}

TEST_F(PhysicalItemTest, LivesOnWithoutABodyOfAnUnknownName) {
    const auto item = Add<SpacePhysicalItem>("Nothing");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nothing")));
    // Sizing, placing and running a frame must all cope with the missing body.
    item->SetSize(2);
    item->ApplyTransform();
    RunFrames();
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_FALSE(item->Body());
}

TEST_F(PhysicalItemTest, LeavesItsPooledBodyToTheNextOwner) {
    const auto first = Add<SpacePhysicalItem>("Jar");
    const Handle<SpaceObject> body = first->Body().ToHandle();
    space->RemoveItem(*first);
    EXPECT_TRUE(body->IsPooled());

    const auto second = Add<SpacePhysicalItem>("Jar");
    // The first item has given its body back, so neither its new size nor its death may touch the
    // body that the second now owns. The scale therefore stays 1.
    first->SetSize(5);
    first->Kill();
    EXPECT_EQ(second->Body().ToHandle(), body);
    EXPECT_EQ(body->Object().LocalScale(), Vector3(1));
}

TEST_F(PhysicalItemTest, ABodyThatIsTakenAgainWhileItsSpaceDiesIsSpared) {
    Lease<JarBody> taken;
    const auto watch = Add<SpacePhysicalItem>("Jar")->onKill.Subscribe(
        [&] { taken = AssetManager::Emit<JarBody>("Jar", LiveContext::GlobalContext()); });
    space->Destroy();
    EXPECT_TRUE(taken);
}

} // namespace
} // namespace Kovalt::SpaceTesting
