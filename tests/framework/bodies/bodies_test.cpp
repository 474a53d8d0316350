#include "engine/animation/animation_clip.h"
#include "engine/scene/component_class.h"
#include "framework/bodies/asset_manager.h"
#include "framework/framework_module.h"
#include "framework/labels/ui_refresh.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using AssetManager::Emit;
using testing::ElementsAre;
using testing::HasSubstr;

struct Plain : ContextedBehaviour, IUIRefresh {
    void Initialize() override {
        ContextedBehaviour::Initialize();
        log += 'I';
    }
    void OnKill() override { log += 'K'; }
    bool IsVisible() const override { return true; }
    void Refresh() override {}

    std::string log;
};

struct Pooled : Plain, IReserved {
    void Rollout() override { log += 'R'; }
};

class CatalogueTest : public FrameworkTest {
protected:
    CatalogueTest() {
        AddComponentClass<Plain, ContextedBehaviour>(FrameworkModule(), "Test.Plain");
        AddComponentClass<Pooled, Plain>(FrameworkModule(), "Test.Pooled");
        AddFile("bodies/Test.yaml", R"(
Bare: {active: false}
Stone: {Plain: {}}
Pear: {Pooled: {}}
Plum: {Pooled: {}})");
    }

    static Pooled& Source(std::string_view name) {
        return *AssetManager::GetTemplate<Pooled>(name);
    }
};

class BodiesTest : public CatalogueTest {
protected:
    BodiesTest() { Launch("Placed: {active: false, Plain: {}}"); }

    std::shared_ptr<LiveContext> first = LiveContext::Create("First");
    std::shared_ptr<LiveContext> second = LiveContext::Create("Second");
};

