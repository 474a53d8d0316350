/*
 * Checks the helpers for walking a scene tree, fitting rectangles, replacing event listeners and
 * finding components. Each scene is built from a short text by Start, and objects are then fetched
 * by their path. The lookups answer with an empty handle or false when nothing is found, so
 * callers can test the result directly.
 */
#include "base/utilities/scene_extensions.h"
#include "tests/support/engine_test.h"

namespace Kovalt {
namespace {

using SceneExtensions = EngineTest;

std::string NamesOf(const Sequence<Handle<SceneObject>>& objects) {
    std::string names;
    for (const auto& object : objects)
        names += object->name;
    return names;
}

// The search enters a child's subtree before going to the next child, so X is the deep one under
// A, not the direct child of the root. The root itself is not a candidate: R finds R/A/R. Names
// are case sensitive.
TEST_F(SceneExtensions, DescendantsAreVisitedDepthFirst) {
    Start("R: {children: {A: {children: {R: , X: {tag: deep}}}, X: }}");
    SceneObject& root = ObjectAt("R");
    EXPECT_EQ(GetChildByName(root, "X")->tag, "deep");
    EXPECT_EQ(GetChildByName(root, "R").Get(), &ObjectAt("R/A/R"));
    EXPECT_FALSE(GetChildByName(root, "x"));

    // The sequence is lazy: N is created after this line and still appears. The root comes first,
    // and passing false stops at the direct children.
    const auto all = AndAllChild(root);
    SceneObject::Create("N", &root);
    EXPECT_EQ(NamesOf(all), "RARXXN");
    EXPECT_EQ(NamesOf(AndAllChild(root, false)), "RAXN");
    EXPECT_THROW(AndAllChild(nullptr).ToList(), NullReferenceError);
}

TEST_F(SceneExtensions, AMaximizedRectangleCoversItsParentAndIsDestroyedWithItsObject) {
    Start(R"(
Frame:
  position: [1, 2]
  scale: 2
  RectTransform: {size: [10, 20]}
  children:
    Inner: {position: [3, 3], angle: 40, scale: 3, RectTransform: {size: 1, pivot: [0, 1]}})");
    const Handle<SceneObject> inner = ObjectAt("Frame/Inner");
    Maximize(*EngineUtils::rect(inner));
    // The frame is 10 by 20 at scale 2, so 20 by 40 around (1, 2): its corner is 1 - 10 = -9 and 2
    // - 20 = -18. The child's own angle, scale and pivot must no longer show.
    EXPECT_EQ(GetWorldRect(*inner->Rectangle()), (Rect{-9, -18, 20, 40}));

    // Destroying the rectangle takes the whole object with it once frames have run. Destroying the
    // emptied handle again is accepted.
    Destroy(EngineUtils::rect(inner));
    RunFrames();
    EXPECT_FALSE(inner || EngineUtils::rect(inner));
    Destroy(inner);
}

// Raising 2 adds 20, where both listeners together would give 22. A null listener leaves the event
// with none, so 3 adds nothing.
TEST_F(SceneExtensions, ASingleListenerReplacesTheOthers) {
    UIEvent<int> event;
    int sum = 0;
    SetSingleListner(event, [&](int n) { sum += n; });
    SetSingleListner(event, [&](int n) { sum += 10 * n; });
    event.Raise(2);
    SetSingleListner(event, nullptr);
    event.Raise(3);
    EXPECT_EQ(sum, 20);
}

TEST_F(SceneExtensions, LookupsReachHiddenChildrenAndBearEmptyHandles) {
    Start("R: {SortingGroup: , children: {A: {active: false, RectTransform: }}}");
    const Handle<Component> onRoot = ObjectAt("R").ComponentAt(0);
    Handle<RectTransform> found;
    EXPECT_TRUE(SetupChildComponent(onRoot, found));
    // This lookup stays on the object itself, and a failure empties the handle found before.
    EXPECT_FALSE(SetupComponent(onRoot, found) || found);
    EXPECT_FALSE(SetupChildComponent(Handle<Component>(), found));

    found = GetOrAddComponent<RectTransform>(onRoot);
    EXPECT_EQ(GetOrAddComponent<RectTransform>(onRoot), found);
    // The sorting group and one rectangle: the second request returned the existing component.
    EXPECT_EQ(ObjectAt("R").ComponentCount(), 2u);
    EXPECT_FALSE(GetOrAddComponent<RectTransform>(nullptr));
}

} // namespace
} // namespace Kovalt
