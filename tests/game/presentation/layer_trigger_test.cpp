/*
 * Sends a falling count, then a higher one, through one object's tree of triggers and checks after
 * each step which parts show, their sprite and mesh, and what a listening trigger heard. The scene
 * is launched once and later cases start from what earlier ones left, so their order matters.
 */
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/component_class.h"
#include "framework/shapes/mesh_asset.h"
#include "game/presentation/layer_trigger.h"
#include "presentation_test.h"

#include <fmt/core.h>

namespace KMatchThree::PresentationTesting {
namespace {

// Takes the meshes that it is given.
struct Mould : Component, IMeshAssetComponent {
    void SetMeshAsset(std::shared_ptr<const MeshAsset> asset) override {
        // A null asset is noted as "-", apart from the initial "Bar", which means that no mesh was
        // given.
        mesh = asset ? asset->name : "-";
    }

    std::string mesh = "Bar";
};

// Writes down on which side of its layer the count lies.
struct Ear : LayerTrigger {
    // The word places the trigger's layer as seen from the count: for layer 2, a count of 3 gives
    // "below" and 1 gives "above".
    void OnLayerBelow() override { heard = "below"; }
    void OnLayer() override { heard = "at"; }
    void OnLayerAbove() override { heard = "above"; }

    std::string heard;
};

class LayerTriggerTest : public PresentationTest {
protected:
    LayerTriggerTest() {
        AddComponentClass<Mould, Component>(GameModule(), "Test.Mould");
        AddComponentClass<Ear, LayerTrigger>(GameModule(), "Test.Ear");
        AddFile("meshes/present.yaml",
                "Wedge: {positions: [[0, 0], [3, 0], [0, 1]], triangles: [[0, 1, 2]]}");
    }
};

TEST_F(LayerTriggerTest, EachTriggerHearsWhetherTheCountIsBelowAtOrAboveItsLayer) {
    Launch(R"(
Block:
  children:
    One: {SetActiveLayerTrigger: {layer: 1}}
    Two: {SetActiveLayerTrigger: {layer: 2}, children: {Deep: {Ear: {layer: 2}}}}
    Three: {active: false, SetActiveLayerTrigger: {layer: 3}}
    Cracks: {SetActiveLayerTrigger: {layer: 2, less: false, equal: false, greater: true}}
    Face: {SpriteRenderer: {sprite: A}, SpriteLayerTrigger: {layer: 2, sprite: B}}
    Shape: {Mould: {}, ReshapeLayerTrigger: {layer: 1, meshAsset: Wedge}})");

    // By default a part shows while its layer is at most the count: Two, of layer 2, shows at 3
    // and 2 and goes at 1. Cracks has the flags reversed and shows at 1 and 0. Sprite and mesh
    // change once the count falls to their layer and stay changed when it is 3 again.
    const struct {
        int layer;
        const char* shown;
        const char* face;
        const char* mesh;
        const char* heard;
    } cases[] = {
        {3, "One Two Three Face Shape", "A", "Bar", "below"},
        {2, "One Two Face Shape", "B", "Bar", "at"},
        {1, "One Cracks Face Shape", "B", "Wedge", "above"},
        {0, "Cracks Face Shape", "B", "Wedge", "above"},
        // A part that a trigger hid is found again, as is one below a hidden part.
        {3, "One Two Three Face Shape", "B", "Wedge", "below"},
    };
    for (const auto& [layer, shown, face, mesh, heard] : cases) {
        LayerTrigger::Trigger(ObjectAt("Block"), layer);
        std::string active;
        for (const char* const part : {"One", "Two", "Three", "Cracks", "Face", "Shape"})
            if (ObjectAt(fmt::format("Block/{}", part)).IsActiveSelf())
                active += (active.empty() ? "" : " ") + std::string(part);
        EXPECT_EQ(active, shown) << layer;
        EXPECT_EQ(NameOf(ComponentAt<SpriteRenderer>("Block/Face").sprite), face) << layer;
        EXPECT_EQ(ComponentAt<Mould>("Block/Shape").mesh, mesh) << layer;
        EXPECT_EQ(ComponentAt<Ear>("Block/Two/Deep").heard, heard) << layer;
    }

    // One trigger alone.
    auto& ear = ComponentAt<Ear>("Block/Two/Deep");
    // The ear last heard "below" at a count of 3, so "at" can only come from this call.
    ear.SetLayer(2);
    EXPECT_EQ(ear.heard, "at");
}

} // namespace
} // namespace KMatchThree::PresentationTesting