// A lookup that went further than it had to would report the faulty entries.
TEST_F(CatalogueTest, LookupsLoadNoMoreThanTheyNeed) {
    AddFile("bodies/Faulty.yaml", "Faulty: {NoSuchClass: {}}");
    AddFile("clips/Test.yaml", "{Short: {length: 1}, Long: {length: 2}, Faulty: {oops: 1}}");
    // No frame runs, because a later step of the launch looks at every template.
    Start();

    EXPECT_EQ(AssetManager::GetTemplate<Pooled>()->Object().name, "Pear");
    EXPECT_FALSE(AssetManager::GetTemplate<Pooled>("Stone"));
    EXPECT_FALSE(AssetManager::GetTemplate(""));
    EXPECT_EQ(AssetManager::GetTemplate(*ComponentClass::Find("Plain"), "Plum").Get(),
              &Source("Plum"));
    const auto isLong = [](const AnimationClip& clip) { return clip.Length() > 1; };
    EXPECT_EQ(AssetManager::GetAsset<AnimationClip>(isLong), AssetManager::GetAsset("Long"));
    EXPECT_FALSE(AssetManager::GetAsset<AnimationClip>("Pear"));

    EXPECT_TRUE(AssetManager::Create(AssetManager::HashOf("Bare"))->IsActiveInHierarchy());
    const Handle<Plain> created = AssetManager::Create<Plain>();
    EXPECT_EQ(created->Object().name, "Stone");
    EXPECT_FALSE(created->Context() || created->IsInitialized());

    EXPECT_FALSE(Emit<Pooled>("Stone"));
    EXPECT_FALSE(Emit<Pooled>("Fig"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Stone'"), HasSubstr("'Fig'")));
}

TEST_F(BodiesTest, AKilledBodyServesTheNextEmitOfItsTemplateAndEndsItsLease) {
    const Handle<Pooled> plum = Emit<Pooled>("Plum", first);
    const Handle<Pooled> older = Emit<Pooled>("Pear", first);
    const Handle<Pooled> newer = Emit<Pooled>("Pear", first);
    const Lease<Plain> lease = older;
    older->Object().SetLocalPosition({1, 2, 0});
    EXPECT_EQ(lease.Get(), older.Get());

    first->Destroy();
    older->Kill();
    RunFrames();
    EXPECT_EQ(Reserve::Count(), 3u);
    EXPECT_EQ(older->Object().Parent(), &Reserve::Root());
    EXPECT_EQ(older->Object().LocalPosition(), Vector3());
    EXPECT_FALSE(older->IsActive() || first->Contains(*older) || lease);

    EXPECT_EQ(Emit<Pooled>("Pear", second), older);
    EXPECT_TRUE(older->IsActive() && !older->Object().Parent() && second->Contains(*older));
    EXPECT_EQ(older->log, "IKRKI");
    EXPECT_THROW(lease->Kill(), NullReferenceError);

    // Without a context a pooled body joins none, and a new one joins the global context.
    EXPECT_EQ(Emit<Pooled>(), plum);
    EXPECT_EQ(plum->log, "IKR");
    EXPECT_EQ(Emit<Pooled>("Plum")->Context(), LiveContext::GlobalContext());
    EXPECT_EQ(LiveContext::GlobalContext()->Count<Pooled>(), 1);
    EXPECT_EQ(Reserve::Take<Pooled>(*older), newer);
}

TEST_F(BodiesTest, AReferenceLeadsToItsTemplate) {
    Emit<Pooled>("Pear")->Kill();
    const Handle<Pooled> plum = Emit<Pooled>(Source("Plum"), first);
    const Handle<Pooled> twin = Emit<Pooled>(plum, first);
    const Handle<Pooled> pear = Emit<Pooled>(Handle<Pooled>(), first);
    EXPECT_EQ(twin->Object().name, "Plum");
    EXPECT_EQ(pear->log, "IKRI");
    EXPECT_TRUE(plum->EqualContent(*twin) && plum->EqualContent(Source("Plum")) &&
                Source("Plum").EqualContent(*plum));
    EXPECT_FALSE(plum->EqualContent(*pear) || Source("Plum").EqualContent(Source("Pear")));

    const auto isPlum = [](Pooled& body) { return body.Object().name == "Plum"; };
    EXPECT_TRUE(Emit<Pooled>(isPlum)->EqualContent(*plum));
    EXPECT_THROW(Emit<Pooled>(AssetManager::Create<Pooled>("Plum")), ArgumentError);
    EXPECT_THROW(Source("Plum").Kill(), InvalidOperationError);
    EXPECT_TRUE(Source("Plum").IsActive());
}

TEST_F(BodiesTest, NothingKeepsABodyWhoseObjectIsDestroyed) {
    EXPECT_EQ(ComponentAt<Plain>("Placed").log, "I");
    const std::size_t listeners = UIRefresh::Count();
    const Handle<Plain> stone = Emit<Plain>("Stone", first);
    const Handle<Pooled> pooled = Emit<Pooled>("Pear", first);
    const Handle<Pooled> live = Emit<Pooled>("Plum", first);
    const auto remains = first->Get<Pooled>([&](Pooled& body) { return &body == live.Get(); });
    stone->Kill();
    pooled->Kill();
    EXPECT_EQ(UIRefresh::Count(), listeners + 2);

    live->Object().Destroy();
    Reserve::Root().Destroy();
    RunFrames();
    remains->Kill();
    EXPECT_EQ(remains->log, "IK");
    EXPECT_FALSE(stone || pooled || live);
    EXPECT_EQ(first->Count<Plain>(), 0);
    EXPECT_EQ(Reserve::Count(), 0u);
    EXPECT_EQ(UIRefresh::Count(), listeners);
}

TEST_F(BodiesTest, ABodyIsInOneContextAtATime) {
    const Handle<Pooled> pear = Emit<Pooled>("Pear", first);
    pear->Join(*second);
    first->Destroy();
    EXPECT_FALSE(pear->IsPooled());

    Reserve::Prepare(Source("Plum"), 1);
    EXPECT_EQ(LiveContext::GlobalContext()->Count<Pooled>(), 1);
    EXPECT_EQ(Emit<Pooled>("Plum", second)->log, "IRI");
    EXPECT_EQ(LiveContext::GlobalContext()->Count<Pooled>(), 0);
}

TEST_F(BodiesTest, OnlyABodyCanBePooled) {
    struct : IReserved {
        void Rollout() override { ADD_FAILURE(); }
    } stranger;
    EXPECT_THROW(Reserve::Put(stranger), ArgumentError);
}

TEST_F(BodiesTest, ThePoolIsFilledOverFramesToTheLargestRequest) {
    Reserve::Prepare(Source("Pear"), 5);
    EXPECT_EQ(Reserve::Count(), 1u);
    Reserve::Prepare(Source("Pear"), 3);
    Reserve::Prepare(Source("Plum"), 2);
    Reserve::Prepare(*AssetManager::GetTemplate<Plain>("Stone"), 2);
    RunFrames(2);
    EXPECT_EQ(Reserve::AllByReference(Source("Pear")).size(), 5u);
    EXPECT_EQ(Reserve::Count(), 7u);

    Reserve::Prepare(Source("Pear"), 4);
    Reserve::Prepare(Source("Plum"), 3);
    RunFrames(2);
    EXPECT_EQ(Reserve::Count(), 8u);
}

using MissingCatalogueTest = FrameworkTest;

TEST_F(MissingCatalogueTest, ItIsReportedOnceAndHoldsNothing) {
    AssetLibrary::Instance().OpenPackage();
    TakeErrors();
    EXPECT_FALSE(AssetManager::GetAsset("Pear"));
    EXPECT_FALSE(AssetManager::Create("Pear"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AssetManager resource is not found.")));
}

} // namespace
} // namespace Kovalt
